/*
 * Drives the batch window through its child widgets, found by object name. The tests check that it
 * lists company files of a folder, opens a clicked file quietly and shows its client summary, and
 * searches below a folder. They also check that it prints each selected client to its own PDF
 * through the print dialog, and imports prior-year files into a chosen destination. The runner,
 * the print dialog and the window share one document. Each test opens the window with openIn and a
 * mode, and a hidden or exited window can be opened again in either mode.
 */
#include "core/document/DocumentFixture.h"

#include "PdfText.h"
#include "core/files/FileLock.h"
#include "core/jobs/BatchRun.h"
#include "core/letters/LetterTemplate.h"
#include "core/settings/PreparerProfile.h"
#include "gui/dialogs/BatchWindow.h"
#include "gui/dialogs/PrintDialog.h"
#include "gui/dialogs/PrintRunner.h"
#include "gui/widgets/FolderList.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>

using namespace korva;
using namespace korva::test;

namespace {

// Fixture over DocumentTest that adds helpers to find, click and read the window's widgets, and to
// write client return files under the fixture's folders.
class BatchWindowTest : public DocumentTest
{
protected:
    // Members are built in declaration order, not in this list's order: defaults, runner, dialog,
    // window. The window holds defaults, runner and dialog, so each of them must exist before it.
    BatchWindowTest() : runner(doc, nullptr), dialog(runner), window(doc, runner, dialog, defaults)
    {
        runner.setDefaultPrinter([] { return QString(); }); // a system without printers
        // New and imported returns start with the default letters, as in the program.
        doc.setLetterDefaults([this](Letters& l) { loadDefaultLetters(l, QString(), prompter); });
        // "out" receives PDFs and imports, "program" is the last fallback folder, "old" is last
        // year's default and "clients/sub" gives the search a nested folder.
        for (const char* d : {"program", "clients/sub", "old", "out"})
            QDir().mkpath(path(d));
        // These are set after the window is built. openIn reads them each time it opens, which is
        // why a later test can clear thisYear and see another folder chosen.
        defaults.thisYear = path("clients");
        defaults.lastYear = path("old");
    }
    // One test moves the process's current directory into the fixture's tree with
    // QDir::setCurrent; this puts it back on the system temp path.
    ~BatchWindowTest() override { QDir::setCurrent(QDir::tempPath()); }

    // Writes a return named on both pages with one schedule A row, in this year's or the prior
    // year's format, and returns the path put gives back. The import test later compares that path
    // with the progress text.
    QString client(const QString& file, const QString& name, bool priorYear = false)
    {
        // One location with one row: the schedules take one sheet.
        Return r;
        r.frmPage1.txtName = name;
        r.frmPage2.txtTaxPayerName = name; // as page 2 keeps it once shown
        r.frmPage1.txtPrincipalDCBusinessAddress = "1 K St NW";
        setScheduleARow(r, 1, 1, "2", "07-2015", "10.00", "1,000.00", "100.00");
        return put(file, priorYear ? priorYearFile(r) : currentFile(r));
    }
    // Looks in the window, or in the widget given, for a child of that object name. A missing
    // child records a failure naming it, and the null pointer still goes back to the caller.
    template <typename T = QPushButton> T* find(const char* name, QWidget* in = nullptr) const
    {
        T* w = (in ? in : static_cast<QWidget*>(const_cast<BatchWindow*>(&window)))->findChild<T*>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    void click(const char* name, QWidget* in = nullptr) { QTest::mouseClick(find(name, in), Qt::LeftButton); }
    QListWidget* list(const char* name) const { return find<QListWidget>(name); }
    // Item texts in list order, so equality checks also check the order the window shows.
    static QStringList texts(const QListWidget* l)
    {
        QStringList out;
        for (int i = 0; i < l->count(); ++i)
            out.append(l->item(i)->text());
        return out;
    }
    // Clicks the centre of the item's rectangle on the viewport, so selection and click handling
    // run as for a user. The assert stops this helper unless exactly one item has that text.
    void clickItem(const char* listName, const QString& text)
    {
        QListWidget* l = list(listName);
        const QList<QListWidgetItem*> items = l->findItems(text, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1) << text.toStdString();
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(items.first()).center());
    }
    QString summary() const { return find<QLabel>("lblViewData")->text(); }

    DefaultDirectories defaults;
    PrintRunner runner;
    PrintDialog dialog;
    BatchWindow window;
};

TEST_F(BatchWindowTest, PrintModeListsThisYearsCompanyFilesOfItsFolder)
{
    client("clients/acme.D18", "Acme Widgets");
    client("clients/beta.d18", "Beta Co");
    client("clients/old.D17", "Old Co", true);
    writeBytes(path("clients/readme.txt"), "x");
    // A file held by a lock of this process still appears in the list below.
    FileLock lock(path("clients/acme.D18"));
    ASSERT_EQ(lock.tryLock(thisProcessOwner(QDateTime::currentDateTimeUtc())), FileLock::Status::Locked);

    window.openIn(BatchMode::Print);
    EXPECT_EQ(window.windowTitle(), "Batch Processing");
    // The default pattern matches the extension without regard to case (beta.d18 is listed) and
    // leaves out .D17 and .txt files.
    EXPECT_EQ(find<QLineEdit>("txtSearchSpec")->text(), "*.D18");
    auto* types = find<QComboBox>("cboFileType");
    ASSERT_EQ(types->count(), 2);
    EXPECT_EQ(types->itemText(0), "Corporation(*.D18)");
    EXPECT_EQ(types->itemText(1), "All Files(*.*)");
    EXPECT_EQ(texts(list("filList")), (QStringList{"acme.D18", "beta.d18"}));
    EXPECT_EQ(find<QLabel>("lbldirectorypath")->text(), path("clients"));
    EXPECT_TRUE(find("CmdPrint")->isVisible());
    EXPECT_FALSE(find("CmdImport")->isVisible());
    EXPECT_TRUE(find<QPlainTextEdit>("txtBatchPrintInstructions")->isVisible());
    EXPECT_FALSE(find<QPlainTextEdit>("txtImportInstructions")->isVisible());
    // The instructions text uses CRLF line breaks, and the editor holds them as LF.
    EXPECT_EQ(find<QPlainTextEdit>("txtBatchPrintInstructions")->toPlainText(),
              batchInstructions(BatchMode::Print).replace("\r\n", "\n"));
    EXPECT_FALSE(find<QWidget>("Picture2")->isVisible());
    EXPECT_FALSE(find<QLabel>("lblViewData")->isVisible());

    types->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, which Qt sends only for a user's pick, so the test
    // emits it to make the window react.
    emit types->activated(1);
    EXPECT_EQ(find<QLineEdit>("txtSearchSpec")->text(), "*.*");
    EXPECT_EQ(texts(list("filList")), (QStringList{"acme.D18", "beta.d18", "old.D17", "readme.txt"}));
    // Several patterns separated by ';' each add their matches, and editing the text alone
    // refreshes the list.
    find<QLineEdit>("txtSearchSpec")->setText("*.txt;*.D17");
    EXPECT_EQ(texts(list("filList")), (QStringList{"old.D17", "readme.txt"}));

    // Without a default folder: the most recent file's folder, else the program's.
    window.hide();
    defaults.thisYear.clear();
    // The recent file need not exist; only its folder is used.
    recent.AddRecentFile(path("clients/sub/x.D18"));
    window.openIn(BatchMode::Print);
    EXPECT_EQ(window.folderList()->folder(), path("clients/sub"));
    window.hide();
    // Blanking the first recent entry and reloading leaves no recent folder, so the program folder
    // is chosen.
    settings.WriteSetting("2018FILESOPENED", "FILE1", "");
    recent.refresh();
    window.openIn(BatchMode::Print);
    EXPECT_EQ(window.folderList()->folder(), path("program"));
}

TEST_F(BatchWindowTest, ClickingAFileOpensItQuietlyAndShowsItsClient)
{
    client("clients/beta.D18", "Beta Co");
    client("clients/old.D17", "Old Co", true);
    window.openIn(BatchMode::Print);
    // Clicking a file loads it into the document; the prior-year file below loads without marking
    // the document changed or asking about import.
    clickItem("filList", "beta.D18");
    EXPECT_EQ(doc.record().frmPage1.txtName, "Beta Co");
    EXPECT_TRUE(find<QLabel>("lblViewData")->isVisible());
    EXPECT_EQ(summary(), clientSummary(doc.record(), SummaryOf::FileList));
    EXPECT_TRUE(summary().startsWith("Beta Co\r\n"));
    find<QLineEdit>("txtSearchSpec")->setText("*.D17");
    clickItem("filList", "old.D17");
    EXPECT_EQ(doc.record().frmPage1.txtName, "Old Co");
    EXPECT_FALSE(doc.state().Changed);
    EXPECT_EQ(prompter.texts(), QStringList()); // no import question in a batch window
}

TEST_F(BatchWindowTest, SearchListsEveryCompanyFileBelowTheFolderAndResetStartsOver)
{
    client("clients/acme.D18", "Acme Widgets");
    client("clients/beta.D18", "Beta Co");
    client("clients/sub/gamma.D18", "Gamma LLC");
    window.openIn(BatchMode::Print);
    FolderList* folders = window.folderList();

    // The first press moves into the highlighted folder.
    folders->setCurrentItem(folders->findItems("sub", Qt::MatchEndsWith).first());
    // With a folder highlighted, the first press enters it instead of searching, and the caption
    // stays "&Search".
    click("cmdSearch");
    EXPECT_EQ(folders->folder(), path("clients/sub"));
    EXPECT_EQ(find("cmdSearch")->text(), "&Search");
    EXPECT_EQ(texts(list("filList")), QStringList{"gamma.D18"});

    // A real search lists full paths of matches in this folder and below, with the subfolder's
    // file first here. It shows the count, swaps the pictures and turns the button into Reset.
    folders->setFolder(path("clients"));
    click("cmdSearch");
    EXPECT_EQ(texts(list("lstFoundFiles")),
              (QStringList{path("clients/sub/gamma.D18"), path("clients/acme.D18"), path("clients/beta.D18")}));
    EXPECT_EQ(find<QLabel>("lblCount")->text(), "3");
    EXPECT_TRUE(find<QWidget>("Picture2")->isVisible());
    EXPECT_FALSE(find<QWidget>("picFolders")->isVisible());
    EXPECT_EQ(find("cmdSearch")->text(), "&Reset");
    EXPECT_EQ(find("cmdExit")->text(), "E&xit");

    // After a search only the found list's selection counts.
    list("filList")->selectAll();
    list("lstFoundFiles")->item(1)->setSelected(true);
    EXPECT_EQ(window.selectedSources(), QStringList{path("clients/acme.D18")});
    // Select All acts on the found list once a search has run.
    click("CmdSelectAll");
    EXPECT_EQ(window.selectedSources(), texts(list("lstFoundFiles")));
    clickItem("lstFoundFiles", path("clients/sub/gamma.D18"));
    EXPECT_EQ(summary(), clientSummary(doc.record(), SummaryOf::FoundList));
    EXPECT_TRUE(summary().startsWith("Gamma LLC\r\n"));

    // Reset returns the folder list to the current directory, moved to "out" so the change can be
    // seen.
    QDir::setCurrent(path("out"));
    click("cmdSearch");
    EXPECT_EQ(list("lstFoundFiles")->count(), 0);
    EXPECT_EQ(find<QLabel>("lblCount")->text(), "0");
    EXPECT_FALSE(find<QWidget>("Picture2")->isVisible());
    EXPECT_TRUE(find<QWidget>("picFolders")->isVisible());
    EXPECT_FALSE(find<QLabel>("lblViewData")->isVisible());
    EXPECT_EQ(find("cmdSearch")->text(), "&Search");
    EXPECT_EQ(folders->folder(), path("out"));
}

TEST_F(BatchWindowTest, BatchPrintGivesOnePdfPerClientWithTheClientsNameOnEveryPage)
{
    client("clients/acme.D18", "Acme Widgets");
    // A file with unrecognised content between two good ones, to check that the batch goes on past
    // it.
    const QString bad = put("clients/bad.D18", "\"DC15v01\"\r\n");
    client("clients/beta.D18", "Beta Co");
    window.openIn(BatchMode::Print);
    click("CmdSelectAll");
    click("CmdPrint");
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(runner.batchMode());
    ASSERT_TRUE(dialog.isVisible());
    // Printing the current page has no meaning for many files, so that option is disabled in batch
    // mode.
    EXPECT_FALSE(find<QAbstractButton>("OptPrintCurrentPage", &dialog)->isEnabled());
    QTest::mouseClick(find<QAbstractButton>("OptPrintAllPages", &dialog), Qt::LeftButton);
    // One folder answer is queued, and the check below shows both clients used it with one dialog.
    files.choose(path("out")); // the folder, asked once
    QTest::mouseClick(find<QAbstractButton>("cmdPrint", &dialog), Qt::LeftButton);

    EXPECT_EQ(files.folderDialogs, 1);
    // Each PDF takes the base name of its return file.
    EXPECT_EQ(QDir(path("out")).entryList(QDir::Files), (QStringList{"acme.pdf", "beta.pdf"}));
    for (const auto& [pdf, name] : {std::pair{"out/acme.pdf", "Acme"}, std::pair{"out/beta.pdf", "Beta"}}) {
        // The name is looked for as a whole word, without regard to case, on all four form pages.
        EXPECT_EQ(formPages(path(pdf)), (QStringList{"page1", "page2", "schedules", "voucher"})) << pdf;
        const QList<PdfWord> words = pdfWords(path(pdf));
        for (int page = 1; page <= 4; ++page)
            EXPECT_TRUE(pageText(words, page).split(' ').contains(name, Qt::CaseInsensitive))
                << pdf << " page " << page;
    }
    // The bad file gives one message when it fails to open and one in the closing list of files
    // not printed.
    EXPECT_EQ(prompter.texts(), (QStringList{"Sorry, Unrecognizable File Format:\n\n" + bad,
                                             "These files did not open and were not printed:\n\n" + bad}));
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(dialog.isVisible());

    // Cancel in the dialog comes back to the window too.
    click("CmdPrint");
    QTest::mouseClick(find<QAbstractButton>("cmdCancel", &dialog), Qt::LeftButton);
    EXPECT_TRUE(window.isVisible());

    // Exit: a new, empty return, whichever client was opened last.
    click("cmdExit");
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(runner.batchMode());
    // Exit leaves a new, empty, unsaved return whatever was loaded during the batch.
    EXPECT_TRUE(doc.record().frmPage1.txtName.isEmpty());
    EXPECT_TRUE(doc.state().CurrentFilePath.isEmpty());
}

TEST_F(BatchWindowTest, BatchImportWritesWhatTheCommandLineConvertWrites)
{
    QStringList sources;
    for (const QString name : {"alpha", "beta", "gamma"})
        sources.append(client("old/" + name + ".D17", name + " Co", true));
    doc.state().BatchImportMode = true; // File, Import Prior Year, Multiple Clients
    window.openIn(BatchMode::Import);
    EXPECT_EQ(find<QLineEdit>("txtSearchSpec")->text(), "*.D17");
    EXPECT_TRUE(find("CmdImport")->isVisible());
    EXPECT_FALSE(find("CmdPrint")->isVisible());
    EXPECT_TRUE(find<QPlainTextEdit>("txtImportInstructions")->isVisible());
    EXPECT_EQ(texts(list("filList")), (QStringList{"alpha.D17", "beta.D17", "gamma.D17"}));
    click("CmdSelectAll");
    // Set before the import starts; the check after the destination dialog opens shows the import
    // clears it.
    doc.state().MustSaveAs = true;
    click("CmdImport");
    BatchDestinationDialog* destination = window.destinationDialog();
    EXPECT_FALSE(window.isVisible());
    ASSERT_TRUE(destination->isVisible());
    EXPECT_EQ(destination->windowTitle(), "Browse for Destination Directory");
    // The destination starts in this year's default folder, not the source folder.
    EXPECT_EQ(destination->folderList()->folder(), path("clients")); // this year's default folder
    EXPECT_FALSE(doc.state().MustSaveAs);
    destination->folderList()->setFolder(path("out"));
    // O.K. converts each source to a .D18 file of the same base name in "out", with no messages.
    // It then clears import mode and leaves an empty return.
    click("cmdOK", destination);

    EXPECT_TRUE(prompter.messages().isEmpty());
    EXPECT_EQ(QDir(path("out")).entryList(QDir::Files), (QStringList{"alpha.D18", "beta.D18", "gamma.D18"}));
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(destination->isVisible());
    EXPECT_FALSE(doc.state().BatchImportMode);
    EXPECT_TRUE(doc.record().frmPage1.txtName.isEmpty());
    // The progress box keeps the last "file N of M" line with the full source path.
    EXPECT_EQ(window.progressBox()->text(), "Importing file 3 of 3:\n" + sources[2]);

    QProcess cli;
    // The command-line convert writes the same sources into "clients", and each output must match
    // byte for byte.
    cli.start(KORVA_CLI, QStringList{"convert"} + sources + QStringList{"--to", path("clients")});
    ASSERT_TRUE(cli.waitForFinished(60000));
    ASSERT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
    for (const QString name : {"alpha.D18", "beta.D18", "gamma.D18"})
        EXPECT_EQ(readBytes(path("out/") + name), readBytes(path("clients/") + name)) << name.toStdString();

    // Again into the same folder: one question per existing target; No keeps it.
    writeBytes(path("out/beta.D18"), "kept");
    doc.state().BatchImportMode = true;
    window.openIn(BatchMode::Import);
    click("CmdSelectAll");
    click("CmdImport");
    destination->folderList()->setFolder(path("out"));
    // All three targets exist, so one question is asked per file and the answers are used in file
    // order: alpha, beta, gamma.
    for (Answer a : {Answer::Yes, Answer::No, Answer::Yes})
        prompter.answer(a);
    click("cmdOK", destination);
    ASSERT_EQ(prompter.texts().size(), 3);
    EXPECT_EQ(prompter.texts()[1], "File " + path("out/beta.D18") + " already exists.\r\nDo you wish to overwrite it?");
    EXPECT_EQ(readBytes(path("out/beta.D18")), "kept");
    EXPECT_EQ(readBytes(path("out/gamma.D18")), readBytes(path("clients/gamma.D18")));
}

TEST_F(BatchWindowTest, DestinationCancelAndErrorReturnToTheWindowWithTheSelection)
{
    client("old/alpha.D17", "Alpha", true);
    client("old/beta.D17", "Beta", true);
    doc.state().BatchImportMode = true;
    window.openIn(BatchMode::Import);
    list("filList")->item(1)->setSelected(true);
    click("CmdImport");
    // Cancel brings the window back with only beta still selected.
    click("cmdCancel", window.destinationDialog());
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.selectedSources(), QStringList{path("old/beta.D17")});

    // A destination that is gone by the time of O.K.: the message, and both windows stay.
    click("CmdImport");
    // The folder is made, chosen in the dialog and removed before O.K., so the import fails on a
    // missing path.
    QDir().mkpath(path("gone"));
    window.destinationDialog()->folderList()->setFolder(path("gone"));
    QDir(path("gone")).removeRecursively();
    click("cmdOK", window.destinationDialog());
    EXPECT_EQ(prompter.texts(), QStringList{batchImportErrorText({76, "Path not found"})});
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.destinationDialog()->isVisible());
    // After the failure, import mode stays set so the user can pick another destination.
    EXPECT_TRUE(doc.state().BatchImportMode);

    // Exit from the import window: import questions are asked again for files opened one by one.
    window.destinationDialog()->hide();
    click("cmdExit");
    EXPECT_FALSE(doc.state().BatchImportMode);
    EXPECT_FALSE(window.isVisible());

    // Batch Print while the window is in import mode: the import's flag goes with it.
    doc.state().BatchImportMode = true;
    window.openIn(BatchMode::Import);
    // Switching to print mode clears the import flag set above.
    window.openIn(BatchMode::Print);
    EXPECT_FALSE(doc.state().BatchImportMode);
}

} // namespace
