/*
 * Drives the main window with simulated clicks and keys to check page 2 of the return. It covers
 * the name and number copied from page 1, amounts typed into the computation grid, and saving,
 * reopening and printing them. It also covers cut and paste on a grid cell, Enter moving on to the
 * schedules, the special instructions page and the notes tab's date button. Each test starts from
 * an application started by the fixture and reaches a page by clicking its tab. Results are read
 * back from the widgets and from the document's record, so a change in either the view or the
 * model is caught.
 */
#include "gui/app/AppFixture.h"

#include "core/print/Page2Renderer.h"
#include "core/print/PrintHelpers.h"
#include "core/print/PrintSurface.h"
#include "core/print/PrintTarget.h"
#include "gui/pages/Page2View.h"
#include "gui/pages/SpecialInstructionsPage.h"
#include "gui/widgets/Grid.h"
#include "gui/widgets/MaskedField.h"

#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>

using namespace korva;
using namespace korva::test;

namespace {

class Page2FlowTest : public AppTest
{
protected:
    // The application is started before every test body, so window and app are ready and no test
    // here calls start itself.
    void SetUp() override
    {
        AppTest::SetUp();
        start();
    }
    ReturnDocument& doc() const { return app->document(); }
    Page2View* page2() const { return static_cast<Page2View*>(window->page2()); }
    void clickTab(int tab)
    {
        QTabBar* tabs = window->tabBar();
        // Clicking the centre of the tab's rectangle sends the switch through the tab bar's own
        // mouse handling rather than a direct call on the window.
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(tab).center());
    }
    void clickCell(int column, int row)
    {
        Grid* grid = page2()->grid();
        // Grid columns and rows count from 1 while model indexes count from 0, so column 2, row 3
        // becomes model index (2, 1).
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(grid->model()->index(row - 1, column - 1)).center());
    }
    void typeIntoCell(int column, int row, const QString& keys, bool enter = true)
    {
        clickCell(column, row);
        // Each character is sent as one Latin-1 key to whichever widget has the focus after the
        // click, which is the cell's editor if the click opened one.
        for (const QChar c : keys)
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
        // With enter false the cell stays in edit mode, which the save test below depends on.
        if (enter)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
};

TEST_F(Page2FlowTest, ThePage2TabCopiesTheNameAndNumberFromPage1)
{
    auto* name = widget<QLineEdit>("txtName");
    name->setFocus();
    QTest::keyClicks(name, "Acme Tools");
    auto* number = widget<MaskedField>("TaxpayerIDNo");
    number->setFocus();
    QTest::keyClicks(number, "521234567");
    clickTab(MainWindow::TabPage2);
    EXPECT_EQ(window->currentTab(), MainWindow::TabPage2);
    auto* page2Name = widget<QLineEdit>("txtTaxPayerName");
    EXPECT_EQ(page2Name->text(), "Acme Tools");
    EXPECT_EQ(widget<QLabel>("lblFEIN_SSN")->text(), "521234567");

    // Selecting all and typing replaces the copied name, and the record follows each key rather
    // than waiting for the field to be left.
    page2Name->setFocus();
    page2Name->selectAll();
    QTest::keyClicks(page2Name, "Typed on page 2");
    EXPECT_EQ(doc().record().frmPage2.txtTaxPayerName, "Typed on page 2");
    // Extending the name on page 1 and showing page 2 again copies the name over what was typed on
    // page 2, in the widget and the record alike.
    clickTab(MainWindow::TabPage1);
    name->setFocus();
    QTest::keyClicks(name, " Inc");
    clickTab(MainWindow::TabPage2);
    EXPECT_EQ(page2Name->text(), "Acme Tools Inc");
    EXPECT_EQ(doc().record().frmPage2.txtTaxPayerName, "Acme Tools Inc");
}

TEST_F(Page2FlowTest, APage2TypedSavedAndOpenedAgainShowsAndPrintsTheSameAmounts)
{
    clickTab(MainWindow::TabPage2);
    const int a = ComputationGrid::ColumnA, b = ComputationGrid::ColumnB;
    typeIntoCell(a, ComputationGrid::rowOfLine(2), "180000");
    typeIntoCell(b, ComputationGrid::rowOfLine(2), "150000");
    typeIntoCell(b, ComputationGrid::rowOfLine(3), "160000");
    typeIntoCell(b, ComputationGrid::rowOfLine(10), "1000");
    auto* title = widget<QLineEdit>("txtTitle");
    title->setFocus();
    QTest::keyClicks(title, "Owner");
    // Saved while the preparer is still typing in a cell: the cell goes into the file.
    typeIntoCell(b, ComputationGrid::rowOfLine(16), "1500", false);
    Grid* grid = page2()->grid();
    // This guards the premise of the test: the save must happen while the cell editor is still
    // open.
    ASSERT_TRUE(grid->isEditing());
    QStringList shown;
    const QString path = dir.filePath("typed.D18");
    files.choose(path);
    action("mnuSaveAs")->trigger();
    // Changed being false shows that the open edit was committed and saved, not left pending.
    ASSERT_FALSE(doc().state().Changed);
    // 310,000 - 225,000 = 85,000 taxable, tax 2,890, less 1,000 paid with the extension and 1,500
    // paid with the return.
    EXPECT_EQ(grid->text(b, ComputationGrid::rowOfLine(9)), "2,890");
    EXPECT_EQ(grid->text(b, ComputationGrid::rowOfLine(17)), "390");
    // Rows 2 to the last are gathered as column A, column B pairs, so the reopened grid can be
    // compared in the same order.
    for (int row = 2; row <= ComputationGrid::Rows; ++row)
        shown << grid->text(a, row) << grid->text(b, row);
    // After the save, the first key on page 2 marks the return changed again.
    title->setFocus();
    QTest::keyClick(title, 's');
    EXPECT_TRUE(doc().state().Changed);
    // The return stays marked changed after the backspace, so New asks about saving and the queued
    // No discards the edit.
    QTest::keyClick(title, Qt::Key_Backspace);

    prompter.answer(Answer::No);
    action("mnuNew")->trigger();
    // An empty tax line shows that New cleared the grid, so the values compared later must come
    // from the file.
    EXPECT_EQ(grid->text(b, ComputationGrid::rowOfLine(9)), "");
    files.choose(path);
    action("mnuOpen")->trigger();
    clickTab(MainWindow::TabPage2);
    QStringList reopened;
    for (int row = 2; row <= ComputationGrid::Rows; ++row)
        reopened << grid->text(a, row) << grid->text(b, row);
    EXPECT_EQ(reopened, shown);
    EXPECT_EQ(title->text(), "Owner");

    // The printed page 2 carries the amounts the grid shows.
    Trace trace;
    {
        // The inner block ends the target's and the surface's lifetime before the trace is read.
        PdfTarget target(dir.filePath("page2.pdf"));
        PrintSurface surface(target);
        surface.setTrace(&trace);
        // Rendering takes only the record, so finding the grid's displayed amounts in the trace
        // ties print output to what the screen showed.
        RenderPage2(surface, doc().record());
    }
    QStringList printed;
    for (const TraceEntry& e : trace)
        printed << e.text;
    // Each listed line's column B text is passed through AmountField before it is looked up among
    // the printed strings; on failure the message names the line and the expected text.
    for (int line : {2, 3, 5, 6, 8, 9, 10, 12, 15, 16, 17})
        EXPECT_TRUE(printed.contains(AmountField(grid->text(b, ComputationGrid::rowOfLine(line)))))
            << "line " << line << " " << AmountField(grid->text(b, ComputationGrid::rowOfLine(line))).toStdString();
}

TEST_F(Page2FlowTest, EditMenuCutsAndPastesTheActiveCell)
{
    clickTab(MainWindow::TabPage2);
    const int b = ComputationGrid::ColumnB;
    typeIntoCell(b, ComputationGrid::rowOfLine(13), "75");
    // Clicking the cell again makes it the active cell without an open editor, so Cut acts on the
    // committed value.
    clickCell(b, ComputationGrid::rowOfLine(13));
    action("mnuCut")->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), "75");
    // Cut empties the cell in the record as well as placing the text on the clipboard.
    EXPECT_EQ(doc().record().frmPage2.grdComputationOfPPT.cell(ComputationGrid::rowOfLine(13), b), "");
    clickCell(b, ComputationGrid::rowOfLine(14));
    action("mnuPaste")->trigger();
    EXPECT_EQ(doc().record().frmPage2.grdComputationOfPPT.cell(ComputationGrid::rowOfLine(14), b), "75");
    EXPECT_EQ(doc().record().frmPage2.grdComputationOfPPT.cell(ComputationGrid::rowOfLine(15), b), "75");
}

TEST_F(Page2FlowTest, EnterFromTheLastFieldGoesOnToTheSchedules)
{
    clickTab(MainWindow::TabPage2);
    auto* phone = widget<MaskedField>("mskDayTimePhonePreparer");
    phone->setFocus();
    QTest::keyClick(phone, Qt::Key_Return);
    EXPECT_EQ(window->currentTab(), MainWindow::TabSchedules);
    // The focus must land inside the schedules page's content, not merely on its tab.
    EXPECT_EQ(window->page(MainWindow::TabSchedules)->content()->isAncestorOf(QApplication::focusWidget()), true);
}

TEST_F(Page2FlowTest, SpecialInstructionsOpenFromTheSchedulesPageAndOkGoesBack)
{
    clickTab(MainWindow::TabSchedules);
    QTest::mouseClick(widget<QPushButton>("cmdSpecialInstructions"), Qt::LeftButton);
    SpecialInstructionsPage* instructions = window->specialInstructions();
    ASSERT_TRUE(instructions->isVisible());
    // The page is placed at a fixed offset of (40, 13) from the central widget, mapped to screen
    // coordinates.
    EXPECT_EQ(instructions->pos(), window->centralWidget()->mapToGlobal(QPoint(40, 13)));
    // Moving to page 1 while the instructions are open does not change where OK leads: it still
    // returns to the schedules tab.
    clickTab(MainWindow::TabPage1);
    QTest::mouseClick(instructions->findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
    EXPECT_FALSE(instructions->isVisible());
    EXPECT_EQ(window->currentTab(), MainWindow::TabSchedules);
}

TEST_F(Page2FlowTest, TheNotesTabTodayIsTheProgramsClock)
{
    // The fixture's clock is set so the button fills in a known date instead of the system's.
    clock.set(QDateTime(QDate(2017, 8, 1), QTime(9, 0)));
    clickTab(MainWindow::TabNotes);
    QTest::mouseClick(widget<QPushButton>("mskDateReturnCompletedToday"), Qt::LeftButton);
    // The date is stored as month/day/year with slashes, and the title then reports the return as
    // new, not saved and changed.
    EXPECT_EQ(doc().record().frmNoteGeneral.mskDateReturnCompleted, "08/01/2017");
    EXPECT_EQ(window->windowTitle(), "KORVA - 2018 NEW -- NOT SAVED and HAS CHANGED");
}

} // namespace
