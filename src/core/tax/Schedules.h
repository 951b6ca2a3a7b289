#pragma once

#include <QString>
#include <QStringList>

namespace korva {

class LocationTable;
struct Return;

// A date of Schedules C, D-1 and D-2 as its cell shows it: "mm-dd-yyyy", a blank in each untyped
// place. It names a calendar date when month and day are typed in full and the year has at least two
// digits from its first place on; a two-digit year reads as a general date parser reads it (00-29 in
// the 2000s, 30-99 in the 1900s).
bool ScheduleDateValid(const QString& text);

// The messages of a date committed in Schedule C, D-1 or D-2: the invalid-date message for a date
// that names none, then the full-year warning when the last two places of the year hold a blank. The
// date stays as typed either way.
QStringList ScheduleDateMessages(const QString& text);

// The Schedule B total of a location as its total cell shows it: column 3 over the location's 30
// rows (blank = 0), truncated toward zero to whole dollars, with two decimals ("31.00").
QString ScheduleBTotalText(const LocationTable& table, int location);

// What follows a committed Schedule B cell of a location: for column 3 the location's total into
// ScheduleBTotal and page 2 line 4, in both columns, from the totals of all ten locations; then the tax
// lines 5 to 18.
void ScheduleBCellCommitted(Return& ret, int location, int column);

// What a schedule cell the preparer committed gives: the messages to show, and whether the entry
// was refused (the cell then holds its previous text again).
struct ScheduleEntry
{
    QStringList messages;
    bool refused = false;
};

// A committed Schedule A or B cell of a location, its entry stored already over previous: what follows
// it is computed (ComputeScheduleARow, ScheduleBCellCommitted). An entry that would push a line of page
// 2 beyond what the form holds is refused, as page 2 refuses one: the cell gets previous back, the
// row, the location's totals and page 2 stay as they were, and the one message names the line.
ScheduleEntry CommitScheduleACell(Return& ret, int location, int row, int column, const QString& previous);
ScheduleEntry CommitScheduleBCell(Return& ret, int location, int row, int column, const QString& previous);

} // namespace korva
