#include "core/tax/ScheduleA.h"
#include "Fixtures.h"

#include <gtest/gtest.h>

using namespace korva;
using namespace korva::test;

namespace {

struct Row
{
    QString accumulated, remaining;
    QStringList messages;
};

// Enters a row at a location cell by cell as the grid commits it and returns what it shows.
Row enter(Return& ret, int location, int row, const QString& category, const QString& date, const QString& rate,
          const QString& cost)
{
    setScheduleARow(ret, location, row, category, date, rate, cost);
    Row out;
    for (int column = 1; column <= 5; ++column)
        out.messages += ComputeScheduleARow(ret, location, row, column);
    const int r = LocationTable::aRow(location, row);
    out.accumulated = ret.locations.ScheduleARows(r, 6);
    out.remaining = ret.locations.ScheduleARows(r, 7);
    return out;
}

TEST(ScheduleA, DepreciationOfARow)
{
    struct Case
    {
        const char *category, *date, *rate, *cost, *accumulated, *remaining;
    };
    const Case cases[] = {
        {"2", "07-2016", "10.00", "1,000.00", "100.00", "900.00"}, // 12 months
        {"2", "06-2017", "12.00", "1,000.00", "10.00", "990.00"},  // 1 month
        {"2", "07-2017", "10.00", "1,000.00", "0.00", "1,000.00"}, // 0 months
        {"1", "01-2000", "30.00", "1,000.00", "900.00", "100.00"}, // 30 %: stops at 10 % of cost
        {"1", "01-2000", "30.01", "1,000.00", "750.00", "250.00"}, // any other rate: 25 %
        {"3", "01-2000", "20.00", "1,000.00", "750.00", "250.00"},
        {"2", "07-2015", "10.00", "10,000.00", "2,000.00", "8,000.00"},
        {"2", "03-2014", "33.33", "777.77", "583.33", "194.44"}, // 75 % of 777.77 is 583.3275
        {"4", "07-2016", "10.00", "1,000.00", "", ""},           // no such category
        {"2", "07-2016", "", "1,000.00", "", ""},                // no rate
    };
    for (const Case& c : cases) {
        Return ret;
        const Row row = enter(ret, 1, 1, c.category, c.date, c.rate, c.cost);
        EXPECT_EQ(row.accumulated, c.accumulated) << c.date << " " << c.rate;
        EXPECT_EQ(row.remaining, c.remaining) << c.date << " " << c.rate;
    }
}

TEST(ScheduleA, DateChecksAndWarnings)
{
    Return ret;
    // Acquired after June 2017: negative depreciation is shown and kept.
    Row row = enter(ret, 1, 1, "2", "10-2017", "10.00", "1,200.00");
    EXPECT_EQ(row.accumulated, "-30.00");
    EXPECT_EQ(row.remaining, "1,230.00");
    EXPECT_TRUE(row.messages.contains(NegativeDepreciationWarning));

    // A date in the future: the message, and the row is blank.
    row = enter(ret, 1, 2, "2", "01-2018", "10.00", "1,000.00");
    const QString invalid =
        "The date 1-2018 is invalid or the date is in the future. \r\n\r\nPlease enter a valid date.\n";
    EXPECT_EQ(row.messages.count(invalid), 1);
    EXPECT_EQ(row.accumulated, "");
    EXPECT_EQ(row.remaining, "");

    // A two-digit year: the full-year warning; the row does not compute.
    row = enter(ret, 1, 3, "2", "06-99  ", "10.00", "1,000.00");
    EXPECT_TRUE(row.messages.contains(ShortYearWarning));
    EXPECT_EQ(row.accumulated, "");

    // Only a change of the date column checks the date.
    EXPECT_FALSE(ComputeScheduleARow(ret, 1, 2, 5).contains(invalid));
}

TEST(ScheduleA, ClearingTheCategoryBlanksTheComputedColumns)
{
    Return ret;
    enter(ret, 1, 1, "2", "07-2016", "10.00", "1,000.00");
    EXPECT_EQ(ret.frmPage2.grdComputationOfPPT.cell(3, 3), "900");
    ret.locations.ScheduleARows(1, 1).clear();
    ComputeScheduleARow(ret, 1, 1, 1);
    EXPECT_EQ(ret.locations.ScheduleARows(1, 6), "");
    EXPECT_EQ(ret.locations.ScheduleARows(1, 7), "");
    // The cost still counts, now on line 3.
    EXPECT_EQ(ret.frmPage2.grdComputationOfPPT.cell(3, 2), "0");
    EXPECT_EQ(ret.frmPage2.grdComputationOfPPT.cell(4, 2), "1,000");
    EXPECT_EQ(ret.locations.ScheduleATotals(1, 1), "1,000.00");
    EXPECT_EQ(ret.locations.ScheduleATotals(1, 2), "0.00");
}

TEST(ScheduleA, TypedDepreciationHoldsUntilTheKeyChanges)
{
    Return ret;
    enter(ret, 1, 1, "2", "07-2016", "10.00", "1,000.00");
    ret.locations.ScheduleARows(1, 6) = "500.00";
    ComputeScheduleARow(ret, 1, 1, 6);
    EXPECT_EQ(ret.locations.ScheduleARows(1, 7), "500.00");
    ret.locations.ScheduleARows(1, 4) = "10.00";
    ComputeScheduleARow(ret, 1, 1, 4);
    EXPECT_EQ(ret.locations.ScheduleARows(1, 6), "100.00");
}

TEST(ScheduleA, TotalsAreThoseOfTheLocation)
{
    Return ret;
    enter(ret, 1, 1, "2", "07-2016", "10.00", "1,000.00");
    enter(ret, 1, 200, "1", "07-2016", "10.00", "0.10");
    enter(ret, 2, 1, "2", "07-2016", "10.00", "5,000.00");
    EXPECT_EQ(ret.locations.ScheduleATotals(1, 1), "1,000.10");
    EXPECT_EQ(ret.locations.ScheduleATotals(1, 2), "900.09");
    EXPECT_EQ(ret.locations.ScheduleATotals(2, 1), "5,000.00");
    EXPECT_EQ(ret.locations.ScheduleATotals(2, 2), "4,500.00");
    // Page 2 adds up every location.
    EXPECT_EQ(ret.frmPage2.grdComputationOfPPT.cell(3, 3), "5,400");
}

TEST(ScheduleA, KeyFieldBlank)
{
    Return ret;
    setScheduleARow(ret, 1, 1, "2", "07-2016", "10.00", "1,000.00");
    EXPECT_FALSE(KeyFieldBlank(ret.locations, 1));
    for (int column : {3, 4, 5}) {
        Return r = ret;
        r.locations.ScheduleARows(1, column).clear();
        EXPECT_TRUE(KeyFieldBlank(r.locations, 1)) << column;
    }
    ret.locations.ScheduleARows(1, 3) = "00-0000";
    EXPECT_FALSE(KeyFieldBlank(ret.locations, 1)); // no date at all is not an invalid one
    ret.locations.ScheduleARows(1, 3) = "13-2015";
    EXPECT_TRUE(KeyFieldBlank(ret.locations, 1));
}

} // namespace
