#include "core/tax/ExtensionWorksheet.h"

#include <QString>

#include <gtest/gtest.h>

using namespace korva;

namespace {

TEST(ExtensionWorksheet, BalanceDueIsLineOneAtTheRateRoundedHalfUp)
{
    const struct
    {
        const char* line1;
        qint64 line3;
    } cases[] = {
        {"250", 9},   {"14", 0}, {"15", 1},  {"1,000,000", 34000}, {"999,999,999", 34000000},
        {"-100", -2}, {"", 0},   {"abc", 0}, {" 300,000 ", 10200}, {"100000.75", 3400},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ComputeExtensionBalanceDue(QString::fromLatin1(c.line1)), c.line3) << c.line1;
}

} // namespace
