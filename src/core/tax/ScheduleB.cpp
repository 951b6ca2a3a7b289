/*
 * Adds Schedule B amounts in cents and converts them to whole dollars. A location's total is
 * truncated; the page 2 supplies line, summed over the stored totals of all locations, rounds half
 * away from zero.
 */
#include "core/tax/ScheduleB.h"

#include "core/record/Return.h"
#include "core/tax/Amounts.h"

namespace korva {

qint64 ScheduleBTotalDollars(const LocationTable& table, int location)
{
    qint64 cents = 0;
    for (int r = 1; r <= ScheduleRowsPerLocation; ++r)
        cents += amountCents(table.ScheduleBRows(LocationTable::row(location, r), 3));
    // So 3,199.99 gives 3,199, and -0.99 gives 0.
    return cents / 100; // integer division truncates toward zero
}

qint64 SuppliesLineDollars(const LocationTable& table)
{
    qint64 cents = 0;
    for (int l = 1; l <= LocationCount; ++l)
        cents += amountCents(table.ScheduleBTotal(l));
    return wholeDollarsFromCents(cents);
}

} // namespace korva
