#include "core/tax/TaxComputation.h"
#include "Fixtures.h"
#include "core/tax/Amounts.h"

#include <gtest/gtest.h>

using namespace korva;
using namespace korva::test;

namespace {

// The helper returns a reference, so the same call both types into a cell and reads it back.
// Column B is the default.
QString& line(Return& ret, int number, int column = ComputationGrid::ColumnB)
{
    return ret.frmPage2.grdComputationOfPPT.cell(ComputationGrid::rowOfLine(number), column);
}

TEST(TaxComputation, TaxOnTheRemainingCostAboveTheExclusion)
{
    struct Case
    {
        qint64 line6;
        const char *line8, *tax;
    };
    const Case cases[] = {
        {0, "0", "0"},
        {225000, "0", "0"},
        {225001, "1", "0"},
        {225014, "14", "0"},
        {225015, "15", "1"},
        {225250, "250", "9"},
        {1225000, "1,000,000", "34,000"},
    };
    for (const Case& c : cases) {
        Return ret;
        line(ret, 4, ComputationGrid::ColumnB) = formatWholeDollars(c.line6);
        RecalculateTaxLines(ret);
        EXPECT_EQ(line(ret, 6), formatWholeDollars(c.line6));
        EXPECT_EQ(line(ret, 8), c.line8) << c.line6;
        EXPECT_EQ(line(ret, 9), c.tax) << c.line6;
        EXPECT_EQ(line(ret, 7), "225,000");
    }
}

TEST(TaxComputation, BalanceDueAndOverpayment)
{
    Return ret;
    // 325,000 less 225,000 leaves 100,000, taxed 3,400.
    line(ret, 1) = "325,000"; // tax 3,400
    line(ret, 10) = "1,000";
    line(ret, 11) = "400";
    line(ret, 13) = "50";
    line(ret, 14) = "25";
    line(ret, 16) = "2,000";
    RecalculateTaxLines(ret);
    EXPECT_EQ(line(ret, 9), "3,400");
    EXPECT_EQ(line(ret, 12), "2,000");
    EXPECT_EQ(line(ret, 15), "2,075");
    EXPECT_EQ(line(ret, 17), "75");
    EXPECT_EQ(line(ret, 18), "0");

    line(ret, 16) = "2,100";
    RecalculateTaxLines(ret);
    EXPECT_EQ(line(ret, 17), "0");
    EXPECT_EQ(line(ret, 18), "25");

    // Payments above the tax: a negative balance, ending as an overpayment.
    line(ret, 10) = "3,000";
    line(ret, 11) = "1,000";
    line(ret, 13) = "";
    line(ret, 14) = "";
    line(ret, 16) = "";
    RecalculateTaxLines(ret);
    EXPECT_EQ(line(ret, 12), "-600");
    EXPECT_EQ(line(ret, 15), "-600");
    EXPECT_EQ(line(ret, 18), "600");
    EXPECT_EQ(line(ret, 17), "0");
}

TEST(TaxComputation, ScheduleARowsOfAllLocationsMakeLinesOneToThree)
{
    Return ret;
    setScheduleARow(ret, 1, 1, "1", "07-2016", "10.00", "1,000.50");
    ret.locations.ScheduleARows(1, 7) = "900.45";
    setScheduleARow(ret, 7, 200, "2", "07-2016", "10.00", "2,000.00");
    ret.locations.ScheduleARows(LocationTable::aRow(7, 200), 7) = "1,800.00";
    setScheduleARow(ret, 3, 5, "", "07-2016", "10.00", "10.49");
    setScheduleARow(ret, 3, 6, "9", "07-2016", "10.00", "10.01");
    line(ret, 4, ComputationGrid::ColumnA) = "31";
    line(ret, 4) = "31";
    line(ret, 1) = "5,000"; // typed over: the schedules win again
    RecalculatePage2(ret);
    EXPECT_EQ(line(ret, 1, ComputationGrid::ColumnA), "1,001"); // 1,000.50 rounds away from zero
    EXPECT_EQ(line(ret, 1), "900");
    EXPECT_EQ(line(ret, 2, ComputationGrid::ColumnA), "2,000");
    EXPECT_EQ(line(ret, 2), "1,800");
    EXPECT_EQ(line(ret, 3, ComputationGrid::ColumnA), "21"); // blank and unknown categories: 20.50
    EXPECT_EQ(line(ret, 3), "0");
    EXPECT_EQ(line(ret, 5, ComputationGrid::ColumnA), "3,053");
    EXPECT_EQ(line(ret, 6), "2,731");
    EXPECT_EQ(line(ret, 8), "0");
}

TEST(TaxComputation, EditsInTheGridRecomputeTheirColumn)
{
    Return ret;
    line(ret, 1) = "200,000";
    line(ret, 2, ComputationGrid::ColumnA) = "7";
    ComputationCellCommitted(ret, ComputationGrid::ColumnB);
    EXPECT_EQ(line(ret, 8), ""); // blank rather than 0 after an edit in Column B
    EXPECT_EQ(line(ret, 9), "0");
    EXPECT_EQ(line(ret, 5, ComputationGrid::ColumnA), "");
    ComputationCellCommitted(ret, ComputationGrid::ColumnA);
    EXPECT_EQ(line(ret, 5, ComputationGrid::ColumnA), "7");
    EXPECT_EQ(line(ret, 17), "0");
}

} // namespace
