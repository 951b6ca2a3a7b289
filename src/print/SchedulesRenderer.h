#pragma once

#include <QString>

namespace korva {

class PrintSurface;
class Prompter;
struct Return;

inline const QString SchedulesErrorSentence = QStringLiteral("The error occurred while printing schedules.");

// The schedules page: one attachment per location with an address, Schedules A to D-2, running
// over as many sheets as they need. Throws PrintError.
void RenderSchedules(PrintSurface& s, const Return& ret);
bool PrintSchedules(PrintSurface& s, const Return& ret, Prompter& prompter);

} // namespace korva
