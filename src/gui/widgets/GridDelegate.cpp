#include "gui/widgets/GridDelegate.h"

#include "core/platform/Cp1252.h"
#include "gui/widgets/Grid.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QValidator>

#include <algorithm>

namespace korva {

namespace {

// Typed text of a text cell: what a company file can hold, a double quote as an apostrophe.
class TextCellValidator : public QValidator
{
public:
    using QValidator::QValidator;

    State validate(QString& input, int&) const override
    {
        if (!std::all_of(input.begin(), input.end(), [](QChar c) { return cp1252::canEncode(c); }))
            return Invalid;
        input.replace(QLatin1Char('"'), QLatin1Char('\''));
        return Acceptable;
    }
};

class NumberCellValidator : public QValidator
{
public:
    NumberCellValidator(const CellKind& kind, QObject* parent) : QValidator(parent), m_kind(kind) {}

    State validate(QString& input, int&) const override
    {
        switch (m_kind.typing(input)) {
        case CellKind::Typing::Refused:
            return Invalid;
        case CellKind::Typing::Partial:
            return Intermediate;
        case CellKind::Typing::Complete:
            break;
        }
        return Acceptable;
    }

private:
    CellKind m_kind;
};

// Qt's input mask for a digit pattern: "9" an optional digit, every other character a literal, a
// blank in each untyped position.
QString inputMaskOf(const QString& pattern)
{
    static const QString special = QStringLiteral("AaNnXx0Dd#HhBb><![]{}\\;");
    QString out;
    for (const QChar c : pattern) {
        if (c != QLatin1Char('9') && special.contains(c))
            out += QLatin1Char('\\');
        out += c;
    }
    return out + QStringLiteral("; ");
}

} // namespace

GridDelegate::GridDelegate(Grid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

QWidget* GridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const CellKind& kind = m_grid->kind(index.column() + 1, index.row() + 1);
    auto* edit = new QLineEdit(parent);
    edit->setFrame(false);
    edit->setFont(option.font);
    switch (kind.type) {
    case CellKind::Type::Text:
        if (kind.maxLength > 0)
            edit->setMaxLength(kind.maxLength);
        edit->setValidator(new TextCellValidator(edit));
        break;
    case CellKind::Type::Pattern:
        edit->setInputMask(inputMaskOf(kind.pattern));
        break;
    case CellKind::Type::Number:
        edit->setValidator(new NumberCellValidator(kind, edit));
        edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        break;
    }
    const QColor background = m_grid->colour(index.column() + 1, index.row() + 1);
    if (background.isValid()) {
        QPalette palette = edit->palette();
        palette.setColor(QPalette::Base, background);
        edit->setPalette(palette);
    }
    m_editor = edit;
    return edit;
}

void GridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* edit = qobject_cast<QLineEdit*>(editor);
    if (!edit)
        return;
    edit->setText(index.data(Qt::EditRole).toString());
    // Typing replaces what the cell held; the arrows go into the text.
    edit->selectAll();
}

QString GridDelegate::editorText(const QLineEdit* editor)
{
    return editor->inputMask().isEmpty() ? editor->text() : editor->displayText();
}

void GridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    if (auto* edit = qobject_cast<QLineEdit*>(editor))
        model->setData(index, editorText(edit), Qt::EditRole);
}

void GridDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    option->state &= ~QStyle::State_Selected;
}

bool GridDelegate::eventFilter(QObject* object, QEvent* event)
{
    auto* editor = qobject_cast<QWidget*>(object);
    switch (event->type()) {
    case QEvent::KeyPress:
        if (editor && m_grid->editorKeyPress(editor, static_cast<QKeyEvent*>(event)))
            return true;
        break;
    case QEvent::FocusIn:
        m_grid->noteFocusIn();
        break;
    case QEvent::FocusOut: {
        // The editor commits and closes first; then the grid learns where the focus went.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Qt takes a digit pattern as an entry only with every digit typed: a partly typed one is
        // committed here, when Qt's own handling would commit a complete one (the focus left the editor).
        auto* edit = qobject_cast<QLineEdit*>(editor);
        if (edit && !edit->inputMask().isEmpty() && !edit->hasAcceptableInput() &&
            (QApplication::focusWidget() != edit || !edit->isActiveWindow()))
            emit commitData(edit);
        const bool handled = QStyledItemDelegate::eventFilter(object, event);
        m_grid->noteFocusOut(reason);
        return handled;
    }
    default:
        break;
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

} // namespace korva
