/*
 * Tests the dialog shown before printing when the review has found errors. faultySummary builds a
 * summary with two errors, one warning and a certificate attachment from the clean return, with a
 * fake clock for the review. The dialog lists the errors as a table, states the warnings as a
 * count, and offers the attachments as a list that can be checked off. The first test checks this
 * content and its accessible names, the second the choice each key or button records.
 */
#include "gui/dialogs/ReviewGateDialog.h"
#include "FakeClock.h"
#include "ReviewFixtures.h"
#include "core/review/ReviewReturn.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace korva;
using namespace korva::test;

namespace {

// The clean return with two errors and a warning, on a return whose QHTC box asks for a certificate.
ReviewSummary faultySummary()
{
    Return r = cleanReturn();
    r.frmPage1.chkFEIN = false;      // error ID1
    r.frmPage2.mskOwnerDate.clear(); // error S1
    r.frmPage2.txtTitle.clear();     // warning S2
    r.frmPage1.chkQHTC = true;       // the QHTC certification to attach
    FakeClock clock;
    return SummarizeReview(ReviewReturn(r, clock));
}

QString buttonNames(const QDialog& d)
{
    QStringList out;
    // Each push button's accessible name is read in the order findChildren returns them. The
    // const_cast is there because queryAccessibleInterface takes a non-const object.
    for (const QPushButton* b : d.findChildren<QPushButton*>())
        out << QAccessible::queryAccessibleInterface(const_cast<QPushButton*>(b))->text(QAccessible::Name);
    return out.join(" | ");
}

TEST(ReviewGateDialog, ListsTheErrorsCountsTheWarningsAndChecksOffTheAttachments)
{
    const ReviewSummary summary = faultySummary();
    // Stopping here if the count differs keeps the loop below from reading error rows that do not
    // exist.
    ASSERT_EQ(summary.errors, 2);
    ReviewGateDialog d(summary);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));

    EXPECT_EQ(d.windowTitle(), "Review Before Printing");
    EXPECT_EQ(d.findChild<QLabel*>("lblReviewGate")->text(),
              "The review of this return found " + summaryText(summary) +
                  ". A return with errors cannot be filed as it stands.");
    // The errors as a table a screen reader reads by its label: where, why.
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(d.errors());
    EXPECT_EQ(table->text(QAccessible::Name), "Errors");
    QAccessibleTableInterface* cells = table->tableInterface();
    ASSERT_NE(cells, nullptr);
    ASSERT_EQ(cells->rowCount(), 2);
    EXPECT_EQ(cells->columnDescription(0), "Where");
    EXPECT_EQ(cells->columnDescription(1), "Why");
    for (int row = 0; row < 2; ++row) {
        // The table rows follow the order of summary.errorFindings.
        EXPECT_EQ(cells->cellAt(row, 0)->text(QAccessible::Name), summary.errorFindings[row].place.text());
        EXPECT_EQ(cells->cellAt(row, 1)->text(QAccessible::Name), summary.errorFindings[row].message);
    }
    EXPECT_EQ(d.warnings()->text(), "1 warning: Review lists it with the errors.");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(d.attachments())->text(QAccessible::Name),
              "Attachments to enclose");
    ASSERT_EQ(d.attachments()->count(), int(summary.attachments.size()));
    ASSERT_GE(d.attachments()->count(), 1);
    QListWidgetItem* item = d.attachments()->item(0);
    EXPECT_EQ(item->text(), summary.attachments[0]);
    EXPECT_EQ(item->checkState(), Qt::Unchecked);
    d.attachments()->setCurrentRow(0);
    d.attachments()->setFocus();
    // Space on the current item toggles its check from unchecked to checked.
    QTest::keyClick(d.attachments(), Qt::Key_Space);
    EXPECT_EQ(item->checkState(), Qt::Checked) << "ticked off as it goes into the envelope";
    EXPECT_EQ(buttonNames(d), "Review | Print anyway | Cancel");
}

TEST(ReviewGateDialog, ReviewIsTheDefaultAndEscapeCancels)
{
    const ReviewSummary summary = faultySummary();
    const struct
    {
        const char* name;
        std::function<void(ReviewGateDialog&)> act;
        GateChoice choice;
    } cases[] = {
        {"Enter", [](ReviewGateDialog& d) { QTest::keyClick(&d, Qt::Key_Return); }, GateChoice::Review},
        {"Escape", [](ReviewGateDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }, GateChoice::Cancel},
        {"Print anyway", [](ReviewGateDialog& d) { d.findChild<QPushButton*>("cmdPrintAnyway")->click(); },
         GateChoice::PrintAnyway},
        {"Cancel", [](ReviewGateDialog& d) { d.findChild<QPushButton*>("cmdCancel")->click(); }, GateChoice::Cancel},
        {"Review", [](ReviewGateDialog& d) { d.reviewButton()->click(); }, GateChoice::Review},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new dialog for each case, so a choice already recorded cannot carry over.
        ReviewGateDialog d(summary);
        d.show();
        QApplication::setActiveWindow(&d);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        // The review button has the focus on opening, which is why Enter picks Review while Escape
        // gives Cancel.
        EXPECT_EQ(QApplication::focusWidget(), d.reviewButton());
        c.act(d);
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(d.choice(), c.choice);
    }

    // Without attachments to enclose there is no empty checklist.
    ReviewSummary none = summary;
    // With the attachments cleared from a copy of the summary, the checklist is hidden.
    none.attachments.clear();
    ReviewGateDialog d(none);
    d.show();
    EXPECT_FALSE(d.attachments()->isVisible());
}

} // namespace
