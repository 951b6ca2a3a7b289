// A committed cell of an entry grid, the way a closing cell editor commits it, up to the repainted
// grid: page 2 with its recomputation (budget 2 ms), and a bare grid of the size of Schedule A
// (200 rows by 7 columns) over a table of its own, to show what the grid itself costs.
#include "Painting.h"
#include "core/document/ReturnDocument.h"
#include "core/platform/Prompter.h"
#include "core/record/Return.h"
#include "core/settings/PreparerProfile.h"
#include "gui/pages/Page2View.h"
#include "gui/widgets/Grid.h"

#include <QApplication>
#include <QEvent>

#include <benchmark/benchmark.h>

#include <vector>

using namespace korva;
using namespace korva::bench;

namespace {

void BM_Page2CommittedCell(benchmark::State& state)
{
    CollectingPrompter prompter;
    ReturnDocument doc(prompter);
    PreparerProfile profile;
    Page2View page(doc, profile);
    page.resize(680, 700);
    page.show();
    QApplication::processEvents();
    Grid* grid = page.grid();
    const QModelIndex line1 = grid->model()->index(ComputationGrid::rowOfLine(1) - 1, ComputationGrid::ColumnB - 1);
    PaintCounter counter;
    grid->viewport()->installEventFilter(&counter);
    const bool whole = state.range(0) != 0;
    int n = 0;
    for (auto _ : state) {
        // A different amount each time, so that every commit changes the cell.
        grid->model()->setData(line1, QString::number(1200000 + (++n % 1000)));
        if (whole)
            grid->viewport()->repaint();
        else
            drawPendingUpdates(&page);
    }
    if (doc.record()
            .frmPage2.grdComputationOfPPT.cell(ComputationGrid::rowOfLine(9), ComputationGrid::ColumnB)
            .isEmpty())
        state.SkipWithError("page 2 did not compute");
    if (counter.paints < int(state.iterations()))
        state.SkipWithError("the grid was not drawn after each commit");
}
// 0: the changed cells drawn, as after a real commit; 1: the whole grid drawn each time.
BENCHMARK(BM_Page2CommittedCell)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_ScheduleSizedGridCommittedCell(benchmark::State& state)
{
    std::vector<QString> table(200 * 7);
    Grid grid;
    grid.setGridSize(7, 200);
    grid.setKind({1, 1, 7, 200}, CellKind::number(2, -999999999.99, 999999999.99, true));
    grid.setStorage([&table](int column, int row) { return &table[std::size_t((row - 1) * 7 + column - 1)]; });
    grid.setColour({6, 1, 7, 200}, QColor(192, 192, 192));
    grid.resize(900, 700);
    grid.show();
    QApplication::processEvents();
    // The handler a schedule would have: store and put a computed cell beside it.
    QObject::connect(&grid, &Grid::cellCommitted, &grid,
                     [&grid](int column, int row) { grid.setNumber(7, row, grid.number(column, row) * 0.9); });
    PaintCounter counter;
    grid.viewport()->installEventFilter(&counter);
    const QModelIndex cell = grid.model()->index(9, 4);
    int n = 0;
    for (auto _ : state) {
        grid.model()->setData(cell, QString::number(1000 + (++n % 1000)));
        drawPendingUpdates(&grid);
    }
    if (counter.paints < int(state.iterations()))
        state.SkipWithError("the grid was not drawn after each commit");
}
BENCHMARK(BM_ScheduleSizedGridCommittedCell)->Unit(benchmark::kMicrosecond);

} // namespace
