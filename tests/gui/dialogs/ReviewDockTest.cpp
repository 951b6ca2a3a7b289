/*
 * Tests the review dock that lists a return's findings grouped as errors, warnings and reminders,
 * with counts above the list. SetUp starts from the clean return, adds one error and one warning,
 * and turns tracking on before any test opens the dock. The dock gets the document and a fake
 * clock, and rows() turns the table into strings of its first three cells (each cut to 24
 * characters) so whole listings can be compared. Refreshes after a change are deferred, so counts
 * are read through countsOnceSettled.
 */
#include "gui/dialogs/ReviewDock.h"
#include "FakeClock.h"
#include "ReviewFixtures.h"
#include "ScriptedPrompter.h"
#include "core/document/ReturnDocument.h"

#include <QAccessible>
#include <QLabel>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace korva;
using namespace korva::test;

namespace {

// The counts above the list once the refresh that a change asked for has run.
QString countsOnceSettled(const ReviewDock& dock)
{
    // The refresh a change asks for runs later from the event loop. Waiting and then processing
    // events lets it finish before the counts are read.
    QTest::qWait(1);
    QApplication::processEvents();
    return dock.counts()->text();
}

class ReviewDockTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        doc.record() = cleanReturn();
        doc.record().frmPage1.chkFEIN = false;  // error ID1
        doc.record().frmPage2.txtTitle.clear(); // warning S2
        doc.state().TrackingEnabled = true;
    }
    QStringList rows() const
    {
        QStringList out;
        QTableWidget* list = dock.list();
        for (int row = 0; row < list->rowCount(); ++row) {
            QStringList cells;
            for (int c = 0; c < 3; ++c)
                cells.append(list->item(row, c) ? list->item(row, c)->text().left(24) : QString());
            out.append(cells.join(" | "));
        }
        return out;
    }

    ScriptedPrompter prompter;
    ReturnDocument doc{prompter};
    FakeClock clock;
    ReviewDock dock{doc, &clock};
};

TEST_F(ReviewDockTest, FindingsGroupedBySeverityWithCountsAndReadAsATable)
{
    dock.open();
    // Each count uses the singular for one and the plural otherwise, including "0 errors".
    EXPECT_EQ(dock.counts()->text(), "1 error, 1 warning, 4 reminders");
    EXPECT_EQ(rows(), QStringList({
                          "Errors (1) |  | ",
                          "error | frmPage1.chkFEIN | Neither FEIN nor SSN is ",
                          "Warnings (1) |  | ",
                          "warning | frmPage2.txtTitle | The title of the officer",
                          "Reminders (4) |  | ",
                          "reminder | attachments | Attach a copy of the lat",
                          "reminder | deadlines | The return and the tax a",
                          "reminder | deadlines | Mail the return with the",
                          "reminder | deadlines | Mail the original signed",
                      }));
    // The list starts on the first finding.
    EXPECT_EQ(dock.list()->currentRow(), dock.rowOf(0));

    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(dock.list());
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->text(QAccessible::Name), "Review findings");
    QAccessibleTableInterface* cells = table->tableInterface();
    ASSERT_NE(cells, nullptr);
    ASSERT_EQ(cells->columnCount(), 3);
    EXPECT_EQ(cells->columnDescription(0), "Severity");
    EXPECT_EQ(cells->columnDescription(1), "Where");
    EXPECT_EQ(cells->columnDescription(2), "Why");
    QAccessibleInterface* why = cells->cellAt(1, 2);
    ASSERT_NE(why, nullptr);
    // Cell (1, 2) is the first finding's reason, and the accessible name carries the full message,
    // not the 24-character cut rows() makes.
    EXPECT_EQ(why->text(QAccessible::Name), dock.findings()[0].message);
}

TEST_F(ReviewDockTest, FollowsEveryCommittedChangeWhileShown)
{
    dock.open();
    doc.record().frmPage1.chkFEIN = true;
    doc.MarkChanged(); // a click on page 1 marks the return changed
    EXPECT_EQ(countsOnceSettled(dock), "0 errors, 1 warning, 4 reminders");

    // Hidden, it leaves the review until it shows again.
    dock.hide();
    doc.record().frmPage2.txtTitle = "Owner";
    // While the dock is hidden neither a load signal nor event processing changes the counts;
    // showing it again starts the refresh.
    emit doc.returnLoaded();
    QApplication::processEvents();
    EXPECT_EQ(dock.counts()->text(), "0 errors, 1 warning, 4 reminders");
    dock.show();
    EXPECT_EQ(countsOnceSettled(dock), "0 errors, 0 warnings, 4 reminders");
}

TEST_F(ReviewDockTest, EnterOrADoubleClickChoosesAFinding)
{
    dock.open();
    QSignalSpy chosen(&dock, &ReviewDock::findingChosen);
    QTableWidget* list = dock.list();
    // Row of finding 1, the warning, so Enter reports its place frmPage2.txtTitle.
    list->setCurrentCell(dock.rowOf(1), 2);
    QTest::keyClick(list->viewport(), Qt::Key_Return);
    ASSERT_EQ(chosen.size(), 1);
    EXPECT_EQ(chosen[0][0].value<Place>().text(), "frmPage2.txtTitle");

    const QRect cell = list->visualItemRect(list->item(dock.rowOf(0), 1));
    // A real double click: a click, then the second press arrives as a double click.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, cell.center());
    ASSERT_EQ(chosen.size(), 2);
    EXPECT_EQ(chosen[1][0].value<Place>().text(), "frmPage1.chkFEIN");

    // A row selected as a screen reader selects it becomes the row Enter goes to; a group's row
    // chooses nothing.
    list->selectionModel()->select(list->model()->index(dock.rowOf(1), 0),
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    EXPECT_EQ(list->currentRow(), dock.rowOf(1));
    list->setCurrentCell(0, 0);
    // Row 0 is the "Errors" group header, so Enter there emits nothing and the signal count stays
    // at 2.
    QTest::keyClick(list->viewport(), Qt::Key_Return);
    EXPECT_EQ(chosen.size(), 2);
}

} // namespace
