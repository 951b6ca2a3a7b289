#include "core/tax/Schedules.h"
#include "core/record/Return.h"
#include "core/tax/ScheduleA.h"

#include <gtest/gtest.h>

using namespace korva;

namespace {

TEST(Schedules, DatesOfSchedulesCAndD)
{
    // The expected message quotes the text exactly as typed, trailing spaces included.
    const QString invalid = "The Date %1 is invalid. \r\n\r\nPlease enter a valid date.\n";
    // Each case is a typed text. valid is what ScheduleDateValid must return, and shortYear says
    // whether ShortYearWarning must follow. For example, "02-29-00  " is valid with the warning,
    // while "02-29-99  " gets both the invalid message and the warning.
    const struct
    {
        const char* text;
        bool valid;
        bool shortYear;
    } cases[] = {
        {"06-15-2015", true, false}, {"02-29-2016", true, false}, {"02-29-2017", false, false},
        {"13-01-2017", false, false}, {"00-10-2017", false, false}, {"06-15-99  ", true, true},
        {"02-29-00  ", true, true},   {"02-29-99  ", false, true},  {"06-15-201 ", true, true},
        {"06-15-2   ", false, true},  {"06- 5-2017", false, false}, {"06-15-20 7", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ScheduleDateValid(c.text), c.valid);
        QStringList expected;
        // The order is fixed: the invalid-date message comes first, then the warning.
        if (!c.valid)
            expected << invalid.arg(c.text);
        if (c.shortYear)
            expected << ShortYearWarning;
        EXPECT_EQ(ScheduleDateMessages(c.text), expected);
    }
    // A blank date gives no message at all, neither invalid nor short-year.
    EXPECT_TRUE(ScheduleDateMessages("").isEmpty());
}

TEST(Schedules, ScheduleBTotalTruncatesAndLine4AddsEveryLocation)
{
    Return r;
    LocationTable& t = r.locations;
    t.ScheduleBRows(LocationTable::row(2, 1), 3) = "10.60";
    t.ScheduleBRows(LocationTable::row(2, 30), 3) = "20.70";
    t.ScheduleBRows(LocationTable::row(3, 1), 3) = "-10.60";
    t.ScheduleBRows(LocationTable::row(3, 2), 3) = "-20.70";
    t.ScheduleBRows(LocationTable::row(1, 1), 3) = "1,000,000.99";
    // 10.60 + 20.70 = 31.30, and the cents are dropped to give 31.00. Location 3 gives -31.30,
    // which becomes -31.00, toward zero. Grouping commas in the input are accepted, and the output
    // has none.
    EXPECT_EQ(ScheduleBTotalText(t, 2), "31.00");
    EXPECT_EQ(ScheduleBTotalText(t, 3), "-31.00") << "toward zero";
    EXPECT_EQ(ScheduleBTotalText(t, 1), "1000000.00");

    t.ScheduleBTotal(9) = "100.00";
    const auto line = [&r](int number, int column) -> const QString& {
        return r.frmPage2.grdComputationOfPPT.cell(ComputationGrid::rowOfLine(number), column);
    };
    // A commit in column 1 leaves location 2's total unstored.
    ScheduleBCellCommitted(r, 2, 1); // another column: the total stays as stored
    EXPECT_EQ(t.ScheduleBTotal(2), "");
    ScheduleBCellCommitted(r, 2, 3);
    EXPECT_EQ(t.ScheduleBTotal(2), "31.00");
    EXPECT_EQ(line(4, ComputationGrid::ColumnA), "131");
    EXPECT_EQ(line(4, ComputationGrid::ColumnB), "131");
    EXPECT_EQ(line(6, ComputationGrid::ColumnB), "131");
}

} // namespace
