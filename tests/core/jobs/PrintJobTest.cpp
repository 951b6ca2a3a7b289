#include "core/print/PrintFixture.h"

#include "core/jobs/PrintJob.h"

#include <QProcess>

using namespace korva;
using namespace korva::test;

namespace {

int pdfPageCount(const QString& path)
{
    QProcess p;
    p.start("pdfinfo", {path});
    p.waitForFinished(30000);
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split('\n')) {
        if (line.startsWith("Pages:"))
            return line.mid(6).trimmed().toInt();
    }
    return -1;
}

// The first sheet on which a text was drawn.
int sheetOf(const Trace& trace, const QString& text)
{
    const TraceEntry* e = findText(trace, text);
    return e ? e->sheet : 0;
}

TEST(PrintJob, StepsInTheJobsOrder)
{
    using S = PrintStep;
    EXPECT_EQ(allPagesSteps(false), (QList<S>{S::Page1, S::Page2, S::Schedules, S::PaymentVoucher}));
    EXPECT_EQ(allPagesSteps(true), (QList<S>{S::Page1, S::Page2, S::Schedules, S::PaymentVoucher, S::PrepNotes}));
    EXPECT_EQ(selectedPagesSteps({S::PaymentVoucher, S::Page2}), (QList<S>{S::Page2, S::PaymentVoucher}));
    EXPECT_EQ(selectedPagesSteps({S::PaymentVoucher, S::PrepNotes}), (QList<S>{S::PrepNotes, S::PaymentVoucher}));
    PrintStep step;
    EXPECT_TRUE(stepFromName("Voucher", step));
    EXPECT_EQ(step, S::PaymentVoucher);
    EXPECT_FALSE(stepFromName("extension", step));
    EXPECT_EQ(stepStatusText(S::Schedules), "Printing Schedules");
}

TEST(PrintJob, AllPagesTwiceInOrderWithoutATrailingBlankSheet)
{
    QTemporaryDir dir;
    ScriptedPrompter prompter;
    Return ret;
    ret.frmPage1.txtName = "Acme";
    ret.frmNoteGeneral.txtGeneralNotes = "A note.";
    QStringList statuses;
    int copies = 0;
    const RenderedPdf pdf = renderPdf(dir, "job.pdf", [&](PrintSurface& s) {
        PrintJobHooks hooks;
        hooks.step = [&](const QString& status) { statuses.append(status); };
        hooks.copyStarted = [&](int) { ++copies; };
        EXPECT_EQ(runPrintJob(s, ret, prompter, allPagesSteps(true), 2, hooks), 10);
    });
    EXPECT_TRUE(prompter.messages().isEmpty());
    EXPECT_EQ(copies, 2);
    EXPECT_EQ(statuses.size(), 10);
    EXPECT_EQ(statuses.first(), "Printing Page 1");
    EXPECT_EQ(statuses[4], "Printing Prep Notes");
    // One location, few rows: every step is one sheet.
    EXPECT_EQ(pdfPageCount(pdf.path), 10);
    EXPECT_EQ(sheetOf(pdf.trace, "*180310217316*"), 1);
    EXPECT_EQ(sheetOf(pdf.trace, "*180310227316*"), 2);
    EXPECT_EQ(sheetOf(pdf.trace, "*18031P417316*"), 4);
    EXPECT_EQ(sheetOf(pdf.trace, "General Preparation Notes"), 5);
}

TEST(PrintJob, CancelKeepsWhatWasDrawnAndPrintsNothingMore)
{
    QTemporaryDir dir;
    ScriptedPrompter prompter;
    int asked = 0;
    const RenderedPdf pdf = renderPdf(dir, "cancel.pdf", [&](PrintSurface& s) {
        PrintJobHooks hooks;
        hooks.cancelled = [&] { return ++asked > 2; }; // Cancel pressed while page 2 is drawn
        EXPECT_EQ(runPrintJob(s, Return(), prompter, allPagesSteps(false), 2, hooks), 2);
    });
    EXPECT_EQ(pdfPageCount(pdf.path), 2);
}

} // namespace
