/*
 * Implements the entry rules of the three cell kinds: the factory functions build a CellKind of
 * one type, and accept, unformatted, number, format and typing each branch on that type. Number
 * cells go through units, which parses a text into a whole count of the kind's last decimal place,
 * so range checks and rounding work on integers; inRange brings minimum and maximum to the same
 * units. Pattern cells are matched position by position against the pattern, falling back to
 * filling its digit positions in order. typing answers key by key while an editor is open, and
 * accept decides a committed entry.
 */
#include "gui/widgets/GridCell.h"

#include "core/platform/Cp1252.h"
#include "core/tax/Amounts.h"

#include <algorithm>
#include <cmath>

namespace korva {

namespace {

constexpr QChar PatternDigit = QLatin1Char('9');
constexpr QChar Blank = QLatin1Char(' ');

// Ten to the power of decimals: 2 gives 100. For the 0..6 decimals that number() allows, this is
// at most 1,000,000.
qint64 scaleOf(int decimals)
{
    qint64 scale = 1;
    for (int i = 0; i < decimals; ++i)
        scale *= 10;
    return scale;
}

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The pattern filled with an entry that has exactly the pattern's shape ("_" counts as a blank), or
// nothing.
std::optional<QString> fitPattern(const QString& pattern, const QString& entry)
{
    // Example with "99-9999": "06-2015" fits as it is, "0_-2015" becomes "0 -2015", and "06 2015"
    // fails because a blank sits on the literal "-".
    if (entry.size() != pattern.size())
        return std::nullopt;
    QString out = entry;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == PatternDigit) {
            if (out[i] == QLatin1Char('_'))
                out[i] = Blank;
            else if (out[i] != Blank && !isDigit(out[i]))
                return std::nullopt;
        } else if (out[i] != pattern[i]) {
            return std::nullopt;
        }
    }
    return out;
}

} // namespace

CellKind CellKind::text(int maxLength)
{
    CellKind k;
    k.type = Type::Text;
    k.maxLength = maxLength;
    return k;
}

CellKind CellKind::digits(const QString& pattern)
{
    CellKind k;
    k.type = Type::Pattern;
    k.pattern = pattern;
    return k;
}

CellKind CellKind::number(int decimals, double minimum, double maximum, bool separators)
{
    CellKind k;
    k.type = Type::Number;
    // The clamp keeps scaleOf at most 10^6 and leaves units at least 12 integer digits.
    k.decimals = std::clamp(decimals, 0, 6);
    k.minimum = minimum;
    k.maximum = maximum;
    k.separators = separators;
    return k;
}

// Example at 2 decimals: "-1,234.5" gives whole 1234 (commas are skipped), fraction 5 padded to
// 50, so -123450. With rounding, "0.995" gives fraction 99 + 1 = 100, and whole 0 * 100 + 100
// carries correctly into 1.00.
std::optional<qint64> CellKind::units(const QString& text, bool roundExtraDecimals) const
{
    const QString t = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+'))) {
        negative = t[i] == QLatin1Char('-');
        ++i;
    }
    // Far more integer digits than any cell holds would overflow the units: no number then.
    const int maxIntegerDigits = 18 - decimals;
    qint64 whole = 0;
    int integerDigits = 0;
    bool anyDigit = false;
    for (; i < t.size(); ++i) {
        if (isDigit(t[i])) {
            anyDigit = true;
            whole = whole * 10 + (t[i].unicode() - u'0');
            // Leading zeros are not counted, so "0001" uses one digit. With at most 18 - decimals
            // integer digits, whole times the scale stays below 10^18, inside qint64.
            if (whole != 0 && ++integerDigits > maxIntegerDigits)
                return std::nullopt;
        } else if (t[i] != QLatin1Char(',')) {
            break;
        }
    }
    qint64 fraction = 0;
    if (i < t.size() && t[i] == QLatin1Char('.')) {
        ++i;
        int place = 0;
        for (; i < t.size() && isDigit(t[i]); ++i, ++place) {
            anyDigit = true;
            const int d = t[i].unicode() - u'0';
            if (place < decimals) {
                fraction = fraction * 10 + d;
            } else if (!roundExtraDecimals) {
                return std::nullopt;
            } else if (place == decimals && d >= 5) {
                fraction += 1; // half away from zero: the sign is applied below
            }
        }
        // Pads a short fraction to the full count: "1.5" at 2 decimals is 50 units.
        for (; place < decimals; ++place)
            fraction *= 10;
    }
    // A text with no digit ("-", ".", ",") is no number; "5." is one.
    if (i != t.size() || !anyDigit)
        return std::nullopt;
    const qint64 value = whole * scaleOf(decimals) + fraction;
    return negative ? -value : value;
}

bool CellKind::inRange(qint64 units) const
{
    // Example: maximum 1000 at 2 decimals is 100000 units, so "1000.00" is in range and "1000.01"
    // is not.
    const double scale = double(scaleOf(decimals));
    return units >= std::llround(minimum * scale) && units <= std::llround(maximum * scale);
}

std::optional<QString> CellKind::accept(const QString& entry) const
{
    switch (type) {
    case Type::Text: {
        QString out = entry;
        // "\r\n" goes first so that a Windows line break becomes one blank, not two.
        out.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        for (QChar& c : out) {
            if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QLatin1Char('\t'))
                c = Blank;
            else if (c == QLatin1Char('"'))
                c = QLatin1Char('\'');
            else if (!cp1252::canEncode(c))
                return std::nullopt;
        }
        // Too long an entry is cut to maxLength rather than refused; 0 means no limit.
        if (maxLength > 0 && out.size() > maxLength)
            out.truncate(maxLength);
        return out;
    }
    case Type::Pattern: {
        bool anyDigit = false;
        bool onlyDigits = true;
        for (const QChar c : entry) {
            if (isDigit(c))
                anyDigit = true;
            else if (c != Blank && c != QLatin1Char('_'))
                onlyDigits = false;
        }
        // An empty input-mask display such as "  -    " lands here and clears the cell.
        if (!anyDigit) {
            // Blanks, "_" and the pattern's own literals only: nothing was typed.
            for (const QChar c : entry)
                if (c != Blank && c != QLatin1Char('_') && !pattern.contains(c))
                    return std::nullopt;
            return QString();
        }
        if (auto fitted = fitPattern(pattern, entry))
            return fitted;
        // A text mixing digits with other characters that did not fit the pattern is refused.
        if (!onlyDigits)
            return std::nullopt;
        // Digits alone ("062015") go into the digit positions in order.
        QString out = pattern;
        qsizetype next = 0;
        for (const QChar c : entry) {
            if (!isDigit(c))
                continue;
            while (next < out.size() && pattern[next] != PatternDigit)
                ++next;
            if (next == out.size())
                return std::nullopt;
            out[next++] = c;
        }
        // The output started as a copy of the pattern, so untyped digit positions would still hold
        // "9".
        for (qsizetype i = next; i < out.size(); ++i)
            if (pattern[i] == PatternDigit)
                out[i] = Blank;
        return out;
    }
    case Type::Number: {
        // A blank number entry is kept as a blank text.
        if (entry.trimmed().isEmpty())
            return QString();
        const std::optional<qint64> u = units(entry, true);
        if (!u || !inRange(*u))
            return std::nullopt;
        return formatFixed(*u, decimals, separators);
    }
    }
    return std::nullopt;
}

QString CellKind::unformatted(const QString& shown) const
{
    switch (type) {
    case Type::Text:
        return shown;
    // Blank positions are dropped: "06-20  " gives "0620".
    case Type::Pattern: {
        QString out;
        for (const QChar c : shown)
            if (isDigit(c))
                out += c;
        return out;
    }
    case Type::Number: {
        if (const std::optional<qint64> u = units(shown, true))
            return formatFixed(*u, decimals, false);
        // A text units cannot read goes through leadingValue and is then written with the kind's
        // decimals.
        return shown.trimmed().isEmpty() ? QString() : QString::number(leadingValue(shown), 'f', decimals);
    }
    }
    return shown;
}

double CellKind::number(const QString& shown) const
{
    if (type == Type::Number) {
        // Example: 123450 units at 2 decimals gives 1234.5.
        if (const std::optional<qint64> u = units(shown, true))
            return double(*u) / double(scaleOf(decimals));
    }
    return leadingValue(shown);
}

QString CellKind::format(double value) const
{
    if (!std::isfinite(value))
        value = 0;
    const double scale = double(scaleOf(decimals));
    // At 0 decimals, 1.5 becomes 2 and -1.5 becomes -2.
    const double scaled = std::round(value * scale); // half away from zero
    // Clamping before the cast keeps the converted value within qint64.
    const double limit = 1e18;
    return formatFixed(qint64(std::clamp(scaled, -limit, limit)), decimals, separators);
}

CellKind::Typing CellKind::typing(const QString& text) const
{
    // Only number cells are checked key by key here.
    if (type != Type::Number)
        return Typing::Complete;
    const QString& t = text;
    bool anyDigit = false;
    bool dot = false;
    int fractionDigits = 0;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c == QLatin1Char('-') || c == QLatin1Char('+')) {
            // A sign is allowed only first, and a minus only when the minimum is below 0.
            if (i != 0 || (c == QLatin1Char('-') && minimum >= 0))
                return Typing::Refused;
        } else if (isDigit(c)) {
            anyDigit = true;
            if (dot && ++fractionDigits > decimals)
                return Typing::Refused;
        } else if (c == QLatin1Char('.')) {
            if (dot || decimals == 0)
                return Typing::Refused;
            dot = true;
        } else if (c != QLatin1Char(',') || dot) {
            return Typing::Refused; // blanks and letters included
        }
    }
    // "", "-", "+" and "." can still become numbers.
    if (!anyDigit)
        return Typing::Partial;
    // No rounding: the loop above has already refused extra decimals, so what units refuses here
    // is too many integer digits.
    const std::optional<qint64> u = units(t, false);
    if (!u)
        return Typing::Refused;
    if (inRange(*u))
        return Typing::Complete;
    // More digits only take a number further from 0: out of range on its own side is final.
    const double scale = double(scaleOf(decimals));
    // Example with minimum 10 and maximum 100: "150" is refused, while "5" stays Partial because
    // "50" may follow.
    if (*u > std::llround(maximum * scale) && *u > 0)
        return Typing::Refused;
    if (*u < std::llround(minimum * scale) && *u < 0)
        return Typing::Refused;
    return Typing::Partial;
}

} // namespace korva
