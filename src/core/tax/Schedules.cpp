/*
 * Handles committed schedule cells: date checks and messages for Schedules C, D-1 and D-2, the
 * Schedule B total and its effect on page 2, and the commit paths for Schedule A and B cells. Each
 * commit function saves page 2 and the cells it may touch, runs the computation, then calls
 * refusedBeyondForm. That compares page 2 with the saved copy and, when a line would exceed what
 * the form holds, restores everything.
 */
#include "core/tax/Schedules.h"

#include "core/record/DateText.h"
#include "core/record/Return.h"
#include "core/tax/Amounts.h"
#include "core/tax/ScheduleA.h"
#include "core/tax/ScheduleB.h"
#include "core/tax/TaxComputation.h"

#include <QDate>

namespace korva {

namespace {

// Bounds-checked, so the scan for year digits stops at the end of the text.
bool digitAt(const QString& text, qsizetype i)
{
    return i < text.size() && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9');
}

// Does no checking itself; callers test each place with digitAt first.
int digitsValue(const QString& text, qsizetype from, qsizetype count)
{
    int value = 0;
    for (qsizetype i = from; i < from + count; ++i)
        value = value * 10 + (text[i].unicode() - u'0');
    return value;
}

} // namespace

bool ScheduleDateValid(const QString& text)
{
    // "mm-dd-yyyy": month in places 1-2, day in 4-5, year from place 7 on.
    if (text.size() != 10 || text[2] != QLatin1Char('-') || text[5] != QLatin1Char('-'))
        return false;
    // Month and day must be typed in full; a blank in any of these four places makes the date
    // invalid.
    for (qsizetype i : {0, 1, 3, 4})
        if (!digitAt(text, i))
            return false;
    qsizetype yearDigits = 0;
    // The year digits run from index 6 up to the first non-digit; with a length of 10 there can be
    // at most four.
    while (digitAt(text, 6 + yearDigits))
        ++yearDigits;
    if (yearDigits < 2)
        return false;
    // Only blanks may follow the year digits, so "03-15-19  " passes with a two-digit year, but
    // "03-15-19 9" fails.
    for (qsizetype i = 6 + yearDigits; i < text.size(); ++i)
        if (text[i] != QLatin1Char(' '))
            return false;
    int year = digitsValue(text, 6, yearDigits);
    if (yearDigits == 2)
        year += year < 30 ? 2000 : 1900;
    // QDate rejects impossible days such as 02-30 and follows leap years, so 02-29-2016 is valid
    // and 02-29-2017 is not.
    return QDate(year, digitsValue(text, 0, 2), digitsValue(text, 3, 2)).isValid();
}

QStringList ScheduleDateMessages(const QString& text)
{
    QStringList messages;
    if (text.isEmpty())
        return messages;
    if (!ScheduleDateValid(text))
        messages.append(InvalidDateMessage(text));
    // Indexes 8 and 9 are the year's last two places. The warning does not depend on validity, so
    // both messages can appear, with the invalid-date message first.
    if (text.size() >= 10 && (text[8] == QLatin1Char(' ') || text[9] == QLatin1Char(' ')))
        messages.append(ShortYearWarning);
    return messages;
}

QString ScheduleBTotalText(const LocationTable& table, int location)
{
    // Dollars times 100 makes formatFixed print ".00" with no separators: 3,199 dollars gives
    // "3199.00".
    return formatFixed(ScheduleBTotalDollars(table, location) * 100, 2, false);
}

void ScheduleBCellCommitted(Return& ret, int location, int column)
{
    LocationTable& t = ret.locations;
    // Only column 3 holds amounts, so other columns skip the totals but still rerun the tax lines.
    if (column == 3) {
        t.ScheduleBTotal(location) = ScheduleBTotalText(t, location);
        const QString line4 = formatWholeDollars(SuppliesLineDollars(t));
        const int row = ComputationGrid::rowOfLine(4);
        ret.frmPage2.grdComputationOfPPT.cell(row, ComputationGrid::ColumnA) = line4;
        ret.frmPage2.grdComputationOfPPT.cell(row, ComputationGrid::ColumnB) = line4;
    }
    RecalculateTaxLines(ret);
}

namespace {

// After an entry was computed: when it pushed a line of page 2 beyond what the form holds, page 2 gets
// its lines from before back and the entry is refused with the one message naming the line; the caller
// then puts its own cells back.
bool refusedBeyondForm(Return& ret, const ComputationGrid& before, ScheduleEntry& entry)
{
    // A line counts only when it is over the limit and larger than before, so a line already over
    // the limit does not block unrelated entries.
    const int line = LinePushedOutOfRange(before, ret.frmPage2.grdComputationOfPPT);
    if (line == 0)
        return false;
    // Restoring the whole grid undoes every line the computation changed, and the single refusal
    // message replaces the computation's messages.
    ret.frmPage2.grdComputationOfPPT = before;
    entry.messages = QStringList{LineOutOfRangeMessage(line)};
    entry.refused = true;
    return true;
}

} // namespace

ScheduleEntry CommitScheduleACell(Return& ret, int location, int row, int column, const QString& previous)
{
    LocationTable& t = ret.locations;
    const int tr = LocationTable::aRow(location, row);
    // What the computation may change, as it was before the entry.
    const ComputationGrid page2 = ret.frmPage2.grdComputationOfPPT;
    // Indexed from 1 to match the column numbers. The changed column keeps previous and the others
    // their current text, so a restore puts the whole row back as it was before the entry.
    QString cells[LocationTable::AColumns + 1];
    for (int c = 1; c <= LocationTable::AColumns; ++c)
        cells[c] = c == column ? previous : t.ScheduleARows(tr, c);
    const QString originalTotal = t.ScheduleATotals(location, 1);
    const QString remainingTotal = t.ScheduleATotals(location, 2);

    ScheduleEntry entry;
    // ComputeScheduleARow may rewrite columns 6 and 7 and both totals of the location, which is
    // why they were saved above.
    entry.messages = ComputeScheduleARow(ret, location, row, column);
    if (refusedBeyondForm(ret, page2, entry)) {
        for (int c = 1; c <= LocationTable::AColumns; ++c)
            t.ScheduleARows(tr, c) = cells[c];
        t.ScheduleATotals(location, 1) = originalTotal;
        t.ScheduleATotals(location, 2) = remainingTotal;
    }
    return entry;
}

ScheduleEntry CommitScheduleBCell(Return& ret, int location, int row, int column, const QString& previous)
{
    LocationTable& t = ret.locations;
    const ComputationGrid page2 = ret.frmPage2.grdComputationOfPPT;
    const QString total = t.ScheduleBTotal(location);

    ScheduleEntry entry;
    ScheduleBCellCommitted(ret, location, column);
    if (refusedBeyondForm(ret, page2, entry)) {
        // Only the changed cell and the location's total are put back, since
        // ScheduleBCellCommitted changes no other cell of the table.
        t.ScheduleBRows(LocationTable::row(location, row), column) = previous;
        t.ScheduleBTotal(location) = total;
    }
    return entry;
}

} // namespace korva
