/*
 * Keeps the grid's cells as one row-major vector of CellState; kinds are stored once in a list and
 * each cell holds its index into it. A cell's text is found through slot: the storage function
 * first, else the cell's own string. writeText stores a text as given, while enter (also reached
 * through setData) passes the entry through the cell's kind, remembers the replaced text and emits
 * edited. Block setters clip to the current size, so setSize comes first; it resets every cell. Qt
 * indices count from 0 and are turned into the 1-based columns and rows.
 */
#include "gui/widgets/GridModel.h"

#include <QBrush>

#include <algorithm>

namespace korva {

namespace {

// Returned by reference for cells outside the grid, so text() never refers to a temporary.
const QString NoText;

} // namespace

GridModel::GridModel(QObject* parent) : QAbstractTableModel(parent)
{
    // Index 0 is the kind a fresh CellState points to and the one kind() gives outside the grid.
    m_kinds.append(CellKind::text());
}

void GridModel::setSize(int columns, int rows)
{
    beginResetModel();
    m_columns = std::max(columns, 0);
    m_rows = std::max(rows, 0);
    // Every cell goes back to kind 0, unlocked, uncoloured and without text; m_kinds is kept.
    m_cells.assign(std::size_t(m_columns) * std::size_t(m_rows), CellState());
    m_headings = QList<QString>(m_columns);
    endResetModel();
}

void GridModel::setStorage(Storage storage)
{
    beginResetModel();
    m_storage = std::move(storage);
    endResetModel();
}

GridBlock GridModel::clipped(const GridBlock& block) const
{
    GridBlock b;
    // Swapped corners are put in order and then cut to the grid; the result is empty (column1 >
    // column2 or row1 > row2) when the block lies outside, which the loops and changedBlock allow.
    b.column1 = std::max(std::min(block.column1, block.column2), 1);
    b.column2 = std::min(std::max(block.column1, block.column2), m_columns);
    b.row1 = std::max(std::min(block.row1, block.row2), 1);
    b.row2 = std::min(std::max(block.row1, block.row2), m_rows);
    return b;
}

void GridModel::changedBlock(const GridBlock& block, const QList<int>& roles)
{
    const GridBlock b = clipped(block);
    if (b.column1 > b.column2 || b.row1 > b.row2)
        return;
    emit dataChanged(index(b.row1 - 1, b.column1 - 1), index(b.row2 - 1, b.column2 - 1), roles);
}

void GridModel::setKind(const GridBlock& block, const CellKind& kind)
{
    // Equal kinds share one index through the defaulted operator==; the list only grows.
    qsizetype k = m_kinds.indexOf(kind);
    if (k < 0) {
        k = m_kinds.size();
        m_kinds.append(kind);
    }
    const GridBlock b = clipped(block);
    for (int r = b.row1; r <= b.row2; ++r)
        for (int c = b.column1; c <= b.column2; ++c)
            state(c, r).kind = quint16(k);
    // In data(), only the alignment depends on a cell's kind.
    changedBlock(b, {Qt::TextAlignmentRole});
}

const CellKind& GridModel::kind(int column, int row) const
{
    return contains(column, row) ? m_kinds[state(column, row).kind] : m_kinds.first();
}

void GridModel::setLocked(const GridBlock& block, bool locked)
{
    const GridBlock b = clipped(block);
    for (int r = b.row1; r <= b.row2; ++r)
        for (int c = b.column1; c <= b.column2; ++c)
            state(c, r).locked = locked;
    // An empty role list tells views that every role may have changed, which covers the editable
    // flag.
    changedBlock(b, {});
}

bool GridModel::isLocked(int column, int row) const
{
    // A cell outside the grid counts as locked.
    return !contains(column, row) || state(column, row).locked;
}

void GridModel::setColour(const GridBlock& block, const QColor& colour)
{
    const GridBlock b = clipped(block);
    bool any = false;
    for (int r = b.row1; r <= b.row2; ++r) {
        for (int c = b.column1; c <= b.column2; ++c) {
            CellState& s = state(c, r);
            const QRgb rgb = colour.isValid() ? colour.rgb() : 0;
            // Cells already showing this colour are skipped, so an unchanged block emits nothing.
            if (s.coloured == colour.isValid() && s.colour == rgb)
                continue;
            s.coloured = colour.isValid();
            s.colour = rgb;
            any = true;
        }
    }
    // The active cell's highlight moves with every key: repaint only what changed colour.
    if (any)
        changedBlock(b, {Qt::BackgroundRole});
}

QColor GridModel::colour(int column, int row) const
{
    if (!contains(column, row) || !state(column, row).coloured)
        return QColor();
    return QColor(state(column, row).colour);
}

void GridModel::setColumnHeading(int column, const QString& heading)
{
    if (column < 1 || column > m_columns)
        return;
    m_headings[column - 1] = heading;
    emit headerDataChanged(Qt::Horizontal, column - 1, column - 1);
}

QString* GridModel::slot(int column, int row)
{
    if (!contains(column, row))
        return nullptr;
    // A storage function returning nullptr leaves the cell to its own text.
    if (m_storage)
        if (QString* stored = m_storage(column, row))
            return stored;
    return &state(column, row).own;
}

const QString& GridModel::text(int column, int row) const
{
    // slot only looks up and does not change anything; it is non-const because it hands out a
    // writable pointer.
    const QString* s = const_cast<GridModel*>(this)->slot(column, row);
    return s ? *s : NoText;
}

void GridModel::writeText(int column, int row, const QString& text)
{
    QString* s = slot(column, row);
    if (!s || *s == text)
        return;
    *s = text;
    const QModelIndex i = index(row - 1, column - 1);
    emit dataChanged(i, i, {Qt::DisplayRole, Qt::EditRole});
}

void GridModel::textsChanged(const GridBlock& block)
{
    changedBlock(block, {Qt::DisplayRole, Qt::EditRole});
}

bool GridModel::enter(int column, int row, const QString& entry)
{
    QString* s = slot(column, row);
    // Locked and outside cells are refused even when setData bypasses the flags.
    if (!s || state(column, row).locked)
        return false;
    const std::optional<QString> shown = kind(column, row).accept(entry);
    if (!shown)
        return false;
    // An entry the kind shows just as the cell already does is accepted without a signal, and
    // replacedText stays as it was.
    if (*shown == *s)
        return true;
    // Set before the signals so that a handler of edited() reads the text this entry replaced.
    m_replaced = *s;
    *s = *shown;
    const QModelIndex i = index(row - 1, column - 1);
    emit dataChanged(i, i, {Qt::DisplayRole, Qt::EditRole});
    emit edited(column, row);
    return true;
}

int GridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int GridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_columns;
}

QVariant GridModel::data(const QModelIndex& index, int role) const
{
    // An index from another model is refused.
    if (!index.isValid() || index.model() != this)
        return QVariant();
    const int column = index.column() + 1;
    const int row = index.row() + 1;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return text(column, row);
    case Qt::BackgroundRole: {
        const CellState& s = state(column, row);
        return s.coloured ? QVariant(QBrush(QColor(s.colour))) : QVariant();
    }
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(kind(column, row).type == CellKind::Type::Number
                                       ? Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter)
                                       : Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    default:
        return QVariant();
    }
}

bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || index.model() != this)
        return false;
    // Qt's 0-based index becomes the grid's 1-based column and row.
    return enter(index.column() + 1, index.row() + 1, value.toString());
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid() || index.model() != this)
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // A locked cell lacks ItemIsEditable, so views open no editor on it.
    if (!state(index.column() + 1, index.row() + 1).locked)
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || section < 0)
        return QVariant();
    if (orientation == Qt::Horizontal) {
        if (section >= m_columns)
            return QVariant();
        const QString& heading = m_headings[section];
        // An empty heading shows the column number counted from 1.
        return heading.isEmpty() ? QString::number(section + 1) : heading;
    }
    return section < m_rows ? QVariant(QString::number(section + 1)) : QVariant();
}

} // namespace korva
