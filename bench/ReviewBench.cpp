// A full review of a return with 10 locations of 200 Schedule A rows each (budget: 5 ms).
#include "FakeClock.h"
#include "Fixtures.h"
#include "ReviewFixtures.h"
#include "core/review/ReviewReturn.h"

#include <benchmark/benchmark.h>

using namespace korva;
using namespace korva::test;

namespace {

// Every Schedule A row of every location complete and computed, every location with an address.
Return tenFullLocations()
{
    Return r = cleanReturn();
    for (int l = 1; l <= LocationCount; ++l) {
        r.locations.LocationAddress(l, 1) = QStringLiteral("%1 Main St").arg(l);
        for (int row = 1; row <= ScheduleARowsPerLocation; ++row)
            putComputedRow(r, l, row, QString::number(row % 3 + 1),
                           QStringLiteral("%1-%2").arg(row % 12 + 1, 2, 10, QLatin1Char('0')).arg(2000 + row % 16),
                           QStringLiteral("10.00"), QStringLiteral("%1.00").arg(row * 10));
    }
    r.frmPage1.txtNoDCLocation = QStringLiteral("10");
    recompute(r);
    return r;
}

void BM_ReviewTenLocationsOf200Rows(benchmark::State& state)
{
    const Return r = tenFullLocations();
    const FakeClock clock;
    for (auto _ : state) {
        const QList<Finding> findings = ReviewReturn(r, clock);
        benchmark::DoNotOptimize(findings.size());
    }
}
BENCHMARK(BM_ReviewTenLocationsOf200Rows)->Unit(benchmark::kMillisecond);

// Every cell filled and hardly any row consistent: a finding or more for each row.
void BM_ReviewReturnFullOfFindings(benchmark::State& state)
{
    const Return r = filledReturn();
    const FakeClock clock;
    for (auto _ : state) {
        const QList<Finding> findings = ReviewReturn(r, clock);
        state.counters["findings"] = double(findings.size());
    }
}
BENCHMARK(BM_ReviewReturnFullOfFindings)->Unit(benchmark::kMillisecond);

} // namespace
