#pragma once

#include "gui/widgets/GridCell.h"
#include "gui/widgets/GridModel.h"

#include <QPointer>
#include <QTableView>

namespace korva {

class GridDelegate;

// A key pressed in a grid, before the grid acts on it. A handler that sets handled keeps the grid
// from acting on the key (and an open cell from receiving it).
struct GridKey
{
    int key = 0;
    Qt::KeyboardModifiers modifiers;
    bool handled = false;
};

// A character typed into a grid. A handler may replace it, or empty it to drop the key.
struct GridChar
{
    QString text;
};

// The spreadsheet grid of the entry pages (page 2's computation, the schedules, the extension
// worksheet): a table view over a GridModel with an editor per cell kind.
//
// Cells are addressed by column and row counted from 1 (the table view's own functions, which
// Grid inherits, count from 0). A cell has a kind (text, digit pattern or number, GridCell.h), a
// lock and a background colour; its text lives in the return record when the storage function
// names a string for it, else in the grid. What a cell holds is its text as shown.
//
// The preparer's entries (a committed editor, a paste, Delete, a cut, text put in through the
// accessibility interface) are brought to the cell's kind or refused, and each change of a cell
// raises cellCommitted once; an editor commits when its cell is left (another cell, another field,
// Tab) or on Enter. Writes of the program (setText, setNumber, clear) raise nothing.
//
// Keys: keyDown comes first for every key, then keyPressed for a character. Unless a handler took
// the key, Enter commits the cell and stays on it, Up and Down commit and move, Tab leaves the grid,
// Delete empties the cell, Ctrl+X / C / V (and Shift+Del, Ctrl+Ins, Shift+Ins) cut, copy and paste
// the active cell, and any character starts typing over an unlocked cell.
class Grid : public QTableView
{
    Q_OBJECT
public:
    explicit Grid(QWidget* parent = nullptr);
    ~Grid() override;

    // Design-time settings.
    void setGridSize(int columns, int rows);
    int columns() const { return m_model->columns(); }
    int rows() const { return m_model->rows(); }
    GridBlock wholeColumn(int column) const { return {column, 1, column, rows()}; }
    GridBlock wholeRow(int row) const { return {1, row, columns(), row}; }
    // A column's width in characters of the grid's font (the width of "0").
    void setColumnWidthChars(int column, double characters);
    // Row and column headings shown or hidden; the headings name the columns for screen readers
    // either way.
    void setHeadingsVisible(bool visible);
    void setColumnHeading(int column, const QString& heading);
    void setKind(const GridBlock& block, const CellKind& kind);
    const CellKind& kind(int column, int row) const { return m_model->kind(column, row); }
    void setStorage(GridModel::Storage storage) { m_model->setStorage(std::move(storage)); }
    // Each row as tall as its texts need, wrapped in their columns, and never lower than a line.
    void fitRowHeights();
    // The grid's size fixed to its cells, without scroll bars: the page scrolls it.
    void fitToContents();

    // Locks and colours.
    void setLocked(const GridBlock& block, bool locked) { m_model->setLocked(block, locked); }
    bool isLocked(int column, int row) const { return m_model->isLocked(column, row); }
    void setColour(const GridBlock& block, const QColor& colour) { m_model->setColour(block, colour); }
    QColor colour(int column, int row) const { return m_model->colour(column, row); }

    // Reading and writing cells.
    const QString& text(int column, int row) const { return m_model->text(column, row); }
    QString value(int column, int row) const { return kind(column, row).unformatted(text(column, row)); }
    double number(int column, int row) const { return kind(column, row).number(text(column, row)); }
    void setText(int column, int row, const QString& text) { m_model->writeText(column, row, text); }
    void setNumber(int column, int row, double number);
    void clear(const GridBlock& block);
    // The record changed under the grid (a computation, a load): show the block's texts again.
    void refresh(const GridBlock& block) { m_model->textsChanged(block); }
    void refreshAll() { refresh({1, 1, columns(), rows()}); }

    // The active cell.
    GridCell activeCell() const;
    void setActiveCell(int column, int row);
    // The active cell's rectangle in the grid's own coordinates.
    QRect cellRect(int column, int row) const;
    bool isEditing() const;
    // Ends typing in the active cell: the editor's text is committed (if it changed the cell).
    void commitEdit();
    // Ends typing in the active cell without taking what was typed (the cell's record was replaced).
    void cancelEdit();
    // The active cell's text as shown goes to the clipboard and the cell is emptied; false (and
    // nothing happens) for a locked cell.
    bool cutActiveCell();

    GridModel* gridModel() const { return m_model; }
    // Inside cellCommitted: the text the cell held before the entry.
    const QString& replacedText() const { return m_model->replacedText(); }

signals:
    void cellCommitted(int column, int row);
    // Also for moves made by the program; 0 stands for no cell.
    void activeCellMoving(int oldColumn, int oldRow, int newColumn, int newRow);
    void keyDown(korva::GridKey& key);
    void keyPressed(korva::GridChar& character);
    // The focus came into the grid from elsewhere, or left it (moves between the grid and its
    // editor are neither; nor is the window losing and regaining the focus).
    void focusEntered();
    void focusLeft();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    // Text an input method commits while no cell is open opens the active cell with it.
    void inputMethodEvent(QInputMethodEvent* event) override;
    void keyboardSearch(const QString&) override {}

private:
    friend class GridDelegate;

    // Keys and focus changes of the open editor, before the editor sees them; true when taken.
    bool editorKeyPress(QWidget* editor, QKeyEvent* event);
    void noteFocusIn();
    void noteFocusOut(Qt::FocusReason reason);
    // keyDown and keyPressed for a key; returns false when a handler took it, else the text to
    // type (which may differ from the key's).
    bool raiseKeyEvents(QKeyEvent* event, QString& text);
    bool clipboardKey(QKeyEvent* event);
    void moveActiveRow(int step);

    GridModel* m_model;
    GridDelegate* m_delegate;
    bool m_focusWithin = false;
    bool m_forwarding = false; // a key already raised is on its way to the editor
};

} // namespace korva
