#pragma once

#include <QString>
#include <QStringList>

namespace korva {

// Where the program finds its own files and where it keeps what it writes.
class ProgramPaths
{
public:
    // The directory of the executable, where resources (templates, splash picture) lie beside it.
    static QString programDirectory();
    // Where the program's resources are looked for, in order: beside the executable, then the
    // installed data directory (see resourceDirectoriesOf()).
    static QStringList resourceDirectories();
    // The full path of a resource by its file name, from the first of resourceDirectories() that
    // holds it; empty when none does.
    static QString findResource(const QString& name);
    // Whether the program runs from an installed tree (<prefix>/bin beside <prefix>/share/korva):
    // its directory is then the system's, never a place to write in.
    static bool isInstalled();
    // The program's directory when it is writable and the program's own (not installed), else the
    // per-user data directory: the first-run marker and the default directory for company files
    // live here.
    static QString workingDirectory();
    // Per-user data directory of the program, created on demand.
    static QString userDataDirectory();
    // Per-user configuration directory, where a settings file named without a directory lives.
    static QString userConfigDirectory();

    // Tests point the program's directory elsewhere; an empty text restores the real one.
    static void overrideProgramDirectory(const QString& directory);
};

// The directory part of a path: everything up to and including its last separator ("/" or "\\").
QString directoryOf(const QString& path);
// The base name of a path: the text between its last separator and its last dot.
QString baseNameOf(const QString& path);
// Joins a directory and a file name with exactly one separator between them.
QString joinPath(const QString& directory, const QString& name);

// The resource directories of a program in `programDirectory`: that directory, then
// <programDirectory>/../share/korva/ when it exists (the installed layout: /usr/bin/korva reads
// /usr/share/korva). Every entry ends in a separator.
QStringList resourceDirectoriesOf(const QString& programDirectory);

// The directories of a search path such as PATH ("/usr/local/bin:/usr/bin"), in order; empty
// entries are left out rather than taken as the current directory.
QStringList searchPathDirectories(const QString& searchPath);
// The full path of the first regular file named one of `names` in the first of `directories` that
// holds one; empty when none does.
QString findFileIn(const QStringList& names, const QStringList& directories);

} // namespace korva
