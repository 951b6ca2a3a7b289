/*
 * Tests the print dialog and the PrintRunner behind it against a document opened from a client
 * file that the fixture writes, sending output to PDF files whose pages are then read back as form
 * tags. With no default printer, each print asks for a file through the fixture's scripted file
 * chooser. After Setup has chosen an output, ScriptedSetup supplies it instead. Every status-box
 * line is collected as it is added, and a line equal to cancelAt clicks the box's Cancel from
 * inside that signal, which is how a cancel in the middle of a job is staged. The dialog takes the
 * runner by reference, so the runner must be constructed first.
 */
#include "core/document/DocumentFixture.h"

#include "core/print/PrintFixture.h"
#include "gui/dialogs/PrintDialog.h"
#include "gui/dialogs/PrintRunner.h"
#include "gui/dialogs/PrintStatusBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace korva;
using namespace korva::test;

namespace {

// Setup's choice made by the test: Qt's PDF output into a file, or a cancel.
class ScriptedSetup : public PrinterSetup
{
public:
    // Counts each time it is shown. An empty file stands for a cancelled setup and returns false
    // without touching the printer; otherwise the printer is switched to PDF output into that
    // file.
    bool choose(QPrinter& printer, QWidget*) override
    {
        ++shown;
        if (file.isEmpty())
            return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        return true;
    }
    // Empty by default, so Setup cancels unless a test names a file.
    QString file;
    int shown = 0;
};

class PrintDialogTest : public DocumentTest
{
public:
    // Members are built in declaration order (setup, runner, dialog), so the runner exists when
    // the dialog is handed it and setup exists when its address is passed to the runner.
    PrintDialogTest() : runner(doc, nullptr), dialog(runner)
    {
        // An empty default printer name is what makes printing ask for a PDF file instead of
        // printing directly.
        runner.setDefaultPrinter([] { return QString(); }); // a system without printers
        runner.setPrinterSetup(&setup);
        // The lambda reads activeTag at print time, so a test can change it after construction to
        // pick what "current page" prints.
        dialog.setActivePageTag([this] { return activeTag; });
        // One location with one row: the schedules take one sheet.
        Return r;
        r.frmPage1.txtName = "Acme Widgets";
        setScheduleARow(r, 1, 1, "2", "07-2016", "10.00", "1,000.00");
        r.frmNoteGeneral.txtGeneralNotes = "Call the client.";
        clientFile = put("acme.D18", currentFile(r));
        // Every test relies on this load succeeding, since the expected client name and pages come
        // from this return.
        EXPECT_EQ(doc.openFile(clientFile).status, OpenStatus::Loaded);
        QObject::connect(runner.statusBox(), &PrintStatusBox::lineAdded, [this](const QString& line) {
            statusLines.append(line);
            // cancelAt stays empty unless a test sets it; the Cancel click happens synchronously
            // while the runner is still adding the line.
            if (line == cancelAt)
                QTest::mouseClick(runner.statusBox()->cancelButton(), Qt::LeftButton);
        });
    }

    template <typename T = QAbstractButton> T* find(const char* name) const
    {
        T* w = dialog.findChild<T*>(QLatin1String(name));
        // A missing control is a non-fatal failure, and the null pointer is still returned to the
        // caller.
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    void click(const char* name) { QTest::mouseClick(find(name), Qt::LeftButton); }
    // Sets the text directly, without the up and down buttons, so tests can put in values such as
    // " 7", "0", "none" or "150".
    void setCopies(const QString& text) { find<QLineEdit>("TxtCopies")->setText(text); }
    // Print into a PDF of the given name, chosen in the file dialog that a system without printers shows.
    QString printToPdf(const QString& name)
    {
        // The answer is queued before the click because the file dialog is shown while the click
        // is being handled.
        files.choose(path(name));
        click("cmdPrint");
        return path(name);
    }

    ScriptedSetup setup;
    PrintRunner runner;
    PrintDialog dialog;
    QString clientFile;
    QString activeTag = QStringLiteral("page1");
    QStringList statusLines;
    QString cancelAt;
};

TEST_F(PrintDialogTest, ControlsStartTheSameAtEveryOpeningAndFollowTheOptions)
{
    dialog.openDialog();
    EXPECT_EQ(dialog.windowTitle(), "Print DC Personal Property Tax");
    const struct
    {
        const char* name;
        const char* caption;
    } captions[] = {
        {"OptPrintAllPages", "Print All Pages"},
        {"chkIncludeGeneralNotes", "Include Prep Notes"},
        {"OptPrintCurrentPage", "Print Current Page"},
        {"OptPrintSelectedPages", "Print Selected Pages"},
        {"ChkPrintPage1", "Print Page 1"},
        {"ChkPrintPage2", "Print Page 2"},
        {"chkPrintSchedules", "Print Schedules"},
        {"chkPrintGeneralNotes", "Print Prep Notes"},
        {"ChkPrintExtension", "Print Extensions "},
        {"Chkprintformletter", "Print Form Letter"},
        {"chkPrintBillingLetter", "Print Billing Letter"},
        {"chkPrintPaymentVoucher", "Print Payment Voucher"},
        {"cmdPrint", "Print"},
        {"cmdCancel", "Cancel"},
        {"Command1", "Setup..."},
        {"cmdPreview", "Preview"},
    };
    for (const auto& c : captions)
        EXPECT_EQ(find(c.name)->text(), c.caption);
    // Encodes the options and the notes box as "e" or "-" for enabled, followed by "x" or "_" for
    // checked, then "|" and one such pair per page box. The initial string therefore means four
    // enabled, unchecked controls and eight disabled, unchecked page boxes.
    const auto state = [this] {
        QString s;
        for (QAbstractButton* b : {find("OptPrintAllPages"), find("OptPrintCurrentPage"), find("OptPrintSelectedPages"),
                                   find("chkIncludeGeneralNotes")})
            s += QString(b->isEnabled() ? "e" : "-") + (b->isChecked() ? "x " : "_ ");
        s += "|";
        for (const PrintDialog::PageBox& p : dialog.pageBoxes())
            s += QString(" ") + (p.box->isEnabled() ? "e" : "-") + (p.box->isChecked() ? "x" : "_");
        return s;
    };
    const QString initial = "e_ e_ e_ e_ | -_ -_ -_ -_ -_ -_ -_ -_";
    EXPECT_EQ(state(), initial);
    EXPECT_EQ(find<QLineEdit>("TxtCopies")->text(), "1");

    // Selected pages: the boxes of the job's steps can be checked and keep their values; the extension's
    // box is one of them.
    EXPECT_NE(stepEntry(QStringLiteral("extension")), nullptr);
    // A page box is enabled only when the job has a step for it.
    click("OptPrintSelectedPages");
    for (const PrintDialog::PageBox& p : dialog.pageBoxes()) {
        const bool stepExists = stepEntry(p.step) != nullptr;
        EXPECT_EQ(p.box->isEnabled(), stepExists) << p.box->objectName().toStdString();
        if (stepExists)
            p.box->setChecked(true);
    }
    click("chkIncludeGeneralNotes");
    // Toggling the notes box and selecting the same option again must leave the page boxes as they
    // were checked.
    click("OptPrintSelectedPages");
    for (const PrintDialog::PageBox& p : dialog.pageBoxes())
        EXPECT_EQ(p.box->isChecked(), stepEntry(p.step) != nullptr);
    // All pages: the notes box enabled and cleared, every page box disabled and cleared.
    click("OptPrintAllPages");
    EXPECT_EQ(state(), "ex e_ e_ e_ | -_ -_ -_ -_ -_ -_ -_ -_");
    click("chkIncludeGeneralNotes");
    click("OptPrintSelectedPages");
    find("chkPrintSchedules")->setChecked(true);
    click("OptPrintCurrentPage");
    // The notes box stays checked when the option moves to Current Page, while the schedules box
    // checked under Selected Pages is cleared and disabled.
    EXPECT_EQ(state(), "e_ ex e_ ex | -_ -_ -_ -_ -_ -_ -_ -_");

    click("cmdCancel");
    EXPECT_FALSE(dialog.isVisible());
    // The copies text set after closing is discarded when the dialog is next opened; the controls
    // return to the initial state and copies to "1".
    setCopies(" 7");
    dialog.openDialog();
    EXPECT_EQ(state(), initial);
    EXPECT_EQ(find<QLineEdit>("TxtCopies")->text(), "1");

    // In batch mode the current page cannot be chosen.
    dialog.hide();
    // Hidden first, so that openDialog runs its setup again with batch mode on.
    runner.setBatchMode(true);
    dialog.openDialog();
    EXPECT_FALSE(find("OptPrintCurrentPage")->isEnabled());
    EXPECT_FALSE(find("OptPrintCurrentPage")->isChecked());
}

TEST_F(PrintDialogTest, CopiesUpAndDownByTheControlAndTheArrowKeys)
{
    dialog.openDialog();
    QLineEdit* copies = find<QLineEdit>("TxtCopies");
    EXPECT_EQ(copies->accessibleName(), "Copies");
    click("UpDown1Up");
    // The count is shown with a leading space. Starting from 1, Up gives " 2" and three Downs stop
    // at " 0"; from "98", two Ups stop at " 99", so the count stays within 0 to 99.
    EXPECT_EQ(copies->text(), " 2");
    for (int i = 0; i < 3; ++i)
        click("UpDown1Down");
    EXPECT_EQ(copies->text(), " 0");
    copies->setFocus();
    QTest::keyClick(copies, Qt::Key_Up);
    EXPECT_EQ(copies->text(), " 1");
    copies->setText("98");
    click("UpDown1Up");
    click("UpDown1Up");
    EXPECT_EQ(copies->text(), " 99");
}

TEST_F(PrintDialogTest, EachSelectionPrintsItsPagesInOrderIntoAPdfNamedAfterTheClientsFile)
{
    const struct
    {
        const char* name;
        std::function<void(PrintDialogTest&)> choose;
        QStringList pages;
    } cases[] = {
        {"all", [](PrintDialogTest& t) { t.click("OptPrintAllPages"); }, {"page1", "page2", "schedules", "voucher"}},
        {"all-notes",
         [](PrintDialogTest& t) {
             t.click("OptPrintAllPages");
             t.click("chkIncludeGeneralNotes");
         },
         {"page1", "page2", "schedules", "voucher", "notes"}},
        {"selected",
         [](PrintDialogTest& t) {
             t.click("OptPrintSelectedPages");
             // The voucher is clicked before page 2, yet the pages come out in form order: page 2,
             // then the voucher.
             t.click("chkPrintPaymentVoucher");
             t.click("ChkPrintPage2");
         },
         {"page2", "voucher"}},
        {"current",
         [](PrintDialogTest& t) {
             t.activeTag = "schedules";
             t.click("OptPrintCurrentPage");
         },
         {"schedules"}},
        {"two-copies",
         [](PrintDialogTest& t) {
             t.click("OptPrintAllPages");
             // Raising the copies to 2 repeats the whole page sequence once per copy, not each
             // page twice in a row.
             t.click("UpDown1Up");
         },
         {"page1", "page2", "schedules", "voucher", "page1", "page2", "schedules", "voucher"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dialog.openDialog();
        c.choose(*this);
        const QString pdf = printToPdf(QString(c.name) + ".pdf");
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(formPages(pdf), c.pages);
    }
    // The file dialog proposes the client's file name beside the client's file.
    ASSERT_FALSE(files.shown().isEmpty());
    // The last job's file dialog proposes the client file's base name with .pdf, in the client
    // file's folder with a trailing slash, and asks before overwriting.
    EXPECT_EQ(files.shown().last().proposedName, "acme.pdf");
    EXPECT_EQ(files.shown().last().directory, dir.path() + "/");
    EXPECT_TRUE(files.shown().last().overwritePrompt);
    // The status box of the last job: the client, each copy and its steps.
    EXPECT_EQ(runner.statusBox()->clientName(), "Acme Widgets");
    // The last ten lines are the two-copies job: a "Copy  n " line before each copy's "Printing
    // ..." lines.
    EXPECT_EQ(statusLines.mid(statusLines.size() - 10),
              (QStringList{"Copy  1 ", "Printing Page 1", "Printing Page 2", "Printing Schedules",
                           "Printing Payment Voucher", "Copy  2 ", "Printing Page 1", "Printing Page 2",
                           "Printing Schedules", "Printing Payment Voucher"}));
    EXPECT_FALSE(runner.statusBox()->isVisible());
    EXPECT_TRUE(prompter.messages().isEmpty());
}

TEST_F(PrintDialogTest, NothingToPrintAsksForNoFileAndShowsNoStatus)
{
    // The cases are a current page with nothing printable, zero copies, a copies text that is not
    // a number, Selected Pages with no box checked, and no option chosen. Each closes the dialog
    // without a file dialog or status lines.
    const std::function<void()> choices[] = {
        [this] {
            activeTag = "locations";
            click("OptPrintCurrentPage");
        },
        [this] {
            click("OptPrintAllPages");
            setCopies("0");
        },
        [this] {
            click("OptPrintAllPages");
            setCopies("none");
        },
        [this] { click("OptPrintSelectedPages"); },
        [] {},
    };
    for (const auto& choose : choices) {
        dialog.openDialog();
        choose();
        click("cmdPrint"); // an unexpected file dialog fails the test
        EXPECT_FALSE(dialog.isVisible());
    }
    EXPECT_TRUE(statusLines.isEmpty());
    EXPECT_EQ(files.saveDialogs, 0);
}

TEST_F(PrintDialogTest, CancelWhilePageTwoIsDrawnEndsTheDocumentAfterIt)
{
    dialog.openDialog();
    click("OptPrintAllPages");
    // The cancel arrives while page 2 is being drawn; that page still ends up in the PDF, and the
    // job stops before the schedules and before the second copy starts.
    setCopies("2");
    cancelAt = "Printing Page 2";
    const QString pdf = printToPdf("cancel.pdf");
    EXPECT_EQ(formPages(pdf), (QStringList{"page1", "page2"}));
    EXPECT_EQ(statusLines, (QStringList{"Copy  1 ", "Printing Page 1", "Printing Page 2"}));
    EXPECT_FALSE(runner.statusBox()->isVisible());
}

TEST_F(PrintDialogTest, MoreCopiesThanTheMostAreRefusedWithTheDialogOpen)
{
    dialog.openDialog();
    click("OptPrintAllPages");
    setCopies("150");
    click("cmdPrint");
    // Above the limit of 99 the prompter shows the message, the dialog stays open for correction
    // and no file is asked for.
    EXPECT_EQ(prompter.texts(), QStringList{"At most 99 copies can be printed at once."});
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(files.saveDialogs, 0);
}

TEST_F(PrintDialogTest, SetupChoosesThePrinterOfTheNextJobsAndACancelKeepsIt)
{
    setup.file = path("setup.pdf");
    dialog.openDialog();
    click("Command1");
    setup.file.clear();
    // The second Setup returns false, so the output chosen by the first stays in force for the
    // next print.
    click("Command1"); // cancelled: the choice stays
    EXPECT_EQ(setup.shown, 2);
    click("OptPrintSelectedPages");
    click("ChkPrintPage2");
    click("cmdPrint"); // no file dialog: the chosen printer takes the pages
    EXPECT_EQ(formPages(path("setup.pdf")), QStringList{"page2"});
    // The printer's own PDF output puts the words where the job's PDF does.
    PdfTarget target(path("reference.pdf"));
    {
        PrintSurface s(target);
        // The reference PDF is printed straight through runPrintJob for the same record and step.
        // Its word positions are compared with the PDF made through the chosen output.
        runPrintJob(s, doc.record(), prompter, {PrintStep::Page2}, 1);
    }
    expectSameWordPositions(path("reference.pdf"), path("setup.pdf"), {true, false});
}

TEST_F(PrintDialogTest, PreviewShowsThePagesTheChoicePrints)
{
    dialog.openDialog();
    click("OptPrintAllPages");
    click("chkIncludeGeneralNotes");
    setCopies("2");
    click("cmdPreview");
    auto* preview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(preview, nullptr);
    QPrintPreviewWidget* pages = preview->findChild<QPrintPreviewWidget*>();
    ASSERT_NE(pages, nullptr);
    // All pages with notes gives five pages per copy, and two copies give 10 pages in the preview.
    EXPECT_EQ(pages->pageCount(), 10);
    preview->close();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(files.saveDialogs, 0);
}

TEST_F(PrintDialogTest, GateBeforePrintingCanStopThePrint)
{
    QString asked;
    runner.setBeforePrinting([&](const Return& ret) {
        asked = ret.frmPage1.txtName;
        // Returning false stops the print after the gate has seen the return, so no file is ever
        // asked for.
        return false;
    });
    dialog.openDialog();
    click("OptPrintAllPages");
    click("cmdPrint");
    EXPECT_EQ(asked, "Acme Widgets");
    EXPECT_EQ(files.saveDialogs, 0);
}

} // namespace
