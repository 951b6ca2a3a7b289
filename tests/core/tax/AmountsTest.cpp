/*
 * Tests the money helpers, which cover four jobs. They parse cell text into cents, read the
 * leading number of a text, round to whole dollars and to cents, and format amounts with thousands
 * separators. Parsing skips separators and blanks, stops at the first other character, and rounds
 * the third decimal half away from zero.
 */
#include "core/tax/Amounts.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>

using namespace korva;

namespace {

TEST(Amounts, CellAmountsInCents)
{
    struct Case
    {
        const char* text;
        qint64 cents;
    };
    const Case cases[] = {
        {"", 0},         {"0.00", 0},      {"1,234.56", 123456}, {"-12,003", -1200300}, {"  75", 7500},
        {"82.5", 8250},  {"10.005", 1001}, {"-10.005", -1001},   {"10.004", 1000},      {"999,999,999.99", 99999999999},
        {"12abc", 1200}, {"abc", 0},       {".5", 50},           {"+3", 300},
    };
    for (const Case& c : cases)
        EXPECT_EQ(amountCents(QString::fromLatin1(c.text)), c.cents) << c.text;
}

TEST(Amounts, LeadingValueReadsAsValDoes)
{
    struct Case
    {
        const char* text;
        double value;
    };
    const Case cases[] = {{"07", 7},    {"2015", 2015}, {"12.00", 12}, {" 3", 3},   {"2x", 2},
                          {"", 0},      {"x2", 0},      {"-5", -5},    {"1 2", 12}, {"1,000.00", 1},
                          {"99  ", 99}, {".5", 0.5},    {"1e2", 100}};
    for (const Case& c : cases)
        EXPECT_EQ(leadingValue(QString::fromLatin1(c.text)), c.value) << c.text;
}

TEST(Amounts, RoundingSteps)
{
    // Whole dollars: halves away from zero, as the tax office rounds.
    EXPECT_EQ(wholeDollarsFromCents(1050050), 10501);
    EXPECT_EQ(wholeDollarsFromCents(1050049), 10500);
    EXPECT_EQ(wholeDollarsFromCents(-1050050), -10501);
    EXPECT_EQ(wholeDollarsFromCents(-49), 0);
    // Cents: a half cent goes to the even cent.
    EXPECT_DOUBLE_EQ(roundCents(0.125), 0.12);
    EXPECT_DOUBLE_EQ(roundCents(0.375), 0.38);
    // A double a hair above 2000 comes out as exactly 2000.0.
    EXPECT_DOUBLE_EQ(roundCents(2000.0000000000002), 2000.0);
}

TEST(Amounts, Formats)
{
    EXPECT_EQ(formatMoney2(0), "0.00");
    EXPECT_EQ(formatMoney2(1234.5), "1,234.50");
    EXPECT_EQ(formatMoney2(-1234.5), "-1,234.50");
    EXPECT_EQ(formatMoney2(999999999.99), "999,999,999.99");
    // -0.001 rounds to zero and prints without a minus sign.
    EXPECT_EQ(formatMoney2(-0.001), "0.00");
    EXPECT_EQ(formatMoney2(0.125), "0.12");
    EXPECT_EQ(formatWholeDollars(0), "0");
    EXPECT_EQ(formatWholeDollars(-12003), "-12,003");
    EXPECT_EQ(formatWholeDollars(225000), "225,000");
    EXPECT_EQ(formatWholeDollars(1000000), "1,000,000");
    EXPECT_EQ(formatWholeDollars(999), "999");
    // formatFixed takes a scaled integer, a count of decimals and whether to group thousands.
    // -123450 with 2 decimals gives -1,234.50, and 340 with 4 gives 0.0340.
    EXPECT_EQ(formatFixed(-123450, 2, true), "-1,234.50");
    EXPECT_EQ(formatFixed(340, 4, false), "0.0340");
    EXPECT_EQ(formatFixed(-5, 3, false), "-0.005");
    EXPECT_EQ(formatFixed(1234567, 0, false), "1234567");
}

} // namespace
