/*
 * Runs the shared date test on a masked field's text. On failure it shows the message, refocuses
 * the field, empties it and returns false.
 */
#include "gui/pages/DateCheck.h"

#include "core/platform/Prompter.h"
#include "core/record/DateText.h"
#include "gui/widgets/MaskedField.h"

namespace korva {

bool CheckDateField(MaskedField& field, Prompter& prompter)
{
    const QString text = field.value();
    if (DatePassesCheck(text))
        return true;
    prompter.tell(InvalidDateMessage(text));
    field.setFocus(Qt::OtherFocusReason);
    field.clearValue();
    return false;
}

} // namespace korva
