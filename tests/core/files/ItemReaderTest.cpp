/*
 * Checks ItemReader, which reads one item at a time from line-based text: quoted or bare strings,
 * numbers, integers, #TRUE#/#FALSE# booleans and singles. A read that fails records an error
 * number, and every later read then fails too. The reader also counts the items it has read.
 */
#include "core/files/ItemReader.h"

#include <gtest/gtest.h>

using namespace korva;

namespace {

TEST(ItemReader, StringsRunToTheClosingQuoteAndSkipTheRestOfTheLine)
{
    // A quoted string ends at its closing quote, even lines later, and the rest of its line is
    // dropped. Bare text is trimmed and also ends at a comma, so the last line gives two items for
    // six in all.
    ItemReader in(
        "\"one\"\r\n  \"two, with comma\" trailing junk\r\n\"three\r\nlines\r\n\"\r\n\"\"\r\nbare text  ,next\r\n");
    QString s;
    ASSERT_TRUE(in.readString(s));
    EXPECT_EQ(s, "one");
    ASSERT_TRUE(in.readString(s));
    EXPECT_EQ(s, "two, with comma");
    ASSERT_TRUE(in.readString(s));
    EXPECT_EQ(s, "three\r\nlines\r\n");
    ASSERT_TRUE(in.readString(s));
    EXPECT_EQ(s, "");
    ASSERT_TRUE(in.readString(s));
    EXPECT_EQ(s, "bare text");
    ASSERT_TRUE(in.readString(s));
    EXPECT_EQ(s, "next");
    EXPECT_FALSE(in.readString(s));
    EXPECT_EQ(in.error().number, 62);
    EXPECT_EQ(in.itemsRead(), 6);
}

TEST(ItemReader, NumbersIntegersAndBooleans)
{
    struct Case
    {
        const char* text;
        double value;
    };
    // Leading signs, a bare decimal point, exponents in either case and surrounding spaces all
    // parse; an empty line reads as zero.
    const Case numbers[] = {
        {"0", 0},        {".5", 0.5}, {"-.25", -0.25},    {"1.5E-02", 0.015},
        {"2.5e3", 2500}, {"+7", 7},   {"  3.25  ", 3.25}, {"6.944444444444445e-04", 6.944444444444445e-04},
        {"", 0}};
    for (const Case& c : numbers) {
        ItemReader in(QByteArray(c.text) + "\r\n");
        double d = -1;
        ASSERT_TRUE(in.readNumber(d)) << c.text;
        EXPECT_EQ(d, c.value) << c.text;
    }
    ItemReader in("1\r\n-3\r\n#TRUE#\r\n#FALSE#\r\n0.75\r\n");
    int i = 0;
    bool b = false;
    float f = 0;
    EXPECT_TRUE(in.readInteger(i));
    EXPECT_EQ(i, 1);
    EXPECT_TRUE(in.readInteger(i));
    EXPECT_EQ(i, -3);
    EXPECT_TRUE(in.readBoolean(b));
    EXPECT_TRUE(b);
    EXPECT_TRUE(in.readBoolean(b));
    EXPECT_FALSE(b);
    EXPECT_TRUE(in.readSingle(f));
    EXPECT_EQ(f, 0.75f);
}

TEST(ItemReader, WrongKindsAndOverflowFailAndStick)
{
    struct Case
    {
        const char* text;
        int kind; // 0 integer, 1 boolean, 2 number, 3 single
        int error;
    };
    // Each case is followed by a valid string, which must still fail after the error. Values too
    // large for their type expect a different number from malformed text.
    const Case cases[] = {
        {"abc", 0, 13},   {"1.5", 0, 13}, {"99999999999", 0, 6}, {"\"x\"", 0, 13}, {"TRUE", 1, 13},  {"1", 1, 13},
        {"1.5.2", 2, 13}, {"nan", 2, 13}, {"1e999", 2, 6},       {"1e39", 3, 6},   {"\"1.5", 2, 13},
    };
    for (const Case& c : cases) {
        ItemReader in(QByteArray(c.text) + "\r\n\"after\"\r\n");
        int i;
        bool b;
        double d;
        float f;
        const bool ok = c.kind == 0   ? in.readInteger(i)
                        : c.kind == 1 ? in.readBoolean(b)
                        : c.kind == 2 ? in.readNumber(d)
                                      : in.readSingle(f);
        EXPECT_FALSE(ok) << c.text;
        EXPECT_EQ(in.error().number, c.error) << c.text;
        QString s;
        EXPECT_FALSE(in.readString(s)) << "the first failure sticks";
    }
}

TEST(ItemReader, StringWithoutItsClosingQuoteRunsPastTheEnd)
{
    ItemReader in("\"open\r\nstring");
    QString s;
    EXPECT_FALSE(in.readString(s));
    EXPECT_EQ(in.error().number, 62);
}

TEST(ItemReader, LineEndsOfEveryKind)
{
    // Lone LF, lone CR and CRLF each end an item, and a string at the very end needs no line end;
    // skipping past the last item then fails.
    ItemReader in("1\n2\r3\r\n\"a\"\n\"b\"");
    int i;
    QString s;
    for (int expected : {1, 2, 3}) {
        ASSERT_TRUE(in.readInteger(i));
        EXPECT_EQ(i, expected);
    }
    ASSERT_TRUE(in.readString(s));
    EXPECT_EQ(s, "a");
    ASSERT_TRUE(in.readString(s));
    EXPECT_EQ(s, "b");
    EXPECT_FALSE(in.skip());
}

} // namespace
