#pragma once

#include <QString>
#include <QStringList>

namespace korva {

class LocationTable;
struct Return;

// Messages of the Schedule A checks (plain message boxes under the program's title).
QString invalidScheduleDateMessage(double month, double year);
extern const QString ShortYearWarning;
extern const QString NegativeDepreciationWarning;

// The key fields of one Schedule A row as the computation reads them.
struct ScheduleAKey
{
    double category = 0; // column 1
    double month = 0;    // column 3, characters 1-2
    double year = 0;     // column 3, characters 4-7
    double rate = 0;     // column 4 divided by 100
    double cost = 0;     // column 5
};
ScheduleAKey readScheduleAKey(const LocationTable& table, int tableRow);

// The acquisition date is invalid: month below 1 or above 12, or a year after the tax year began,
// unless month and year are both 0 (no date).
bool scheduleDateInvalid(double month, double year);

// Straight-line depreciation accumulated up to June 30, 2017: the month of acquisition counts as a
// whole month. At a rate of exactly 30 % the depreciation stops at 90 % of the cost, at any other
// rate at 75 %.
double accumulatedDepreciation(double month, double year, double rate, double cost);

// True when the row has no complete, valid key: a category other than 1, 2 or 3, an invalid date,
// or an empty date, rate or cost.
bool KeyFieldBlank(const LocationTable& table, int tableRow);

// The sum of a Schedule A column over the 200 rows of a location, blank = 0, in cents.
qint64 ScheduleAColumnCents(const LocationTable& table, int location, int column);

// Sums of column 5 (total original cost) and column 7 (total remaining cost) over the 200 rows of a
// location, written into ScheduleATotals as "##,##0.00".
void updateOriginalCostTotal(LocationTable& table, int location);
void updateRemainingCostTotal(LocationTable& table, int location);

// What happens when a Schedule A cell of a location was committed (its text already stored):
// the row's accumulated depreciation and remaining cost, the location's totals, and page 2.
// changedColumn 0 recomputes the row without a cell of its own (a file being loaded). Returns the
// messages to show, in order.
QStringList ComputeScheduleARow(Return& ret, int location, int row, int changedColumn);

} // namespace korva
