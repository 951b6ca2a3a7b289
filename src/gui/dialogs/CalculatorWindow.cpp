/*
 * A keypad dialog that drives a Calculator by button captions. Every button click and every mapped
 * key ends in press(caption), which passes the caption to m_calc, raises a prompt on a
 * divide-by-zero or too-large outcome and redraws the readout from m_calc.display(). The dialog
 * filters key presses on every button, so keys reach handleKey before the focused button sees
 * them. m_buttons backs the lookup in button(), and the focus is put back on m_equals after each
 * press. showCalculator resets the state and centres the window before showing it.
 */
#include "gui/dialogs/CalculatorWindow.h"

#include "core/platform/Prompter.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace korva {

namespace {

const QString Title = QStringLiteral("Calculator");

} // namespace

CalculatorWindow::CalculatorWindow(Prompter& prompter, QWidget* parent) : QDialog(parent), m_prompter(prompter)
{
    setObjectName(QStringLiteral("frmCalculator"));
    setWindowTitle(Title);
    setStyleSheet(QStringLiteral("QDialog#frmCalculator { background-color: #00ffff; }"
                                 "QLabel#Readout { background-color: #ffffe0; color: black;"
                                 " border: 1px solid #404040; padding: 2px 6px; }"));

    auto* layout = new QVBoxLayout(this);
    m_readout = new QLabel(this);
    m_readout->setObjectName(QStringLiteral("Readout"));
    m_readout->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_readout->setAccessibleName(tr("Calculator display"));
    QFont font = m_readout->font();
    font.setPointSizeF(13.5);
    font.setBold(true);
    m_readout->setFont(font);
    m_readout->setMinimumHeight(QFontMetrics(font).height() + 10);
    layout->addWidget(m_readout);

    auto* grid = new QGridLayout;
    layout->addLayout(grid);
    // Digit buttons are named by their digit, so number(7) gives caption "7" and name "Number7";
    // op() numbers operators by its own index, not by grid position.
    const auto number = [this](int d) { return addButton(QString::number(d), QStringLiteral("Number%1").arg(d)); };
    const auto op = [this](int i, const QString& caption) {
        return addButton(caption, QStringLiteral("Operator%1").arg(i));
    };
    // Digits on the left as on a desk calculator; operators and the clearing keys on the right.
    for (int row = 0; row < 3; ++row) {
        // Cell (row, col) holds 7 - 3*row + col: row 0 gives 7, 8, 9, row 1 gives 4, 5, 6 and row
        // 2 gives 1, 2, 3.
        for (int col = 0; col < 3; ++col)
            grid->addWidget(number(7 - 3 * row + col), row, col);
    }
    grid->addWidget(number(0), 3, 0);
    grid->addWidget(addButton(QStringLiteral("."), QStringLiteral("Decimal")), 3, 1);
    m_equals = op(4, QStringLiteral("="));
    grid->addWidget(m_equals, 3, 2);
    grid->addWidget(op(0, QStringLiteral("/")), 0, 3);
    grid->addWidget(op(2, QStringLiteral("X")), 1, 3);
    grid->addWidget(op(3, QStringLiteral("-")), 2, 3);
    grid->addWidget(op(1, QStringLiteral("+")), 3, 3);
    grid->addWidget(addButton(QStringLiteral("C"), QStringLiteral("Cancel")), 0, 4);
    grid->addWidget(addButton(QStringLiteral("CE"), QStringLiteral("CancelEntry")), 1, 4);
    grid->addWidget(addButton(QStringLiteral("%"), QStringLiteral("Percent")), 2, 4);
    // Exit is not made by addButton, so it is not in m_buttons and never goes through press();
    // button() finds it by object name instead.
    auto* exit = new QPushButton(QStringLiteral("Exit"), this);
    exit->setObjectName(QStringLiteral("cmdCalcExit"));
    exit->setAutoDefault(false);
    exit->setMinimumSize(44, 36);
    exit->installEventFilter(this);
    connect(exit, &QPushButton::clicked, this, &QDialog::close);
    grid->addWidget(exit, 3, 4);
    // Every button has auto-default off, so the default marking stays on "=" whichever button has
    // the focus.
    m_equals->setDefault(true);

    // Names that a screen reader speaks for the captions it would read oddly.
    const struct
    {
        const char* caption;
        const char* name;
    } spoken[] = {{"/", "Divide"},        {"X", "Multiply"}, {"-", "Subtract"}, {"+", "Add"},         {"=", "Equals"},
                  {".", "Decimal point"}, {"%", "Percent"},  {"C", "Clear"},    {"CE", "Clear entry"}};
    // All nine captions were created through addButton, so each lookup here finds its button.
    for (const auto& s : spoken)
        button(QLatin1String(s.caption))->setAccessibleName(tr(s.name));

    m_readout->setText(m_calc.display());
    adjustSize();
    // The readout text is already set, so it counts in the size hint; the window cannot be resized
    // afterwards.
    setFixedSize(sizeHint());
}

QPushButton* CalculatorWindow::addButton(const QString& caption, const QString& name)
{
    auto* b = new QPushButton(caption, this);
    b->setObjectName(name);
    b->setAutoDefault(false);
    b->setMinimumSize(44, 36);
    b->installEventFilter(this);
    // The caption is captured by value, so a click sends the same string that the matching key
    // sends through captionOfKey.
    connect(b, &QPushButton::clicked, this, [this, caption] { press(caption); });
    m_buttons.append(b);
    return b;
}

QPushButton* CalculatorWindow::button(const QString& caption) const
{
    for (QPushButton* b : m_buttons) {
        if (b->text() == caption)
            return b;
    }
    return caption == QLatin1String("Exit") ? findChild<QPushButton*>(QStringLiteral("cmdCalcExit")) : nullptr;
}

QString CalculatorWindow::display() const
{
    return m_readout->text();
}

void CalculatorWindow::showCalculator()
{
    // A reopened window starts from a cleared state, not from the last result.
    m_calc.clear();
    m_readout->setText(m_calc.display());
    // With no primary screen the window keeps its old position.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
    show();
    raise();
    activateWindow();
    m_equals->setFocus();
}

void CalculatorWindow::press(const QString& caption)
{
    const Calculator::Outcome outcome = m_calc.press(caption);
    // An error outcome only adds a prompt; the readout is still redrawn below.
    if (outcome == Calculator::Outcome::DivideByZero)
        m_prompter.ask({QStringLiteral("Can't divide by zero"), Title, Buttons::Ok, Answer::Ok, Icon::Exclamation});
    else if (outcome == Calculator::Outcome::TooLarge)
        m_prompter.ask(
            {tr("The result is too large for the calculator."), Title, Buttons::Ok, Answer::Ok, Icon::Exclamation});
    m_readout->setText(m_calc.display());
    m_equals->setFocus();
}

QString CalculatorWindow::captionOfKey(const QKeyEvent& event)
{
    // Return and Enter are checked before the modifiers, so they give "=" even with Control held.
    if (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter)
        return QStringLiteral("=");
    // Shift is let through, since "+", "%" and "*" are often typed with it.
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return {};
    const QString text = event.text();
    if (text.size() != 1)
        return {};
    const QChar c = text[0];
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
        return text;
    // The multiply button is captioned "X", so a key whose text is "*" presses it.
    if (c == QLatin1Char('*'))
        return QStringLiteral("X");
    if (QStringLiteral("./+-=%").contains(c))
        return text;
    return {};
}

bool CalculatorWindow::handleKey(QKeyEvent* event)
{
    const QString caption = captionOfKey(*event);
    // A mapped key is consumed here. Typing "5" while "=" has the focus presses "5", not "=".
    if (!caption.isEmpty()) {
        press(caption);
        return true;
    }
    // Moving between the buttons and pressing the focused one stay with the keyboard; any other
    // key does nothing.
    switch (event->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Space:
        return false;
    default:
        // Escape is among the swallowed keys, so QDialog's own Escape handling never sees it.
        return true;
    }
}

bool CalculatorWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress)
        return handleKey(static_cast<QKeyEvent*>(event));
    return QDialog::eventFilter(watched, event);
}

void CalculatorWindow::keyPressEvent(QKeyEvent* event)
{
    // This handles keys sent to the dialog itself. Tab, Backtab and Space go on to QDialog's
    // default handling.
    if (handleKey(event))
        event->accept();
    else
        QDialog::keyPressEvent(event);
}

} // namespace korva
