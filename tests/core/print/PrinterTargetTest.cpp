#include "core/print/PrintFixture.h"

#include "core/print/Page1Renderer.h"
#include "core/print/PrintHelpers.h"
#include "core/print/PrinterTarget.h"

#include <QPrinter>

using namespace korva;
using namespace korva::test;

namespace {

// A printer with unprintable margins (Qt's PDF output of a QPrinter) puts every text of page 1
// where a borderless PDF does.
TEST(PrinterTarget, MarginsAreReadFromThePrinterAndKeepSheetPositions)
{
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("printer.pdf"));
    PrinterTarget target(printer);
    printer.setPageMargins(QMarginsF(4.2, 3.1, 4.2, 3.1), QPageLayout::Millimeter);
    const DeviceMetrics m = target.metrics();
    EXPECT_NEAR(m.physicalWidth / printer.resolution(), 8.5, 0.01);
    EXPECT_NEAR(m.physicalHeight / printer.resolution(), 11.0, 0.01);
    const PageFrame f = PageFrame::of(m);
    // Qt keeps margins in whole points: 4.2 mm is 12 pt.
    EXPECT_NEAR(f.offX, 12 * 25.4 / 72, 0.05);
    EXPECT_GT(f.offY, 3.0);
    Trace trace;
    {
        PrintSurface s(target);
        s.setTrace(&trace);
        RenderPage1(s, filledReturn());
    }
    const RenderedPdf reference = renderPdf(dir, "pdf.pdf", [](PrintSurface& s) { RenderPage1(s, filledReturn()); });
    // The barcode's readable text stands under bars placed in whole units.
    expectSameWordPositions(reference.path, dir.filePath("printer.pdf"), {true, false});
    EXPECT_EQ(decodeBarcodes(dir.filePath("printer.pdf"), 1), QStringList{"CODE-39:180310217316"});
}

} // namespace
