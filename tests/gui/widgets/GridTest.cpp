#include "gui/widgets/Grid.h"
#include "QtPrinters.h"

#include <QAbstractItemModelTester>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <array>

namespace korva::test {
namespace {

// A grid of 3 columns and 4 rows over a little record: column 1 text (10), column 2 a whole-dollar
// amount, column 3 a month and year; row 4 is locked. A line edit beside it takes the focus away.
class GridTest : public ::testing::Test
{
protected:
    GridTest()
    {
        auto* layout = new QVBoxLayout(&host);
        grid = new Grid(&host);
        other = new QLineEdit(&host);
        layout->addWidget(grid);
        layout->addWidget(other);
        grid->setGridSize(3, 4);
        grid->setKind(grid->wholeColumn(1), CellKind::text(10));
        grid->setKind(grid->wholeColumn(2), CellKind::number(0, -999999, 999999, true));
        grid->setKind(grid->wholeColumn(3), CellKind::digits("99-9999"));
        grid->setLocked(grid->wholeRow(4), true);
        grid->setStorage([this](int column, int row) -> QString* {
            return row <= 3 ? &record[std::size_t((row - 1) * 3 + column - 1)] : nullptr;
        });
        grid->setText(1, 4, "locked");
        for (int c = 1; c <= 3; ++c)
            grid->setColumnWidthChars(c, 12);
        grid->fitRowHeights();
        grid->fitToContents();
        host.show();
        QApplication::setActiveWindow(&host);
        active = QTest::qWaitForWindowActive(&host);
    }

    void SetUp() override { ASSERT_TRUE(active); }

    QString& stored(int column, int row) { return record[std::size_t((row - 1) * 3 + column - 1)]; }
    QPoint centre(int column, int row) const
    {
        return grid->visualRect(grid->model()->index(row - 1, column - 1)).center();
    }
    void click(int column, int row) { QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centre(column, row)); }
    // The first key opens the cell's editor; the rest go to the editor.
    void type(const QString& keys)
    {
        for (const QChar c : keys)
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    }
    void key(Qt::Key k) { QTest::keyClick(QApplication::focusWidget(), k); }

    std::array<QString, 9> record;
    QWidget host;
    Grid* grid = nullptr;
    QLineEdit* other = nullptr;
    bool active = false;
};

TEST_F(GridTest, TypedAfterAClickAndCommittedOncePerChangedCell)
{
    QSignalSpy committed(grid, &Grid::cellCommitted);
    click(2, 1);
    EXPECT_EQ(grid->activeCell(), (GridCell{2, 1}));
    type("12500");
    EXPECT_TRUE(committed.isEmpty()) << "nothing is committed while typing";
    key(Qt::Key_Return);
    EXPECT_EQ(stored(2, 1), "12,500");
    ASSERT_EQ(committed.size(), 1);
    EXPECT_EQ(committed[0], (QList<QVariant>{2, 1}));

    // A click into the active cell and the keys typed at once.
    click(2, 1);
    type("7");
    key(Qt::Key_Return);
    EXPECT_EQ(stored(2, 1), "7");
    ASSERT_EQ(committed.size(), 2);
    committed.clear();

    // Typing the same amount again, or opening the cell and leaving it, commits nothing.
    type("7");
    key(Qt::Key_Return);
    QTest::keyClick(grid, Qt::Key_F2);
    click(1, 1);
    EXPECT_TRUE(committed.isEmpty());

    // Leaving the cell by a click elsewhere or by going to another field commits it.
    type("Desk");
    click(3, 2);
    EXPECT_EQ(stored(1, 1), "Desk");
    type("062015");
    other->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(stored(3, 2), "06-2015");
    EXPECT_EQ(committed.size(), 2);
    EXPECT_EQ(committed[1], (QList<QVariant>{3, 2}));
    // A pattern partly typed is an entry too, whether Enter or leaving the cell ends it.
    click(3, 2);
    type("0699");
    key(Qt::Key_Return);
    EXPECT_EQ(stored(3, 2), "06-99  ");
    click(3, 3);
    type("07");
    other->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(stored(3, 3), "07-    ");
    EXPECT_EQ(committed.size(), 4);

    // Text from an input method goes the way of typed text.
    click(2, 3);
    QInputMethodEvent composed;
    composed.setCommitString("4200");
    QApplication::sendEvent(grid, &composed);
    key(Qt::Key_Return);
    EXPECT_EQ(stored(2, 3), "4,200");
    EXPECT_EQ(committed.size(), 5);

    // The program's writes commit nothing.
    grid->setNumber(2, 2, 1234.4);
    grid->setText(1, 3, "written");
    grid->clear({1, 1, 3, 1});
    EXPECT_EQ(stored(2, 2), "1,234");
    EXPECT_EQ(stored(1, 1), "");
    EXPECT_EQ(committed.size(), 5);
}

TEST_F(GridTest, AmountCellsRefuseWhatIsNoNumberInRange)
{
    click(2, 1);
    type("12a-3.4");
    EXPECT_EQ(qobject_cast<QLineEdit*>(QApplication::focusWidget())->text(), "1234")
        << "letters, an inner sign and a decimal point are refused";
    type("5678");
    EXPECT_EQ(qobject_cast<QLineEdit*>(QApplication::focusWidget())->text(), "123456") << "beyond 999,999 refused";
    key(Qt::Key_Return);
    EXPECT_EQ(stored(2, 1), "123,456");

    // Pasted text that is no number leaves the cell as it was; a number is taken.
    QSignalSpy committed(grid, &Grid::cellCommitted);
    QApplication::clipboard()->setText("about 5");
    QTest::keySequence(grid, QKeySequence::Paste);
    EXPECT_EQ(stored(2, 1), "123,456");
    QApplication::clipboard()->setText("-5,000");
    QTest::keySequence(grid, QKeySequence::Paste);
    EXPECT_EQ(stored(2, 1), "-5,000");
    EXPECT_EQ(committed.size(), 1);
    EXPECT_DOUBLE_EQ(grid->number(2, 1), -5000);
    EXPECT_EQ(grid->value(2, 1), "-5000");

    // A sign alone is not an amount: the cell keeps its number.
    type("-");
    key(Qt::Key_Return);
    EXPECT_EQ(stored(2, 1), "-5,000");
}

TEST_F(GridTest, CutAndDeleteEmptyTheActiveCellButNotALockedOne)
{
    QSignalSpy committed(grid, &Grid::cellCommitted);
    grid->setText(2, 3, "7,000");
    click(2, 3);
    QTest::keySequence(grid, QKeySequence::Cut);
    EXPECT_EQ(QApplication::clipboard()->text(), "7,000");
    EXPECT_EQ(stored(2, 3), "");
    EXPECT_EQ(committed.size(), 1);

    // A cut while typing takes what the cell shows.
    type("88");
    EXPECT_TRUE(grid->cutActiveCell());
    EXPECT_EQ(QApplication::clipboard()->text(), "88");
    EXPECT_EQ(stored(2, 3), "");
    EXPECT_FALSE(grid->isEditing());

    grid->setText(1, 2, "chair");
    click(1, 2);
    key(Qt::Key_Delete);
    EXPECT_EQ(stored(1, 2), "");
    EXPECT_EQ(committed.size(), 2);

    click(1, 4);
    EXPECT_FALSE(grid->cutActiveCell());
    type("x");
    key(Qt::Key_Delete);
    EXPECT_EQ(grid->text(1, 4), "locked");
    EXPECT_FALSE(grid->isEditing());
}

TEST_F(GridTest, EventsForTheProgram)
{
    other->setFocus(Qt::TabFocusReason);
    QSignalSpy moving(grid, &Grid::activeCellMoving);
    QSignalSpy entered(grid, &Grid::focusEntered);
    QSignalSpy left(grid, &Grid::focusLeft);
    QList<int> keysDown;
    QObject::connect(grid, &Grid::keyDown, grid, [&](GridKey& k) {
        if (k.key != Qt::Key_Shift) // QTest presses Shift before a double quote
            keysDown << k.key;
        // The program takes Enter in row 3: it moves to row 1 of the next column.
        const GridCell c = grid->activeCell();
        if ((k.key == Qt::Key_Return) && c.row == 3) {
            k.handled = true;
            grid->commitEdit();
            grid->setActiveCell(c.column + 1, 1);
        }
    });
    QObject::connect(grid, &Grid::keyPressed, grid, [](GridChar& ch) {
        if (ch.text == "\"")
            ch.text = "'";
        if (ch.text == "#")
            ch.text.clear();
    });

    click(1, 3);
    EXPECT_EQ(moving.last(), (QList<QVariant>{1, 1, 1, 3}));
    type("\"A#\"");
    key(Qt::Key_Return);
    EXPECT_EQ(stored(1, 3), "'A'");
    EXPECT_EQ(grid->activeCell(), (GridCell{2, 1}));
    EXPECT_TRUE(keysDown.contains(Qt::Key_QuoteDbl));
    EXPECT_EQ(keysDown.size(), 5) << "once per key, also for the key that opens the cell";

    // Opening and closing editors moves the focus inside the grid only: one focus in, one out.
    type("5");
    key(Qt::Key_Down);
    EXPECT_EQ(stored(2, 1), "5");
    EXPECT_EQ(grid->activeCell(), (GridCell{2, 2}));
    type("6");
    key(Qt::Key_Tab);
    EXPECT_EQ(stored(2, 2), "6");
    EXPECT_EQ(QApplication::focusWidget(), other) << "Tab leaves the grid";
    EXPECT_EQ(entered.size(), 1);
    EXPECT_EQ(left.size(), 1);
    grid->setActiveCell(3, 3);
    EXPECT_EQ(moving.last(), (QList<QVariant>{2, 2, 3, 3}));
}

TEST_F(GridTest, ScreenReadersSeeATableOfCellsAsShown)
{
    QAbstractItemModelTester tester(grid->model(), QAbstractItemModelTester::FailureReportingMode::Warning);
    grid->setText(2, 1, "1,250");
    grid->setColumnHeading(2, "Original Cost");
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(grid);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->role(), QAccessible::Table);
    QAccessibleTableInterface* cells = table->tableInterface();
    ASSERT_NE(cells, nullptr);
    EXPECT_EQ(cells->rowCount(), 4);
    EXPECT_EQ(cells->columnCount(), 3);
    EXPECT_EQ(cells->columnDescription(1), "Original Cost");
    QAccessibleInterface* amount = cells->cellAt(0, 1);
    ASSERT_NE(amount, nullptr);
    EXPECT_EQ(amount->role(), QAccessible::Cell);
    EXPECT_EQ(amount->text(QAccessible::Name), "1,250");

    // Text put into a cell by an assistive tool goes the way of typed text.
    QSignalSpy committed(grid, &Grid::cellCommitted);
    amount->setText(QAccessible::Value, "2500");
    EXPECT_EQ(stored(2, 1), "2,500");
    amount->setText(QAccessible::Value, "lots");
    EXPECT_EQ(stored(2, 1), "2,500");
    cells->cellAt(3, 0)->setText(QAccessible::Value, "changed");
    EXPECT_EQ(grid->text(1, 4), "locked");
    EXPECT_EQ(committed.size(), 1);
    EXPECT_TRUE(cells->cellAt(3, 0)->state().readOnly || !cells->cellAt(3, 0)->state().editable);

    // Choosing a cell through the interface makes it the active cell.
    QAccessibleActionInterface* choose = cells->cellAt(2, 2)->actionInterface();
    ASSERT_NE(choose, nullptr);
    other->setFocus(Qt::TabFocusReason);
    choose->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_EQ(grid->activeCell(), (GridCell{3, 3}));
    // and takes the keys typed next.
    type("062015");
    key(Qt::Key_Return);
    EXPECT_EQ(stored(3, 3), "06-2015");
}

} // namespace
} // namespace korva::test
