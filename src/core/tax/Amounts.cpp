/*
 * Converts between the texts that cells show and numbers. leadingValue reads a number the way a
 * BASIC-style Val does, and amountCents reads a formatted amount exactly in cents. roundCents,
 * wholeDollarsFromCents and the format functions turn results back into text with separators.
 * Amounts travel as integer cents where possible so that sums of cells do not drift; formatMoney2
 * brings a double into that path by rounding it to cents first.
 */
#include "core/tax/Amounts.h"

#include <cfenv>
#include <cmath>
#include <cstdlib>

namespace korva {

namespace {

bool isDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

bool isBlank(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

// A comma goes before every third digit counted from the right. lead is the size of the first
// group, so for 1234567 (lead 1) commas fall before indexes 1 and 4, giving "1,234,567". For
// 123456 (lead 0) only index 3 gets one, and the i > 0 test keeps a comma off the front.
QString groupThousands(quint64 value)
{
    QString digits = QString::number(value);
    QString out;
    out.reserve(digits.size() + digits.size() / 3);
    const qsizetype lead = digits.size() % 3;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0 && (i - lead) % 3 == 0)
            out += QLatin1Char(',');
        out += digits[i];
    }
    return out;
}

} // namespace

double leadingValue(QStringView text)
{
    // Gather the characters that form the number, dropping blanks as Val does.
    char buf[64];
    int n = 0;
    bool digits = false, dot = false, exponent = false;
    // Stopping at 62 leaves room in buf for the terminator; a longer text is read only up to that
    // length.
    for (qsizetype i = 0; i < text.size() && n < 62; ++i) {
        const char16_t c = text[i].unicode();
        if (isBlank(c))
            continue;
        // A sign is kept only as the first character kept or right after the exponent letter, so
        // "1e-3" reads as 0.001 and "5-3" stops at the minus and gives 5.
        if ((c == u'-' || c == u'+') && (n == 0 || (exponent && (buf[n - 1] == 'e')))) {
            buf[n++] = char(c);
        } else if (isDigit(c)) {
            buf[n++] = char(c);
            digits = true;
        } else if (c == u'.' && !dot && !exponent) {
            buf[n++] = '.';
            dot = true;
        } else if ((c == u'e' || c == u'E' || c == u'd' || c == u'D') && digits && !exponent) {
            buf[n++] = 'e';
            exponent = true;
        } else {
            break;
        }
    }
    if (!digits)
        return 0;
    buf[n] = '\0';
    // strtod stops on its own at a dangling exponent or sign, so "12e" gives 12; an exponent that
    // overflows gives infinity, which comes back as 0.
    const double v = std::strtod(buf, nullptr);
    return std::isfinite(v) ? v : 0;
}

qint64 amountCents(QStringView text)
{
    const char16_t* p = reinterpret_cast<const char16_t*>(text.utf16());
    const char16_t* end = p + text.size();
    while (p < end && isBlank(*p))
        ++p;
    bool negative = false;
    if (p < end && (*p == u'-' || *p == u'+')) {
        negative = *p == u'-';
        ++p;
    }
    // Amounts of the return stay far below 10^15 dollars; digits beyond that are ignored.
    qint64 whole = 0;
    int wholeDigits = 0;
    // Commas are skipped anywhere among the whole digits; any other character ends the whole part.
    for (; p < end; ++p) {
        if (isDigit(*p)) {
            if (wholeDigits < 15) {
                whole = whole * 10 + (*p - u'0');
                // Leading zeros are not counted, so only significant digits use up the 15 allowed.
                if (whole != 0)
                    ++wholeDigits;
            }
        } else if (*p != u',') {
            break;
        }
    }
    qint64 cents = whole * 100;
    if (p < end && *p == u'.') {
        ++p;
        int place = 0;
        // Only the first three decimals matter. The third adds a cent when it is 5 or more, before
        // the sign is applied, so "-1.005" gives -101 cents; later digits are read and skipped.
        for (; p < end && isDigit(*p); ++p, ++place) {
            const int d = *p - u'0';
            if (place == 0)
                cents += d * 10;
            else if (place == 1)
                cents += d;
            else if (place == 2 && d >= 5)
                cents += 1;
        }
    }
    return negative ? -cents : cents;
}

double roundCents(double amount)
{
    // The rounding mode is set to nearest-even for nearbyint and then put back, so the caller's
    // floating-point mode is unchanged. 0.125 becomes 12.5 cents exactly and rounds to 0.12.
    const int mode = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double r = std::nearbyint(amount * 100.0) / 100.0;
    std::fesetround(mode);
    return r;
}

qint64 wholeDollarsFromCents(qint64 cents)
{
    const qint64 magnitude = (cents < 0 ? -cents : cents);
    // Adding 50 before dividing rounds the magnitude half up, and the sign is put back afterwards,
    // so -1050 cents gives -11 and 1049 gives 10.
    const qint64 dollars = (magnitude + 50) / 100;
    return cents < 0 ? -dollars : dollars;
}

QString formatFixed(qint64 units, int decimals, bool separators)
{
    const bool negative = units < 0;
    // Negating in unsigned arithmetic yields the magnitude even for the smallest qint64.
    quint64 magnitude = negative ? quint64(0) - quint64(units) : quint64(units);
    quint64 scale = 1;
    for (int i = 0; i < decimals; ++i)
        scale *= 10;
    const quint64 whole = magnitude / scale;
    QString out = separators ? groupThousands(whole) : QString::number(whole);
    if (decimals > 0) {
        out += QLatin1Char('.');
        // The fraction is padded on the left with zeros to the count of decimals: 340 at 4
        // decimals gives the fraction "340", padded to "0340".
        const QString fraction = QString::number(magnitude % scale);
        out += QString(decimals - fraction.size(), QLatin1Char('0'));
        out += fraction;
    }
    return negative ? QLatin1Char('-') + out : out;
}

QString formatMoney2Cents(qint64 cents)
{
    return formatFixed(cents, 2, true);
}

QString formatMoney2(double amount)
{
    return formatMoney2Cents(qint64(std::llround(roundCents(amount) * 100.0)));
}

QString formatWholeDollars(qint64 dollars)
{
    return formatFixed(dollars, 0, true);
}

} // namespace korva
