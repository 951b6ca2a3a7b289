#pragma once

#include "gui/dialogs/Calculator.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace korva {

class Prompter;

// "Calculator": a small desk calculator of its own window, opened from the toolbar. It reads
// nothing from the return and writes nothing back. The window sees every key first: digits, ".",
// "/", "+", "*", "-", "=", Enter and "%" press their buttons, and other keys do nothing but move
// between the buttons (Tab) or press the focused one (Space). After every button the focus goes
// back to "=".
//
// Widgets: Readout (the display), Number0..Number9, Decimal, Operator0..Operator4 ("/", "+",
// "X", "-", "="), Percent, Cancel ("C"), CancelEntry ("CE"), cmdCalcExit.
class CalculatorWindow : public QDialog
{
    Q_OBJECT
public:
    explicit CalculatorWindow(Prompter& prompter, QWidget* parent = nullptr);

    // Opens the window afresh: state reset, centred on the screen, shown and active.
    void showCalculator();

    QString display() const;
    QPushButton* button(const QString& caption) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPushButton* addButton(const QString& caption, const QString& name);
    // Presses a button by its caption, tells what the press reports and shows the display.
    void press(const QString& caption);
    // The caption of the button a key presses, or empty.
    static QString captionOfKey(const QKeyEvent& event);
    bool handleKey(QKeyEvent* event);

    Prompter& m_prompter;
    Calculator m_calc;
    QLabel* m_readout = nullptr;
    QPushButton* m_equals = nullptr;
    QList<QPushButton*> m_buttons;
};

} // namespace korva
