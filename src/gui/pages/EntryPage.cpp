#include "gui/pages/EntryPage.h"

#include "core/document/ReturnDocument.h"
#include "core/platform/Cp1252.h"
#include "core/review/Finding.h"
#include "gui/pages/DateCheck.h"
#include "gui/widgets/Grid.h"
#include "gui/widgets/MaskedField.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QValidator>

#include <algorithm>
#include <cmath>
#include <memory>

namespace korva {

namespace {

constexpr int TwipsPerPixel = 15;

// One for the whole program: the field that last got the focus, and its page.
QPointer<QWidget> s_lastHighlighted;
QPointer<EntryPage> s_lastPage;

bool encodable(const QString& text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return cp1252::canEncode(c); });
}

// What a text field accepts: characters a company file can hold, and an apostrophe for every double
// quote that arrives by pasting or dropping (a typed one is turned before it reaches the field).
class EntryTextValidator : public QValidator
{
public:
    EntryTextValidator(bool quotes, QObject* parent) : QValidator(parent), m_quotes(quotes) {}

    State validate(QString& input, int&) const override
    {
        if (!encodable(input))
            return Invalid;
        if (m_quotes)
            input.replace(QLatin1Char('"'), QLatin1Char('\''));
        return Acceptable;
    }

private:
    bool m_quotes;
};

bool isTextField(const QWidget* w)
{
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QTextEdit*>(w) ||
           qobject_cast<const QPlainTextEdit*>(w);
}

QTextDocument* textDocumentOf(QWidget* w)
{
    if (auto* e = qobject_cast<QTextEdit*>(w))
        return e->document();
    if (auto* e = qobject_cast<QPlainTextEdit*>(w))
        return e->document();
    return nullptr;
}

bool isEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// VB-style rounding of the scroll positions: halves go to the even integer.
int roundHalfEven(double value)
{
    return static_cast<int>(std::nearbyint(value));
}

} // namespace

EntryPage::EntryPage(ReturnDocument& doc, const QString& tag, const QSize& contentTwips, QWidget* parent)
    : QScrollArea(parent), m_doc(doc), m_tag(tag), m_content(new QWidget)
{
    m_content->setFixedSize(contentTwips.width() / TwipsPerPixel, contentTwips.height() / TwipsPerPixel);
    QPalette gray = m_content->palette();
    gray.setColor(QPalette::Window, PageColor);
    m_content->setPalette(gray);
    m_content->setAutoFillBackground(true);
    viewport()->setPalette(gray);
    viewport()->setBackgroundRole(QPalette::Window);
    setWidgetResizable(false);
    setWidget(m_content);
    updateScrollSteps();
    connect(&m_doc, &ReturnDocument::watchingRearmed, this, &EntryPage::armWatching);
}

void EntryPage::addField(QWidget* field, const FieldRules& rules)
{
    m_fields.removeIf([](const QPointer<QWidget>& f) { return f.isNull(); });
    if (!m_fields.isEmpty())
        QWidget::setTabOrder(m_fields.last(), field);
    m_fields.append(field);
    m_rules.insert(field, rules);
    field->installEventFilter(this);

    if (auto* edit = qobject_cast<QLineEdit*>(field); edit && !edit->validator())
        edit->setValidator(new EntryTextValidator(rules.quoteToApostrophe, edit));
    if (textDocumentOf(field))
        guardTextEdit(field, rules.quoteToApostrophe);
    if (qobject_cast<QAbstractButton*>(field))
        field->setAutoFillBackground(true);
    highlight(field, false);
}

void EntryPage::bindText(QLineEdit* field, std::function<void(const QString&)> write)
{
    // Not textEdited: Qt does not report a text set through the accessibility interface as an edit.
    connect(field, &QLineEdit::textChanged, this,
            [this, write = std::move(write)](const QString& text) { changedByUser([&] { write(text); }); });
}

void EntryPage::bindText(QPlainTextEdit* field, std::function<void(const QString&)> write)
{
    connect(field, &QPlainTextEdit::textChanged, this,
            [this, field, write = std::move(write)] { changedByUser([&] { write(field->toPlainText()); }); });
}

void EntryPage::bindCheck(QAbstractButton* field, std::function<void(bool)> write)
{
    // Not clicked: assistive technology's Toggle action changes the state without a click.
    connect(field, &QAbstractButton::toggled, this,
            [this, write = std::move(write)](bool checked) { changedByUser([&] { write(checked); }); });
}

void EntryPage::changedByUser(const std::function<void()>& write)
{
    if (m_filling)
        return;
    write();
    // Once changed, later changes cost nothing.
    if (!m_doc.state().Changed)
        m_doc.MarkChanged();
    emit edited();
}

// Text that reaches a multi-line field other than by a key (pasted, dropped, undone) gets the same
// treatment as typed text: apostrophes for double quotes, nothing a company file cannot hold.
void EntryPage::guardTextEdit(QWidget* field, bool quotes)
{
    QTextDocument* doc = textDocumentOf(field);
    auto busy = std::make_shared<bool>(false);
    connect(doc, &QTextDocument::contentsChange, field, [doc, quotes, busy](int position, int, int added) {
        if (*busy || added <= 0)
            return;
        *busy = true;
        QTextCursor cursor(doc);
        bool joined = false;
        // From the end, so that removing a character leaves the earlier positions where they are.
        for (int p = std::min(position + added, doc->characterCount()) - 1; p >= position; --p) {
            const QChar c = doc->characterAt(p);
            const bool quote = quotes && c == QLatin1Char('"');
            // The separators and objects of the document's own structure are not typed characters.
            const bool structural = c == QChar::ParagraphSeparator || c == QChar::LineSeparator ||
                                    c == QChar(QChar::ObjectReplacementCharacter);
            if (!quote && (structural || cp1252::canEncode(c)))
                continue;
            if (!joined) {
                cursor.joinPreviousEditBlock();
                joined = true;
            }
            cursor.setPosition(p);
            cursor.setPosition(p + 1, QTextCursor::KeepAnchor);
            cursor.insertText(quote ? QStringLiteral("'") : QString());
        }
        if (joined)
            cursor.endEditBlock();
        *busy = false;
    });
}

QWidget* EntryPage::firstField() const
{
    for (QWidget* field : m_fields)
        if (field)
            return field;
    return nullptr;
}

QWidget* EntryPage::lastHighlighted()
{
    return s_lastHighlighted;
}

void EntryPage::watchKey(int key)
{
    if (!m_watching)
        return;
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    // Tab moves between fields and a modifier alone types nothing; neither edits the return.
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
        return;
    default:
        break;
    }
    m_watching = false;
    m_doc.MarkChanged();
}

bool EntryPage::eventFilter(QObject* watched, QEvent* event)
{
    auto* field = qobject_cast<QWidget*>(watched);
    const auto rules = m_rules.constFind(field);
    if (rules == m_rules.constEnd())
        return QScrollArea::eventFilter(watched, event);

    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        watchKey(key->key());
        if (isEnter(key->key()) && rules->enterMovesOn) {
            enterPressed(field);
            return true;
        }
        const QString text = key->text();
        if (text.isEmpty() || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
            break;
        if (isTextField(field)) {
            if (rules->quoteToApostrophe && text.contains(QLatin1Char('"'))) {
                QString turned = text;
                turned.replace(QLatin1Char('"'), QLatin1Char('\''));
                QKeyEvent apostrophe(QEvent::KeyPress, Qt::Key_Apostrophe, key->modifiers() & ~Qt::ShiftModifier,
                                     turned, key->isAutoRepeat(), key->count());
                QCoreApplication::sendEvent(field, &apostrophe);
                return true;
            }
            if (!encodable(text))
                return true;
        }
        if (rules->xMarks && text.compare(QLatin1String("x"), Qt::CaseInsensitive) == 0) {
            if (auto* box = qobject_cast<QAbstractButton*>(field); box && box->isCheckable()) {
                if (!box->isChecked())
                    box->click();
                return true;
            }
        }
        break;
    }
    case QEvent::FocusIn:
        if (s_lastHighlighted && s_lastHighlighted != field && s_lastPage)
            s_lastPage->highlight(s_lastHighlighted, false);
        s_lastHighlighted = field;
        s_lastPage = this;
        highlight(field, true);
        scrollToField(field);
        break;
    case QEvent::FocusOut:
        // A context menu takes the focus only for a moment.
        if (static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
            highlight(field, false);
        break;
    default:
        break;
    }
    const bool handled = QScrollArea::eventFilter(watched, event);
    if (event->type() == QEvent::FocusOut && m_dateWrites.contains(field)) {
        // Another window or a menu takes the focus only for a while.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            checkDate(static_cast<MaskedField*>(field));
    }
    return handled;
}

void EntryPage::highlight(QWidget* field, bool focused)
{
    const auto rules = m_rules.constFind(field);
    if (rules == m_rules.constEnd())
        return;
    const QColor colour = focused ? FocusColor : rules->grayWhenLeft ? PageColor : FieldColor;
    // A check box or option button fills its whole area with its background; a text field its inside.
    const QPalette::ColorRole role = qobject_cast<QAbstractButton*>(field) ? field->backgroundRole() : QPalette::Base;
    QPalette palette = field->palette();
    if (palette.color(role) == colour)
        return;
    palette.setColor(role, colour);
    field->setPalette(palette);
}

void EntryPage::enterPressed(QWidget* field)
{
    focusNextField(field);
}

// The next field that Tab would stop at: of an option pair that is the chosen option (or, with neither
// chosen, the first); the arrows move between the two.
void EntryPage::focusNextField(QWidget* field)
{
    const qsizetype from = m_fields.indexOf(field);
    for (qsizetype step = 1; step <= m_fields.size(); ++step) {
        QWidget* next = m_fields.at((from + step) % m_fields.size());
        if (next && next->isEnabled() && next->isVisibleTo(m_content) && (next->focusPolicy() & Qt::TabFocus)) {
            next->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void EntryPage::followReturn()
{
    connect(&m_doc, &ReturnDocument::returnReset, this, [this] {
        refresh();
        scrollToTop();
    });
    connect(&m_doc, &ReturnDocument::returnLoaded, this, &EntryPage::refresh);
}

void EntryPage::addGrid(Grid* grid)
{
    FieldRules rules;
    rules.enterMovesOn = false; // the grid's own Enter rule
    rules.quoteToApostrophe = false;
    addField(grid, rules);
}

bool EntryPage::focusStaysInGrid(const Grid* grid, QEvent::Type type)
{
    if (type == QEvent::FocusIn)
        return true;
    if (type != QEvent::FocusOut)
        return false;
    const QWidget* now = QApplication::focusWidget();
    return now && grid->isAncestorOf(now);
}

void EntryPage::scrollToActiveCell(const Grid* grid)
{
    const GridCell active = grid->activeCell();
    if (!active.isValid())
        return;
    const QRect cell = grid->cellRect(active.column, active.row);
    const QPoint centre = grid->mapTo(m_content, cell.center());
    ensureVisible(centre.x(), centre.y(), cell.width() / 2 + 4, cell.height() / 2 + 4);
}

void EntryPage::addDateCheck(MaskedField* field, std::function<void(const QString&)> write)
{
    m_dateWrites.insert(field, std::move(write));
}

bool EntryPage::checkDate(MaskedField* field)
{
    if (m_checkingDate || !m_dateWrites.contains(field))
        return true;
    m_checkingDate = true;
    const bool passed = CheckDateField(*field, m_doc.prompter());
    m_dateWrites.value(field)(field->value());
    m_checkingDate = false;
    return passed;
}

bool EntryPage::focusNextPrevChild(bool next)
{
    return QWidget::focusNextPrevChild(next);
}

bool EntryPage::focusPlace(const Place& place)
{
    if (place.kind != Place::Kind::Field || place.field.isEmpty())
        return false;
    QWidget* field = m_content->findChild<QWidget*>(place.field);
    if (!field || !field->isEnabled() || field->focusPolicy() == Qt::NoFocus)
        return false;
    field->setFocus(Qt::OtherFocusReason);
    scrollToField(field);
    return true;
}

void EntryPage::scrollToField(QWidget* field)
{
    if (!field || !m_content->isAncestorOf(field))
        return;
    const QPoint topLeft = field->mapTo(m_content, QPoint(0, 0));

    // Down to about the middle when the field would end below the visible area, to just below the top
    // when it starts above it.
    QScrollBar* vbar = verticalScrollBar();
    const double t = topLeft.y();
    const double h = field->height();
    const double v = vbar->value();
    const double w = m_innerHeight ? m_innerHeight() : viewport()->height();
    const double s = m_tabStripHeight ? m_tabStripHeight() : 0;
    int value = vbar->value();
    if (t > w - 0.5 * s - h + v)
        value = roundHalfEven(t - 0.5 * (w - s));
    if (t < v)
        value = roundHalfEven(t - 0.1 * (w - s));
    vbar->setValue(std::clamp(value, 0, std::max(vbar->maximum(), 0)));

    // Sideways only as far as it takes to show the whole field.
    QScrollBar* hbar = horizontalScrollBar();
    const int left = topLeft.x();
    const int right = left + field->width();
    const int shown = viewport()->width();
    if (right > hbar->value() + shown)
        hbar->setValue(std::min(right - shown, left));
    else if (left < hbar->value())
        hbar->setValue(left);
}

void EntryPage::scrollToTop()
{
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
}

void EntryPage::setWindowMetrics(std::function<int()> innerHeight, std::function<int()> tabStripHeight)
{
    m_innerHeight = std::move(innerHeight);
    m_tabStripHeight = std::move(tabStripHeight);
}

bool EntryPage::event(QEvent* event)
{
    const bool handled = QScrollArea::event(event);
    switch (event->type()) {
    case QEvent::LayoutRequest:
    case QEvent::StyleChange:
    case QEvent::Show:
        updateScrollSteps();
        break;
    default:
        break;
    }
    return handled;
}

void EntryPage::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    updateScrollSteps();
}

// The scroll area sets the steps from the window's size each time it lays out its bars; the pages
// step by a sixteenth of the range with the arrows and by a quarter with a click beside the handle.
void EntryPage::updateScrollSteps()
{
    for (QScrollBar* bar : {horizontalScrollBar(), verticalScrollBar()}) {
        const int max = bar->maximum();
        bar->setSingleStep(std::abs(max / 16) + 1);
        bar->setPageStep(std::abs(max / 4) + 1);
    }
}

} // namespace korva
