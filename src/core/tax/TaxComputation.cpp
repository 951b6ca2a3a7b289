#include "core/tax/TaxComputation.h"

#include "core/record/Return.h"
#include "core/tax/Amounts.h"

#include <cmath>
#include <cstdlib>

namespace korva {

namespace {

constexpr int A = ComputationGrid::ColumnA;
constexpr int B = ComputationGrid::ColumnB;

QString& lineCell(Return& ret, int line, int column)
{
    return ret.frmPage2.grdComputationOfPPT.cell(ComputationGrid::rowOfLine(line), column);
}

qint64 lineCents(Return& ret, int line, int column)
{
    return amountCents(lineCell(ret, line, column));
}

// Puts an amount on the grid as whole dollars and returns the dollars shown.
qint64 putLine(Return& ret, int line, int column, qint64 cents)
{
    // Rounds half away from zero: 12,345.50 gives 12,346.
    const qint64 dollars = wholeDollarsFromCents(cents);
    lineCell(ret, line, column) = formatWholeDollars(dollars);
    return dollars;
}

// The category of a Schedule A row: nearly always one digit, so read that without a number parser.
double categoryOf(const QString& cell)
{
    // A single digit is read directly; anything else, such as "2 " or "10", goes through
    // leadingValue.
    if (cell.size() == 1 && cell[0].isDigit())
        return cell[0].unicode() - u'0';
    return leadingValue(cell);
}

void line5(Return& ret)
{
    putLine(ret, 5, A, lineCents(ret, 1, A) + lineCents(ret, 2, A) + lineCents(ret, 3, A) + lineCents(ret, 4, A));
}

// Lines 6 to 15 of Column B.
void columnB(Return& ret, bool blankZeroLine8)
{
    const qint64 line6 =
        putLine(ret, 6, B, lineCents(ret, 1, B) + lineCents(ret, 2, B) + lineCents(ret, 3, B) + lineCents(ret, 4, B));
    const qint64 line8 = line6 > ExclusionAmount ? line6 - ExclusionAmount : 0;
    if (line8 == 0 && blankZeroLine8)
        lineCell(ret, 8, B).clear();
    else
        lineCell(ret, 8, B) = formatWholeDollars(line8);
    const auto tax = qint64(std::floor(TaxRate * double(line8) + 0.5));
    const qint64 line9 = putLine(ret, 9, B, tax * 100);
    const qint64 line12 = putLine(ret, 12, B, line9 * 100 - lineCents(ret, 10, B) - lineCents(ret, 11, B));
    putLine(ret, 15, B, line12 * 100 + lineCents(ret, 13, B) + lineCents(ret, 14, B));
}

// Lines 17 and 18: what is still owed, or what was paid too much.
void settle(Return& ret)
{
    const qint64 d = lineCents(ret, 15, B) - lineCents(ret, 16, B);
    // Both lines are written every time, so the one on the other side is reset to 0 when the
    // balance changes side. A difference under half a dollar shows 0 on both.
    if (d >= 0) {
        putLine(ret, 17, B, d);
        putLine(ret, 18, B, 0);
    } else {
        putLine(ret, 18, B, -d);
        putLine(ret, 17, B, 0);
    }
}

} // namespace

ScheduleALineSums SumScheduleAByLine(const LocationTable& t)
{
    ScheduleALineSums sums;
    // Runs over every row of the whole table, across all locations.
    for (int r = 1; r <= LocationTable::ARows; ++r) {
        const QString& cost = t.ScheduleARows(r, 5);
        const QString& rest = t.ScheduleARows(r, 7);
        // Rows with neither cost nor remaining cost are skipped, so a category on an empty row is
        // ignored.
        if (cost.isEmpty() && rest.isEmpty())
            continue;
        const double category = categoryOf(t.ScheduleARows(r, 1));
        const int line = category == 1 ? 1 : category == 2 ? 2 : 3;
        sums.original[line] += amountCents(cost);
        sums.remaining[line] += amountCents(rest);
    }
    return sums;
}

void RecalculatePage2(Return& ret)
{
    const ScheduleALineSums sums = SumScheduleAByLine(ret.locations);
    for (int line = 1; line <= 3; ++line) {
        putLine(ret, line, A, sums.original[line]);
        putLine(ret, line, B, sums.remaining[line]);
    }
    RecalculateTaxLines(ret);
}

void RecalculateTaxLines(Return& ret)
{
    line5(ret);
    columnB(ret, false);
    settle(ret);
}

void ComputationCellCommitted(Return& ret, int column)
{
    // Any other column goes straight to settle.
    if (column == A)
        line5(ret);
    else if (column == B)
        columnB(ret, true);
    settle(ret);
}

int LinePushedOutOfRange(const ComputationGrid& before, const ComputationGrid& after)
{
    constexpr qint64 Most = MaxLineDollars * 100;
    for (int line = 1; line <= 18; ++line) {
        const int row = ComputationGrid::rowOfLine(line);
        for (const int column : {A, B}) {
            // Amounts are compared in absolute cents, so a large negative amount also counts.
            // Lines are checked from 1 to 18, and the first one found is returned.
            const qint64 now = std::llabs(amountCents(after.cell(row, column)));
            if (now > Most && now > std::llabs(amountCents(before.cell(row, column))))
                return line;
        }
    }
    return 0;
}

QString LineOutOfRangeMessage(int line)
{
    return QStringLiteral("The amount entered would make line ") + QString::number(line) +
           QStringLiteral(" larger than the form can hold (999,999,999).\n\nThe amount was not entered.");
}

} // namespace korva
