/*
 * Tests how a print job is planned and run. stepsFor and the all-pages, selected-pages and
 * current-page helpers turn a PrintChoice into an ordered list of PrintStep values, and
 * runPrintJob draws those steps on a PrintSurface once per copy and returns how many steps it ran.
 * renderPdf keeps both the file and a trace of the text drawn, which sheetOf searches to check the
 * sheet each step lands on. The step table from printSteps ties each step to the name stepFromName
 * looks up and to the status line the hooks report.
 */
#include "core/print/PrintFixture.h"

#include "core/jobs/PrintJob.h"
#include "core/letters/LetterTemplate.h"

using namespace korva;
using namespace korva::test;

namespace {

// The first sheet on which a text was drawn.
int sheetOf(const Trace& trace, const QString& text)
{
    // findText gives the first trace entry with this text; 0 marks text that was never drawn,
    // since sheets count from 1.
    const TraceEntry* e = findText(trace, text);
    return e ? e->sheet : 0;
}

TEST(PrintJob, StepsOfEachSelectionInTheJobsOrder)
{
    using S = PrintStep;
    // Builds a PrintChoice with defaults, so each case below states only what it changes.
    const auto choice = [](PrintSelection selection, bool notes = false, QString tag = {}, QList<S> chosen = {}) {
        PrintChoice c;
        c.selection = selection;
        c.includePrepNotes = notes;
        c.currentPageTag = tag;
        c.chosen = chosen;
        return c;
    };
    // Each case pairs a choice with its expected steps: chosen pages come out in the job's order
    // whatever order they were picked in, the chosen list adds prep notes even when the notes flag
    // is off, an empty choice prints nothing, a current-page tag is trimmed and gives nothing
    // unless it names a step, and None ignores every other field.
    const struct
    {
        PrintChoice choice;
        QList<S> steps;
    } cases[] = {
        {choice(PrintSelection::AllPages), {S::Page1, S::Page2, S::Schedules, S::PaymentVoucher}},
        {choice(PrintSelection::AllPages, true), {S::Page1, S::Page2, S::Schedules, S::PaymentVoucher, S::PrepNotes}},
        {choice(PrintSelection::SelectedPages, true, {}, {S::PaymentVoucher, S::Page2}), {S::Page2, S::PaymentVoucher}},
        {choice(PrintSelection::SelectedPages, false, {}, {S::PaymentVoucher, S::PrepNotes}),
         {S::PrepNotes, S::PaymentVoucher}},
        {choice(PrintSelection::SelectedPages), {}},
        {choice(PrintSelection::CurrentPage, false, " page2 "), {S::Page2}},
        {choice(PrintSelection::CurrentPage, true, "general notes"), {S::PrepNotes}},
        {choice(PrintSelection::CurrentPage, false, "schedules"), {S::Schedules}},
        {choice(PrintSelection::CurrentPage, false, "locations"), {}},
        {choice(PrintSelection::None, true, "page1", {S::Page1}), {}},
    };
    // The streamed selection and tag identify the failing case.
    for (const auto& c : cases)
        EXPECT_EQ(stepsFor(c.choice), c.steps)
            << int(c.choice.selection) << " " << c.choice.currentPageTag.toStdString();

    // Every step has a name the command line and the dialog's boxes find it by, and a status line.
    for (const PrintStepEntry& e : printSteps()) {
        PrintStep step;
        // The upper-cased name still finds its step, so names match regardless of case.
        ASSERT_TRUE(stepFromName(e.name.toUpper(), step)) << e.name.toStdString();
        EXPECT_EQ(step, e.step);
        EXPECT_TRUE(e.status.startsWith("Printing ")) << e.name.toStdString();
    }
    EXPECT_EQ(stepStatusText(S::Schedules), "Printing Schedules");
    PrintStep step;
    EXPECT_FALSE(stepFromName("page3", step));
}

TEST(PrintJob, CopiesFieldUpAndDown)
{
    // Each case is a field's text, its parsed value and what the up and down buttons give. Up adds
    // one but never goes past 99, down subtracts one but never goes below 0, text that does not
    // parse counts as 0, and non-negative results carry a leading space: "150" goes up to " 99"
    // but down to " 149", and "-3" goes up to "-2".
    const struct
    {
        const char* text;
        int value;
        const char* up;
        const char* down;
    } cases[] = {
        {"1", 1, " 2", " 0"},   {" 2", 2, " 3", " 1"},  {" 0", 0, " 1", " 0"},     {"", 0, " 1", " 0"},
        {"two", 0, " 1", " 0"}, {"-3", -3, "-2", " 0"}, {" 99", 99, " 99", " 98"}, {"150", 150, " 99", " 149"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(copiesValue(c.text), c.value) << c.text;
        EXPECT_EQ(copiesUp(c.text), c.up) << c.text;
        EXPECT_EQ(copiesDown(c.text), c.down) << c.text;
    }
}

TEST(PrintJob, TheExtensionComesAfterTheSchedulesAndOnlyWhenChosen)
{
    using S = PrintStep;
    PrintStep step;
    EXPECT_TRUE(stepFromName("extension", step));
    EXPECT_EQ(step, S::Extension);
    EXPECT_EQ(stepStatusText(S::Extension), "Printing Extension");
    // In any order chosen, the extension goes right after the schedules and before the prep notes.
    EXPECT_EQ(selectedPagesSteps({S::PaymentVoucher, S::PrepNotes, S::Extension, S::Schedules}),
              (QList<S>{S::Schedules, S::Extension, S::PrepNotes, S::PaymentVoucher}));
    // All pages never includes the extension, even with prep notes on.
    EXPECT_FALSE(allPagesSteps(true).contains(S::Extension));
    EXPECT_EQ(currentPageSteps("extension"), QList<S>{S::Extension});
}

TEST(PrintJob, TheExtensionStepPrintsTheRequestAndThenItsInstructions)
{
    QTemporaryDir dir;
    ScriptedPrompter prompter;
    const RenderedPdf pdf = renderPdf(dir, "extension.pdf", [&](PrintSurface& s) {
        // Three steps run, but the extension fills two sheets, the request then its instructions,
        // so the PDF has four.
        EXPECT_EQ(runPrintJob(s, Return(), prompter, {PrintStep::Page1, PrintStep::Extension, PrintStep::PrepNotes}, 1),
                  3);
    });
    EXPECT_TRUE(prompter.messages().isEmpty());
    EXPECT_EQ(pdfPageCount(pdf.path), 4);
    EXPECT_EQ(sheetOf(pdf.trace, "*181290217316*"), 2);
    EXPECT_EQ(sheetOf(pdf.trace, "Instructions"), 3);
    EXPECT_EQ(sheetOf(pdf.trace, "General Preparation Notes"), 4);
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
        // allPagesSteps(true) is five steps, ending with prep notes as the fifth status shows, so
        // two copies run ten steps, report ten statuses and start two copies.
        EXPECT_EQ(runPrintJob(s, ret, prompter, allPagesSteps(true), 2, hooks), 10);
    });
    EXPECT_TRUE(prompter.messages().isEmpty());
    EXPECT_EQ(copies, 2);
    EXPECT_EQ(statuses.size(), 10);
    EXPECT_EQ(statuses.first(), "Printing Page 1");
    EXPECT_EQ(statuses[4], "Printing Prep Notes");
    // One location, few rows: every step is one sheet.
    EXPECT_EQ(pdfPageCount(pdf.path), 10);
    // sheetOf finds only the first sheet with the text, so these checks look at the first copy.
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
        // From its third call on, cancelled is true; the job stops after two steps and the PDF
        // keeps just their two sheets.
        EXPECT_EQ(runPrintJob(s, Return(), prompter, allPagesSteps(false), 2, hooks), 2);
    });
    EXPECT_EQ(pdfPageCount(pdf.path), 2);
}

TEST(PrintJob, LettersPrintResolvedEachFromANewSheetInTheJobsOrder)
{
    using S = PrintStep;
    // Letters go after the prep notes and before the voucher, with the form letter first.
    EXPECT_EQ(selectedPagesSteps({S::PaymentVoucher, S::BillingLetter, S::FormLetter, S::PrepNotes}),
              (QList<S>{S::PrepNotes, S::FormLetter, S::BillingLetter, S::PaymentVoucher}));
    PrintStep step;
    // The name letter finds the form letter.
    ASSERT_TRUE(stepFromName("letter", step));
    EXPECT_EQ(step, S::FormLetter);
    ASSERT_TRUE(stepFromName("billing", step));
    EXPECT_EQ(step, S::BillingLetter);
    EXPECT_FALSE(allPagesSteps(true).contains(S::FormLetter));

    Return ret;
    ret.frmPage1.txtName = "ACME LLC";
    ret.clock.lblBillings = "$150.00";
    // Sixty lines are enough to spill onto a second sheet, and the first line holds a merge field.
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
        // Two steps run even though the long letter fills two sheets.
        EXPECT_EQ(runPrintJob(s, ret, prompter, {S::FormLetter, S::BillingLetter}, 1, hooks), 2);
    });
    EXPECT_EQ(statuses, (QStringList{"Printing Form Letter", "Printing Billing Letter"}));
    // Merge fields are filled from the return: the business name from page 1 and, below, the
    // charge total from the billing label.
    EXPECT_EQ(sheetOf(pdf.trace, "Dear ACME LLC,"), 1);
    // The long letter ends on sheet 2, so the billing letter starting on sheet 3 shows each letter
    // begins a new sheet.
    EXPECT_EQ(sheetOf(pdf.trace, "Yours"), 2);
    // The billing letter on the next sheet, no blank sheet between them, none after.
    EXPECT_EQ(sheetOf(pdf.trace, "Please pay $150.00."), 3);
    EXPECT_EQ(pdfPageCount(pdf.path), 3);
    EXPECT_TRUE(prompter.messages().isEmpty());
}

} // namespace
