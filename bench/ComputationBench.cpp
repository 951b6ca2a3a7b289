// Page 2 over 2000 filled Schedule A rows (budget: 0.2 ms) and a new return (budget: 1 ms).
#include "Fixtures.h"
#include "core/document/ReturnDocument.h"
#include "core/platform/Prompter.h"
#include "core/tax/TaxComputation.h"

#include <benchmark/benchmark.h>

using namespace korva;
using namespace korva::test;

namespace {

void BM_RecalculatePage2(benchmark::State& state)
{
    Return ret = filledReturn();
    for (auto _ : state) {
        RecalculatePage2(ret);
        benchmark::DoNotOptimize(ret.frmPage2.grdComputationOfPPT.cell(11, 3).constData());
    }
}
BENCHMARK(BM_RecalculatePage2)->Unit(benchmark::kMicrosecond);

void BM_NewReturnFromAFilledReturn(benchmark::State& state)
{
    CollectingPrompter prompter;
    ReturnDocument doc(prompter);
    const Return filled = filledReturn();
    for (auto _ : state) {
        state.PauseTiming();
        doc.record() = filled;
        doc.record().locations.ScheduleARows(1, 1).detach(); // every string its own, as after a load
        state.ResumeTiming();
        doc.NewReturn();
    }
}
BENCHMARK(BM_NewReturnFromAFilledReturn)->Unit(benchmark::kMicrosecond);

} // namespace
