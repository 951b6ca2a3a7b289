#include "entry/NotesBox.h"

namespace korva {

QFont NotesBox::font()
{
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPointSizeF(FontPointSize);
    return f;
}

// Being written in this session.
QStringList NotesBox::visualLines(const QString& notes)
{
    return notes.split(QStringLiteral("\r\n"));
}

} // namespace korva
