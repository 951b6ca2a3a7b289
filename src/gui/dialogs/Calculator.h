#pragma once

#include <QString>

namespace korva {

// The desk calculator's working: a four-function machine with a display text, two operands, a
// pending operator and the kind of the last input, driven one button at a time. It knows no
// window; CalculatorWindow shows the display and tells the user what press() reports.
//
// Arithmetic is in double precision. An operand taken from the display keeps the display's text
// and shows again exactly as it was typed ("8."); a computed one shows in its shortest decimal
// form to 15 significant digits ("19", "0.3").
class Calculator
{
public:
    // What a press asks the window to tell the user.
    enum class Outcome { Done, DivideByZero, TooLarge };

    Calculator() { clear(); }

    // The buttons by their captions: "0" to "9", ".", "%", "/", "+", "X", "-", "=", "C", "CE".
    // Any other text is ignored.
    Outcome press(const QString& caption);

    void digit(int d);
    void decimalPoint();
    void percent();
    Outcome operate(const QString& op);
    void clearEntry();
    // "C", and the state of a window just opened.
    void clear();

    const QString& display() const { return m_display; }

    // The number a display text stands for: its leading number, so "12." is 12 and "-" is 0.
    static double numberOf(const QString& text);
    // A computed value as the display shows it: the shortest decimal form, no trailing point.
    static QString shortest(double value);

private:
    // An operand is either the display's text as it stood or a computed number.
    struct Operand
    {
        QString text; // empty: a computed number
        double value = 0;
        void setText(const QString& t)
        {
            text = t;
            value = numberOf(t);
        }
        void setValue(double v)
        {
            text.clear();
            value = v;
        }
        QString shown() const { return text.isEmpty() ? shortest(value) : text; }
    };

    QString m_display;
    Operand m_first;
    Operand m_second;
    bool m_decimal = false;
    int m_operands = 0;
    QString m_lastInput; // "NONE", "NUMS", "OPS", "NEG", "CE", or "Ops" after "%"
    QString m_pending;   // the operator to apply next
};

} // namespace korva
