/*
 * Computes Schedule A rows. Each row's key cells are read into a ScheduleAKey and checked, then
 * turned into accumulated depreciation in column 6 and remaining cost in column 7. After that the
 * location's original and remaining cost totals and page 2 are recomputed. ComputeScheduleARow
 * sets the order: date messages first, then the row, then the totals, then RecalculatePage2. A row
 * whose key is incomplete has columns 6 and 7 emptied rather than computed.
 */
#include "core/tax/ScheduleA.h"

#include "core/record/Return.h"
#include "core/tax/Amounts.h"
#include "core/tax/TaxComputation.h"

#include <algorithm>

namespace korva {

namespace {

// Months from January of year 0 to July 2017: 12 x 2017 + 7.
constexpr double MonthsToJuly2017 = 12.0 * TaxYearBegin + 7;

// Despite the name, a negative amount comes back negative; the callers only compare the result
// with 0.
double positiveAmount(const QString& cell)
{
    return cell.isEmpty() ? 0 : amountValue(cell);
}

} // namespace

const QString ShortYearWarning =
    QStringLiteral("Warning:  All dates must include the full year such as 1999.  Using short year dates such as 99 "
                   "to represent 1999 is incorrect.");

const QString NegativeDepreciationWarning =
    QStringLiteral("Warning, the accumulated depreciation is negative.\r\n\r\nCheck your date and cost.\r\n\r\n\n");

QString invalidScheduleDateMessage(double month, double year)
{
    return QStringLiteral("The date ") + QString::number(month, 'g', 15) + QLatin1Char('-') +
           QString::number(year, 'g', 15) +
           QStringLiteral(" is invalid or the date is in the future. \r\n\r\nPlease enter a valid date.\n");
}

// The date cell is read by position as "mm-yyyy": the month from its first two characters and the
// year from the four after the separator. A date of three characters or fewer gives year 0. Every
// field goes through leadingValue, so a malformed cell reads as 0 rather than failing.
ScheduleAKey readScheduleAKey(const LocationTable& table, int tableRow)
{
    const QString& date = table.ScheduleARows(tableRow, 3);
    ScheduleAKey k;
    k.category = leadingValue(table.ScheduleARows(tableRow, 1));
    k.month = leadingValue(QStringView(date).left(2));
    k.year = date.size() > 3 ? leadingValue(QStringView(date).mid(3, 4)) : 0;
    k.rate = leadingValue(table.ScheduleARows(tableRow, 4)) / 100.0;
    k.cost = amountValue(table.ScheduleARows(tableRow, 5));
    return k;
}

bool scheduleDateInvalid(double month, double year)
{
    // A missing date (both 0) passes, so a blank row raises no message. Month 5 with year 0 also
    // passes, because only a year above TaxYearBegin is rejected.
    return (month < 1 || month > 12 || year > TaxYearBegin) && !(month == 0 && year == 0);
}

double accumulatedDepreciation(double month, double year, double rate, double cost)
{
    // The months held include the month of acquisition. For March of the TaxYearBegin year this is
    // 7 - 3 = 4; at rate 0.3 and cost 1,000 that gives 0.3 / 12 × 4 × 1,000 = 100. A date after
    // June of that year makes the month count, and so the result, negative.
    const double months = MonthsToJuly2017 - 12.0 * year - month;
    double d = rate / 12.0 * months * cost;
    // A rate cell of 30 gives 30.0 / 100.0, which rounds to the same double as the literal 0.3, so
    // this exact test matches it.
    if (rate == 0.3)
        d = std::min(d, 0.9 * cost);
    else
        d = std::min(d, 0.75 * cost);
    return d;
}

// The empty-date test below is still needed because an empty date reads as month 0 and year 0,
// which scheduleDateInvalid lets through.
bool KeyFieldBlank(const LocationTable& table, int tableRow)
{
    const ScheduleAKey k = readScheduleAKey(table, tableRow);
    if (k.category != 1 && k.category != 2 && k.category != 3)
        return true;
    if (scheduleDateInvalid(k.month, k.year))
        return true;
    return table.ScheduleARows(tableRow, 3).isEmpty() || table.ScheduleARows(tableRow, 4).isEmpty() ||
           table.ScheduleARows(tableRow, 5).isEmpty();
}

// Summing in cents keeps the sum of many two-decimal cells exact; aRow maps row r of the location
// to its row in the whole table.
qint64 ScheduleAColumnCents(const LocationTable& table, int location, int column)
{
    qint64 cents = 0;
    for (int r = 1; r <= ScheduleARowsPerLocation; ++r) {
        const QString& cell = table.ScheduleARows(LocationTable::aRow(location, r), column);
        if (!cell.isEmpty())
            cents += amountCents(cell);
    }
    return cents;
}

// column is the Schedule A column that is summed; value is the ScheduleATotals slot that receives
// the sum (1 for original cost, 2 for remaining cost, going by the callers).
static void updateTotal(LocationTable& table, int location, int column, int value)
{
    table.ScheduleATotals(location, value) = formatMoney2Cents(ScheduleAColumnCents(table, location, column));
}

void updateOriginalCostTotal(LocationTable& table, int location)
{
    updateTotal(table, location, 5, 1);
}

void updateRemainingCostTotal(LocationTable& table, int location)
{
    updateTotal(table, location, 7, 2);
}

QStringList ComputeScheduleARow(Return& ret, int location, int row, int changedColumn)
{
    LocationTable& t = ret.locations;
    const int tr = LocationTable::aRow(location, row);
    QStringList messages;

    const ScheduleAKey k = readScheduleAKey(t, tr);
    // Date messages come only when the date cell itself changed, so editing another cell of a row
    // with a bad date does not repeat them.
    if (changedColumn == 3) {
        if (scheduleDateInvalid(k.month, k.year))
            messages.append(invalidScheduleDateMessage(k.month, k.year));
        const QString& date = t.ScheduleARows(tr, 3);
        // The year's last two places left blank: a two-digit year was typed.
        if (date.size() > 3 && date.mid(5, 2).trimmed().isEmpty())
            messages.append(ShortYearWarning);
    }

    // A row is computed once its key looks complete or once it already shows computed values. A
    // row whose key was emptied after it was computed therefore still reaches the clearing branch
    // below.
    const bool keyComplete = k.month > 0 && k.category > 0 && k.year > 1000 && k.rate >= 0 && k.cost > 0;
    const bool alreadyComputed =
        positiveAmount(t.ScheduleARows(tr, 6)) > 0 || positiveAmount(t.ScheduleARows(tr, 7)) > 0;
    if (keyComplete || alreadyComputed) {
        double d = accumulatedDepreciation(k.month, k.year, k.rate, k.cost);
        if (d < 0)
            messages.append(NegativeDepreciationWarning);
        // A value typed straight into column 6 replaces the computed depreciation, and column 7
        // becomes cost minus that value. The negative check above still uses the computed figure.
        if (changedColumn == 6)
            d = amountValue(t.ScheduleARows(tr, 6)); // typed over after F5 unlocked the column
        // An incomplete or invalid key empties columns 6 and 7 instead of showing figures from
        // partial input.
        if (KeyFieldBlank(t, tr)) {
            t.ScheduleARows(tr, 6).clear();
            t.ScheduleARows(tr, 7).clear();
        } else {
            const double depreciation = roundCents(d);
            t.ScheduleARows(tr, 6) = formatMoney2(depreciation);
            // For example, cost 1,000 and d = 100 give "100.00" in column 6 and "900.00" in column
            // 7.
            t.ScheduleARows(tr, 7) = formatMoney2(roundCents(k.cost - d));
        }
        // The remaining-cost total follows column 7, so it is redone only when this row was
        // computed. The original-cost total follows column 5, which any entry can change.
        updateRemainingCostTotal(t, location);
    }
    updateOriginalCostTotal(t, location);
    // Page 2 comes last because its lines are summed from every row of the table, after this row
    // and its totals are settled.
    RecalculatePage2(ret);
    return messages;
}

} // namespace korva
