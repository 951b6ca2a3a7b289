/*
 * Finds the settings file of a run from the process environment. resolveFilePath scans an
 * environ-style array, and filePathOfThisRun caches that answer for the whole process.
 */
#include "core/settings/Settings.h"

#include "core/platform/ProgramPaths.h"

#include <QByteArray>
#include <QFile>

#include <unistd.h>

extern char** environ;

namespace korva {

QString Settings::resolveFilePath(const char* const* environment)
{
    static constexpr char Prefix[] = "KORVA.INI=";
    static constexpr size_t PrefixLength = sizeof(Prefix) - 1;

    QString name;
    // A null array ends the loop at once; the first matching entry wins and later ones are
    // ignored.
    for (const char* const* entry = environment; entry && *entry; ++entry) {
        if (qstrnicmp(*entry, Prefix, PrefixLength) != 0)
            continue;
        // The name keeps its letter case: here "korva.ini" and "KORVA.INI" are two different files.
        name = QFile::decodeName(*entry + PrefixLength).trimmed();
        break;
    }
    if (name.isEmpty())
        name = DefaultFileName;
    // A name with a slash is used as given, whether relative or absolute.
    if (name.contains(QLatin1Char('/')))
        return name;
    return joinPath(ProgramPaths::userConfigDirectory(), name);
}

QString Settings::filePathOfThisRun()
{
    // A function-local static, so the environment is read only on the first call and later changes
    // to it are not seen.
    static const QString path = resolveFilePath(environ);
    return path;
}

} // namespace korva
