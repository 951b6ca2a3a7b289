/*
 * Checks CellKind, the rules a grid cell applies to what is put into it: accept() turns an entry
 * into the text the cell shows or refuses it, unformatted() and number() read a shown text back,
 * format() writes a number as shown, and typing() judges text still being typed as Partial,
 * Complete or Refused. Kinds come from number(decimals, lowest, highest, flag), digits(pattern)
 * and text(length).
 */
#include "gui/widgets/GridCell.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace korva::test {
namespace {

// Two decimals between ±999,999,999.99; accepted amounts show thousands separators and round half
// away from zero.
const CellKind Money2 = CellKind::number(2, -999999999.99, 999999999.99, true);
const CellKind Dollars = CellKind::number(0, -999999999, 999999999, true);
// Zero to 99.99, so a minus sign is refused even as a start.
const CellKind Rate = CellKind::number(2, 0, 99.99, false);
// In a digits pattern each 9 takes a digit and other characters are literals; untyped digits are
// shown as blanks.
const CellKind MonthYear = CellKind::digits("99-9999");
const CellKind Date = CellKind::digits("99-99-9999");
const CellKind Text22 = CellKind::text(22);

struct Entry
{
    const char* name;
    // Held by reference to the constants above, which outlive every case.
    const CellKind& kind;
    QString entry;
    std::optional<QString> shown; // nothing: refused
};

TEST(GridCell, EntriesAreBroughtToTheCellsKindOrRefused)
{
    // Rounding comes before the range check: "999999999.995" becomes 1,000,000,000.00, above the
    // highest, and is refused; "10500.50" with no decimals becomes 10,501.
    const Entry cases[] = {
        {"money2 with separators", Money2, "1234.5", "1,234.50"},
        {"money2 typed with separators", Money2, " -1,234.567 ", "-1,234.57"},
        {"money2 half cent away from zero", Money2, "-0.005", "-0.01"},
        {"money2 largest", Money2, "999999999.99", "999,999,999.99"},
        {"money2 beyond the largest", Money2, "999999999.995", std::nullopt},
        {"money2 blank", Money2, "  ", ""},
        {"money2 no number", Money2, "12abc", std::nullopt},
        {"money2 sign alone", Money2, "-", std::nullopt},
        {"money2 far too many digits", Money2, "12345678901234567890123", std::nullopt},
        {"dollars", Dollars, "225000", "225,000"},
        {"dollars rounded", Dollars, "10500.50", "10,501"},
        {"dollars beyond the range", Dollars, "1,000,000,000", std::nullopt},
        {"dollars below the range", Dollars, "-1000000000", std::nullopt},
        {"rate without separators", Rate, "12", "12.00"},
        {"rate below its minimum", Rate, "-1", std::nullopt},
        {"rate above its maximum", Rate, "100", std::nullopt},
        {"month-year typed", MonthYear, "06-2015", "06-2015"},
        {"month-year digits alone", MonthYear, "062015", "06-2015"},
        {"month-year short year keeps its blanks", MonthYear, "06-15__", "06-15  "},
        {"month-year untyped", MonthYear, "  -    ", ""},
        {"month-year letters", MonthYear, "ab-cdef", std::nullopt},
        {"month-year too many digits", MonthYear, "0620151", std::nullopt},
        {"date digits alone", Date, "07012017", "07-01-2017"},
        {"date wrong literal", Date, "07/01/2017", std::nullopt},
        {"text quote becomes an apostrophe", Text22, "Joe\"s desk", "Joe's desk"},
        {"text line breaks become blanks", Text22, "two\r\nlines\tand\ntab", "two lines and tab"},
        {"text cut to its length", Text22, "Furniture and fixtures of the office", "Furniture and fixtures"},
        {"text a company file cannot hold", Text22, QString::fromUtf8("Desk \u4e2d"), std::nullopt},
        {"text euro sign is held", Text22, QString::fromUtf8("\u20ac 5"), QString::fromUtf8("\u20ac 5")},
    };
    for (const Entry& c : cases)
        EXPECT_EQ(c.kind.accept(c.entry), c.shown) << c.name;
}

TEST(GridCell, ValuesOfShownTexts)
{
    // Separators are dropped, and for a pattern the literals and blanks too: "06-20  " reads as
    // "0620".
    EXPECT_EQ(Money2.unformatted("-1,234.50"), "-1234.50");
    EXPECT_EQ(Money2.unformatted(""), "");
    EXPECT_DOUBLE_EQ(Money2.number("-1,234.50"), -1234.5);
    // An empty text reads as 0.
    EXPECT_DOUBLE_EQ(Money2.number(""), 0);
    EXPECT_EQ(MonthYear.unformatted("06-20  "), "0620");
    EXPECT_DOUBLE_EQ(CellKind::number(4, 0, 1, false).number(".0340"), 0.034);
    EXPECT_EQ(Dollars.format(-10500.5), "-10,501");
    EXPECT_EQ(Rate.format(12), "12.00");
    // NaN is written as "0".
    EXPECT_EQ(Dollars.format(std::numeric_limits<double>::quiet_NaN()), "0");
}

TEST(GridCell, KeysTypedIntoANumberCell)
{
    using T = CellKind::Typing;
    // A lone sign or an empty text is Partial on a signed kind; more decimals than the kind holds,
    // or more digits than its highest allows, are Refused. "5" is Partial against a lowest of 10,
    // since further digits could bring it into range.
    const struct
    {
        const CellKind& kind;
        const char* text;
        T expected;
    } cases[] = {
        {Money2, "", T::Partial},
        {Money2, "-", T::Partial},
        {Money2, "1,234.5", T::Complete},
        {Money2, "1.234", T::Refused},
        {Money2, "1.2.", T::Refused},
        {Money2, "12a", T::Refused},
        {Money2, "1 2", T::Refused},
        {Money2, "5-", T::Refused},
        {Money2, "9999999999", T::Refused},
        {Dollars, "12.", T::Refused},
        {Rate, "-", T::Refused},
        {Rate, "99.99", T::Complete},
        {Rate, "100", T::Refused},
        {CellKind::number(0, 10, 99, false), "5", T::Partial},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.kind.typing(c.text), c.expected) << c.text;
}

} // namespace
} // namespace korva::test
