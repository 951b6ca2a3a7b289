#pragma once

#include <QIcon>
#include <QString>

namespace korva {

// The icon of a standard name (edit-cut, document-print) from the desktop's icon theme, so that a button
// looks as the same command does in the preparer's other programs; where the theme has none (or there
// is no theme), the program's own drawing of it in the resources' icons/ (beside the executable, or
// where the program is installed).
QIcon themedIcon(const QString& name);

// The program's own drawing of the icon of that name; empty when it is nowhere to be found.
QString iconFallbackPath(const QString& name);

} // namespace korva
