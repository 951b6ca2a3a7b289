/*
 * Checks the masked MM/DD/YYYY date helpers against a table of entries: a blank or all-placeholder
 * field passes, while a partly filled, out-of-range, non-leap 02/29 or dash-separated entry fails.
 * It then parses one date, formats one, and builds one invalid-date message.
 */
#include "core/record/DateText.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace korva::test {
namespace {

TEST(DateText, TheDateCheckOfTheEntryPages)
{
    const struct
    {
        const char* text;
        bool passes;
    } cases[] = {
        {"", true},
        {"__/__/____", true},
        {"02/28/2017", true},
        {"02/29/2016", true},
        {"02/29/2017", false},
        {"02/30/2017", false},
        {"13/01/2017", false},
        {"00/10/2017", false},
        {"12/__/____", false},
        {"1_/5_/2017", false},
        {"07/04/17__", false},
        {"07/04/0017", true},
        {"ab/cd/efgh", false},
        {"07-04-2017", false},
    };
    // Each failing check prints its text, so the broken case is named.
    for (const auto& c : cases)
        EXPECT_EQ(DatePassesCheck(c.text), c.passes) << c.text;
    EXPECT_EQ(DateOfText("07/04/2017"), QDate(2017, 7, 4));
    EXPECT_EQ(InvalidDateMessage("02/30/2017"), "The Date 02/30/2017 is invalid. \r\n\r\nPlease enter a valid date.\n");
    EXPECT_EQ(DateFieldText(QDate(2017, 7, 4)), "07/04/2017");
}

} // namespace
} // namespace korva::test
