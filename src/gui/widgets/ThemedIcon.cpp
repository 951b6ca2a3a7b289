/*
 * Looks an icon up by name in the desktop theme, else loads the program's own icons/<name>.svg.
 */
#include "gui/widgets/ThemedIcon.h"

#include "core/platform/ProgramPaths.h"

namespace korva {

QString iconFallbackPath(const QString& name)
{
    return ProgramPaths::findResource(QStringLiteral("icons/") + name + QStringLiteral(".svg"));
}

QIcon themedIcon(const QString& name)
{
    return QIcon::fromTheme(name, QIcon(iconFallbackPath(name)));
}

} // namespace korva
