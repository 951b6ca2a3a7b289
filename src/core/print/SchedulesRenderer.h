#pragma once

#include <QString>

namespace korva {

class PrintSurface;
class Prompter;
struct FitLayout;
struct Return;

inline const QString SchedulesErrorSentence = QStringLiteral("The error occurred while printing schedules.");

// The schedules page: one attachment per location with an address, Schedules A to D-2, running
// over as many sheets as they need. Throws PrintError.
void RenderSchedules(PrintSurface& s, const Return& ret);
bool PrintSchedules(PrintSurface& s, const Return& ret, Prompter& prompter);

// What a location's attachment carries from one sheet to the next.
struct LocationAttachment
{
    int location = 1;
    int sheet = 1; // sheet of this location's attachment, from 1
    int rows = 0;  // filled rows printed so far in the schedule being drawn
};

// The page break of a location's attachment. When CurrentY plus the height still needed (millimetres,
// unscaled) plus 5 mm stays above the bottom of the printable area, nothing happens; otherwise the sheet
// is closed with a rule and the "Rev. 03/14" footer, a new sheet is started, the sheet counter raised and
// the short continuation header drawn.
void LocationAttachmentStep(PrintSurface& s, const Return& ret, const FitLayout& fit, LocationAttachment& at,
                            double needed);

} // namespace korva
