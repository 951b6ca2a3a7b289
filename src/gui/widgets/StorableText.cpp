#include "gui/widgets/StorableText.h"

#include "core/platform/Cp1252.h"

#include <QLineEdit>

namespace korva {

void keepTextStorable(QLineEdit* field)
{
    // Every change of the text, not only edits: Qt reports a text set through the accessibility interface
    // (a screen reader, voice input) as a change only.
    QObject::connect(field, &QLineEdit::textChanged, field, [field](const QString& text) {
        const int cursor = field->cursorPosition();
        int droppedBeforeCursor = 0;
        QString kept;
        kept.reserve(text.size());
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text[i];
            if (c == QLatin1Char('"')) {
                kept += QLatin1Char('\'');
            } else if (cp1252::canEncode(c)) {
                kept += c;
            } else if (i < cursor) {
                ++droppedBeforeCursor;
            }
        }
        if (kept == text)
            return;
        field->setText(kept);
        field->setCursorPosition(cursor - droppedBeforeCursor);
    });
}

} // namespace korva
