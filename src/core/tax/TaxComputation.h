#pragma once

#include <QString>
#include <QtGlobal>

namespace korva {

class ComputationGrid;
class LocationTable;
struct Return;

// Schedule A of all 2000 stored rows added up by the page 2 line each row goes to, in cents: index 1
// to 3 for lines 1 to 3 (category 1 to line 1, category 2 to line 2, anything else to line 3).
struct ScheduleALineSums
{
    qint64 original[4] = {0, 0, 0, 0};  // column 5, for Column A
    qint64 remaining[4] = {0, 0, 0, 0}; // column 7, for Column B
};
ScheduleALineSums SumScheduleAByLine(const LocationTable& table);

// Page 2 lines 1 to 3 from all 2000 stored Schedule A rows of the ten locations (category 1 to line
// 1, category 2 to line 2, anything else to line 3; original cost to column A, remaining cost to
// column B), then the tax lines.
void RecalculatePage2(Return& ret);

// Lines 5 to 18 from lines 1 to 4 and the amounts the preparer entered: totals, the exclusion,
// the tax at .0340 rounded half up to whole dollars, balance due, total, unpaid balance or overpayment.
void RecalculateTaxLines(Return& ret);

// A cell of page 2's grid was committed in column 2 (Column A) or 3 (Column B): only the lines that
// follow from that column are recomputed; after an edit in Column B line 8 shows blank for 0.
void ComputationCellCommitted(Return& ret, int column);

// The largest amount a line of page 2 holds, either sign, in whole dollars.
constexpr qint64 MaxLineDollars = 999999999;

// The first line of page 2 (1 to 18) that an entry pushed beyond what the form holds: its amount in
// either column is beyond MaxLineDollars afterwards and further from zero than before (so that an
// entry bringing a line that was already too large back down is taken). 0 when there is none.
int LinePushedOutOfRange(const ComputationGrid& before, const ComputationGrid& after);
// The message of an entry refused for that line.
QString LineOutOfRangeMessage(int line);

} // namespace korva
