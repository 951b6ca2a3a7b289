#include "core/settings/Preferences.h"

#include "core/settings/FirstRunSetup.h"
#include "core/settings/Settings.h"

namespace korva {

void loadPreferencesAtStartUp(Settings& settings, const QString& programDirectory, Preferences& preferences)
{
    // The first-run setup must come first, because it fills the sections that the two loads after
    // it read.
    FirstRunSetup(settings, programDirectory, preferences.profile, preferences.directories);
    loadProfile(settings, section::Profile, preferences.profile);
    loadDefaultDirectories(settings, preferences.directories);
}

} // namespace korva
