#include "core/files/RollOver.h"

#include "core/platform/Prompter.h"
#include "core/record/Return.h"
#include "core/tax/Amounts.h"
#include "core/tax/ScheduleA.h"

namespace korva {

namespace {

bool hasScheduleARow(const LocationTable& t, int location)
{
    for (int r = 1; r <= ScheduleARowsPerLocation; ++r) {
        for (int c = 1; c <= LocationTable::AColumns; ++c) {
            if (!t.ScheduleARows(LocationTable::aRow(location, r), c).isEmpty())
                return true;
        }
    }
    return false;
}

// The desktop program shows the message alone; a list of many (the command-line companion) names the row.
void warn(Prompter& prompter, const QString& text, int tableRow)
{
    Message m;
    m.text = text;
    m.where = QStringLiteral("location %1, Schedule A row %2")
                  .arg((tableRow - 1) / ScheduleARowsPerLocation + 1)
                  .arg((tableRow - 1) % ScheduleARowsPerLocation + 1);
    prompter.ask(m);
}

} // namespace

void RollOver(Return& ret, int n, Prompter& prompter)
{
    LocationTable& t = ret.locations;
    // A client whose locations all lack an address still has last year's assets: their depreciation
    // rolls forward as well, or the return would carry last year's remaining cost into this year's tax.
    if (n < 1) {
        bool anyRow = false;
        for (int l = 1; l <= LocationCount && !anyRow; ++l)
            anyRow = hasScheduleARow(t, l);
        if (!anyRow)
            return;
    }
    for (int i = 1; i <= LocationTable::ARows; ++i) {
        const ScheduleAKey k = readScheduleAKey(t, i);
        if (scheduleDateInvalid(k.month, k.year))
            warn(prompter, invalidScheduleDateMessage(k.month, k.year), i);
        double d = 0;
        if (k.month > 0 && k.category > 0 && k.year > 1000 && k.rate >= 0 && k.cost > 0) {
            d = accumulatedDepreciation(k.month, k.year, k.rate, k.cost);
            if (d < 0)
                warn(prompter, NegativeDepreciationWarning, i);
            // Without last year's depreciation the row starts afresh at its full cost.
            if (t.ScheduleARows(i, 6).isEmpty())
                d = 0;
        }
        if (KeyFieldBlank(t, i)) {
            t.ScheduleARows(i, 6).clear();
            t.ScheduleARows(i, 7).clear();
        } else {
            t.ScheduleARows(i, 6) = formatMoney2(roundCents(d));
            t.ScheduleARows(i, 7) = formatMoney2(roundCents(k.cost - d));
        }
    }
    // The totals of every location in use follow its rolled rows, wherever it stands among the ten: one
    // with an address, and one with Schedule A rows but no address (location 1 is often left so).
    for (int l = 1; l <= LocationCount; ++l) {
        if (t.locationHasAddress(l) || hasScheduleARow(t, l)) {
            updateRemainingCostTotal(t, l);
            updateOriginalCostTotal(t, l);
        }
    }
}

} // namespace korva
