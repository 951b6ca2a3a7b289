/*
 * Picks the directory a file dialog starts in. It uses the one last used this run for open/save or
 * import. Failing that, it takes the default directory from the settings, then the folder of the
 * most recent file, then the program directory.
 */
#include "core/settings/RememberedDirectories.h"

#include "core/platform/ProgramPaths.h"
#include "core/settings/Settings.h"

namespace korva {

RememberedDirectories::RememberedDirectories(const Settings* settings, QString programDirectory)
    : m_settings(settings), m_programDirectory(std::move(programDirectory))
{
}

QString RememberedDirectories::fallback(const QString& settingsKey) const
{
    // With no settings object, the program directory is the only fallback.
    if (m_settings) {
        const QString dir = m_settings->ReadSetting(section::DefaultDirectories, settingsKey);
        if (!dir.isEmpty())
            return dir;
        // FILE1 is the most recent file; its directory stands in when the default directory is
        // empty.
        const QString recent = m_settings->ReadSetting(section::FilesOpened, QStringLiteral("FILE1"));
        if (!recent.isEmpty())
            return directoryOf(recent);
    }
    return m_programDirectory;
}

QString RememberedDirectories::openSave() const
{
    return m_openSave.isEmpty() ? fallback(key::ThisYear) : m_openSave;
}

QString RememberedDirectories::import() const
{
    return m_import.isEmpty() ? fallback(key::LastYear) : m_import;
}

QString RememberedDirectories::thisYear() const
{
    return fallback(key::ThisYear);
}

QString RememberedDirectories::lastYear() const
{
    return fallback(key::LastYear);
}

void RememberedDirectories::rememberOpenSave(const QString& path)
{
    m_openSave = directoryOf(path);
}

void RememberedDirectories::rememberImport(const QString& path)
{
    m_import = directoryOf(path);
}

} // namespace korva
