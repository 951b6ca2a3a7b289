#include "core/files/RollOver.h"

#include "core/platform/Prompter.h"
#include "core/record/Return.h"
#include "core/tax/Amounts.h"
#include "core/tax/ScheduleA.h"

namespace korva {

void RollOver(Return& ret, int n, Prompter& prompter)
{
    if (n < 1)
        return;
    LocationTable& t = ret.locations;
    for (int i = 1; i <= LocationTable::ARows; ++i) {
        const ScheduleAKey k = readScheduleAKey(t, i);
        if (scheduleDateInvalid(k.month, k.year))
            prompter.tell(invalidScheduleDateMessage(k.month, k.year));
        double d = 0;
        if (k.month > 0 && k.category > 0 && k.year > 1000 && k.rate >= 0 && k.cost > 0) {
            d = accumulatedDepreciation(k.month, k.year, k.rate, k.cost);
            if (d < 0)
                prompter.tell(NegativeDepreciationWarning);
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
    // The totals of every location in use follow its rolled rows, wherever it stands among the ten.
    for (int l = 1; l <= LocationCount; ++l) {
        if (t.locationHasAddress(l)) {
            updateRemainingCostTotal(t, l);
            updateOriginalCostTotal(t, l);
        }
    }
}

} // namespace korva
