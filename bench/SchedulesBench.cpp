// The schedules page with all 2000 Schedule A rows of the ten locations filled: a committed Schedule A
// cell as a closing cell editor commits it, up to the repainted grid (the row's depreciation, the
// location's totals, page 2 from all 2000 rows; budget 2 ms), and the switch to another location
// with every grid and total drawn again.
#include "Fixtures.h"
#include "Painting.h"
#include "core/document/ReturnDocument.h"
#include "core/platform/Prompter.h"
#include "core/record/Return.h"
#include "gui/pages/SchedulesView.h"
#include "gui/widgets/Grid.h"

#include <QApplication>
#include <QEvent>

#include <benchmark/benchmark.h>

using namespace korva;
using namespace korva::bench;

namespace {

struct FilledSchedules
{
    CollectingPrompter prompter;
    ReturnDocument doc{prompter};
    SchedulesView page{doc};

    FilledSchedules()
    {
        doc.record() = test::filledReturn();
        doc.endLoad();
        page.resize(760, 600);
        page.show();
        QApplication::processEvents();
    }
    Grid* a() const { return page.grid(SchedulesView::Schedule::A); }
};

void BM_ScheduleACommittedCell(benchmark::State& state)
{
    FilledSchedules s;
    Grid* grid = s.a();
    PaintCounter counter;
    grid->viewport()->installEventFilter(&counter);
    const QModelIndex cost = grid->model()->index(2, 4); // row 3, column 5
    int n = 0;
    for (auto _ : state) {
        // A different cost each time, so that every commit changes the row and the totals.
        grid->model()->setData(cost, QString::number(1000 + (++n % 1000)));
        drawPendingUpdates(&s.page);
    }
    const Return& r = s.doc.record();
    if (r.locations.ScheduleARows(3, 7).isEmpty() ||
        r.frmPage2.grdComputationOfPPT.cell(ComputationGrid::rowOfLine(9), ComputationGrid::ColumnB).isEmpty())
        state.SkipWithError("the row or page 2 did not compute");
    if (counter.paints < int(state.iterations()))
        state.SkipWithError("the grid was not drawn after each commit");
}
BENCHMARK(BM_ScheduleACommittedCell)->Unit(benchmark::kMicrosecond);

void BM_SwitchLocation(benchmark::State& state)
{
    FilledSchedules s;
    PaintCounter counter;
    s.a()->viewport()->installEventFilter(&counter);
    int n = 0;
    for (auto _ : state) {
        s.page.selectLocation(1 + (++n % 2));
        drawPendingUpdates(&s.page);
    }
    if (counter.paints < int(state.iterations()))
        state.SkipWithError("the grid was not drawn after each switch");
}
BENCHMARK(BM_SwitchLocation)->Unit(benchmark::kMicrosecond);

} // namespace
