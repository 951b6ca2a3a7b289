/*
 * Checks the main window of the started program through its actions, found by object name. The
 * checks cover menu, toolbar and tab captions; the window title as the return is typed, saved,
 * opened read-only, made new or closed; recent files; the questions on exit; the billing clock;
 * tab changes made without a click; damaged files; and the Edit entries. They also cover toolbar
 * icons taken from the desktop theme or the program's own drawings, the print and batch commands,
 * and the review gate that stands before printing a return with errors. Each answer to a question
 * or file dialog is queued on the fixture's scripted prompter or file chooser before the action
 * that asks.
 */
#include "gui/app/AppFixture.h"

#include "PdfText.h"
#include "ReviewFixtures.h"

#include "core/document/BatchConversion.h"
#include "core/document/TimeBilling.h"
#include "core/files/FileLock.h"
#include "core/letters/LetterTemplate.h"
#include "core/platform/Prompter.h"
#include "core/settings/Preferences.h"
#include "gui/dialogs/BatchWindow.h"
#include "gui/dialogs/PrintDialog.h"
#include "gui/dialogs/PrintRunner.h"
#include "gui/dialogs/ReviewDock.h"
#include "gui/dialogs/ReviewGateDialog.h"
#include "gui/pages/EntryPage.h"
#include "gui/pages/Page1View.h"
#include "gui/widgets/ThemedIcon.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QCheckBox>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>

using namespace korva;
using namespace korva::test;

namespace {

class MainWindowTest : public AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        start();
    }
    ReturnDocument& doc() const { return app->document(); }
};

TEST_F(MainWindowTest, MenusCaptionsAndShortcuts)
{
    QStringList menus;
    for (QAction* a : window->menuBar()->actions())
        menus.append(a->text());
    // The top-level menus, in menu-bar order.
    EXPECT_EQ(menus, (QStringList{"&File", "&Edit", "&Preferences", "&Letters", "&Help"}));
    struct Entry
    {
        const char* name;
        const char* caption;
        QKeySequence shortcut;
    };
    // The Edit entries carry their key names inside the caption text, yet have no QKeySequence.
    // Only New, Open, Save and Print have real shortcuts.
    const Entry entries[] = {
        {"mnuNew", "New", QKeySequence("Ctrl+N")},
        {"mnuOpen", "&Open ...", QKeySequence("Ctrl+O")},
        {"mnuClose", "&Close", {}},
        {"mnuImportSingle", "Single Client", {}},
        {"mnuSave", "&Save", QKeySequence("Ctrl+S")},
        {"mnuSaveAs", "Save &As ...", {}},
        {"mnuPrint", "&Print ...", QKeySequence("Ctrl+P")},
        {"mnuExit", "E&xit", {}},
        {"mnuUndo", "&Undo       Ctrl+Z", {}},
        {"mnuCut", "Cu&t          Ctrl+X", {}},
        {"mnuCopy", "&Copy       Ctrl+C", {}},
        {"mnuPaste", "&Paste      Ctrl+V", {}},
        {"mnuClearTime", "&Clear Time and Billing", {}},
        {"mnuPreparer", "&Preparer's Information...", {}},
        {"mnuDirectories", "Default Direc&tories...", {}},
    };
    for (const Entry& e : entries) {
        QAction* a = action(e.name);
        ASSERT_NE(a, nullptr) << e.name;
        EXPECT_EQ(a->text(), e.caption);
        EXPECT_EQ(a->shortcut(), e.shortcut) << e.name;
    }
    QStringList tabs;
    for (int i = 0; i < window->tabBar()->count(); ++i)
        tabs.append(window->tabBar()->tabText(i));
    // Tab captions in the order of the MainWindow tab indices.
    EXPECT_EQ(tabs, (QStringList{"Page 1", "Page 2", "Schedules", "Preparation Notes", "Extensions"}));
    QStringList tools;
    // Each toolbar action is named "tb" plus its key, and the key itself is its tooltip.
    for (const char* key : {"New", "Open", "Save", "Print", "Cut", "Copy", "Paste", "Undo", "Calculator"}) {
        QAction* a = action(QByteArray("tb") + key);
        ASSERT_NE(a, nullptr) << key;
        EXPECT_EQ(a->toolTip(), key);
    }
}

TEST_F(MainWindowTest, TypingALetterMarksTheReturnChanged)
{
    auto* name = widget<QLineEdit>("txtName");
    ASSERT_NE(name, nullptr);
    name->setFocus();
    // The Down arrow changes nothing, so the title is still the plain one.
    QTest::keyClick(name, Qt::Key_Down);
    EXPECT_EQ(window->windowTitle(), "2018 DC Personal Property Tax Return");
    QTest::keyClicks(name, "a");
    // The first typed letter switches to the KORVA title, marked NEW and HAS CHANGED, and stores
    // the letter in the record.
    EXPECT_EQ(window->windowTitle(), "KORVA - 2018 NEW -- NOT SAVED and HAS CHANGED");
    EXPECT_EQ(doc().record().frmPage1.txtName, "a");
}

TEST_F(MainWindowTest, SaveAsWritesWhatTheConverterWrites)
{
    // put writes the bytes into the temporary folder and returns the full path. Here the file is a
    // prior-year file of a filled return.
    const QString prior = put("acme.D17", priorYearFile(filledReturn()));
    files.choose(prior);
    // Yes is queued for the question the import asks.
    prompter.answer(Answer::Yes);
    action("mnuImportSingle")->trigger();
    // After the import, the current path is still the prior-year file.
    ASSERT_EQ(doc().state().CurrentFilePath, prior);
    files.choose(dir.filePath("acme.D18"));
    action("mnuSave")->trigger();
    // Save shows a dialog that proposes the same base name with the .D18 extension.
    EXPECT_EQ(files.shown().last().proposedName, "acme.D18");
    QDir().mkdir(dir.filePath("out"));
    // A second document, with a prompter of its own, converts the same prior-year file without the
    // window. Its letter defaults are loaded from the same program folder, so both writes start
    // from the same letters.
    CollectingPrompter quiet;
    ReturnDocument other(quiet);
    other.setLetterDefaults([&](Letters& l) { loadDefaultLetters(l, dir.filePath("program"), quiet); });
    ASSERT_EQ(convertCompanyFile(other, prior, dir.filePath("out"), OverwritePolicy::Always).outcome,
              ConversionOutcome::Written);
    // The window's save and the converter's output must match byte for byte.
    EXPECT_EQ(readBytes(dir.filePath("acme.D18")), readBytes(dir.filePath("out/acme.D18")));
    EXPECT_EQ(window->windowTitle(), "KORVA - 2018 using " + dir.filePath("acme.D18") + " (Unchanged)");
}

TEST_F(MainWindowTest, AFileOpenElsewhereShowsReadOnlyAndSaveAsksForAName)
{
    const QString file = put("acme.D18", currentFile(filledReturn()));
    FileLock elsewhere(file); // another copy of the program has it open
    // The test takes the lock before opening, so the window finds the file held as another copy of
    // the program would hold it.
    ASSERT_EQ(elsewhere.tryLock(thisProcessOwner(QDateTime::currentDateTimeUtc())), FileLock::Status::Locked);
    files.choose(file);
    action("mnuOpen")->trigger();
    ASSERT_EQ(prompter.messages().size(), 1);
    EXPECT_EQ(prompter.messages()[0].title, "File In Use");
    // One "File In Use" message, then a title marked READ-ONLY.
    EXPECT_EQ(window->windowTitle(), "KORVA - 2018 using " + file + " (Unchanged) - READ-ONLY");
    // Save on a read-only return asks for a new name. Cancelling that one dialog leaves the locked
    // file's bytes as they were.
    files.cancel();
    action("mnuSave")->trigger();
    EXPECT_EQ(files.saveDialogs, 1);
    EXPECT_EQ(readBytes(file), currentFile(filledReturn()));
}

TEST_F(MainWindowTest, RecentFilesInTheFileMenu)
{
    // Collects the captions of the visible entries among mnuRecent1 to mnuRecent5, in menu order.
    auto visibleRecent = [&] {
        QStringList out;
        for (int k = 1; k <= 5; ++k) {
            QAction* a = action(QByteArray("mnuRecent") + QByteArray::number(k));
            if (a->isVisible())
                out.append(a->text());
        }
        return out;
    };
    // With no file opened yet, no recent entry and no separator shows.
    EXPECT_TRUE(visibleRecent().isEmpty());
    EXPECT_FALSE(action("mnuRecentSeparator")->isVisible());
    QStringList paths;
    // The files c0, c1 and c2 are opened in turn. prepend keeps paths newest first (c2, c1, c0),
    // which is the order the menu must show.
    for (int i = 0; i < 3; ++i) {
        paths.prepend(put(QString("c%1.D18").arg(i), currentFile(Return())));
        files.choose(paths.first());
        action("mnuOpen")->trigger();
    }
    EXPECT_EQ(visibleRecent(), paths);
    EXPECT_TRUE(action("mnuRecentSeparator")->isVisible());
    // An entry opens its file after the question.
    doc().MarkChanged();
    prompter.answer(Answer::No);
    action("mnuRecent3")->trigger();
    EXPECT_EQ(doc().state().CurrentFilePath, paths[2]);
    // mnuRecent3 holds c0, the oldest. Opening it moves it to the top: c0, c2, c1.
    EXPECT_EQ(visibleRecent(), (QStringList{paths[2], paths[0], paths[1]}));
}

TEST_F(MainWindowTest, ExitAsksOnlyWhatItMust)
{
    // Unchanged: only the confirmation; No keeps the window.
    prompter.answer(Answer::No);
    // requestExit returns false when the confirmation gets No. The confirmation defaults to No and
    // shows the stop icon.
    EXPECT_FALSE(window->requestExit());
    ASSERT_EQ(prompter.messages().size(), 1);
    EXPECT_EQ(prompter.messages()[0].text, "Are you sure you want to exit?");
    EXPECT_EQ(prompter.messages()[0].defaultAnswer, Answer::No);
    EXPECT_EQ(prompter.messages()[0].icon, Icon::Stop);
    EXPECT_TRUE(window->isVisible());

    // Changed, closed with the close box: the save question first; Cancel abandons.
    doc().MarkChanged();
    // The earlier messages are cleared, so texts() below holds only this step's questions.
    prompter.clear();
    prompter.answer(Answer::Cancel);
    // Cancel on the save question keeps the window open, and the exit confirmation is never asked.
    EXPECT_FALSE(window->close());
    EXPECT_EQ(prompter.texts(), QStringList{"Tax Forms Changed -- Do you wish to Save before exit?"});
    EXPECT_EQ(prompter.messages()[0].title, "Exit");
    EXPECT_TRUE(window->isVisible());

    // No to saving, Yes to exiting: the window closes.
    prompter.clear();
    prompter.answer(Answer::No);
    prompter.answer(Answer::Yes);
    // The answers are taken in order: No to the save question, then Yes to the exit confirmation,
    // which makes two messages.
    EXPECT_TRUE(window->close());
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(prompter.messages().size(), 2);
}

TEST_F(MainWindowTest, ClockInTheToolStrip)
{
    // A rate of 60 an hour gives 3 minutes 5 seconds as "00:03" and $3.00, so the 5 extra seconds
    // add nothing to either.
    app->preferences().profile.billingRate = "60";
    QCheckBox* box = window->clockBox();
    // Checking the box starts the clock and marks the return changed.
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_TRUE(app->timeBilling().running());
    EXPECT_TRUE(doc().state().Changed);
    clock.advanceSeconds(3 * 60 + 5);
    // tick reads the fake clock, so the advanced time shows with no real waiting.
    app->timeBilling().tick();
    EXPECT_EQ(window->clockLabel()->text(), "00:03");
    EXPECT_EQ(window->billingLabel()->text(), "$3.00");
    // Clear Time unchecks the box and zeroes both labels.
    action("mnuClearTime")->trigger();
    EXPECT_FALSE(box->isChecked());
    EXPECT_EQ(window->clockLabel()->text(), "00:00");
    EXPECT_EQ(window->billingLabel()->text(), "$0.00");
}

TEST_F(MainWindowTest, TabsAndPages)
{
    Return r;
    r.frmPage1.txtName = "Acme Tools";
    r.locations.LocationAddress(2, 1) = "Second shop";
    const QString file = put("acme.D18", currentFile(r));
    files.choose(file);
    action("mnuOpen")->trigger();
    // After this file is opened, the Schedules tab caption names location 1.
    EXPECT_EQ(window->tabBar()->tabText(MainWindow::TabSchedules), "Schedules - Loc. 1");
    window->showTab(MainWindow::TabPage2);
    // Showing page 2 copies page 1's name into its taxpayer name.
    EXPECT_EQ(doc().record().frmPage2.txtTaxPayerName, "Acme Tools");
    EXPECT_EQ(window->currentTab(), MainWindow::TabPage2);
    // A new return goes back to page 1 with the tab captions of a new return.
    action("mnuNew")->trigger();
    // New returns to page 1, restores the plain Schedules caption and clears the name field.
    EXPECT_EQ(window->currentTab(), MainWindow::TabPage1);
    EXPECT_EQ(window->tabBar()->tabText(MainWindow::TabSchedules), "Schedules");
    EXPECT_EQ(window->windowTitle(), "KORVA - 2018 NEW -- NOT SAVED!");
    EXPECT_EQ(widget<QLineEdit>("txtName")->text(), "");
    action("mnuClose")->trigger();
    // Close leaves an EMPTY title rather than a NEW one.
    EXPECT_EQ(window->windowTitle(), "KORVA - 2018 EMPTY -- NOT SAVED!");
}

// A screen reader, or the keyboard on the tab strip, chooses a tab without a click: its page shows
// as after a click, page 2 with page 1's name.
TEST_F(MainWindowTest, ATabChosenWithoutAClickShowsItsPage)
{
    // The name is set in the record directly, not typed. Page 2 must still copy it when chosen
    // through accessibility.
    doc().record().frmPage1.txtName = "Acme Tools";
    QAccessibleInterface* tabs = QAccessible::queryAccessibleInterface(window->tabBar());
    ASSERT_NE(tabs, nullptr);
    // An ASSERT inside this lambda ends only the lambda, not the test. The checks after each call
    // then fail on their own.
    const auto choose = [tabs](int tab) {
        QAccessibleInterface* button = tabs->child(tab);
        ASSERT_NE(button, nullptr);
        ASSERT_NE(button->actionInterface(), nullptr);
        button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    };
    choose(MainWindow::TabPage2);
    EXPECT_EQ(window->currentTab(), MainWindow::TabPage2);
    ASSERT_NE(window->page(MainWindow::TabPage2), nullptr);
    EXPECT_TRUE(window->page(MainWindow::TabPage2)->isVisible());
    EXPECT_FALSE(window->page(MainWindow::TabPage1)->isVisible());
    EXPECT_EQ(doc().record().frmPage2.txtTaxPayerName, "Acme Tools");

    // The index is set directly, with no click and no accessible action.
    window->tabBar()->setCurrentIndex(MainWindow::TabNotes); // as the arrow keys on the tab strip do
    EXPECT_TRUE(window->page(MainWindow::TabNotes)->isVisible());
    EXPECT_FALSE(window->page(MainWindow::TabPage2)->isVisible());
    choose(MainWindow::TabPage1);
    EXPECT_TRUE(window->page(MainWindow::TabPage1)->isVisible());
}

TEST_F(MainWindowTest, DamagedFileLeavesTheProgramWorking)
{
    // A folder chosen as the file gives "File NOT Opened".
    files.choose(dir.path());
    action("mnuOpen")->trigger();
    ASSERT_EQ(prompter.messages().size(), 1);
    EXPECT_EQ(prompter.messages()[0].title, "File NOT Opened");
    // A file far shorter than a return is rejected as corrupted. The expected title ends with a
    // space.
    files.choose(put("bad.D18", "\"DC18v06.01.17\"\r\n0\r\n"));
    action("mnuOpen")->trigger();
    EXPECT_EQ(prompter.messages().last().title, "Incorrect or Corrupted File ");
    auto* name = widget<QLineEdit>("txtName");
    name->setFocus();
    // After both failures the page still accepts typing into the record.
    QTest::keyClicks(name, "ok");
    EXPECT_EQ(doc().record().frmPage1.txtName, "ok");
}

TEST_F(MainWindowTest, EditEntriesActOnTheFocusedField)
{
    auto* name = widget<QLineEdit>("txtName");
    name->setFocus();
    QTest::keyClicks(name, "Acme");
    // Cut empties the selected field, and two pastes give "AcmeAcme". Undo then takes back one
    // paste.
    name->selectAll();
    action("mnuCut")->trigger();
    EXPECT_EQ(name->text(), "");
    action("mnuPaste")->trigger();
    action("mnuPaste")->trigger();
    EXPECT_EQ(name->text(), "AcmeAcme");
    action("mnuUndo")->trigger();
    EXPECT_EQ(name->text(), "Acme");
}

// The desktop's icon theme has a cut icon and nothing else the toolbar uses.
class ToolbarIconTest : public AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // A theme in a temporary folder with one fixed 24-pixel directory. Its only icon is a red
        // edit-cut.png.
        QDir(themes.path()).mkpath("tiny/24x24/actions");
        writeBytes(themes.filePath("tiny/index.theme"), "[Icon Theme]\nName=Tiny\nDirectories=24x24/actions\n\n"
                                                        "[24x24/actions]\nSize=24\nType=Fixed\n");
        QImage cut(24, 24, QImage::Format_ARGB32);
        cut.fill(Qt::red);
        ASSERT_TRUE(cut.save(themes.filePath("tiny/24x24/actions/edit-cut.png")));
        // The icon theme and search paths are process-wide, so they are saved here and restored in
        // TearDown. Otherwise later tests would see the tiny theme.
        searchPaths = QIcon::themeSearchPaths();
        themeName = QIcon::themeName();
        QIcon::setThemeSearchPaths({themes.path()});
        QIcon::setThemeName("tiny");
        // The program starts only after the theme is set, so the toolbar builds its icons from it.
        start();
    }
    void TearDown() override
    {
        QIcon::setThemeSearchPaths(searchPaths);
        QIcon::setThemeName(themeName);
    }

    QTemporaryDir themes;
    QStringList searchPaths;
    QString themeName;
};

TEST_F(ToolbarIconTest, EachButtonShowsTheIconOfItsCommandFromTheThemeOrOurOwn)
{
    // The cut button takes the theme's icon: it is named edit-cut, and its centre pixel is red.
    EXPECT_EQ(action("tbCut")->icon().name(), "edit-cut");
    EXPECT_EQ(action("tbCut")->icon().pixmap(24).toImage().pixelColor(12, 12), QColor(Qt::red));

    // The theme has none of these names, so each button must show the program's own drawing from
    // iconFallbackPath.
    const std::pair<const char*, const char*> ownIcons[] = {
        {"tbNew", "document-new"},      {"tbOpen", "document-open"},
        {"tbSave", "document-save"},    {"tbPrint", "document-print"},
        {"tbCopy", "edit-copy"},        {"tbPaste", "edit-paste"},
        {"tbUndo", "edit-undo"},        {"tbCalculator", "accessories-calculator"},
        {"tbReview", "dialog-warning"},
    };
    for (const auto& [button, icon] : ownIcons) {
        const QImage shown = action(button)->icon().pixmap(24).toImage();
        const QImage own = QIcon(iconFallbackPath(icon)).pixmap(24).toImage();
        // Our drawing is there beside the program and draws something.
        ASSERT_FALSE(own.isNull()) << icon;
        // Counts the pixels that are not fully transparent. For a 24 by 24 image, more than 57 of
        // the 576 pixels must be drawn.
        int drawn = 0;
        for (int y = 0; y < own.height(); ++y)
            for (int x = 0; x < own.width(); ++x)
                drawn += own.pixelColor(x, y).alpha() > 0;
        EXPECT_GT(drawn, own.width() * own.height() / 10) << icon;
        // The button's pixmap must equal the drawing pixel for pixel.
        EXPECT_EQ(shown, own) << button;
    }
}

TEST_F(MainWindowTest, PrintAndBatchCommandsOpenTheirWindows)
{
    for (const char* name : {"mnuPrint", "mnuBatchPrint", "mnuImportMultiple", "tbPrint"})
        EXPECT_TRUE(action(name)->isEnabled()) << name;
    // Ctrl+P, and "Print Current Page" by the page shown.
    window->showTab(MainWindow::TabNotes);
    // The shortcut goes through the window. With the notes tab shown, "Print Current Page" chooses
    // the general notes.
    QTest::keySequence(window, QKeySequence("Ctrl+P"));
    PrintDialog* dialog = window->printDialog();
    ASSERT_TRUE(dialog->isVisible());
    dialog->findChild<QAbstractButton*>("OptPrintCurrentPage")->click();
    EXPECT_EQ(dialog->choice().currentPageTag, "general notes");
    dialog->hide();

    // The batches replace the open return: the save question first, and Cancel stops there.
    doc().MarkChanged();
    // Cancel on the save question stops the batch print before its window opens.
    prompter.answer(Answer::Cancel);
    action("mnuBatchPrint")->trigger();
    EXPECT_FALSE(window->batchWindow()->isVisible());
    // No on the save question lets the import continue. The batch window opens in Import mode, and
    // the document turns on BatchImportMode.
    prompter.answer(Answer::No);
    action("mnuImportMultiple")->trigger();
    EXPECT_EQ(prompter.texts().last(), "Tax Forms Changed -- Do you wish to Save before clearing to start again?");
    ASSERT_TRUE(window->batchWindow()->isVisible());
    EXPECT_EQ(window->batchWindow()->mode(), BatchMode::Import);
    EXPECT_TRUE(doc().state().BatchImportMode);
}

// Answers the question before printing a return with errors as a test sets it, and keeps what it was shown.
class ScriptedGate : public ReviewGate
{
public:
    // Records every summary it is shown and returns the preset answer, which is Cancel until a
    // test changes it.
    GateChoice decide(const ReviewSummary& summary, QWidget*) override
    {
        shown.append(summary);
        return answer;
    }
    GateChoice answer = GateChoice::Cancel;
    QList<ReviewSummary> shown;
};

TEST_F(MainWindowTest, AReturnWithErrorsInItsReviewPrintsOnlyWhenThePreparerSaysSo)
{
    ScriptedGate gate;
    window->setReviewGate(&gate);
    // With no default printer, a print asks the file chooser for a PDF. saveDialogs then counts
    // the prints that went through.
    window->printRunner()->setDefaultPrinter([] { return QString(); }); // a machine without printers
    // A new, empty return: the review finds errors (no name, no identification number...).
    const auto print = [this] {
        action("mnuPrint")->trigger();
        window->printDialog()->findChild<QAbstractButton*>("OptPrintSelectedPages")->click();
        window->printDialog()->findChild<QAbstractButton*>("ChkPrintPage1")->click();
        window->printDialog()->findChild<QAbstractButton*>("cmdPrint")->click();
    };
    print();
    // The gate is asked once, and its error count equals the number of error findings.
    ASSERT_EQ(gate.shown.size(), 1);
    EXPECT_GT(gate.shown[0].errors, 0);
    EXPECT_EQ(gate.shown[0].errorFindings.size(), gate.shown[0].errors);
    EXPECT_EQ(files.saveDialogs, 0) << "Cancel prints nothing";
    EXPECT_FALSE(window->printDialog()->isVisible());

    // Review prints nothing and opens the review dock with the focus inside it.
    gate.answer = GateChoice::Review;
    print();
    EXPECT_EQ(files.saveDialogs, 0) << "Review prints nothing";
    EXPECT_TRUE(window->reviewDock()->isVisible());
    EXPECT_TRUE(window->reviewDock()->isAncestorOf(QApplication::focusWidget())) << "the findings have the focus";

    // PrintAnyway is the third time the gate is asked. The dialog proposes "Return.pdf", and the
    // chosen file gets page 1.
    gate.answer = GateChoice::PrintAnyway;
    files.choose(dir.filePath("return.pdf"));
    print();
    EXPECT_EQ(gate.shown.size(), 3);
    EXPECT_EQ(files.saveDialogs, 1);
    EXPECT_EQ(files.shown().last().proposedName, "Return.pdf");
    EXPECT_EQ(formPages(dir.filePath("return.pdf")), QStringList{"page1"});

    // A return the review finds no error in prints without the question.
    doc().record() = cleanReturn();
    files.choose(dir.filePath("clean.pdf"));
    print();
    EXPECT_EQ(gate.shown.size(), 3);
    EXPECT_EQ(files.saveDialogs, 2);
    EXPECT_EQ(formPages(dir.filePath("clean.pdf")), QStringList{"page1"});
}

} // namespace
