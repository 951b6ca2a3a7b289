#pragma once

#include <QString>

namespace korva {

// The open return's state that is never stored in a company file.
struct DocumentState
{
    QString CurrentFilePath;      // file the return was loaded from or last saved to; empty for a new return
    bool Changed = false;         // edits not yet saved
    bool TrackingEnabled = true;  // false while a return is built, loaded or saved
    bool MustSaveAs = false;      // after a prior-year import: the next Save asks for a new name
    QString ImportSourcePath;     // file of the last import
    bool BatchImportMode = false; // a batch import is running: the open dispatcher asks nothing
    int CurrentLocation = 0;      // location shown in the schedule grids; 0 = unset, taken as 1
    bool ReadOnly = false;        // another copy of the program has the file open: Save asks for a new name

    // The time-and-billing clock, date-time quantities in days.
    bool ClockRunning = false;
    double ElapsedStored = 0;  // time accumulated before the current run of the clock
    double ElapsedRunning = 0; // ElapsedStored plus the current run, as of the last tick
    double ClockStart = 0;     // when the clock was last started
};

} // namespace korva
