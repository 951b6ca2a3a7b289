/*
 * Tests drive the schedules page through its grids with simulated keys, then check what reached
 * the location table, page 2's computation grid, the footers and the messages collected by a
 * scripted prompter. The fixture builds a ScriptedPrompter, a ReturnDocument over it and a
 * SchedulesView over the document, in that order, and shows the page as the active window before
 * each test. The helpers type the way a preparer does: focus the grid, choose the cell, send each
 * key to whatever widget holds the focus, press Enter, then let the queued events of the commit
 * run. The last test uses a QtPrompter instead, with real message boxes that a timer closes.
 */
#include "gui/pages/SchedulesView.h"
#include "Fixtures.h"
#include "ScriptedPrompter.h"
#include "core/document/ReturnDocument.h"
#include "core/tax/ScheduleA.h"
#include "gui/pages/LocationView.h"
#include "gui/widgets/Grid.h"
#include "gui/widgets/QtPrompter.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

namespace korva::test {
namespace {

using Schedule = SchedulesView::Schedule;

// Columns of the page 2 computation grid, passed to line() to read a line's A or B amount.
constexpr int A = ComputationGrid::ColumnA;
constexpr int B = ComputationGrid::ColumnB;

class SchedulesViewTest : public ::testing::Test
{
protected:
    // Members are built in declaration order (prompter, doc, page), so the document gets a
    // constructed prompter and the page a constructed document.
    SchedulesViewTest() : doc(prompter), page(doc)
    {
        page.resize(720, 460);
        // The page asks these callbacks for its window metrics; constant lambdas give the same
        // answers on every run.
        page.setWindowMetrics([] { return 490; }, [] { return 30; });
        page.show();
        QApplication::setActiveWindow(&page);
        // The result is only stored here and checked in SetUp, so a window that never became
        // active fails the test before its body runs.
        active = QTest::qWaitForWindowActive(&page);
    }

    void SetUp() override { ASSERT_TRUE(active); }

    Grid* grid(Schedule s) const { return page.grid(s); }
    LocationTable& table() { return doc.record().locations; }
    // Rows are counted within the location's own Schedule A, from 1; LocationTable::aRow maps them
    // to the table's row, and the location defaults to 1.
    const QString& aCell(int row, int column, int location = 1)
    {
        return table().ScheduleARows(LocationTable::aRow(location, row), column);
    }
    // Form line numbers are mapped to rows of page 2's grid by ComputationGrid::rowOfLine; the
    // texts are whole dollars with separators, such as "9,000".
    const QString& line(int number, int column)
    {
        return doc.record().frmPage2.grdComputationOfPPT.cell(ComputationGrid::rowOfLine(number), column);
    }
    // The preparer goes to a cell and types; the first key opens the cell, Enter commits it.
    void type(Schedule s, int column, int row, const QString& keys, bool enter = true)
    {
        Grid* g = grid(s);
        // An open cell editor is a child of the grid, so when it already has the focus the grid is
        // left alone and the editor stays open across calls.
        if (!g->hasFocus() && !g->isAncestorOf(QApplication::focusWidget()))
            g->setFocus(Qt::TabFocusReason);
        g->setActiveCell(column, row);
        // Each key goes to the current focus widget, because the focus moves from the grid to the
        // cell's editor after the first key; toLatin1 limits the keys to Latin-1 characters.
        for (const QChar c : keys)
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
        // With enter false the editor stays open, which the tests use for cuts, location changes
        // and a new return while a cell is being typed.
        if (enter)
            press(Qt::Key_Return);
        QCoreApplication::processEvents(); // the messages of the commit
    }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }
    // A Schedule A row typed cell by cell, Enter after each, as a preparer fills it in.
    void typeRow(int row, const QString& category, const QString& date, const QString& rate, const QString& cost)
    {
        // Columns 1 to 5 are the entry columns (category, description, date acquired, rate, cost);
        // columns 6 and 7 hold the computed accumulated depreciation and remaining value.
        type(Schedule::A, 1, row, category);
        type(Schedule::A, 2, row, QStringLiteral("Desk"));
        type(Schedule::A, 3, row, date);
        type(Schedule::A, 4, row, rate);
        type(Schedule::A, 5, row, cost);
    }

    ScriptedPrompter prompter;
    ReturnDocument doc;
    SchedulesView page;
    // Set by the constructor and checked in SetUp.
    bool active = false;
};

TEST_F(SchedulesViewTest, ScheduleARowsDepreciateAsTheyAreTyped)
{
    // Keys for the date and rate columns, the expected texts of computed columns 6 and 7, and the
    // prompter's messages in the order they were shown.
    struct Case
    {
        const char *date, *rate, *accumulated, *remaining;
        QStringList messages;
    };
    const QString negative = NegativeDepreciationWarning;
    const Case cases[] = {
        {"072016", "10", "100.00", "900.00", {}},                                  // 12 months
        {"062017", "12", "10.00", "990.00", {}},                                   // 1 month
        {"072017", "10", "0.00", "1,000.00", {}},                                  // 0 months
        {"102017", "10", "-25.00", "1,025.00", {negative}},                        // -3 months, still computed
        {"012018", "10", "", "", {invalidScheduleDateMessage(1, 2018), negative}}, // after the tax year began
        {"012000", "30", "900.00", "100.00", {}},                                  // 30 %: down to 10 % of the cost
        {"012000", "30.01", "750.00", "250.00", {}},                               // any other rate: 25 %
        {"012000", "20", "750.00", "250.00", {}},
        {"0699", "10", "", "", {ShortYearWarning}}, // a two-digit year is not computed
    };
    // Each case gets its own row, from 1 to 9, so the totals checked after the loop add all nine
    // rows.
    int row = 0;
    for (const Case& c : cases) {
        ++row;
        // Cleared for each case, so texts() holds only the messages of this row's entries.
        prompter.clear();
        typeRow(row, "2", c.date, c.rate, "1000");
        // Placed after typing, but every EXPECT below still reports the date of the failing case.
        SCOPED_TRACE(c.date);
        EXPECT_EQ(aCell(row, 6), c.accumulated);
        EXPECT_EQ(aCell(row, 7), c.remaining);
        // Column 7 is checked in the grid as well as in the table, because computed values are
        // written to both.
        EXPECT_EQ(grid(Schedule::A)->text(7, row), c.remaining) << "the grid shows what was stored";
        EXPECT_EQ(prompter.texts(), c.messages);
    }
    // A two-digit year is stored with its untyped digits as blanks.
    EXPECT_EQ(aCell(9, 3), "06-99  ");

    // Totals of the location under the grid, page 2 lines 2 (category 2) and the tax lines.
    EXPECT_EQ(page.scheduleAFooter()->text(2, 4), "9,000.00");
    // The table holds the same total cost as the footer: nine rows of 1,000.00.
    EXPECT_EQ(table().ScheduleATotals(1, 1), "9,000.00");
    // Remaining values added: 900 + 990 + 1,000 + 1,025 + 100 + 250 + 250 = 4,515; the two
    // uncomputed rows add nothing.
    EXPECT_EQ(page.scheduleAFooter()->text(4, 4), "4,515.00");
    EXPECT_EQ(line(2, A), "9,000");
    EXPECT_EQ(line(2, B), "4,515");
    EXPECT_EQ(line(5, A), "9,000");
    // Typing into the page marks the return changed.
    EXPECT_TRUE(doc.state().Changed);
}

TEST_F(SchedulesViewTest, ClearingTheCategoryBlanksTheRowAndMovesItsCostToLine3)
{
    typeRow(1, "1", "072016", "10", "1000");
    EXPECT_EQ(line(1, A), "1,000");
    EXPECT_EQ(line(1, B), "900");
    // Enter is not pressed; the Space key alone cuts the cell.
    type(Schedule::A, 1, 1, " ", false); // Space cuts the category to the clipboard
    EXPECT_EQ(QApplication::clipboard()->text(), "1");
    EXPECT_EQ(aCell(1, 1), "");
    EXPECT_EQ(aCell(1, 6), "");
    EXPECT_EQ(aCell(1, 7), "");
    EXPECT_EQ(line(1, A), "0");
    EXPECT_EQ(line(3, A), "1,000");
    EXPECT_EQ(line(3, B), "0");
    // The cost stays in the footer's total while the remaining total falls to 0.00, the row's
    // column 7 being blank.
    EXPECT_EQ(page.scheduleAFooter()->text(2, 4), "1,000.00");
    EXPECT_EQ(page.scheduleAFooter()->text(4, 4), "0.00");
}

TEST_F(SchedulesViewTest, F5OpensTheDepreciationColumnForATypedAmount)
{
    Grid* g = grid(Schedule::A);
    typeRow(1, "2", "072016", "10", "1000");
    // The computed depreciation column starts locked and shows the page's gray.
    EXPECT_TRUE(g->isLocked(6, 1));
    EXPECT_EQ(g->colour(6, 1), PageColor);

    press(Qt::Key_F5);
    EXPECT_TRUE(page.depreciationUnlocked());
    // F5 unlocks the whole column, down to the last of the 200 rows.
    EXPECT_FALSE(g->isLocked(6, 200));
    EXPECT_EQ(g->colour(6, 1), FieldColor);
    // The typed accumulated depreciation is kept and the remaining value follows: 1,000 − 500 =
    // 500.
    type(Schedule::A, 6, 1, "500");
    EXPECT_EQ(aCell(1, 6), "500.00");
    EXPECT_EQ(aCell(1, 7), "500.00");
    EXPECT_EQ(table().ScheduleATotals(1, 2), "500.00");
    EXPECT_EQ(line(2, B), "500");

    // A later change to the row's key computes the depreciation again.
    type(Schedule::A, 4, 1, "20");
    EXPECT_EQ(aCell(1, 6), "200.00");
    EXPECT_EQ(aCell(1, 7), "800.00");

    // A second F5 locks the column again.
    press(Qt::Key_F5);
    EXPECT_TRUE(g->isLocked(6, 1));
    EXPECT_EQ(g->colour(6, 1), PageColor);
    // Computed cells in both columns, down to the last row, share one colour.
    EXPECT_EQ(g->colour(6, 1), g->colour(7, 200));
}

TEST_F(SchedulesViewTest, ScheduleBTotalIsTruncatedAndCarriedToLine4WithTheOtherLocations)
{
    table().ScheduleBTotal(4) = "100.00";
    type(Schedule::B, 1, 1, "Paper");
    // Left open without Enter; moving to the next cell commits it.
    type(Schedule::B, 2, 1, "Count", false);
    type(Schedule::B, 3, 1, "10.60");
    type(Schedule::B, 3, 2, "20.70");
    EXPECT_EQ(table().ScheduleBRows(1, 1), "Paper");
    EXPECT_EQ(table().ScheduleBRows(1, 2), "Count");
    EXPECT_EQ(table().ScheduleBRows(2, 3), "20.70");
    EXPECT_EQ(page.scheduleBFooter()->text(2, 1), "31.00");
    EXPECT_EQ(table().ScheduleBTotal(1), "31.00");
    EXPECT_EQ(line(4, A), "131");
    EXPECT_EQ(line(4, B), "131");
    EXPECT_EQ(line(5, A), "131");
    EXPECT_EQ(line(6, B), "131");
}

TEST_F(SchedulesViewTest, AnEntryPushingAPage2LineBeyondTheFormIsRefused)
{
    // The prompter's text for a refused entry, with the page 2 line it would overflow in place of
    // %1.
    const QString tooLarge = "The amount entered would make line %1 larger than the form can hold "
                             "(999,999,999).\n\nThe amount was not entered.";
    typeRow(1, "1", "012010", "10", "999999999");
    EXPECT_EQ(line(1, A), "999,999,999");
    typeRow(2, "1", "012010", "10", "");
    // Cleared so the refused entry can be seen to leave the flag unset.
    doc.state().Changed = false; // as after a save
    prompter.clear();

    type(Schedule::A, 5, 2, "1");
    EXPECT_EQ(prompter.texts(), QStringList{tooLarge.arg(1)});
    EXPECT_EQ(aCell(2, 5), "");
    EXPECT_EQ(grid(Schedule::A)->text(5, 2), "") << "the cell shows what it held before";
    EXPECT_EQ(aCell(2, 7), "");
    EXPECT_EQ(table().ScheduleATotals(1, 1), "999,999,999.00");
    EXPECT_EQ(line(1, A), "999,999,999");
    EXPECT_FALSE(doc.state().Changed) << "a refused entry changes nothing";
    // After the refusal the focus is back in the grid.
    EXPECT_TRUE(grid(Schedule::A)->hasFocus());

    // Lowering the amount that made the line full is taken.
    prompter.clear();
    type(Schedule::A, 5, 1, "5");
    EXPECT_TRUE(prompter.texts().isEmpty());
    EXPECT_EQ(line(1, A), "5");

    // Schedule B's total goes to line 4, and line 5 adds it to Schedule A's 5.
    type(Schedule::B, 3, 1, "999999994");
    EXPECT_EQ(line(5, A), "999,999,999");
    type(Schedule::B, 3, 2, "1");
    EXPECT_EQ(prompter.texts(), QStringList{tooLarge.arg(5)});
    EXPECT_EQ(table().ScheduleBRows(2, 3), "");
    EXPECT_EQ(grid(Schedule::B)->text(3, 2), "");
    // The stored Schedule B total has no thousands separators, unlike the page 2 line.
    EXPECT_EQ(table().ScheduleBTotal(1), "999999994.00");
    EXPECT_EQ(line(4, A), "999,999,994");
}

TEST_F(SchedulesViewTest, DatesOfSchedulesCAndDAreCheckedAndKept)
{
    // The messages carry their own \r\n and trailing \n, and are compared whole.
    const QString invalid = "The Date 02-30-2017 is invalid. \r\n\r\nPlease enter a valid date.\n";
    const QString shortInvalid = "The Date 02-30-17   is invalid. \r\n\r\nPlease enter a valid date.\n";
    struct Case
    {
        Schedule schedule;
        int column;
        const char* keys;
        const char* stored;
        QStringList messages;
    };
    // Schedule C's columns 2 and 4 take four-digit-year dates; D1's and D2's column 4 take a
    // two-digit year, stored with two trailing blanks and warned about. An impossible date such as
    // 02-30 is reported but still stored, and for D2 the invalid-date message comes before the
    // short-year warning.
    const Case cases[] = {
        {Schedule::C, 2, "06152015", "06-15-2015", {}},
        {Schedule::C, 4, "02302017", "02-30-2017", {invalid}},
        {Schedule::D1, 4, "061599", "06-15-99  ", {ShortYearWarning}},
        {Schedule::D2, 4, "023017", "02-30-17  ", {shortInvalid, ShortYearWarning}},
        {Schedule::C, 3, "1234", "1,234", {}}, // not a date column
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        prompter.clear();
        // Every case writes into row 3 of its schedule.
        type(c.schedule, c.column, 3, c.keys);
        EXPECT_EQ(grid(c.schedule)->text(c.column, 3), c.stored);
        EXPECT_EQ(prompter.texts(), c.messages);
    }
    // The table holds exactly what the grids show, blanks included.
    EXPECT_EQ(table().ScheduleCRows(3, 4), "02-30-2017");
    EXPECT_EQ(table().ScheduleD1Rows(3, 4), "06-15-99  ");
    EXPECT_EQ(table().ScheduleD2Rows(3, 4), "02-30-17  ");
}

TEST_F(SchedulesViewTest, EnterWalksTheRowAndLeavesAfterTwoInTheLastCell)
{
    Grid* g = grid(Schedule::A);
    // The typed double quotes are stored as apostrophes, and Enter moves on to the next column of
    // the same row.
    type(Schedule::A, 2, 1, "Desk \"oak\"");
    EXPECT_EQ(aCell(1, 2), "Desk 'oak'");
    EXPECT_EQ(g->activeCell(), (GridCell{3, 1}));
    // Enter in column 5, the last entry column, moves to column 1 of the next row even when
    // nothing was typed.
    type(Schedule::A, 5, 7, "");
    EXPECT_EQ(g->activeCell(), (GridCell{1, 8}));
    // Column 7 is computed, yet Enter there also goes to the next row.
    g->setActiveCell(7, 8);
    press(Qt::Key_Return);
    EXPECT_EQ(g->activeCell(), (GridCell{1, 9})) << "from a computed column to the next row too";

    // In the last row's last entry cell, Enter leaves the grid when the key before it was pressed in
    // that cell too: at once after typing there, on the second Enter after arriving.
    g->setActiveCell(5, 200);
    press(Qt::Key_Return);
    // The first Enter after arriving only stays in the cell.
    EXPECT_EQ(g->activeCell(), (GridCell{5, 200}));
    EXPECT_TRUE(g->hasFocus());
    press(Qt::Key_Return);
    // The second Enter leaves Schedule A for Schedule B's grid.
    EXPECT_EQ(QApplication::focusWidget(), grid(Schedule::B));
    // Typing in row 200 brings the focus back to Schedule A; Enter then leaves at once and the
    // amount is kept as 25.00.
    type(Schedule::A, 5, 200, "25");
    EXPECT_EQ(QApplication::focusWidget(), grid(Schedule::B));
    EXPECT_EQ(aCell(200, 5), "25.00");

    // Schedule C: Space is typed into its text columns and cuts its amounts.
    type(Schedule::C, 6, 30, "A B", false);
    press(Qt::Key_Return);
    EXPECT_EQ(table().ScheduleCRows(30, 6), "A B");
    EXPECT_EQ(grid(Schedule::C)->activeCell(), (GridCell{7, 30}));
    // In an amount column Space cuts, here an empty cell, so the clipboard ends up empty.
    QTest::keyClick(grid(Schedule::C), Qt::Key_Space);
    EXPECT_EQ(QApplication::clipboard()->text(), "");
    type(Schedule::C, 7, 30, "90", false);
    // Space while the editor is open cuts the text being typed, before it reaches the table.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(table().ScheduleCRows(30, 7), "");
    EXPECT_EQ(QApplication::clipboard()->text(), "90") << "what was being typed is cut";
    // As with Schedule A's row 200, the key before Enter was pressed in this cell, so one Enter
    // leaves for Schedule D1.
    press(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), grid(Schedule::D1));
}

TEST_F(SchedulesViewTest, TheActiveEntryCellIsCyanWhileTheGridHasTheFocus)
{
    Grid* g = grid(Schedule::A);
    // Focus coming in moves an active cell outside the entry columns to the first cell.
    g->setActiveCell(7, 40);
    g->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(g->activeCell(), (GridCell{1, 1}));
    EXPECT_EQ(g->colour(1, 1), FocusColor);
    // Focus on the first schedule leaves the page scrolled to its top.
    EXPECT_EQ(page.verticalScrollBar()->value(), 0);
    press(Qt::Key_Right);
    EXPECT_EQ(g->colour(1, 1), FieldColor);
    EXPECT_EQ(g->colour(2, 1), FocusColor);
    g->setActiveCell(6, 1);
    EXPECT_EQ(g->colour(2, 1), FieldColor);
    EXPECT_EQ(g->colour(6, 1), PageColor) << "computed cells keep their gray";
    g->setActiveCell(3, 2);
    // Moving the focus to D2 turns Schedule A's active cell back to the field colour and gives
    // D2's first cell the focus colour.
    grid(Schedule::D2)->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(g->colour(3, 2), FieldColor);
    EXPECT_EQ(grid(Schedule::D2)->colour(1, 1), FocusColor);
    // The page scrolled down to the last schedule.
    const QPoint top = grid(Schedule::D2)->mapTo(page.content(), QPoint(0, 0));
    EXPECT_GT(page.verticalScrollBar()->value(), 0);
    // The page scrolled down but not past D2's top edge.
    EXPECT_LE(page.verticalScrollBar()->value(), top.y());
}

// Whatever brings text into a cell (keys, a paste, Delete, an assistive tool) stores it, computes
// and marks the return changed.
TEST_F(SchedulesViewTest, EveryWayIntoACellStoresAndComputes)
{
    Grid* g = grid(Schedule::A);
    typeRow(1, "2", "072016", "10", "1000");
    doc.state().Changed = false;
    // The row is 1,000 at 10 % over 12 months; pasting 2,000.00 as the cost makes the depreciation
    // 200 and leaves 1,800.
    QApplication::clipboard()->setText("2,000.00");
    g->setActiveCell(5, 1);
    press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(aCell(1, 7), "1,800.00");
    EXPECT_TRUE(doc.state().Changed);

    doc.state().Changed = false;
    // Model indexes count from 0, so this is Schedule A's rate cell (4, 1); 20 % of 2,000 is 400,
    // leaving 1,600.
    g->model()->setData(g->model()->index(0, 3), "20.00");
    EXPECT_EQ(aCell(1, 7), "1,600.00");
    EXPECT_TRUE(doc.state().Changed);

    // The active cell is still the cost cell (5, 1), so Delete empties it and every total built on
    // it falls to zero.
    press(Qt::Key_Delete);
    EXPECT_EQ(aCell(1, 5), "");
    EXPECT_EQ(table().ScheduleATotals(1, 1), "0.00");
    EXPECT_EQ(line(2, A), "0");
}

TEST_F(SchedulesViewTest, LocationsShowTheirOwnRowsAndTotalsWhilePage2AddsThemAll)
{
    // Location 7's first row is written and computed straight in the record, without the page.
    setScheduleARow(doc.record(), 7, 1, "1", "07-2016", "10.00", "5,000.00");
    ComputeScheduleARow(doc.record(), 7, 1, 5);
    // LocationTable::row maps location 2's row 1 to the table's row.
    table().ScheduleCRows(LocationTable::row(2, 1), 1) = "Old van";
    typeRow(1, "1", "072016", "10", "1000");
    // Page 2 adds both locations: 1,000 + 5,000 = 6,000 in cost and 900 + 4,500 = 5,400 remaining,
    // while the footer shows location 1's 1,000 only.
    EXPECT_EQ(line(1, A), "6,000");
    EXPECT_EQ(line(1, B), "5,400");
    EXPECT_EQ(page.scheduleAFooter()->text(2, 4), "1,000.00");

    // Active cells are moved away from (1, 1) so their reset by the location change can be seen.
    grid(Schedule::A)->setActiveCell(4, 90);
    grid(Schedule::C)->setActiveCell(2, 5);
    // Choosing a location sets the document's current location and the tab caption, and loads that
    // location's rows and totals into the grids.
    page.selectLocation(7);
    EXPECT_EQ(doc.state().CurrentLocation, 7);
    EXPECT_EQ(doc.schedulesTabCaption(), "Schedules - Loc. 7");
    EXPECT_EQ(grid(Schedule::A)->text(5, 1), "5,000.00");
    EXPECT_EQ(page.scheduleAFooter()->text(2, 4), "5,000.00");
    EXPECT_EQ(page.scheduleAFooter()->text(4, 4), "4,500.00");
    EXPECT_EQ(grid(Schedule::A)->activeCell(), (GridCell{1, 1}));
    EXPECT_EQ(grid(Schedule::C)->activeCell(), (GridCell{1, 1}));
    // Typing goes into location 7's rows.
    type(Schedule::A, 2, 2, "Van");
    EXPECT_EQ(aCell(2, 2, 7), "Van");
    EXPECT_EQ(aCell(2, 2, 1), "");

    page.selectLocation(2);
    EXPECT_EQ(grid(Schedule::C)->text(1, 1), "Old van");
    EXPECT_EQ(grid(Schedule::A)->text(5, 1), "");
    // Location 2 has no Schedule A rows, so its footer is blank rather than 0.00.
    EXPECT_EQ(page.scheduleAFooter()->text(2, 4), "");
    page.selectLocation(1);
    EXPECT_EQ(grid(Schedule::A)->text(5, 1), "1,000.00");
    EXPECT_EQ(page.scheduleAFooter()->text(4, 4), "900.00");
    EXPECT_EQ(line(1, A), "6,000") << "choosing a location leaves page 2 alone";
}

TEST_F(SchedulesViewTest, ALocationChangedWhileACellIsOpenKeepsTheEntryInItsOwnLocation)
{
    // The editor is left open on location 1's Schedule B.
    type(Schedule::B, 1, 1, "Toner", false);
    ASSERT_TRUE(grid(Schedule::B)->isEditing());
    // The open entry is committed to location 1 before the grids show location 3's rows.
    page.selectLocation(3);
    EXPECT_EQ(table().ScheduleBRows(1, 1), "Toner");
    EXPECT_EQ(table().ScheduleBRows(LocationTable::row(3, 1), 1), "");
}

TEST_F(SchedulesViewTest, ANewReturnDropsWhatWasBeingTypedForTheReturnBefore)
{
    type(Schedule::A, 2, 1, "Lathe", false);
    ASSERT_TRUE(grid(Schedule::A)->isEditing());
    // The scripted No answers the question NewReturn asks.
    prompter.answer(Answer::No);
    ASSERT_TRUE(doc.NewReturn());
    // The open editor is closed without storing its text, the active cell goes back to (1, 1), and
    // the new return starts unchanged.
    EXPECT_FALSE(grid(Schedule::A)->isEditing());
    EXPECT_EQ(aCell(1, 2), "");
    EXPECT_EQ(grid(Schedule::A)->activeCell(), (GridCell{1, 1}));
    EXPECT_FALSE(doc.state().Changed);
}

TEST_F(SchedulesViewTest, ShowCellSelectsTheLocationAndGivesTheCellTheFocus)
{
    QSignalSpy front(&page, &SchedulesView::frontRequested);
    // Both requests are refused, and no frontRequested signal is sent for either.
    EXPECT_FALSE(page.showCell(11, Schedule::A, 1, 1));
    EXPECT_FALSE(page.showCell(1, Schedule::B, 31, 1));
    EXPECT_TRUE(front.isEmpty());

    // A shown cell switches the location, emits frontRequested once and gives the grid the focus.
    ASSERT_TRUE(page.showCell(3, Schedule::A, 150, 7));
    EXPECT_EQ(front.size(), 1);
    EXPECT_EQ(doc.state().CurrentLocation, 3);
    EXPECT_EQ(doc.schedulesTabCaption(), "Schedules - Loc. 3");
    Grid* g = grid(Schedule::A);
    EXPECT_TRUE(g->hasFocus());
    EXPECT_EQ(g->activeCell(), (GridCell{7, 150})) << "even a computed cell";
    const QRect cell = g->cellRect(7, 150);
    // The grid scrolled so the cell's centre is inside it, and the page scrolled so that point is
    // inside its viewport.
    EXPECT_TRUE(g->rect().contains(cell.center())) << "the grid scrolled to the row";
    const QPoint onPage = g->mapTo(&page, cell.center());
    EXPECT_TRUE(page.viewport()->geometry().contains(onPage)) << "and the page to the grid";

    // Within the same location another schedule's cell gets the focus and the focus colour.
    ASSERT_TRUE(page.showCell(3, Schedule::D2, 30, 4));
    EXPECT_TRUE(grid(Schedule::D2)->hasFocus());
    EXPECT_EQ(grid(Schedule::D2)->activeCell(), (GridCell{4, 30}));
    EXPECT_EQ(grid(Schedule::D2)->colour(4, 30), FocusColor);
}

TEST_F(SchedulesViewTest, PageTextsAndGridsForScreenReaders)
{
    // Labels are found by object name and their texts compared as stored, trailing blanks and
    // spelling included.
    const auto label = [this](const char* name) { return page.findChild<QLabel*>(QLatin1String(name))->text(); };
    EXPECT_EQ(label("lblPage"), "2018 - PAGE 2");
    EXPECT_EQ(label("lblScheduleB"), "Schedule B ");
    Grid* header = page.findChild<Grid*>("grdScheduleAHeader");
    EXPECT_EQ(header->text(6, 4), "as of 6/30/17");
    EXPECT_EQ(header->text(7, 4), "July 1, 2017");
    // The heading grid never takes the focus.
    EXPECT_EQ(header->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(grid(Schedule::A)->model()->headerData(2, Qt::Horizontal).toString(), "(2) Date Aquired Month-Year");
    EXPECT_EQ(page.scheduleAFooter()->text(1, 3), "Total Original Cost (Also enter on Line(s) 1,2, and/");
    EXPECT_EQ(page.scheduleAFooter()->text(3, 4), "3 of Col. B, pg 2 of FP-31");
    EXPECT_EQ(grid(Schedule::A)->rows(), 200);
    EXPECT_EQ(grid(Schedule::D1)->columns(), 5);
    // Every grid on the page has an accessible name for screen readers.
    for (const Grid* g : page.findChildren<Grid*>())
        EXPECT_FALSE(g->accessibleName().isEmpty()) << g->objectName().toStdString();
    EXPECT_EQ(page.findChild<QPushButton*>("cmdLocation")->text(), "Click Here for Multiple Location Return.");
}

// With real message boxes: a box shown for a committed cell takes the focus from the cell being
// typed in; when it closes, the focus is back in the grid, and every entry was kept.
TEST(SchedulesMessages, TheGridKeepsTheFocusAcrossAMessageBox)
{
    // QtPrompter shows real message boxes, so the test builds its own document and page instead of
    // the fixture's.
    QtPrompter boxes;
    ReturnDocument doc(boxes);
    SchedulesView page(doc);
    page.resize(720, 460);
    page.show();
    QApplication::setActiveWindow(&page);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
    int closed = 0;
    // Every 10 ms the timer accepts whatever modal message box is open and counts it.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&closed] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            ++closed;
            box->accept();
        }
    });
    closer.start(10);
    // Waits up to 300 × 10 ms for the given number of boxes to have been closed.
    const auto waitForBoxes = [&closed](int count) {
        for (int i = 0; i < 300 && closed < count; ++i)
            QTest::qWait(10);
    };
    Grid* g = page.grid(Schedule::A);
    g->setFocus();
    // Each of the three dates raises one box when committed; the partly typed fourth date raises a
    // fourth when the focus leaves, four in all.
    const char* dates[] = {"0699", "132018", "012018"};
    for (int row = 1; row <= 3; ++row) {
        g->setActiveCell(3, row);
        for (const char* c = dates[row - 1]; *c; ++c)
            QTest::keyClick(QApplication::focusWidget(), *c);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        waitForBoxes(row);
        // The window system gives the window back its activation; the offscreen platform does not.
        QApplication::setActiveWindow(&page);
        QCoreApplication::processEvents();
        // ASSERT stops at the first row whose box left the focus outside the grid.
        ASSERT_EQ(QApplication::focusWidget(), g) << row;
    }
    // A date partly typed and left for another grid.
    g->setActiveCell(3, 4);
    QTest::keyClick(QApplication::focusWidget(), '0');
    QTest::keyClick(QApplication::focusWidget(), '7');
    // Leaving for Schedule C commits the partly typed date as "07-    ".
    page.grid(Schedule::C)->setFocus();
    waitForBoxes(4);
    const LocationTable& t = doc.record().locations;
    EXPECT_EQ(t.ScheduleARows(1, 3), "06-99  ");
    EXPECT_EQ(t.ScheduleARows(2, 3), "13-2018");
    EXPECT_EQ(t.ScheduleARows(3, 3), "01-2018");
    EXPECT_EQ(t.ScheduleARows(4, 3), "07-    ");
    EXPECT_EQ(closed, 4);
    // No editor is left open once the focus has gone to another grid.
    EXPECT_FALSE(g->isEditing());
}

} // namespace
} // namespace korva::test
