/*
 * Tests ScheduleBTotalDollars, which sums column 3 of one location's Schedule B rows and truncates
 * the sum to whole dollars. It also tests SuppliesLineDollars, which adds up the ScheduleBTotal of
 * every location.
 */
#include "core/tax/ScheduleB.h"
#include "core/record/Return.h"

#include <gtest/gtest.h>

using namespace korva;

namespace {

TEST(ScheduleB, TotalTruncatesToWholeDollarsAndLineFourAddsTheLocations)
{
    LocationTable t;
    t.ScheduleBRows(LocationTable::row(2, 1), 3) = "10.60";
    t.ScheduleBRows(LocationTable::row(2, 30), 3) = "20.70";
    t.ScheduleBRows(LocationTable::row(3, 1), 3) = "-10.60";
    t.ScheduleBRows(LocationTable::row(1, 1), 3) = "abc";
    // 10.60 plus 20.70 is 31.30, truncated to 31. -10.60 gives -10, and abc counts as 0.
    EXPECT_EQ(ScheduleBTotalDollars(t, 2), 31);
    EXPECT_EQ(ScheduleBTotalDollars(t, 3), -10);
    EXPECT_EQ(ScheduleBTotalDollars(t, 1), 0);

    t.ScheduleBTotal(2) = "31.00";
    t.ScheduleBTotal(10) = "1,000";
    t.ScheduleBTotal(5) = "";
    // 31 plus 1,000 gives 1031; the separator is read and the empty total adds nothing.
    EXPECT_EQ(SuppliesLineDollars(t), 1031);
}

} // namespace
