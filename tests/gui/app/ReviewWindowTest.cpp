#include "gui/app/AppFixture.h"

#include "ReviewFixtures.h"
#include "core/review/Finding.h"
#include "gui/dialogs/ReviewDock.h"
#include "gui/pages/Page2View.h"
#include "gui/pages/SchedulesView.h"
#include "gui/widgets/Grid.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTableWidget>
#include <QToolBar>

using namespace korva;
using namespace korva::test;

namespace {

// The counts above the list once the refresh that a change asked for has run.
QString countsOnceSettled(const ReviewDock& dock)
{
    QTest::qWait(1);
    QApplication::processEvents();
    return dock.counts()->text();
}

class ReviewWindowTest : public AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        start();
    }
    // Opens a return as File, Open does.
    void open(const Return& r)
    {
        files.choose(put("client.D18", currentFile(r)));
        action("mnuOpen")->trigger();
    }
    int findingAt(const QString& code, const QString& place) const
    {
        const QList<Finding>& all = window->reviewDock()->findings();
        for (int i = 0; i < all.size(); ++i) {
            if (all[i].code == code && all[i].place.text() == place)
                return i;
        }
        return -1;
    }
    // Chooses a finding in the list and presses Enter on it.
    void choose(int finding)
    {
        QTableWidget* list = window->reviewDock()->list();
        ASSERT_GE(window->reviewDock()->rowOf(finding), 0);
        list->setFocus();
        list->setCurrentCell(window->reviewDock()->rowOf(finding), 0);
        QTest::keyClick(list->viewport(), Qt::Key_Return);
    }
};

TEST_F(ReviewWindowTest, MenuEntryFKeyAndToolbarButtonOpenTheList)
{
    QAction* entry = action("mnuReviewReturn");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->text(), "&Review Return");
    EXPECT_EQ(entry->shortcut(), QKeySequence(Qt::Key_F7));
    const QList<QAction*> file = widget<QMenu>("mnuFile")->actions();
    EXPECT_EQ(file.indexOf(entry) + 1, file.indexOf(action("mnuPrint")));
    QAction* button = action("tbReview");
    ASSERT_NE(button, nullptr);
    const QList<QAction*> tools = widget<QToolBar>("Toolbar1")->actions();
    EXPECT_EQ(tools.indexOf(button) + 1, tools.indexOf(action("tbPrint")));

    ReviewDock* dock = window->reviewDock();
    EXPECT_FALSE(dock->isVisible());
    // F7 from a field of a page.
    widget<QLineEdit>("txtName")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F7);
    EXPECT_TRUE(dock->isVisible());
    EXPECT_EQ(dock->counts()->text(), "8 errors, 6 warnings, 3 reminders"); // a new return
    EXPECT_EQ(QApplication::focusWidget(), dock->list());
    EXPECT_EQ(dock->list()->currentRow(), dock->rowOf(0)) << "Enter goes to the first finding, not its group's row";
    dock->close();
    button->trigger();
    EXPECT_TRUE(dock->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), dock->list());
}

TEST_F(ReviewWindowTest, ListFollowsTheReturnAsItIsEdited)
{
    Return r = cleanReturn();
    r.frmPage1.txtName.clear();
    r.frmPage2.txtTaxPayerName.clear();
    open(r);
    action("mnuReviewReturn")->trigger();
    ReviewDock* dock = window->reviewDock();
    EXPECT_EQ(dock->counts()->text(), "1 error, 0 warnings, 4 reminders");

    // The name typed on page 1 counts once the field is left.
    auto* name = widget<QLineEdit>("txtName");
    name->setFocus();
    QTest::keyClicks(name, "Capitol Hill Hardware");
    QTest::keyClick(name, Qt::Key_Tab);
    EXPECT_EQ(countsOnceSettled(*dock), "0 errors, 1 warning, 4 reminders"); // page 2's copy differs

    // So does an amount committed in page 2's grid: a penalty on a return paid on time.
    window->showTab(MainWindow::TabPage2);
    Grid* grid = static_cast<Page2View*>(window->page2())->grid();
    const QModelIndex line13 = grid->model()->index(ComputationGrid::rowOfLine(13) - 1, ComputationGrid::ColumnB - 1);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(line13).center());
    for (const char c : {'1', '0', '0'})
        QTest::keyClick(QApplication::focusWidget(), c);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // (Showing page 2 copied the name from page 1, so only the penalty's warning is left.)
    EXPECT_EQ(countsOnceSettled(*dock), "0 errors, 1 warning, 4 reminders");
    EXPECT_EQ(findingAt("F1", "frmPage2 line 13 col B"), 0);
    // A commit that moves no focus (Enter going on to the next cell) is followed as well.
    app->document().record().frmPage2.grdComputationOfPPT.cell(ComputationGrid::rowOfLine(14), 3) = "7";
    emit grid->cellCommitted(ComputationGrid::ColumnB, ComputationGrid::rowOfLine(14));
    EXPECT_EQ(countsOnceSettled(*dock), "0 errors, 2 warnings, 4 reminders");

    // A new return is reviewed at once.
    prompter.answer(Answer::No); // not saved
    action("mnuNew")->trigger();
    EXPECT_EQ(countsOnceSettled(*dock), "8 errors, 6 warnings, 3 reminders");
}

// The list follows each entry as it is made, without waiting for the focus to move: a field's text
// as it is typed, and schedule cells committed one after another with Enter, the grid keeping the focus.
TEST_F(ReviewWindowTest, ListFollowsEveryEntryWhileTheFocusStays)
{
    open(cleanReturn());
    action("mnuReviewReturn")->trigger();
    ReviewDock* dock = window->reviewDock();
    EXPECT_EQ(countsOnceSettled(*dock), "0 errors, 0 warnings, 4 reminders");

    // Page 1's city, emptied and typed again while the focus stays in it.
    auto* city = widget<QLineEdit>("txtBusinessCity");
    city->setFocus();
    city->selectAll();
    QTest::keyClick(city, Qt::Key_Delete);
    EXPECT_EQ(countsOnceSettled(*dock), "1 error, 0 warnings, 4 reminders");
    QTest::keyClick(city, 'W');
    EXPECT_EQ(countsOnceSettled(*dock), "0 errors, 0 warnings, 4 reminders");
    EXPECT_EQ(QApplication::focusWidget(), city);

    // Schedule A, location 1 row 4: a category that counts on no line (A1), then a cost (A4 gone,
    // but no date yet: A2), each cell committed with Enter, which moves on along the row.
    window->showTab(MainWindow::TabSchedules);
    Grid* grid = window->schedulesPage()->grid(SchedulesView::Schedule::A);
    grid->setFocus(Qt::TabFocusReason);
    grid->setActiveCell(1, 4);
    QTest::keyClick(QApplication::focusWidget(), '7');
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    const QString afterCategory = countsOnceSettled(*dock);
    EXPECT_GE(findingAt("A1", "Schedule A L1 row 4 col 1"), 0) << afterCategory.toStdString();
    EXPECT_EQ(grid->activeCell().column, 2);
    grid->setActiveCell(5, 4);
    for (const char c : {'5', '0', '0'})
        QTest::keyClick(QApplication::focusWidget(), c);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    countsOnceSettled(*dock);
    EXPECT_LT(findingAt("A4", "Schedule A L1 row 4 col 5"), 0);
    EXPECT_TRUE(grid->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == grid);
}

TEST_F(ReviewWindowTest, EnterOnAFindingGoesToItsField)
{
    Return r = cleanReturn();
    r.frmPage1.TaxpayerIDNo = "52123456_";
    r.frmPage1.txtZipCode2 = "2000";
    r.frmPage2.grdComputationOfPPT.cell(ComputationGrid::rowOfLine(9), ComputationGrid::ColumnB) = "3,000";
    r.frmPage2.txtTitle.clear();
    r.frmNoteGeneral.mskDateReturnCompleted = "07/2_/2017";
    open(r);
    window->showTab(MainWindow::TabNotes);
    action("mnuReviewReturn")->trigger();

    choose(findingAt("ID1", "frmPage1.TaxpayerIDNo"));
    EXPECT_EQ(window->currentTab(), MainWindow::TabPage1);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "TaxpayerIDNo");

    window->showTab(MainWindow::TabExtension);
    choose(findingAt("ID3", "frmPage1.txtZipCode2"));
    EXPECT_EQ(window->currentTab(), MainWindow::TabPage1);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "txtZipCode2");

    // A line of page 2: the grid has the focus with that line's cell active.
    choose(findingAt("T2", "frmPage2 line 9 col B"));
    EXPECT_EQ(window->currentTab(), MainWindow::TabPage2);
    Grid* grid = static_cast<Page2View*>(window->page2())->grid();
    EXPECT_EQ(grid->activeCell().column, ComputationGrid::ColumnB);
    EXPECT_EQ(grid->activeCell().row, ComputationGrid::rowOfLine(9));
    EXPECT_TRUE(grid->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == grid);

    // Fields of page 2 and of the notes, by their names.
    choose(findingAt("S2", "frmPage2.txtTitle"));
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "txtTitle");
    choose(findingAt("M1", "frmNoteGeneral.mskDateReturnCompleted"));
    EXPECT_EQ(window->currentTab(), MainWindow::TabNotes);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "mskDateReturnCompleted");

    // Reminders point at no field: the window stays where it is.
    choose(findingAt("R2", "deadlines"));
    EXPECT_EQ(window->currentTab(), MainWindow::TabNotes);
    EXPECT_EQ(QApplication::focusWidget(), window->reviewDock()->list());
}

// Floated off the window, the list is a window of its own: F7 brings the keyboard to it even when it
// is already shown behind the main window, and a finding chosen in it brings the keyboard back to its field.
TEST_F(ReviewWindowTest, AFloatingListTakesTheKeyboardAndGivesItBack)
{
    Return r = cleanReturn();
    r.frmPage1.txtZipCode2 = "2000";
    open(r);
    ReviewDock* dock = window->reviewDock();
    action("mnuReviewReturn")->trigger();
    dock->setFloating(true);
    QApplication::processEvents();

    QApplication::setActiveWindow(window);
    auto* name = widget<QLineEdit>("txtName");
    name->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), name);
    QTest::keyClick(name, Qt::Key_F7);
    QApplication::processEvents(); // the window system's activation
    EXPECT_EQ(QApplication::activeWindow(), dock);
    EXPECT_EQ(QApplication::focusWidget(), dock->list());

    choose(findingAt("ID3", "frmPage1.txtZipCode2"));
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), window);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "txtZipCode2");
}

} // namespace
