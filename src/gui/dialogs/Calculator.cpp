/*
 * Runs the calculator as a small state machine over one display string. press() routes each
 * caption to digit entry, the decimal point, percent, an operator or clearing. The tag m_lastInput
 * decides whether the next digit starts a new number. operate() counts operands, and at two it
 * applies the pending operator and keeps the result as the first operand of the next step.
 * numberOf() and shortest() convert between display text and doubles in the C locale, so the point
 * is always ".".
 */
#include "gui/dialogs/Calculator.h"

#include <QLocale>

#include <cmath>

namespace korva {

namespace {

// Tags stored in m_lastInput; the comparison is case-sensitive, so PercentInput is a different tag
// from Ops.
const QString Nums = QStringLiteral("NUMS");
const QString Ops = QStringLiteral("OPS");
const QString Neg = QStringLiteral("NEG");
const QString PercentInput = QStringLiteral("Ops");

} // namespace

// Examples: "12.5e3x" gives 12500, "-" gives 0 because it has no digit, "1e" gives 1 because an
// exponent without digits is dropped, and "12." is read as "12".
double Calculator::numberOf(const QString& text)
{
    // The longest leading part that reads as a number: sign, digits, point, digits, exponent.
    const QString t = text.trimmed();
    qsizetype end = 0;
    const auto digitsFrom = [&t](qsizetype i) {
        while (i < t.size() && t[i].isDigit())
            ++i;
        return i;
    };
    qsizetype i = 0;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+')))
        ++i;
    const qsizetype intStart = i;
    i = digitsFrom(i);
    bool anyDigit = i > intStart;
    if (i < t.size() && t[i] == QLatin1Char('.')) {
        const qsizetype fracStart = ++i;
        i = digitsFrom(i);
        anyDigit = anyDigit || i > fracStart;
    }
    if (!anyDigit)
        return 0;
    end = i;
    if (i < t.size() && (t[i] == QLatin1Char('e') || t[i] == QLatin1Char('E'))) {
        qsizetype j = i + 1;
        if (j < t.size() && (t[j] == QLatin1Char('-') || t[j] == QLatin1Char('+')))
            ++j;
        const qsizetype expEnd = digitsFrom(j);
        if (expEnd > j)
            end = expEnd;
    }
    QString number = t.left(end);
    if (number.endsWith(QLatin1Char('.')))
        number.chop(1);
    bool ok = false;
    const double value = QLocale::c().toDouble(number, &ok);
    // A failed conversion gives 0, except an overflow such as "1e999", which keeps the infinity
    // the conversion returned.
    return ok ? value : (std::isinf(value) ? value : 0);
}

// Example: 1e20 shows as "1E+20", because 'g' format switches to an exponent for large values and
// the exponent letter is capitalised.
QString Calculator::shortest(double value)
{
    if (value == 0)
        value = 0; // no "-0"
    // 15 significant digits are what a double holds exactly, so 0.1 + 0.2 shows "0.3".
    return QLocale::c()
        .toString(value, 'g', 15)
        .replace(QStringLiteral("e+"), QStringLiteral("E+"))
        .replace(QStringLiteral("e-"), QStringLiteral("E-"));
}

Calculator::Outcome Calculator::press(const QString& caption)
{
    if (caption.size() == 1 && caption[0].isDigit()) {
        digit(caption[0].digitValue());
        return Outcome::Done;
    }
    if (caption == QLatin1String("."))
        decimalPoint();
    else if (caption == QLatin1String("%"))
        percent();
    else if (caption == QLatin1String("C"))
        clear();
    else if (caption == QLatin1String("CE"))
        clearEntry();
    else if (caption == QLatin1String("/") || caption == QLatin1String("+") || caption == QLatin1String("X") ||
             caption == QLatin1String("-") || caption == QLatin1String("="))
        return operate(caption);
    return Outcome::Done;
}

void Calculator::digit(int d)
{
    // A new number starts from "." with digits inserted before the point until the point key is
    // pressed: 1 then 2 shows "1." then "12.", and after "." a 5 gives "12.5".
    if (m_lastInput != Nums) {
        m_display = QStringLiteral(".");
        m_decimal = false;
    }
    const QString typed = QString::number(d);
    if (m_decimal) {
        m_display += typed;
    } else {
        const qsizetype point = m_display.indexOf(QLatin1Char('.'));
        m_display.insert(point < 0 ? m_display.size() : point, typed);
    }
    // After a minus sign the display is rebuilt, so the sign is prepended again; the tag then
    // becomes Nums, so it happens once.
    if (m_lastInput == Neg)
        m_display.prepend(QLatin1Char('-'));
    m_lastInput = Nums;
}

void Calculator::decimalPoint()
{
    if (m_lastInput == Neg)
        m_display = QStringLiteral("-0.");
    else if (m_lastInput != Nums)
        m_display = QStringLiteral("0.");
    m_decimal = true;
    m_lastInput = Nums;
}

void Calculator::percent()
{
    // Example: 200 X 10 % shows 0.1 and counts it as the second operand; the next operator
    // computes 200 * 0.1 = 20, because a pending "%" multiplies.
    m_display = shortest(numberOf(m_display) / 100);
    m_lastInput = PercentInput;
    m_pending = QStringLiteral("%");
    ++m_operands;
    m_decimal = true;
}

Calculator::Outcome Calculator::operate(const QString& op)
{
    Outcome outcome = Outcome::Done;
    // A number just typed becomes an operand only when an operator follows it.
    if (m_lastInput == Nums)
        ++m_operands;
    if (m_operands == 0) {
        // With no operand yet, only "-" does anything: it marks the display as negative.
        if (op == QLatin1String("-") && m_lastInput != Neg) {
            m_display.prepend(QLatin1Char('-'));
            m_lastInput = Neg;
        }
    } else if (m_operands == 1) {
        m_first.setText(m_display);
        // A "-" right after another operator starts a negative number instead of replacing the
        // pending operator.
        if (op == QLatin1String("-") && m_lastInput != Nums && m_pending != QLatin1String("=")) {
            m_display = QStringLiteral("-");
            m_lastInput = Neg;
        }
    } else if (m_operands >= 2) {
        m_second.setText(m_display);
        const double a = m_first.value;
        const double b = m_second.value;
        double result = a;
        bool computed = true;
        if (m_pending == QLatin1String("+")) {
            result = a + b;
        } else if (m_pending == QLatin1String("-")) {
            result = a - b;
        } else if (m_pending == QLatin1String("X") || m_pending == QLatin1String("%")) {
            result = a * b;
        } else if (m_pending == QLatin1String("/")) {
            // Division by zero leaves the first operand unchanged and only reports the outcome.
            if (b == 0) {
                outcome = Outcome::DivideByZero;
                computed = false;
            } else {
                result = a / b;
            }
        } else if (m_pending == QLatin1String("=")) {
            // A number typed after "=" replaces the result rather than combining with it.
            m_first = m_second;
            computed = false;
        } else {
            computed = false;
        }
        if (computed) {
            // A result beyond what a double holds leaves the running result as it was.
            if (std::isfinite(result))
                m_first.setValue(result);
            else
                outcome = Outcome::TooLarge;
        }
        m_display = m_first.shown();
        // The result becomes the first operand, so chained operators keep working from it.
        m_operands = 1;
    }
    // While a sign is being entered the pending operator is kept.
    if (m_lastInput != Neg) {
        m_lastInput = Ops;
        m_pending = op;
    }
    return outcome;
}

void Calculator::clearEntry()
{
    m_display = QStringLiteral("0.");
    m_decimal = false;
    // Operands and the pending operator stay, so only the number being typed is cleared and the
    // next digit starts a new one.
    m_lastInput = QStringLiteral("CE");
}

void Calculator::clear()
{
    m_display = QStringLiteral("0.");
    m_first = Operand{QStringLiteral("0"), 0};
    m_second = Operand{QStringLiteral("0"), 0};
    m_decimal = false;
    m_operands = 0;
    m_lastInput = QStringLiteral("NONE");
    m_pending = QStringLiteral(" ");
}

} // namespace korva
