/*
 * Checks the Windows-1252 helpers: all 256 byte values decode to 256 characters that encode back
 * to the same bytes, and characters outside the code page encode as "?" and fail canEncode.
 */
#include "core/platform/Cp1252.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>

using namespace korva;

namespace {

TEST(Cp1252, EveryByteSurvivesARoundTrip)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    const QString text = cp1252::decode(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(text[0x80], QChar(0x20AC));
    EXPECT_EQ(text[0x93], QChar(0x201C));
    EXPECT_EQ(text[0x9F], QChar(0x0178));
    EXPECT_EQ(text[0xE9], QChar(0x00E9));
    EXPECT_EQ(cp1252::encode(text), all);
    QString reused = QStringLiteral("a much longer text than the next one");
    // The target already holds a longer text; getting exactly "€x" shows decodeInto replaces the
    // contents rather than appending.
    cp1252::decodeInto("\x80x", 2, reused);
    EXPECT_EQ(reused, QString::fromUtf8("€x"));
}

TEST(Cp1252, CharactersOutsideTheCodePageBecomeQuestionMarks)
{
    EXPECT_EQ(cp1252::encode(QString::fromUtf8("Ω≈€")), QByteArray("??\x80"));
    EXPECT_FALSE(cp1252::canEncode(QChar(0x03A9)));
    EXPECT_TRUE(cp1252::canEncode(QChar(0x2122)));
}

} // namespace
