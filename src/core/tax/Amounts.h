#pragma once

#include <QString>
#include <QStringView>

namespace korva {

// The leading numeric part of a text, as the BASIC Val function reads it: blanks are skipped,
// reading stops at the first character that cannot continue a number; 0 when there is none.
double leadingValue(QStringView text);

// An amount as a cell shows it ("12,345.67", "-1,200"): thousands separators allowed, blank = 0,
// anything after the number ignored. In cents, exactly; a third decimal rounds half away from zero.
qint64 amountCents(QStringView text);
inline double amountValue(QStringView text)
{
    return double(amountCents(text)) / 100.0;
}

// Holds an amount to two decimals; a half cent goes to the even cent.
double roundCents(double amount);
// Brings an amount in cents to whole dollars; a half dollar goes away from zero (10,500.50 gives
// 10,501), the tax office's own rule.
qint64 wholeDollarsFromCents(qint64 cents);

// "##,##0.00": thousands separators, two decimals, a leading minus sign ("-1,234.50").
QString formatMoney2(double amount);
QString formatMoney2Cents(qint64 cents);
// "#,##0": whole dollars with thousands separators and a leading minus sign ("-12,003").
QString formatWholeDollars(qint64 dollars);
// A number held in units of the last decimal place (cents for 2 decimals) with a fixed count of
// decimals, a leading minus sign and, when asked, thousands separators: (-123450, 2, true) gives
// "-1,234.50", (340, 4, false) gives "0.0340".
QString formatFixed(qint64 units, int decimals, bool separators);

} // namespace korva
