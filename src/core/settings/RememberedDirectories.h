#pragma once

#include <QString>

namespace korva {

class Settings;

// The directories the file dialogs start in, kept for the run: one for Open and Save As, one for
// Import. Without a remembered one: the default directory from the settings (THISYEAR, LASTYEAR),
// else the directory of the most recent file, else the program's directory.
class RememberedDirectories
{
public:
    RememberedDirectories(const Settings* settings, QString programDirectory);

    QString openSave() const;
    QString import() const;
    // This year's default directory (THISYEAR), with the same fallbacks as openSave().
    QString thisYear() const;
    QString lastYear() const;

    // Remembers the directory of a path.
    void rememberOpenSave(const QString& path);
    void rememberImport(const QString& path);
    // Sets a directory as it is (a Cancel in the import dialog sends it to the program's directory).
    void setImportDirectory(const QString& directory) { m_import = directory; }

    const QString& programDirectory() const { return m_programDirectory; }

private:
    QString fallback(const QString& settingsKey) const;

    const Settings* m_settings;
    QString m_programDirectory;
    QString m_openSave;
    QString m_import;
};

} // namespace korva
