#pragma once

#include <QPointer>
#include <QStyledItemDelegate>

class QLineEdit;

namespace korva {

class Grid;

// The editors of a Grid's cells, one for each cell kind: a text of at most the cell's length (only
// characters a company file can hold, a double quote typed as an apostrophe); a digit pattern with
// its literals in place; a number that takes only digits, a sign where the minimum is below 0, the
// decimal point and the cell's decimals, and refuses a key that would take it out of range. An
// editor shows its cell's background, so the active cell stays cyan while the preparer types.
class GridDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit GridDelegate(Grid* grid);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

    // The editor open in the grid, if any.
    QLineEdit* editor() const { return m_editor; }
    // The text the open editor shows (a pattern with its blanks).
    static QString editorText(const QLineEdit* editor);

protected:
    // Cells show their own background whether active or not: the grid marks the active cell by
    // colour and the focus frame, not by the selection colour.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    Grid* m_grid;
    mutable QPointer<QLineEdit> m_editor;
};

} // namespace korva
