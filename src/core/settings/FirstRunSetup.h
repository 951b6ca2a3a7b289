#pragma once

#include <QString>

namespace korva {

class Settings;
struct PreparerProfile;
struct DefaultDirectories;

inline const QString FirstRunMarkerName = QStringLiteral("KORVA18.int");

// Carries last year's settings into this year's sections the first time this year's program runs,
// and leaves the marker file "KORVA18.int" in programDirectory to say it has run. Failures are
// ignored: it never stops the start-up. Returns whether the setup ran.
// programDirectory is the program's own directory, or the per-user data directory when the program's
// directory is not writable (ProgramPaths::workingDirectory()).
bool FirstRunSetup(Settings& settings, const QString& programDirectory, PreparerProfile& profile,
                   DefaultDirectories& directories);

} // namespace korva
