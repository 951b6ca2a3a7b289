/*
 * Keeps the recent-file list as FILE1 to FILE5 in the settings and mirrors it in memory. Each
 * change is written to the settings, then read back and signalled.
 */
#include "core/settings/RecentFiles.h"

#include "core/settings/Settings.h"

namespace korva {

namespace {

QString fileKey(int number)
{
    return QStringLiteral("FILE%1").arg(number);
}

void readEntries(const Settings& settings, QStringList& entries)
{
    entries.clear();
    for (int k = 1; k <= RecentFiles::Count; ++k)
        entries.append(settings.ReadSetting(section::FilesOpened, fileKey(k)));
}

} // namespace

RecentFiles::RecentFiles(Settings& settings, QObject* parent) : QObject(parent), m_settings(settings)
{
    readEntries(m_settings, m_entries);
}

void RecentFiles::AddRecentFile(const QString& path)
{
    const QStringList old = m_entries;
    // Entry numbers count from 1; 0 means the path is not listed.
    const int listedAt = int(old.indexOf(path)) + 1;
    // With A,B,C,D,E and path C, listedAt is 3: FILE1=C, FILE2=A, FILE3=B, and D,E stay. A new
    // path gives 5, so E drops off.
    const int moveDownTo = listedAt > 0 ? listedAt : Count;

    m_settings.WriteSetting(section::FilesOpened, fileKey(1), path);
    for (int k = 2; k <= moveDownTo; ++k)
        m_settings.WriteSetting(section::FilesOpened, fileKey(k), old.value(k - 2));
    refresh();
}

void RecentFiles::refresh()
{
    readEntries(m_settings, m_entries);
    emit changed();
}

} // namespace korva
