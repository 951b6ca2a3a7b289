// "Print All Pages" with the notes page into a PDF: a return with ten full locations (budget
// 1.5 s) and one with a single location and a few rows (budget 150 ms).
#include "Fixtures.h"
#include "core/jobs/PrintJob.h"
#include "core/platform/Prompter.h"
#include "core/print/PrintSurface.h"
#include "core/print/PrintTarget.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace korva;
using namespace korva::test;

namespace {

void printAllPages(benchmark::State& state, const Return& ret)
{
    QTemporaryDir dir;
    CollectingPrompter prompter;
    for (auto _ : state) {
        PdfTarget target(dir.filePath("all.pdf"));
        PrintSurface surface(target);
        const int drawn = runPrintJob(surface, ret, prompter, allPagesSteps(true), 1);
        if (drawn != 5)
            state.SkipWithError("a page failed");
    }
}

void BM_PrintAllPagesTenFullLocations(benchmark::State& state)
{
    // filledReturn has every row of every schedule filled at all ten locations, and long notes.
    Return ret = filledReturn();
    QString notes;
    for (int i = 0; i < 60; ++i)
        notes += QStringLiteral("Note line %1 about the client's assets and what was asked.\r\n").arg(i);
    ret.frmNoteGeneral.txtGeneralNotes = notes;
    printAllPages(state, ret);
}
BENCHMARK(BM_PrintAllPagesTenFullLocations)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PrintAllPagesOneLocation(benchmark::State& state)
{
    Return ret;
    ret.frmPage1.txtName = QStringLiteral("Small Shop");
    for (int r = 1; r <= 5; ++r)
        setScheduleARow(ret, 1, r, QStringLiteral("2"), QStringLiteral("07-2015"), QStringLiteral("10.00"),
                        QStringLiteral("1,000.00"), QStringLiteral("100.00"));
    ret.frmNoteGeneral.txtGeneralNotes = QStringLiteral("Client called twice.\r\nFiled on time.");
    printAllPages(state, ret);
}
BENCHMARK(BM_PrintAllPagesOneLocation)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
