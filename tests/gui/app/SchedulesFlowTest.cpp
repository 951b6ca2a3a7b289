/*
 * Drives the schedules tab and its location page through simulated input, checking that each
 * location keeps its own schedule rows. It covers how the window chooses and shows a location,
 * where review places and accessibility actions lead, and that typed rows survive a save, a new
 * return, an open and printing. Shared helpers type into a grid cell by making it active and
 * ending with Enter, step the location page's spin buttons to a number and press OK, and read a
 * grid back row by row. Results are checked on the widgets, on the document's state and record, on
 * the saved file's lines and on a print trace.
 */
#include "gui/app/AppFixture.h"

#include "core/print/PrintSurface.h"
#include "core/print/PrintTarget.h"
#include "core/print/SchedulesRenderer.h"
#include "core/review/Finding.h"
#include "gui/pages/LocationView.h"
#include "gui/pages/SchedulesView.h"
#include "gui/widgets/Grid.h"
#include "gui/widgets/MaskedField.h"

#include <QAccessible>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>

using namespace korva;
using namespace korva::test;

namespace {

using Schedule = SchedulesView::Schedule;

// Each test begins with a started application, so window, app and doc() are ready before the body
// runs.
class SchedulesFlowTest : public AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        start();
    }
    ReturnDocument& doc() const { return app->document(); }
    SchedulesView* schedules() const { return window->schedulesPage(); }
    LocationView* locationPage() const { return static_cast<LocationView*>(window->locationPage()); }
    Grid* grid(Schedule s) const { return schedules()->grid(s); }
    // The page shown is taken from the first stacked widget found under the window, which holds
    // the tab pages and the location page.
    QWidget* shownPage() const { return window->findChild<QStackedWidget*>()->currentWidget(); }
    void clickTab(int tab)
    {
        QTabBar* tabs = window->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(tab).center());
    }
    void type(Schedule s, int column, int row, const QString& keys)
    {
        Grid* g = grid(s);
        // The grid takes the focus first so the keys after setActiveCell reach it or its editor;
        // the closing Enter commits the cell and moves on along the row.
        g->setFocus(Qt::TabFocusReason);
        g->setActiveCell(column, row);
        for (const QChar c : keys)
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    // The schedules page's location button, the spin to the location, OK.
    void chooseLocation(int location)
    {
        // The location button always switches to the location page, so OK must be pressed
        // afterwards to get back to the schedules.
        QTest::mouseClick(schedules()->findChild<QPushButton*>("cmdLocation"), Qt::LeftButton);
        EXPECT_EQ(shownPage(), locationPage());
        auto* down = locationPage()->findChild<QToolButton*>("UpDown1Down");
        auto* up = locationPage()->findChild<QToolButton*>("UpDown1Up");
        // The down and up buttons are clicked one at a time until the page's number equals the
        // target, coming from either side.
        while (locationPage()->number() > location)
            QTest::mouseClick(down, Qt::LeftButton);
        while (locationPage()->number() < location)
            QTest::mouseClick(up, Qt::LeftButton);
        QTest::mouseClick(locationPage()->findChild<QPushButton*>("cmdOKLocation"), Qt::LeftButton);
    }
    QStringList shownRows(Schedule s, int rows)
    {
        QStringList out;
        Grid* g = grid(s);
        // Rows and columns count from 1, and the texts come out row by row, so the result for two
        // rows of a 7-column grid holds 14 entries.
        for (int r = 1; r <= rows; ++r)
            for (int c = 1; c <= g->columns(); ++c)
                out << g->text(c, r);
        return out;
    }
};

TEST_F(SchedulesFlowTest, EnterFromPage2sLastFieldLandsInScheduleAsFirstCell)
{
    clickTab(MainWindow::TabSchedules);
    // Moving the active cell away from (1, 1) first means the check below proves that Enter resets
    // it rather than keeping it.
    grid(Schedule::A)->setActiveCell(4, 30);
    clickTab(MainWindow::TabPage2);
    auto* phone = widget<MaskedField>("mskDayTimePhonePreparer");
    phone->setFocus();
    QTest::keyClick(phone, Qt::Key_Return);
    EXPECT_EQ(window->currentTab(), MainWindow::TabSchedules);
    EXPECT_EQ(QApplication::focusWidget(), grid(Schedule::A));
    // GridCell holds column then row, matching setActiveCell's argument order.
    EXPECT_EQ(grid(Schedule::A)->activeCell(), (GridCell{1, 1}));
    // The first cell must also show the focus colour, not only be the active cell.
    EXPECT_EQ(grid(Schedule::A)->colour(1, 1), FocusColor);
}

TEST_F(SchedulesFlowTest, ATabChosenThroughTheAccessibilityInterfaceShowsItsPage)
{
    QAccessibleInterface* tabs = QAccessible::queryAccessibleInterface(window->tabBar());
    ASSERT_NE(tabs, nullptr);
    // The child's index in the accessible tab bar is the tab's index.
    QAccessibleInterface* tab = tabs->child(MainWindow::TabSchedules);
    ASSERT_NE(tab, nullptr);
    ASSERT_NE(tab->actionInterface(), nullptr);
    // The press action is the same route assistive tools take, and it must switch the page, not
    // only mark the tab current.
    tab->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(window->currentTab(), MainWindow::TabSchedules);
    EXPECT_EQ(shownPage(), schedules());
}

TEST_F(SchedulesFlowTest, OkOnTheLocationPageShowsThatLocationsSchedules)
{
    clickTab(MainWindow::TabSchedules);
    grid(Schedule::A)->setActiveCell(4, 30);
    // OK on the location already shown only brings the schedules back.
    chooseLocation(1);
    // OK on the location already shown keeps the active cell at (4, 30) and only brings the
    // schedules back.
    EXPECT_EQ(shownPage(), schedules());
    EXPECT_EQ(window->currentTab(), MainWindow::TabSchedules);
    EXPECT_EQ(window->tabBar()->tabText(MainWindow::TabSchedules), "Schedules - Loc. 1");
    EXPECT_EQ(grid(Schedule::A)->activeCell(), (GridCell{4, 30}));

    // A value is typed at location 1 so the checks after the switch can show that location 2's
    // grids start empty.
    type(Schedule::B, 3, 1, "10.60");
    chooseLocation(2);
    EXPECT_EQ(doc().state().CurrentLocation, 2);
    EXPECT_EQ(window->tabBar()->tabText(MainWindow::TabSchedules), "Schedules - Loc. 2");
    // Changing to another location resets the active cell to (1, 1).
    EXPECT_EQ(grid(Schedule::A)->activeCell(), (GridCell{1, 1}));
    EXPECT_EQ(grid(Schedule::B)->text(3, 1), "");
    // The footer of schedule B follows the location too and shows nothing for location 2.
    EXPECT_EQ(schedules()->scheduleBFooter()->text(2, 1), "");

    // Going to a cell from elsewhere selects its location on the location page as well.
    ASSERT_TRUE(schedules()->showCell(5, Schedule::C, 2, 2));
    // showCell takes the location first, and the location page's spin is moved to 5 along with the
    // grids.
    EXPECT_EQ(locationPage()->number(), 5);
    EXPECT_EQ(window->tabBar()->tabText(MainWindow::TabSchedules), "Schedules - Loc. 5");
    EXPECT_EQ(QApplication::focusWidget(), grid(Schedule::C));

    // A new return shows location 1 again.
    prompter.answer(Answer::No);
    action("mnuNew")->trigger();
    // After New, the state's CurrentLocation is 0 while the page shows location 1, and the tab
    // title loses its location suffix.
    EXPECT_EQ(doc().state().CurrentLocation, 0);
    EXPECT_EQ(locationPage()->number(), 1);
    EXPECT_EQ(grid(Schedule::B)->text(3, 1), "");
    EXPECT_EQ(window->tabBar()->tabText(MainWindow::TabSchedules), "Schedules");
}

// A review finding in the schedules or on a location's address goes there.
TEST_F(SchedulesFlowTest, ReviewPlacesInTheSchedulesAndOnTheLocationPage)
{
    // The place's arguments are the location, then row and column, so row 7, column 2 of location
    // 4 becomes active cell {2, 7}.
    ASSERT_TRUE(window->showPlace(Place::scheduleCell(ScheduleKind::C, 4, 7, 2)));
    EXPECT_EQ(shownPage(), schedules());
    EXPECT_EQ(doc().state().CurrentLocation, 4);
    EXPECT_EQ(QApplication::focusWidget(), grid(Schedule::C));
    EXPECT_EQ(grid(Schedule::C)->activeCell(), (GridCell{2, 7}));

    ASSERT_TRUE(window->showPlace(Place::scheduleTotal(ScheduleKind::A, 2, 2)));
    EXPECT_EQ(doc().state().CurrentLocation, 2);
    EXPECT_EQ(window->tabBar()->tabText(MainWindow::TabSchedules), "Schedules - Loc. 2");
    EXPECT_EQ(QApplication::focusWidget(), grid(Schedule::A));
    // A total of schedule A is shown by making column 7 of row 1 the active cell.
    EXPECT_EQ(grid(Schedule::A)->activeCell(), (GridCell{7, 1}));
    EXPECT_FALSE(window->showPlace(Place::scheduleCell(ScheduleKind::A, 11, 1, 1)));

    // The address is written straight into the record, so the check below shows that the location
    // page reads its fields from the record when it is shown.
    doc().record().locations.LocationAddress(6, 2) = "Suite 600";
    ASSERT_TRUE(window->showPlace(Place::locationAddress(6)));
    EXPECT_EQ(shownPage(), locationPage());
    EXPECT_EQ(locationPage()->number(), 6);
    EXPECT_EQ(QApplication::focusWidget(), locationPage()->findChild<QLineEdit*>("txtLocationAddress1"));
    // The first address field takes the focus while the second shows the record's text.
    EXPECT_EQ(locationPage()->findChild<QLineEdit*>("txtLocationAddress2")->text(), "Suite 600");
}

// Rows typed into two locations are the same in the grids, in the company file and on the printed
// attachments after a save and an open.
TEST_F(SchedulesFlowTest, RowsOfSeveralLocationsSurviveSaveOpenAndPrint)
{
    clickTab(MainWindow::TabSchedules);
    // Columns 1 to 5 of schedule A's first row are typed one per call, each ending with Enter.
    type(Schedule::A, 1, 1, "2");
    type(Schedule::A, 2, 1, "Oak desk");
    type(Schedule::A, 3, 1, "072016");
    type(Schedule::A, 4, 1, "10");
    type(Schedule::A, 5, 1, "1000");
    type(Schedule::B, 1, 1, "Paper");
    type(Schedule::B, 3, 1, "250.75");
    type(Schedule::D1, 2, 1, "Lessor Inc");
    // The first two rows of location 1 are kept so they can be compared after the reopen.
    const QStringList location1 = shownRows(Schedule::A, 2);

    chooseLocation(2);
    auto* line1 = locationPage()->findChild<QLineEdit*>("txtLocationAddress1");
    // The location button is pressed again to return to the location page for location 2's
    // address, and OK below brings the schedules back.
    QTest::mouseClick(schedules()->findChild<QPushButton*>("cmdLocation"), Qt::LeftButton);
    line1->setFocus();
    QTest::keyClicks(line1, "200 M St NE");
    QTest::mouseClick(locationPage()->findChild<QPushButton*>("cmdOKLocation"), Qt::LeftButton);
    type(Schedule::A, 1, 1, "1");
    type(Schedule::A, 2, 1, "Law books");
    type(Schedule::A, 3, 1, "012010");
    type(Schedule::A, 4, 1, "20");
    type(Schedule::A, 5, 1, "2500.50");
    type(Schedule::C, 1, 3, "Old van");
    const QStringList location2 = shownRows(Schedule::A, 2);
    // Typed entries come back formatted, for example 012010 as 01-2010; the last two columns are
    // computed and add up to the cost: 1,875.38 + 625.12 = 2,500.50.
    EXPECT_EQ(location2.mid(0, 7),
              (QStringList{"1", "Law books", "01-2010", "20.00", "2,500.50", "1,875.38", "625.12"}));

    const QString path = dir.filePath("two.D18");
    files.choose(path);
    action("mnuSaveAs")->trigger();
    ASSERT_FALSE(doc().state().Changed);
    // The saved file is split into lines, and each expected value may stand bare or in double
    // quotes.
    const QStringList lines = fileLines(readBytes(path));
    for (const char* item : {"Oak desk", "Law books", "1,875.38", "625.12", "200 M St NE", "Old van", "250.00"})
        EXPECT_TRUE(lines.contains(QString::fromLatin1(item)) || lines.contains('"' + QString(item) + '"')) << item;

    prompter.answer(Answer::No);
    action("mnuNew")->trigger();
    EXPECT_EQ(shownRows(Schedule::A, 2).join(""), "");
    files.choose(path);
    action("mnuOpen")->trigger();
    // Opening a file shows location 1 first, whichever location was current before.
    EXPECT_EQ(window->tabBar()->tabText(MainWindow::TabSchedules), "Schedules - Loc. 1");
    EXPECT_EQ(shownRows(Schedule::A, 2), location1);
    EXPECT_EQ(schedules()->scheduleAFooter()->text(4, 4), "900.00");
    EXPECT_EQ(schedules()->scheduleBFooter()->text(2, 1), "250.00");
    clickTab(MainWindow::TabSchedules);
    chooseLocation(2);
    EXPECT_EQ(shownRows(Schedule::A, 2), location2);
    EXPECT_EQ(grid(Schedule::C)->text(1, 3), "Old van");
    EXPECT_EQ(locationPage()->findChild<QLineEdit*>("txtLocationAddress1")->text(), "200 M St NE");
    const Return& r = doc().record();
    // Nothing was typed on page 2, so these amounts come from the schedules typed above.
    EXPECT_EQ(r.frmPage2.grdComputationOfPPT.cell(ComputationGrid::rowOfLine(1), ComputationGrid::ColumnA), "2,501");
    EXPECT_EQ(r.frmPage2.grdComputationOfPPT.cell(ComputationGrid::rowOfLine(4), ComputationGrid::ColumnB), "250");

    // The printed attachments carry both locations' rows.
    Trace trace;
    {
        // The target and surface live only inside the block, which ends before the trace is read.
        PdfTarget target(dir.filePath("schedules.pdf"));
        PrintSurface surface(target);
        surface.setTrace(&trace);
        // The schedules are rendered from the reopened record, so the check covers both locations
        // as they came back from the file.
        RenderSchedules(surface, r);
    }
    QStringList printed;
    for (const TraceEntry& e : trace)
        printed << e.text;
    // (The form has no column for the category.)
    for (const QString& cell : location1.mid(1, 6) + location2.mid(1, 6) + QStringList{"Old van", "Lessor Inc"})
        EXPECT_TRUE(printed.contains(cell)) << cell.toStdString();
}

} // namespace
