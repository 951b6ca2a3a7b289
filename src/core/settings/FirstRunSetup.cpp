/*
 * Runs the one-time carry-over of last year's settings. A marker file in programDirectory that
 * opens for reading ends it at once. Otherwise it writes the marker, moves the prior default
 * directory into this year's "last year" slot, blanks the recent files and copies the prior
 * profile into this year's section.
 */
#include "core/settings/FirstRunSetup.h"

#include "core/platform/ProgramPaths.h"
#include "core/settings/PreparerProfile.h"
#include "core/settings/RecentFiles.h"
#include "core/settings/Settings.h"

#include <QFile>

namespace korva {

bool FirstRunSetup(Settings& settings, const QString& programDirectory, PreparerProfile& profile,
                   DefaultDirectories& directories)
{
    QFile marker(joinPath(programDirectory, FirstRunMarkerName));
    if (marker.open(QIODevice::ReadOnly))
        return false;
    // If the marker cannot be written, the setup still runs, and it will run again at the next
    // start.
    if (marker.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        marker.write("\"Hello World 2018\"\r\n\r\n");
        marker.close();
    }

    // Last year's default directory becomes this year's "last year" directory.
    const QString priorThisYear = settings.ReadSetting(section::PriorDefaultDirectories, key::ThisYear);
    if (!priorThisYear.isEmpty())
        directories.lastYear = priorThisYear;
    // The prior this-year directory is written as LastYear even when it is empty.
    settings.WriteSetting(section::DefaultDirectories, key::ThisYear, programDirectory);
    settings.WriteSetting(section::DefaultDirectories, key::LastYear, priorThisYear);

    // Blanks FILE1 to FILE5 so this year's recent-file list starts empty.
    for (int i = 1; i <= RecentFiles::Count; ++i)
        settings.WriteSetting(section::FilesOpened, QStringLiteral("FILE%1").arg(i), QString());

    // Every prior value, empty ones too, goes into this year's section, but only non-empty values
    // replace the in-memory field.
    for (const ProfileKey& entry : profileKeys()) {
        const QString value = settings.ReadSetting(section::PriorProfile, entry.key);
        if (!value.isEmpty())
            profile.*entry.field = value;
        settings.WriteSetting(section::Profile, entry.key, value);
    }
    return true;
}

} // namespace korva
