/*
 * Presents a GridModel through a QTableView, with a GridDelegate providing the cell editors. Its
 * own functions use 1-based columns and rows, which it translates to the model's 0-based indexes.
 * Keys reach the grid through keyPressEvent when sent to the view, or through editorKeyPress when
 * an editor is open; both pass first through raiseKeyEvents. m_forwarding keeps a key that the
 * view hands on to the editor from being raised twice. The model's edited signal is re-emitted as
 * cellCommitted, and m_focusWithin turns focus moves into one focusEntered and one focusLeft per
 * visit.
 */
#include "gui/widgets/Grid.h"

#include "gui/widgets/GridDelegate.h"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace korva {

namespace {

bool isEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

Grid::Grid(QWidget* parent) : QTableView(parent), m_model(new GridModel(this)), m_delegate(new GridDelegate(this))
{
    setModel(m_model);
    setItemDelegate(m_delegate);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // No editing on a click into the active cell: the view would wait for a double click and swallow
    // the keys typed meanwhile.
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                    QAbstractItemView::EditKeyPressed);
    // Tab goes on to the next field of the page, as it does from any other field.
    setTabKeyNavigation(false);
    setWordWrap(true);
    setCornerButtonEnabled(false);
    // Sizing is fixed: widths come from setColumnWidthChars and heights from fitRowHeights, and
    // the user can't drag the headers to change them.
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setHighlightSections(false);

    connect(m_model, &GridModel::edited, this, &Grid::cellCommitted);
    // Choosing a cell through the accessibility interface selects it: it becomes the active cell, and
    // the grid takes the keys, so that the cell can be typed into as after a click. (A click or a key
    // makes a cell active first; its selection follows.)
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this](const QItemSelection& selected) {
        const QModelIndexList chosen = selected.indexes();
        // A click or a key has already made the cell current, so only a single-cell selection away
        // from the current cell, such as one made through accessibility, gets past this check.
        if (chosen.size() != 1 || chosen.first() == currentIndex())
            return;
        selectionModel()->setCurrentIndex(chosen.first(), QItemSelectionModel::ClearAndSelect);
        if (!hasFocus() && !isEditing()) {
            // The keys typed next (by the preparer, a voice-input tool) go to this window.
            if (!isActiveWindow())
                activateWindow();
            setFocus(Qt::OtherFocusReason);
        }
    });
}

Grid::~Grid() = default;

void Grid::setGridSize(int columns, int rows)
{
    m_model->setSize(columns, rows);
    // This is skipped for an empty grid, where index (0, 0), that is cell column 1, row 1, does
    // not exist.
    if (columns > 0 && rows > 0)
        setCurrentIndex(m_model->index(0, 0));
}

void Grid::setColumnWidthChars(int column, double characters)
{
    // This leaves room for the focus frame on both sides. Example: with a margin metric of 1 and a
    // "0" 7 pixels wide, 10 characters give 70 + 4 = 74 pixels; the column argument is 1-based,
    // hence column - 1.
    const int margin = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1);
    setColumnWidth(column - 1,
                   int(std::lround(characters * fontMetrics().horizontalAdvance(QLatin1Char('0')))) + margin);
}

void Grid::setHeadingsVisible(bool visible)
{
    horizontalHeader()->setVisible(visible);
    verticalHeader()->setVisible(visible);
}

void Grid::setColumnHeading(int column, const QString& heading)
{
    m_model->setColumnHeading(column, heading);
}

void Grid::setKind(const GridBlock& block, const CellKind& kind)
{
    m_model->setKind(block, kind);
}

void Grid::fitRowHeights()
{
    // The floor is six pixels over the font's line spacing; sizeHintForRow measures the wrapped
    // text, since word wrap is on.
    const int line = fontMetrics().lineSpacing() + 6;
    for (int r = 0; r < rows(); ++r)
        setRowHeight(r, std::max(line, sizeHintForRow(r)));
}

void Grid::fitToContents()
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With the scroll bars gone, auto-scroll while dragging near an edge would shift the cells
    // inside the fixed frame.
    setAutoScroll(false);
    const int frame = 2 * frameWidth();
    const int w = frame + horizontalHeader()->length() +
                  (verticalHeader()->isVisibleTo(this) ? verticalHeader()->sizeHint().width() : 0);
    const int h = frame + verticalHeader()->length() +
                  (horizontalHeader()->isVisibleTo(this) ? horizontalHeader()->sizeHint().height() : 0);
    setFixedSize(w, h);
}

void Grid::setNumber(int column, int row, double number)
{
    setText(column, row, kind(column, row).format(number));
}

void Grid::clear(const GridBlock& block)
{
    // The block is clipped to the grid first, so a block reaching past the last row or column
    // clears only the cells that exist.
    const GridBlock b = m_model->clipped(block);
    for (int r = b.row1; r <= b.row2; ++r)
        for (int c = b.column1; c <= b.column2; ++c)
            m_model->writeText(c, r, QString());
}

GridCell Grid::activeCell() const
{
    const QModelIndex i = currentIndex();
    return i.isValid() ? GridCell{i.column() + 1, i.row() + 1} : GridCell{};
}

void Grid::setActiveCell(int column, int row)
{
    // A cell outside the grid is ignored, and the current index stays as it was.
    if (!m_model->contains(column, row))
        return;
    setCurrentIndex(m_model->index(row - 1, column - 1));
}

QRect Grid::cellRect(int column, int row) const
{
    const QRect r = visualRect(m_model->index(row - 1, column - 1));
    // visualRect is in viewport coordinates; shifting by the viewport's offset adds the space
    // taken by the headers and the frame.
    return r.translated(viewport()->pos());
}

bool Grid::isEditing() const
{
    // Both conditions must hold: the view is in EditingState and the delegate still holds an
    // editor.
    return state() == QAbstractItemView::EditingState && m_delegate->editor();
}

void Grid::commitEdit()
{
    if (!isEditing())
        return;
    QLineEdit* editor = m_delegate->editor();
    // An unfinished number ("-") is no entry: the cell keeps what it held. A digit pattern keeps the
    // digits typed, blanks in the others (a year of two digits is the preparer's to see and mend).
    if (editor->hasAcceptableInput() || editor->text().isEmpty() || !editor->inputMask().isEmpty())
        commitData(editor);
    // The editor closes whether or not its text was committed, so refused text is simply dropped.
    closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void Grid::cancelEdit()
{
    if (isEditing())
        closeEditor(m_delegate->editor(), QAbstractItemDelegate::RevertModelCache);
}

bool Grid::cutActiveCell()
{
    const GridCell c = activeCell();
    if (!c.isValid() || isLocked(c.column, c.row))
        return false;
    QString shown = text(c.column, c.row);
    if (isEditing()) {
        QLineEdit* editor = m_delegate->editor();
        // While the cell is being typed in, the clipboard gets the editor's uncommitted text. The
        // editor then closes unsaved, and the cell is emptied through enter, the model's entry
        // path, rather than through writeText.
        shown = GridDelegate::editorText(editor);
        closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
    }
    QApplication::clipboard()->setText(shown);
    m_model->enter(c.column, c.row, QString());
    return true;
}

void Grid::moveActiveRow(int step)
{
    const GridCell c = activeCell();
    if (c.isValid())
        setActiveCell(c.column, std::clamp(c.row + step, 1, rows()));
}

bool Grid::raiseKeyEvents(QKeyEvent* event, QString& text)
{
    GridKey key{event->key(), event->modifiers(), false};
    emit keyDown(key);
    if (key.handled)
        return false;
    text = event->text();
    // Shift is allowed, so an "A" typed with Shift counts as a character, while Ctrl+C does not.
    const bool character = !text.isEmpty() && text.at(0).isPrint() &&
                           !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (character) {
        GridChar typed{text};
        emit keyPressed(typed);
        // A handler that empties the text drops the key; a handler that changes it makes the
        // caller type the new text.
        if (typed.text.isEmpty())
            return false;
        text = typed.text;
    }
    return true;
}

bool Grid::clipboardKey(QKeyEvent* event)
{
    const GridCell c = activeCell();
    if (!c.isValid())
        return false;
    if (event->matches(QKeySequence::Cut)) {
        // This returns true even when the cell is locked and nothing is cut, so the key is
        // consumed either way.
        cutActiveCell();
        return true;
    }
    if (event->matches(QKeySequence::Copy)) {
        QApplication::clipboard()->setText(text(c.column, c.row));
        return true;
    }
    if (event->matches(QKeySequence::Paste)) {
        // Text the cell's kind refuses leaves the cell as it was.
        m_model->enter(c.column, c.row, QApplication::clipboard()->text());
        return true;
    }
    return false;
}

void Grid::keyPressEvent(QKeyEvent* event)
{
    QString text;
    if (!raiseKeyEvents(event, text)) {
        // The key is accepted so that a key a handler took goes no further up to the parent
        // widgets.
        event->accept();
        return;
    }
    const int key = event->key();
    const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (isEnter(key)) {
        commitEdit();
        event->accept();
        return;
    }
    // This must come before the Delete check: Delete with Shift alone still counts as plain, so
    // Shift+Del would otherwise empty the cell instead of cutting it.
    if (clipboardKey(event)) {
        event->accept();
        return;
    }
    if (key == Qt::Key_Delete && plain) {
        const GridCell c = activeCell();
        if (c.isValid())
            m_model->enter(c.column, c.row, QString());
        event->accept();
        return;
    }
    // The view passes the key that opens a cell on to the cell's editor: its events are raised once.
    m_forwarding = true;
    if (text != event->text()) {
        // A handler replaced the character: type the replacement instead.
        QKeyEvent replaced(QEvent::KeyPress, event->key(), event->modifiers(), text, event->isAutoRepeat(),
                           event->count());
        QTableView::keyPressEvent(&replaced);
        event->setAccepted(replaced.isAccepted());
    } else {
        QTableView::keyPressEvent(event);
    }
    m_forwarding = false;
}

bool Grid::editorKeyPress(QWidget* editor, QKeyEvent* event)
{
    // A key the view is already passing on has had its events raised, so the editor receives it
    // untouched.
    if (m_forwarding)
        return false;
    QString text;
    // A return of true means the key is taken, so the editor never sees a key that a handler took.
    if (!raiseKeyEvents(event, text))
        return true;
    const int key = event->key();
    const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (isEnter(key)) {
        commitEdit();
        return true;
    }
    if ((key == Qt::Key_Up || key == Qt::Key_Down) && plain) {
        commitEdit();
        moveActiveRow(key == Qt::Key_Up ? -1 : 1);
        return true;
    }
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
        commitEdit();
        // Shift+Tab, whether it arrives as Backtab or as Tab with Shift, moves the focus back to
        // the previous field.
        focusNextPrevChild(key == Qt::Key_Tab && !(event->modifiers() & Qt::ShiftModifier));
        return true;
    }
    if (text != event->text()) {
        // The editor gets a new event carrying the handler's text, and m_forwarding lets that
        // event pass through this hook; the original event is consumed.
        QKeyEvent replaced(QEvent::KeyPress, event->key(), event->modifiers(), text, event->isAutoRepeat(),
                           event->count());
        m_forwarding = true;
        QCoreApplication::sendEvent(editor, &replaced);
        m_forwarding = false;
        return true;
    }
    return false;
}

void Grid::inputMethodEvent(QInputMethodEvent* event)
{
    const QModelIndex current = currentIndex();
    // Typing starts here only for committed input-method text, on an editable current cell, with
    // no editor open.
    if (!isEditing() && !event->commitString().isEmpty() && current.isValid() &&
        (current.flags() & Qt::ItemIsEditable)) {
        edit(current);
        if (QLineEdit* editor = m_delegate->editor(); editor && isEditing()) {
            // The same event goes to the new editor, so the committed text lands in it.
            QCoreApplication::sendEvent(editor, event);
            return;
        }
    }
    QTableView::inputMethodEvent(event);
}

void Grid::focusInEvent(QFocusEvent* event)
{
    QTableView::focusInEvent(event);
    // The base handler runs first, and noteFocusIn ignores focus that returns from the cell's
    // editor.
    noteFocusIn();
}

void Grid::focusOutEvent(QFocusEvent* event)
{
    QTableView::focusOutEvent(event);
    noteFocusOut(event->reason());
}

void Grid::noteFocusIn()
{
    // The focus is already inside, so focus coming back from the editor raises nothing.
    if (m_focusWithin)
        return;
    m_focusWithin = true;
    emit focusEntered();
}

void Grid::noteFocusOut(Qt::FocusReason reason)
{
    // Another window or a menu takes the focus only for a while.
    if (!m_focusWithin || reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
        return;
    const QWidget* now = QApplication::focusWidget();
    // Focus that is still on the grid or on one of its children, such as the editor, does not
    // count as leaving.
    if (now && (now == this || isAncestorOf(now)))
        return;
    m_focusWithin = false;
    emit focusLeft();
}

void Grid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    // This is emitted after the base class has moved the current index; 0-based indexes become
    // 1-based, and invalid ones become 0.
    emit activeCellMoving(previous.isValid() ? previous.column() + 1 : 0, previous.isValid() ? previous.row() + 1 : 0,
                          current.isValid() ? current.column() + 1 : 0, current.isValid() ? current.row() + 1 : 0);
}

} // namespace korva
