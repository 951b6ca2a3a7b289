#pragma once

#include "core/platform/IniFile.h"

#include <QString>

namespace korva {

// Section names of this year's settings and of last year's, read by the first-run setup.
namespace section {
inline const QString Profile = QStringLiteral("KORVA2018");
inline const QString PriorProfile = QStringLiteral("KORVA2017");
inline const QString DefaultDirectories = QStringLiteral("2018DEFAULTDIRECTORIES");
inline const QString PriorDefaultDirectories = QStringLiteral("2017DEFAULTDIRECTORIES");
inline const QString FilesOpened = QStringLiteral("2018FILESOPENED");
} // namespace section

namespace key {
inline const QString ThisYear = QStringLiteral("THISYEAR");
inline const QString LastYear = QStringLiteral("LASTYEAR");
} // namespace key

// The program's settings file "KORVA.INI".
class Settings
{
public:
    static inline const QString DefaultFileName = QStringLiteral("KORVA.INI");
    static inline const QString EnvironmentName = QStringLiteral("KORVA.INI");

    explicit Settings(const QString& filePath) : m_file(filePath) {}

    // The settings file of this run: the value of the first environment entry that begins with
    // "KORVA.INI=" (letter case ignored), trimmed and with its case kept, else "KORVA.INI". A name
    // without a directory lies in the per-user configuration directory. environment is a
    // null-terminated array as environ is.
    static QString resolveFilePath(const char* const* environment);
    // resolveFilePath over this process's environment, resolved once per run.
    static QString filePathOfThisRun();

    const QString& filePath() const { return m_file.path(); }

    // Empty means missing: the key is absent or empty.
    QString ReadSetting(const QString& sectionName, const QString& keyName) const
    {
        return m_file.read(sectionName, keyName);
    }
    void WriteSetting(const QString& sectionName, const QString& keyName, const QString& value)
    {
        m_file.write(sectionName, keyName, value);
    }

private:
    IniFile m_file;
};

} // namespace korva
