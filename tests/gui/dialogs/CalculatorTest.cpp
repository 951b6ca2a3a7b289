#include "gui/dialogs/Calculator.h"
#include "gui/dialogs/CalculatorWindow.h"

#include "ScriptedPrompter.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace korva {
namespace {

// Presses, written the way the buttons read: "12+7=" is 1, 2, +, 7, =; "C" and "CE" are words.
QStringList pressesOf(const QString& keys)
{
    QStringList out;
    for (const QString& word : keys.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (word == QLatin1String("C") || word == QLatin1String("CE")) {
            out.append(word);
            continue;
        }
        for (const QChar c : word)
            out.append(QString(c));
    }
    return out;
}

struct Case
{
    const char* presses;
    const char* display;
};

// What the display shows after each run of presses, from a fresh calculator.
const Case Cases[] = {
    {"12+7=", "19"},
    {"12+7==", "19"},  // "=" again keeps the result
    {"200X5%=", "10"}, // 5 % is 0.05 and becomes the operation
    {"-5+3=", "-2"},   // a minus typed first is the sign
    {"1.5+1=", "2.5"},
    {"12", "12."},    // the number being typed always has its point
    {"5X-3=", "-15"}, // a minus after an operator is the sign of the next number
    {"9-4=", "5"},
    {"7/2=", "3.5"},
    {"0.1+0.2=", "0.3"},  // fifteen significant digits, not the double's last bits
    {"1.2.5", "1.25"},    // a second point changes nothing
    {"2+3+4=", "9"},      // a chain: each operator settles the one before
    {"12+5 CE 7=", "19"}, // CE clears only the entry
    {"12+5 C 3=", "3."},  // C forgets everything; "=" on one operand keeps its text
    {"50%", "0.5"},
    {"200X5%%=", "0.1"}, // a second % settles instead of sticking at three operands
    {"1-1=", "0"},
    {"-0.5X2=", "-1"},
    {"1000000X1000000=", "1000000000000"},
    {"1000000X1000000X1000000X1000=", "1E+21"}, // beyond fifteen digits in exponent form
};

TEST(Calculator, DisplayAfterPresses)
{
    for (const Case& c : Cases) {
        Calculator calc;
        for (const QString& p : pressesOf(QString::fromLatin1(c.presses)))
            EXPECT_EQ(calc.press(p), Calculator::Outcome::Done) << c.presses;
        EXPECT_EQ(calc.display(), QString::fromLatin1(c.display)) << c.presses;
    }
}

TEST(Calculator, DivisionByZeroAndOverflowKeepTheRunningResult)
{
    Calculator calc;
    for (const QString& p : pressesOf("8/0"))
        calc.press(p);
    EXPECT_EQ(calc.press("="), Calculator::Outcome::DivideByZero);
    EXPECT_EQ(calc.display(), "8.");
    for (const QString& p : pressesOf("+2="))
        calc.press(p);
    EXPECT_EQ(calc.display(), "10"); // the calculator goes on from 8

    const QString big(200, QLatin1Char('9'));
    Calculator huge;
    for (const QString& p : pressesOf(big + "X" + big))
        huge.press(p);
    EXPECT_EQ(huge.press("="), Calculator::Outcome::TooLarge);
    EXPECT_EQ(huge.display(), big + ".");
}

TEST(Calculator, NumbersReadFromTheDisplay)
{
    const struct
    {
        const char* text;
        double value;
    } cases[] = {{"12.", 12},    {"-5.", -5},     {"-", 0},           {".", 0},      {"-0.", 0},
                 {"0.05", 0.05}, {"1E+21", 1e21}, {"2.5E-7", 2.5e-7}, {"7.5x", 7.5}, {"", 0}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(Calculator::numberOf(QString::fromLatin1(c.text)), c.value) << c.text;
}

class CalculatorWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window.showCalculator();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    void click(const QString& caption)
    {
        QPushButton* b = window.button(caption);
        ASSERT_NE(b, nullptr) << caption.toStdString();
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // Keys go where the user's keys would: the widget that has the focus.
    void type(const QString& text)
    {
        for (const QChar c : text) {
            QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &window;
            QTest::keyClick(target, c == QLatin1Char('X') ? '*' : c.toLatin1());
        }
    }

    test::ScriptedPrompter prompter;
    CalculatorWindow window{prompter};
};

TEST_F(CalculatorWindowTest, ButtonsAndKeysGiveTheSameResults)
{
    for (const Case& c : Cases) {
        const QStringList presses = pressesOf(QString::fromLatin1(c.presses));
        if (presses.contains("C") || presses.contains("CE"))
            continue; // no keys of their own; the buttons are tested below
        window.showCalculator();
        for (const QString& p : presses)
            click(p);
        EXPECT_EQ(window.display(), QString::fromLatin1(c.display)) << "buttons " << c.presses;

        window.showCalculator();
        type(QString::fromLatin1(c.presses));
        EXPECT_EQ(window.display(), QString::fromLatin1(c.display)) << "keys " << c.presses;
    }
    EXPECT_TRUE(prompter.messages().isEmpty());
}

TEST_F(CalculatorWindowTest, EnterIsEqualsAndOtherKeysDoNothing)
{
    type("12+7");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(window.display(), "19");
    type("+3");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(window.display(), "22");
    for (int key : {Qt::Key_A, Qt::Key_Escape, Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Comma})
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key));
    EXPECT_EQ(window.display(), "22");
    EXPECT_TRUE(window.isVisible());
}

TEST_F(CalculatorWindowTest, FocusReturnsToEqualsAfterEveryButton)
{
    for (const char* caption : {"7", ".", "+", "%", "CE", "C", "X"}) {
        click(caption);
        EXPECT_EQ(QApplication::focusWidget(), window.button("=")) << caption;
    }
    // Tab moves on and Space presses the button there, as for any window.
    window.button("=")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QWidget* next = QApplication::focusWidget();
    ASSERT_NE(next, window.button("="));
    QTest::keyClick(next, Qt::Key_Space);
    EXPECT_EQ(QApplication::focusWidget(), window.button("="));
}

TEST_F(CalculatorWindowTest, DivideByZeroWarnsAndShowsTheFirstOperand)
{
    type("8/0=");
    ASSERT_EQ(prompter.messages().size(), 1);
    const Message& m = prompter.messages()[0];
    EXPECT_EQ(m.text, "Can't divide by zero");
    EXPECT_EQ(m.title, "Calculator");
    EXPECT_EQ(m.icon, Icon::Exclamation);
    EXPECT_EQ(m.buttons, Buttons::Ok);
    EXPECT_EQ(window.display(), "8.");
}

TEST_F(CalculatorWindowTest, ClearButtonsAndExit)
{
    click("1");
    click("2");
    click("+");
    click("5");
    click("CE");
    EXPECT_EQ(window.display(), "0.");
    click("7");
    click("=");
    EXPECT_EQ(window.display(), "19");
    click("C");
    EXPECT_EQ(window.display(), "0.");
    click("+");
    click("1");
    click("=");
    EXPECT_EQ(window.display(), "1."); // one operand: nothing of 19 left

    click("4");
    click("Exit");
    EXPECT_FALSE(window.isVisible());
    window.showCalculator(); // opened again: as new
    EXPECT_EQ(window.display(), "0.");
    type("+2=");
    EXPECT_EQ(window.display(), "2.");
}

TEST_F(CalculatorWindowTest, ButtonsCarryTheirCaptionsAndNames)
{
    EXPECT_EQ(window.windowTitle(), "Calculator");
    EXPECT_TRUE(window.button("=")->isDefault());
    const struct
    {
        const char* name;
        const char* caption;
    } controls[] = {{"Number0", "0"},   {"Number9", "9"},   {"Decimal", "."},      {"Operator0", "/"},
                    {"Operator1", "+"}, {"Operator2", "X"}, {"Operator3", "-"},    {"Operator4", "="},
                    {"Percent", "%"},   {"Cancel", "C"},    {"CancelEntry", "CE"}, {"cmdCalcExit", "Exit"}};
    for (const auto& c : controls) {
        auto* b = window.findChild<QPushButton*>(QLatin1String(c.name));
        ASSERT_NE(b, nullptr) << c.name;
        EXPECT_EQ(b->text(), c.caption) << c.name;
    }
    EXPECT_EQ(window.button("X")->accessibleName(), "Multiply");
}

} // namespace
} // namespace korva
