#pragma once

#include "gui/widgets/GridCell.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QList>
#include <QString>

#include <functional>
#include <vector>

namespace korva {

// The cells of a Grid as an item model: per cell its kind, lock and background colour, and its text.
// Cells whose text lives in the return record are reached through the storage function; the others
// (headings, line descriptions) keep their text here. Model rows and columns count from 0; the
// functions named after cells take the grid's columns and rows, counted from 1.
//
// setData is the preparer's way in (a committed editor, a paste, an assistive tool): the entry is
// brought to the cell's kind or refused, and a change is reported by edited(). Program writes go
// through writeText and report nothing.
class GridModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    // Where the text of a cell lives: a string of the record, or nullptr for a text kept by the grid.
    using Storage = std::function<QString*(int column, int row)>;

    explicit GridModel(QObject* parent = nullptr);

    // Every cell back to an unlocked, uncoloured text cell without text.
    void setSize(int columns, int rows);
    int columns() const { return m_columns; }
    int rows() const { return m_rows; }
    void setStorage(Storage storage);

    void setKind(const GridBlock& block, const CellKind& kind);
    const CellKind& kind(int column, int row) const;
    void setLocked(const GridBlock& block, bool locked);
    bool isLocked(int column, int row) const;
    // An invalid colour leaves the cell to the grid's own background.
    void setColour(const GridBlock& block, const QColor& colour);
    QColor colour(int column, int row) const;
    void setColumnHeading(int column, const QString& heading);

    const QString& text(int column, int row) const;
    // A program write: the text is stored as given, nothing is reported.
    void writeText(int column, int row, const QString& text);
    // The texts of a block changed in the record: the views show them again.
    void textsChanged(const GridBlock& block);
    // An entry of the preparer: stored as the cell's kind shows it and reported when it changes the
    // cell; false when the cell is locked or its kind refuses the entry (the cell is left as it was).
    bool enter(int column, int row, const QString& entry);
    // The text a cell held before the entry that edited() last reported, so that a rule refusing the
    // entry can put it back.
    const QString& replacedText() const { return m_replaced; }

    bool contains(int column, int row) const { return column >= 1 && column <= m_columns && row >= 1 && row <= m_rows; }
    GridBlock clipped(const GridBlock& block) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

signals:
    // The preparer changed a cell's text (column and row from 1).
    void edited(int column, int row);

private:
    struct CellState
    {
        QString own;
        QRgb colour = 0;
        quint16 kind = 0;
        bool coloured = false;
        bool locked = false;
    };

    CellState& state(int column, int row) { return m_cells[std::size_t((row - 1) * m_columns + (column - 1))]; }
    const CellState& state(int column, int row) const
    {
        return m_cells[std::size_t((row - 1) * m_columns + (column - 1))];
    }
    QString* slot(int column, int row);
    void changedBlock(const GridBlock& block, const QList<int>& roles);

    int m_columns = 0;
    int m_rows = 0;
    std::vector<CellState> m_cells;
    QList<CellKind> m_kinds; // index 0: text of any length
    QList<QString> m_headings;
    Storage m_storage;
    QString m_replaced;
};

} // namespace korva
