/*
 * Reads and writes the masked "mm/dd/yyyy" texts of the date fields and supplies the entry pages'
 * date check and its message; DatePassesCheck rests on DateOfText, which rests on FitsMask.
 */
#include "core/record/DateText.h"

#include "core/record/Return.h"

namespace korva {

QDate DateOfText(const QString& text)
{
    // FitsMask lets "_" through in digit places, so this test is what turns away a half-typed
    // date.
    if (!FitsMask(mask::Date, text) || text.contains(QLatin1Char('_')))
        return QDate();
    // Month is characters 0–1, day 3–4 and year 6–9; a 30th of February gives an invalid QDate.
    return QDate(text.mid(6, 4).toInt(), text.left(2).toInt(), text.mid(3, 2).toInt());
}

bool DatePassesCheck(const QString& text)
{
    return text.isEmpty() || text == EmptyDate || DateOfText(text).isValid();
}

QString InvalidDateMessage(const QString& text)
{
    return QStringLiteral("The Date ") + text + QStringLiteral(" is invalid. \r\n\r\nPlease enter a valid date.\n");
}

QString DateFieldText(const QDate& date)
{
    return date.toString(QStringLiteral("MM/dd/yyyy"));
}

} // namespace korva
