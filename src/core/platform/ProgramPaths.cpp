/*
 * Works out the program's own directory, the directories its resources are read from and the
 * per-user directories it writes to, and provides helpers that work on path text alone.
 * programDirectory() feeds resourceDirectoriesOf(), whose list drives findResource() and
 * isInstalled(). workingDirectory() uses both of those answers to choose between the program
 * directory and userDataDirectory(). A process-wide override set by overrideProgramDirectory()
 * replaces the detected directory for every later call. Non-empty directories come back ending in
 * '/', so a file name can be appended to them directly.
 */
#include "core/platform/ProgramPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <unistd.h>

namespace korva {

namespace {

// A function-local static exists on first use whatever the order of static initialisation; empty
// means no override is set.
QString& overriddenProgramDirectory()
{
    static QString dir;
    return dir;
}

// Empty text stays empty, so a missing directory never becomes the root "/".
QString withSlash(QString dir)
{
    if (!dir.isEmpty() && !dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    return dir;
}

// Both separators count, so backslash paths split too; when neither occurs the result is -1, and
// the callers below then treat the whole text as the file name.
qsizetype lastSeparator(const QString& path)
{
    return std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
}

} // namespace

QString ProgramPaths::programDirectory()
{
    // The stored override already ends in '/' because overrideProgramDirectory() passed it through
    // withSlash().
    if (!overriddenProgramDirectory().isEmpty())
        return overriddenProgramDirectory();
    QString dir;
    // applicationDirPath() needs an application object; without one, or when it gives nothing, the
    // target of the Linux link /proc/self/exe gives the executable's directory.
    if (QCoreApplication::instance())
        dir = QCoreApplication::applicationDirPath();
    if (dir.isEmpty()) {
        const QFileInfo self(QStringLiteral("/proc/self/exe"));
        dir = QFileInfo(self.symLinkTarget()).absolutePath();
    }
    return withSlash(dir);
}

QStringList ProgramPaths::resourceDirectories()
{
    return resourceDirectoriesOf(programDirectory());
}

QString ProgramPaths::findResource(const QString& name)
{
    return findFileIn({name}, resourceDirectories());
}

bool ProgramPaths::isInstalled()
{
    return resourceDirectories().size() > 1;
}

QString ProgramPaths::workingDirectory()
{
    const QString dir = programDirectory();
    // access() tests write permission for the real user; an installed tree is never chosen, even
    // when it is writable.
    if (!isInstalled() && ::access(QFile::encodeName(dir).constData(), W_OK) == 0)
        return dir;
    return userDataDirectory();
}

QString ProgramPaths::userDataDirectory()
{
    // Falls back to ~/.local/share when Qt reports no location, then creates the program's own
    // subdirectory below it.
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.local/share");
    const QString dir = base + QStringLiteral("/korva");
    QDir().mkpath(dir);
    return withSlash(dir);
}

QString ProgramPaths::userConfigDirectory()
{
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.config");
    QDir().mkpath(base);
    return withSlash(base);
}

void ProgramPaths::overrideProgramDirectory(const QString& directory)
{
    overriddenProgramDirectory() = withSlash(directory);
}

// Example: "a/b\\c.txt" gives "a/b\\", and a bare "c.txt" gives empty text.
QString directoryOf(const QString& path)
{
    return path.left(lastSeparator(path) + 1);
}

// Example: "/x/report.tar.gz" gives "report.tar"; a name whose only dot comes first, such as
// ".korva", gives empty text.
QString baseNameOf(const QString& path)
{
    const QString name = path.mid(lastSeparator(path) + 1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? name : name.left(dot);
}

QString joinPath(const QString& directory, const QString& name)
{
    // With no directory the bare name comes back, to be looked up relative to the current
    // directory.
    if (directory.isEmpty())
        return name;
    if (directory.endsWith(QLatin1Char('/')) || directory.endsWith(QLatin1Char('\\')))
        return directory + name;
    return directory + QLatin1Char('/') + name;
}

// Example: "/usr/bin/" gives ["/usr/bin/", "/usr/share/korva/"] when that second directory exists,
// otherwise only the first entry; the inequality check keeps the same directory from being listed
// twice.
QStringList resourceDirectoriesOf(const QString& programDirectory)
{
    if (programDirectory.isEmpty())
        return {};
    QStringList out{withSlash(programDirectory)};
    const QString installed = QDir::cleanPath(joinPath(programDirectory, QStringLiteral("../share/korva")));
    if (QFileInfo(installed).isDir() && installed != QDir::cleanPath(programDirectory))
        out.append(withSlash(installed));
    return out;
}

QStringList searchPathDirectories(const QString& searchPath)
{
    QStringList out;
    // Splits on the platform's list separator (':' on Unix); "a::b:" gives ["a", "b"].
    for (const QString& dir : searchPath.split(QDir::listSeparator())) {
        if (!dir.isEmpty())
            out.append(dir);
    }
    return out;
}

// Directory order outranks name order: every name is tried in the first directory before any name
// in the second. Directories with a matching name do not count.
QString findFileIn(const QStringList& names, const QStringList& directories)
{
    for (const QString& dir : directories) {
        for (const QString& name : names) {
            const QString path = joinPath(dir, name);
            if (QFileInfo(path).isFile())
                return path;
        }
    }
    return {};
}

} // namespace korva
