#pragma once

#include "core/settings/PreparerProfile.h"

namespace korva {

class Settings;

// What the program keeps of its settings in memory for the run: the preparer's profile and the
// two default directories. The preferences dialogs show and edit them; page 2, the extension, the
// letters and the billing clock read them.
struct Preferences
{
    PreparerProfile profile;
    DefaultDirectories directories;
};

// Start-up: the first-run setup with its marker in programDirectory, then every profile key and
// default directory present in this year's sections.
void loadPreferencesAtStartUp(Settings& settings, const QString& programDirectory, Preferences& preferences);

} // namespace korva
