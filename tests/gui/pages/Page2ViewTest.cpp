/*
 * Drives a live Page2View with simulated mouse, key, clipboard and accessibility input, then
 * checks both the ReturnDocument record and the on-screen grid. The fixture builds the prompter,
 * document, profile and view in member order, shows the page and waits for it to become active.
 * Helpers turn form line numbers into grid rows and replay what a preparer does: a click on a
 * cell, keystrokes, then Enter. The tests cover line arithmetic, amount limits, Enter navigation
 * and cell colours, Space cutting, schedule recomputation, date checks, copying preparer details,
 * field-to-record writes, and the texts and accessible names shown.
 */
#include "gui/pages/Page2View.h"
#include "Fixtures.h"
#include "ScriptedPrompter.h"
#include "core/document/ReturnDocument.h"
#include "core/settings/PreparerProfile.h"
#include "core/tax/TaxComputation.h"
#include "gui/widgets/Grid.h"
#include "gui/widgets/MaskedField.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <map>

namespace korva::test {
namespace {

// Grid column numbers, 1-based like the rows, so clickCell subtracts one from both before building
// a model index.
constexpr int A = ComputationGrid::ColumnA;
constexpr int B = ComputationGrid::ColumnB;

// Maps a form line number to its grid row; the mapping lives in ComputationGrid, so tests never
// hard-code row offsets for lines.
int rowOf(int line)
{
    return ComputationGrid::rowOfLine(line);
}

class Page2ViewTest : public ::testing::Test
{
protected:
    // The initializers depend on declaration order: prompter is declared before doc and profile
    // before page, so each is built before it is passed on.
    Page2ViewTest() : doc(prompter), page(doc, profile)
    {
        page.resize(680, 300);
        page.setWindowMetrics([] { return 330; }, [] { return 30; });
        page.show();
        QApplication::setActiveWindow(&page);
        // The result is stored rather than asserted here, and SetUp fails the test before any
        // input is sent if the window never became active, since keys go to the focus widget.
        active = QTest::qWaitForWindowActive(&page);
        grid = page.grid();
    }

    void SetUp() override { ASSERT_TRUE(active); }

    // A missing child is reported with its name, but null is still returned, so callers that
    // dereference it stop at that point.
    template <class T = QWidget> T* field(const char* name)
    {
        T* w = page.findChild<T*>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    Page2& record() { return doc.record().frmPage2; }
    // Reads the stored record text, not the screen; tests that care about both compare this with
    // grid->text.
    const QString& line(int number, int column = B) { return record().grdComputationOfPPT.cell(rowOf(number), column); }

    void clickCell(int column, int row)
    {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(grid->model()->index(row - 1, column - 1)).center());
    }
    // Each character is sent as a separate Latin-1 key click to whichever widget has focus at that
    // moment, so focus changes mid-string redirect the rest.
    void keys(const QString& text)
    {
        for (const QChar c : text)
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    }
    void press(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }
    // What the preparer does: a click on the line's cell, the amount, Enter.
    void enter(int lineNumber, int column, const QString& amount)
    {
        clickCell(column, rowOf(lineNumber));
        keys(amount);
        press(Qt::Key_Return);
        QCoreApplication::processEvents(); // a message of the commit comes once it is over
    }

    ScriptedPrompter prompter;
    ReturnDocument doc;
    PreparerProfile profile;
    Page2View page;
    Grid* grid = nullptr;
    bool active = false;
};

TEST_F(Page2ViewTest, LinesAreComputedAsThePreparerTypes)
{
    struct Case
    {
        const char* name;
        // Keys are typed as raw digits; the grid formats them with thousands separators on commit.
        std::vector<std::tuple<int, int, QString>> typed; // line, column, keys
        std::map<int, QString> expected;                  // line of Column B -> shown
    };
    const Case cases[] = {
        {"at the exclusion line 8 is blank after a Column B entry",
         {{1, B, "225000"}},
         {{6, "225,000"}, {7, "225,000"}, {8, ""}, {9, "0"}, {17, "0"}, {18, "0"}}},
        {"one dollar above the exclusion", {{1, B, "200000"}, {2, B, "25001"}}, {{6, "225,001"}, {8, "1"}, {9, "0"}}},
        {"line 8 of 14", {{1, B, "225014"}}, {{8, "14"}, {9, "0"}}},
        {"line 8 of 15", {{1, B, "225015"}}, {{8, "15"}, {9, "1"}}},
        {"line 8 of 250: 8.50 rounds up", {{4, B, "225250"}}, {{8, "250"}, {9, "9"}}},
        {"line 8 of 1,000,000", {{3, B, "1225000"}}, {{8, "1,000,000"}, {9, "34,000"}, {12, "34,000"}, {17, "34,000"}}},
        {"paid more than the total", {{1, B, "1225000"}, {16, B, "40000"}}, {{15, "34,000"}, {17, "0"}, {18, "6,000"}}},
        {"extension and original payments above the tax",
         {{1, B, "1225000"}, {10, B, "30000"}, {11, B, "10000"}},
         {{12, "-6,000"}, {15, "-6,000"}, {17, "0"}, {18, "6,000"}}},
        {"penalties and interest",
         {{1, B, "1225000"}, {13, B, "150"}, {14, B, "25"}},
         {{15, "34,175"}, {17, "34,175"}}},
        {"typing over the unpaid balance has no lasting effect", {{1, B, "1225000"}, {17, B, "5"}}, {{17, "34,000"}}},
    };
    for (const Case& c : cases) {
        // Each case starts from an empty record and a refreshed view, so entries from an earlier
        // case never carry into the next.
        record() = Page2();
        page.refresh();
        for (const auto& [lineNumber, column, amount] : c.typed)
            enter(lineNumber, column, amount);
        for (const auto& [lineNumber, shown] : c.expected) {
            EXPECT_EQ(line(lineNumber), shown) << c.name << ": line " << lineNumber;
            EXPECT_EQ(grid->text(B, rowOf(lineNumber)), shown) << c.name << ": line " << lineNumber << " on screen";
        }
    }

    // Column A: line 5 adds lines 1 to 4.
    enter(1, A, "1000");
    enter(4, A, "2500");
    EXPECT_EQ(line(5, A), "3,500");
    // No line above went out of range, so no message may have been raised.
    EXPECT_TRUE(prompter.messages().isEmpty());
}

TEST_F(Page2ViewTest, AmountsOnlyWithinTheirRange)
{
    // Letters are refused as they are typed, a sign alone is no amount.
    enter(10, B, "12ab3");
    EXPECT_EQ(line(10), "123");
    // A lone minus sign commits as an empty cell rather than as zero.
    enter(13, B, "-");
    EXPECT_EQ(line(13), "");
    // Pasted text that is no number leaves the cell as it was.
    clickCell(B, rowOf(10));
    QApplication::clipboard()->setText("see attached");
    QTest::keySequence(grid, QKeySequence::Paste);
    EXPECT_EQ(line(10), "123");

    // Each entry in range, but together beyond what line 6 holds: the last one is not taken.
    for (int l = 1; l <= 3; ++l)
        enter(l, B, "333333333");
    EXPECT_EQ(line(6), "999,999,999");
    enter(4, B, "1");
    ASSERT_EQ(prompter.texts().size(), 1);
    EXPECT_EQ(prompter.texts().first(), "The amount entered would make line 6 larger than the form can hold "
                                        "(999,999,999).\n\nThe amount was not entered.");
    EXPECT_EQ(line(4), "");
    EXPECT_EQ(line(6), "999,999,999");
    EXPECT_EQ(grid->text(B, rowOf(4)), "");
    EXPECT_EQ(line(9), "33,992,350");
    // Focus back on the grid shows the message was raised only after the editor had closed.
    EXPECT_TRUE(grid->hasFocus()) << "the message comes after the cell editor closed";
}

TEST_F(Page2ViewTest, EnterWalksTheEntryCellsAndTheHighlightFollows)
{
    field("txtTaxPayerName")->setFocus(Qt::TabFocusReason);
    // Enter on the name field moves focus into the grid instead of inserting anything.
    press(Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), grid);
    // Raw grid cells, not line numbers: the walk visits both columns of the first rows, then only
    // Column B on the entry rows further down, skipping computed ones.
    const QList<GridCell> walk = {{A, 2}, {B, 2},  {A, 3},  {B, 3},  {A, 4},  {B, 4},  {A, 5},
                                  {B, 5}, {B, 12}, {B, 13}, {B, 15}, {B, 16}, {B, 18}, {B, 19}};
    for (const GridCell& c : walk) {
        ASSERT_EQ(grid->activeCell(), c) << c.column << "," << c.row;
        EXPECT_EQ(grid->colour(c.column, c.row), FocusColor);
        press(Qt::Key_Return);
        // After the last cell focus leaves the grid, and its colour is checked separately after
        // the loop.
        if (c != walk.last()) {
            EXPECT_EQ(grid->colour(c.column, c.row), FieldColor) << "the cell left turns white";
        }
    }
    // After line 17 the focus leaves the grid, its active cell back on line 1, Column A.
    EXPECT_EQ(QApplication::focusWidget(), field("rdoOutSideUSYes"));
    EXPECT_EQ(grid->activeCell(), (GridCell{A, 2}));
    EXPECT_EQ(grid->colour(A, 2), FieldColor);
    EXPECT_EQ(grid->colour(B, 19), FieldColor);

    // Computed cells keep their colour when they are active.
    grid->setFocus(Qt::TabFocusReason);
    clickCell(B, rowOf(9));
    // A computed cell keeps its own colour when it is active rather than taking FocusColor, while
    // the earlier active cell goes back to FieldColor.
    EXPECT_EQ(grid->colour(B, rowOf(9)), QColor(0, 255, 0));
    EXPECT_EQ(grid->colour(A, 2), FieldColor);
    press(Qt::Key_Return);
    EXPECT_EQ(grid->activeCell(), (GridCell{B, rowOf(10)}));
    // Focus coming in on the line texts starts at line 1, Column A.
    field("txtTaxPayerName")->setFocus(Qt::TabFocusReason);
    // The active cell is moved away first so the check below proves that gaining focus resets it.
    grid->setActiveCell(1, 5);
    grid->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(grid->activeCell(), (GridCell{A, 2}));
    // Enter neither typed nor changed anything.
    EXPECT_FALSE(doc.state().Changed);
}

TEST_F(Page2ViewTest, SpaceCutsAnEntryCellToTheClipboard)
{
    enter(1, B, "1225000");
    enter(13, B, "500");
    clickCell(B, rowOf(13));
    press(Qt::Key_Space);
    EXPECT_EQ(QApplication::clipboard()->text(), "500");
    EXPECT_EQ(line(13), "");
    EXPECT_EQ(line(15), "34,000") << "the cut is committed like an entry";

    // Also on the unpaid balance; a computed cell is left alone.
    clickCell(B, rowOf(17));
    press(Qt::Key_Space);
    // The unpaid balance can be cut, but it is computed, so it reappears at once.
    EXPECT_EQ(QApplication::clipboard()->text(), "34,000");
    EXPECT_EQ(line(17), "34,000") << "recomputed at once";
    clickCell(B, rowOf(9));
    press(Qt::Key_Space);
    EXPECT_EQ(line(9), "34,000");
    // Space on a computed cell neither clears it nor replaces the clipboard, which still holds the
    // previous cut.
    EXPECT_EQ(QApplication::clipboard()->text(), "34,000");
}

TEST_F(Page2ViewTest, AScheduleChangeReplacesTypedLinesOneToThree)
{
    enter(1, B, "5000");
    EXPECT_EQ(line(1), "5,000");
    setScheduleARow(doc.record(), 7, 1, "2", "01-2015", "10.00", "1,000.50");
    RecalculatePage2(doc.record());
    page.refresh();
    EXPECT_EQ(grid->text(B, rowOf(1)), "0");
    // The schedule's 1,000.50 rounds to 1,001, the half going away from zero.
    EXPECT_EQ(grid->text(A, rowOf(2)), "1,001") << "a half dollar goes away from zero";
}

TEST_F(Page2ViewTest, DatesAreCheckedOnLeavingAndThePreparersDateOnEnter)
{
    auto* preparerDate = field<MaskedField>("mskPreparerDate");
    preparerDate->setFocus(Qt::TabFocusReason);
    keys("02302017");
    press(Qt::Key_Return);
    // The preparer's date is checked on Enter; the message shows the date with the mask's
    // separators.
    ASSERT_EQ(prompter.texts(), QStringList{"The Date 02/30/2017 is invalid. \r\n\r\nPlease enter a valid date.\n"});
    EXPECT_EQ(QApplication::focusWidget(), preparerDate);
    // A rejected date is cleared in the field and in the record, and focus stays so it can be
    // retyped.
    EXPECT_EQ(preparerDate->value(), EmptyDate);
    EXPECT_EQ(record().mskPreparerDate, EmptyDate);
    keys("02282017");
    press(Qt::Key_Return);
    // A valid date is stored in mask form and Enter moves on to the PTIN field.
    EXPECT_EQ(QApplication::focusWidget(), field("txtPreparerPTIN"));
    EXPECT_EQ(record().mskPreparerDate, "02/28/2017");
    EXPECT_EQ(prompter.texts().size(), 1);

    auto* ownerDate = field<MaskedField>("mskOwnerDate");
    ownerDate->setFocus(Qt::TabFocusReason);
    keys("1332");
    press(Qt::Key_Tab);
    EXPECT_EQ(prompter.texts().size(), 2);
    // A partly typed date is checked on leaving with Tab; unfilled positions appear as underscores
    // in the message.
    EXPECT_EQ(prompter.texts().last(), "The Date 13/32/____ is invalid. \r\n\r\nPlease enter a valid date.\n");
    EXPECT_EQ(QApplication::focusWidget(), ownerDate);
    EXPECT_EQ(record().mskOwnerDate, EmptyDate);
    // Untyped, it passes.
    press(Qt::Key_Tab);
    EXPECT_EQ(prompter.texts().size(), 2);
}

TEST_F(Page2ViewTest, GetPreparersInformationCopiesEachItemItCan)
{
    profile.company = "Ledger & Co";
    profile.cityStateZip = "";
    // The stored phone does not match the mask's format, so the field keeps the number set below.
    profile.phone = "202-555-0100"; // not what the telephone mask shows: skipped
    profile.ptin = "P01234567";
    profile.ssn = "123-45-6789";
    profile.fein = "52-1234567";
    field<QLineEdit>("txtAddress")->setText("old address");
    field<MaskedField>("mskDayTimePhonePreparer")->setValue("(301) 555-0199");
    // Cleared so the assertion after the click shows that the copy itself marks the return
    // changed.
    doc.state().Changed = false;

    QTest::mouseClick(field("cmdPreparerInformation"), Qt::LeftButton);
    EXPECT_EQ(record().txtFirmName, "Ledger & Co");
    EXPECT_EQ(record().txtAddress, "") << "an empty item is copied too";
    EXPECT_EQ(record().mskDayTimePhonePreparer, "(301) 555-0199");
    EXPECT_EQ(record().txtPreparerPTIN, "P01234567");
    EXPECT_EQ(record().mskPreparerSSN, "123-45-6789");
    EXPECT_EQ(record().mskPreparerFEIN, "52-1234567");
    EXPECT_EQ(field<QLineEdit>("txtFirmName")->text(), "Ledger & Co");
    EXPECT_TRUE(doc.state().Changed);

    // An empty profile still marks the return changed.
    profile = PreparerProfile();
    doc.state().Changed = false;
    QTest::mouseClick(field("cmdPreparerInformation"), Qt::LeftButton);
    EXPECT_TRUE(doc.state().Changed);
    // An empty phone in the profile is copied and shows as the empty mask, unlike the unmatched
    // number above.
    EXPECT_EQ(record().mskDayTimePhonePreparer, EmptyPhone);
}

TEST_F(Page2ViewTest, FieldsWriteTheRecordAndEnterFromTheLastFieldLeavesForTheSchedules)
{
    QSignalSpy left(&page, &Page2View::leftForSchedules);
    const QList<std::pair<const char*, QString Page2::*>> texts = {
        {"txtDesignee", &Page2::txtDesignee}, {"txtTitle", &Page2::txtTitle}, {"txtFirmName", &Page2::txtFirmName}};
    for (const auto& [name, value] : texts) {
        field(name)->setFocus(Qt::TabFocusReason);
        // Double quotes typed in these text fields are stored as single quotes, and each keystroke
        // reaches the record without a commit.
        keys("Say \"Hi\"");
        EXPECT_EQ(record().*value, "Say 'Hi'") << name;
    }
    QTest::mouseClick(field("rdoOutSideUSNo"), Qt::LeftButton);
    EXPECT_TRUE(record().rdoOutSideUSNo);
    // The radio pair is exclusive in the record: choosing No clears Yes.
    EXPECT_FALSE(record().rdoOutSideUSYes);
    doc.state().Changed = false;
    QTest::mouseClick(field("chkDesignee"), Qt::LeftButton);
    EXPECT_EQ(record().chkDesignee, 1);
    EXPECT_TRUE(doc.state().Changed);

    // Text put in by an assistive tool reaches the record and marks the return changed.
    doc.state().Changed = false;
    QAccessible::queryAccessibleInterface(field("txtDesignee"))->editableTextInterface()->replaceText(0, 99, "Ann");
    EXPECT_EQ(record().txtDesignee, "Ann");
    EXPECT_TRUE(doc.state().Changed);

    // Scrolled to the bottom first so the last check can show that leaving resets the scroll
    // position.
    page.verticalScrollBar()->setValue(page.verticalScrollBar()->maximum());
    field("mskDayTimePhonePreparer")->setFocus(Qt::TabFocusReason);
    keys("2025550100");
    press(Qt::Key_Return);
    // Ten digits typed into the masked phone are stored formatted.
    EXPECT_EQ(record().mskDayTimePhonePreparer, "(202) 555-0100");
    // Enter in the last field emits leftForSchedules exactly once.
    EXPECT_EQ(left.size(), 1);
    EXPECT_EQ(page.verticalScrollBar()->value(), 0);
}

TEST_F(Page2ViewTest, ShowsTheRecordTextsAndNamesForScreenReaders)
{
    doc.record().frmPage1.TaxpayerIDNo = "521234567";
    record().txtTaxPayerName = "Acme Tools";
    record().grdComputationOfPPT.cell(rowOf(1), B) = "1,250";
    page.refresh();
    // The FEIN/SSN label comes from page 1's record, not from Page2.
    EXPECT_EQ(field<QLabel>("lblFEIN_SSN")->text(), "521234567");
    EXPECT_EQ(field<QLineEdit>("txtTaxPayerName")->text(), "Acme Tools");
    EXPECT_EQ(field<QLabel>("lblBarcodeText")->text(), "*180310227316*");

    EXPECT_EQ(grid->text(1, 1), "Line Description");
    EXPECT_EQ(grid->text(1, rowOf(15)), "15. Total - Balance due, Penalties and Interest (Add Lines 12, 13 and 14)");
    EXPECT_EQ(grid->text(1, rowOf(11)),
              "11.  If his is an amended 2018 return, payments made with original 2018 FP-31");
    EXPECT_EQ(grid->text(B, 1), " Column B             Remaining Cost        (Current Value)");
    EXPECT_EQ(grid->text(B, rowOf(7)), "225,000");
    EXPECT_EQ(grid->text(B, ComputationGrid::RateRow), ".0340");
    // The heading and lines 3 and 8 wrap in taller rows.
    const int oneLine = grid->rowHeight(rowOf(4) - 1);
    EXPECT_GT(grid->rowHeight(rowOf(3) - 1), oneLine);
    EXPECT_GT(grid->rowHeight(rowOf(8) - 1), oneLine);
    EXPECT_GT(grid->rowHeight(0), oneLine);

    const auto* instructions = field<QLabel>("lblPaymentInstructions");
    EXPECT_EQ(instructions->text(),
              "Make check or money order payable to the DC Treasurer.  Include your FEIN or SSN, \"FP-31\" and the tax "
              "year 2018 on your payment.  Mail this return and payment voucher FP-31P with payment to: Office of Tax "
              "and Revenue, PO Box 96183, Washington, DC 20090-6183.  If this return does not require a payment, mail "
              "the return to: Office of Tax and Revenue, PO Box 96144, Washington, DC 20090-6144.");

    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(grid);
    ASSERT_EQ(table->role(), QAccessible::Table);
    // The accessible table is also 0-based, and a cell's accessible name is its shown text.
    EXPECT_EQ(table->tableInterface()->cellAt(rowOf(1) - 1, B - 1)->text(QAccessible::Name), "1,250");
    for (QWidget* w : page.content()->findChildren<QWidget*>()) {
        // Only tab-focusable widgets placed directly on the content widget must carry a non-blank
        // accessible name.
        if (!(w->focusPolicy() & Qt::TabFocus) || w->parentWidget() != page.content())
            continue;
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
        EXPECT_FALSE(a->text(QAccessible::Name).trimmed().isEmpty()) << w->objectName().toStdString();
    }
    // fromUtf8 is needed because the expected name contains a typographic apostrophe.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(field("txtPreparerPTIN"))->text(QAccessible::Name),
              QString::fromUtf8("Preparer’s FEIN, SSN or PTIN"));
}

} // namespace
} // namespace korva::test
