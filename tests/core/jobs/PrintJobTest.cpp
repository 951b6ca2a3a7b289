#include "core/print/PrintFixture.h"

#include "core/jobs/PrintJob.h"
#include "core/letters/LetterTemplate.h"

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

TEST(PrintJob, LettersPrintResolvedEachFromANewSheetInTheJobsOrder)
{
    using S = PrintStep;
    EXPECT_EQ(selectedPagesSteps({S::PaymentVoucher, S::BillingLetter, S::FormLetter, S::PrepNotes}),
              (QList<S>{S::PrepNotes, S::FormLetter, S::BillingLetter, S::PaymentVoucher}));
    PrintStep step;
    ASSERT_TRUE(stepFromName("letter", step));
    EXPECT_EQ(step, S::FormLetter);
    ASSERT_TRUE(stepFromName("billing", step));
    EXPECT_EQ(step, S::BillingLetter);
    EXPECT_FALSE(allPagesSteps(true).contains(S::FormLetter));

    Return ret;
    ret.frmPage1.txtName = "ACME LLC";
    ret.clock.lblBillings = "$150.00";
    QString longText = "{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 Dear <Business Name>,\\par ";
    for (int i = 0; i < 60; ++i)
        longText += "A line of the preparer letter.\\par ";
    ret.letters.PreparerLetter = longText + "Yours}";
    ret.letters.BillingLetter = "{\\rtf1 Please pay <Charge Total>.}";
    for (LetterType t : {LetterType::Preparer, LetterType::Billing})
        setMarginsOf(ret.letters, t, {1, 1, 1, 1});
    QTemporaryDir dir;
    ScriptedPrompter prompter;
    QStringList statuses;
    const RenderedPdf pdf = renderPdf(dir, "letters.pdf", [&](PrintSurface& s) {
        PrintJobHooks hooks;
        hooks.step = [&](const QString& status) { statuses.append(status); };
        EXPECT_EQ(runPrintJob(s, ret, prompter, {S::FormLetter, S::BillingLetter}, 1, hooks), 2);
    });
    EXPECT_EQ(statuses, (QStringList{"Printing Form Letter", "Printing Billing Letter"}));
    EXPECT_EQ(sheetOf(pdf.trace, "Dear ACME LLC,"), 1);
    EXPECT_EQ(sheetOf(pdf.trace, "Yours"), 2);
    // The billing letter on the next sheet, no blank sheet between them, none after.
    EXPECT_EQ(sheetOf(pdf.trace, "Please pay $150.00."), 3);
    EXPECT_EQ(pdfPageCount(pdf.path), 3);
    EXPECT_TRUE(prompter.messages().isEmpty());
}

} // namespace
