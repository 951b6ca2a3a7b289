#include "gui/pages/EntryPage.h"
#include "ScriptedPrompter.h"
#include "core/document/ReturnDocument.h"
#include "core/files/ReturnFileWriter.h"
#include "gui/widgets/MaskedField.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace korva::test {
namespace {

// Types text that QTest's ASCII key table cannot name.
void typeChars(QWidget* w, const QString& text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// The colour the user sees behind a field, away from its text and frame.
QColor shownBackground(QWidget* w)
{
    return w->grab().toImage().pixelColor(w->width() - 4, w->height() - 4);
}

// ---------------------------------------------------------------------------------------------------------------------
// The masked edit field.

struct MaskCase
{
    QString mask;
    QString stored;
    QString shown;
};

TEST(MaskedField, ShowsAStoredValueOrTheEmptyMask)
{
    const MaskCase cases[] = {
        {mask::Fein, "12-345____", "12-345____"},
        {mask::Fein, "1_-3_5____", "1_-3_5____"}, // untyped positions stay where they are
        {mask::Ssn, "123-45-6789", "123-45-6789"},
        {mask::Date, "__/__/____", "__/__/____"},
        {mask::Phone, "(202) 555-0100", "(202) 555-0100"},
        {mask::TaxpayerId, "12345____", "12345____"},
        // What the mask cannot show leaves the field empty under its mask.
        {mask::Fein, "123456789", "__-_______"},
        {mask::TaxpayerId, "12345", "_________"},
        {mask::Date, "1/2/2017", "__/__/____"},
        {mask::Ssn, "", "___-__-____"},
        // Letters of our masks that are mask characters to Qt stay literals.
        {"No. ##", "No. 42", "No. 42"},
        {"No. ##", "", "No. __"},
    };
    for (const MaskCase& c : cases) {
        MaskedField field(c.mask);
        QSignalSpy edited(&field, &MaskedField::valueEdited);
        field.setValue(QStringLiteral("__-____123")); // something else first
        field.setValue(c.stored);
        EXPECT_EQ(field.value(), c.shown) << c.mask.toStdString() << " " << c.stored.toStdString();
        field.clearValue();
        EXPECT_EQ(field.value(), EmptyMaskText(c.mask));
        EXPECT_EQ(edited.count(), 0) << "only the user's edits are edits";
    }
}

TEST(MaskedField, TakesDigitsOnlyAndReportsEachNewValue)
{
    MaskedField field(mask::Fein);
    field.show();
    QApplication::setActiveWindow(&field);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&field));
    field.setFocus(Qt::TabFocusReason);
    QSignalSpy edited(&field, &MaskedField::valueEdited);

    QTest::keyClicks(&field, "1a");
    typeChars(&field, QStringLiteral("\u0663")); // ARABIC-INDIC DIGIT THREE: a digit, but not one of ours
    QTest::keyClicks(&field, "2 3");
    EXPECT_EQ(field.value(), "12-3______");
    ASSERT_EQ(edited.count(), 3);
    EXPECT_EQ(edited.at(0).at(0).toString(), "1_-_______");
    EXPECT_EQ(edited.at(2).at(0).toString(), "12-3______");

    // Undoing is an edit too.
    QTest::keyClick(&field, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(edited.count(), 4);
    EXPECT_EQ(edited.last().at(0).toString(), field.value());
}

TEST(MaskedField, AClickBeyondTheFirstBlankPutsTheCursorOnIt)
{
    struct ClickCase
    {
        QString mask;
        QString stored;
        double at; // where the click falls, as a share of the field's width
        QString typed;
        QString value;
    };
    const ClickCase cases[] = {
        // Empty: the first digit position, wherever the click falls, so nothing typed is dropped.
        {mask::TaxpayerId, "", 0.97, "123456789", "123456789"},
        {mask::TaxpayerId, "", 0.5, "12", "12_______"},
        {mask::Phone, "", 0.97, "2025550100", "(202) 555-0100"},
        {mask::Date, "", 0.8, "07312017", "07/31/2017"},
        // Partly filled: no further than the first blank; a click before it stays where it fell.
        {mask::Fein, "12-3______", 0.97, "45", "12-345____"},
        {mask::TaxpayerId, "1234_____", 0.02, "9", "9234_____"},
        // Full: where the click fell (here the end, where typing changes nothing).
        {mask::TaxpayerId, "123456789", 0.97, "5", "123456789"},
    };
    for (const ClickCase& c : cases) {
        MaskedField field(c.mask);
        field.resize(160, 22);
        field.show();
        QApplication::setActiveWindow(&field);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&field));
        field.setValue(c.stored);
        QTest::mouseClick(&field, Qt::LeftButton, Qt::NoModifier, QPoint(int(field.width() * c.at), 11));
        QTest::keyClicks(&field, c.typed);
        EXPECT_EQ(field.value(), c.value) << c.mask.toStdString() << " " << c.stored.toStdString() << " " << c.at;
    }
}

// ---------------------------------------------------------------------------------------------------------------------
// The entry rules on a small page of each kind of field.

class EntryPageTest : public ::testing::Test
{
protected:
    EntryPageTest() : doc(prompter), page(doc, QStringLiteral("test"), QSize(9000, 15000))
    {
        page.resize(400, 300);
        one = line("txtOne", 10);
        marks = check("chkMarks", 40, true);
        plain = check("chkPlain", 70, false);
        option = new QRadioButton(QStringLiteral("Option"), page.content());
        option->setObjectName(QStringLiteral("optGray"));
        option->setGeometry(10, 100, 120, 20);
        FieldRules gray;
        gray.grayWhenLeft = true;
        page.addField(option, gray);
        notes = new QPlainTextEdit(page.content());
        notes->setGeometry(10, 130, 300, 60);
        FieldRules multiLine;
        multiLine.enterMovesOn = false;
        page.addField(notes, multiLine);
        middle = line("txtMiddle", 400);
        low = line("txtLow", 700);
        page.setWindowMetrics([] { return 330; }, [] { return 30; });

        page.show();
        QApplication::setActiveWindow(&page);
        active = QTest::qWaitForWindowActive(&page);
    }

    void SetUp() override { ASSERT_TRUE(active); }

    QLineEdit* line(const char* name, int y)
    {
        auto* edit = new QLineEdit(page.content());
        edit->setObjectName(QLatin1String(name));
        edit->setGeometry(10, y, 200, 22);
        edit->setMaxLength(12);
        page.addField(edit);
        return edit;
    }

    QCheckBox* check(const char* name, int y, bool xMarks)
    {
        auto* box = new QCheckBox(QLatin1String(name), page.content());
        box->setObjectName(QLatin1String(name));
        box->setGeometry(10, y, 120, 20);
        FieldRules rules;
        rules.xMarks = xMarks;
        page.addField(box, rules);
        return box;
    }

    static void press(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }

    ScriptedPrompter prompter;
    ReturnDocument doc;
    EntryPage page;
    QLineEdit* one;
    QCheckBox* marks;
    QCheckBox* plain;
    QRadioButton* option;
    QPlainTextEdit* notes;
    QLineEdit* middle;
    QLineEdit* low;
    bool active = false;
};

TEST_F(EntryPageTest, EnterMovesToTheNextFieldInTheOrderAddedAndIsNotInserted)
{
    one->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(one, "ab");
    QSignalSpy returned(one, &QLineEdit::returnPressed);
    press(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), marks);
    press(Qt::Key_Enter); // the keypad's
    EXPECT_EQ(QApplication::focusWidget(), plain);
    press(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), option);
    press(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), notes);
    EXPECT_EQ(one->text(), "ab");
    EXPECT_EQ(returned.count(), 0);
    EXPECT_FALSE(marks->isChecked());
    EXPECT_FALSE(option->isChecked());

    // A field whose rules keep Enter takes it as typed.
    press(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), notes);
    EXPECT_EQ(notes->toPlainText(), "\n");

    // After the last field comes the first.
    low->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), one);
}

TEST_F(EntryPageTest, DoubleQuotesArriveAsApostrophesTypedOrPasted)
{
    for (QWidget* field : {static_cast<QWidget*>(one), static_cast<QWidget*>(notes)}) {
        field->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(field, "a\"b");
        QApplication::clipboard()->setText(QStringLiteral("\"c\""));
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        const QString text = field == one ? one->text() : notes->toPlainText();
        EXPECT_EQ(text, "a'b'c'") << field->objectName().toStdString();
    }
}

TEST_F(EntryPageTest, CharactersWindows1252CannotHoldAreRefused)
{
    for (QWidget* field : {static_cast<QWidget*>(one), static_cast<QWidget*>(notes)}) {
        field->setFocus(Qt::TabFocusReason);
        typeChars(field, QStringLiteral("\u20ac\u03a9\u00e9")); // euro sign and e acute are in it, omega is not
        QApplication::clipboard()->setText(QStringLiteral("x\u03a9"));
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        const QString text = field == one ? one->text() : notes->toPlainText();
        // A pasted text with such a character does not arrive in a line; the multi-line field drops just the character.
        EXPECT_EQ(text, field == one ? QStringLiteral("\u20ac\u00e9") : QStringLiteral("\u20ac\u00e9x"));
    }
    // Max lengths hold for pasted text as well.
    one->clear();
    QApplication::clipboard()->setText(QStringLiteral("0123456789ABCDEF"));
    QTest::keyClick(one, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(one->text(), "0123456789AB");
}

TEST_F(EntryPageTest, XMarksACheckBoxThroughAClickAndNeverClearsIt)
{
    QSignalSpy clicked(marks, &QCheckBox::clicked);
    marks->setFocus(Qt::TabFocusReason);
    QTest::keyClick(marks, 'x');
    EXPECT_TRUE(marks->isChecked());
    QTest::keyClick(marks, 'X');
    EXPECT_TRUE(marks->isChecked());
    EXPECT_EQ(clicked.count(), 1);
    // Space still toggles as usual.
    QTest::keyClick(marks, Qt::Key_Space);
    EXPECT_FALSE(marks->isChecked());

    plain->setFocus(Qt::TabFocusReason);
    QTest::keyClick(plain, 'x');
    EXPECT_FALSE(plain->isChecked());
}

TEST_F(EntryPageTest, FirstKeyThatIsNotEnterOrAnArrowMarksTheReturnChangedOnce)
{
    one->setFocus(Qt::TabFocusReason);
    for (Qt::Key key : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down, Qt::Key_Return, Qt::Key_Enter})
        press(key);
    EXPECT_FALSE(doc.state().Changed);
    EXPECT_EQ(doc.title(), title::StartUp);
    EXPECT_TRUE(page.watching());

    QSignalSpy titles(&doc, &ReturnDocument::titleChanged);
    QTest::keyClicks(QApplication::focusWidget(), "ab");
    EXPECT_TRUE(doc.state().Changed);
    EXPECT_EQ(doc.title(), title::NewChanged);
    EXPECT_FALSE(page.watching());
    EXPECT_EQ(titles.count(), 1);

    // A save watches again: the next key marks the saved return changed.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Client.D18"));
    doc.state().CurrentFilePath = file;
    ASSERT_EQ(doc.writeFile(file), WriteOutcome::Written);
    EXPECT_EQ(doc.title(), title::unchanged(file));
    EXPECT_TRUE(page.watching());
    press(Qt::Key_Down);
    EXPECT_EQ(doc.title(), title::unchanged(file));
    QTest::keyClick(middle, Qt::Key_C);
    EXPECT_EQ(doc.title(), title::changed(file));

    // While the return is being built the key still ends the watch, without a change.
    doc.state().Changed = false;
    doc.state().TrackingEnabled = false;
    page.armWatching();
    QTest::keyClick(one, Qt::Key_D);
    EXPECT_FALSE(page.watching());
    EXPECT_FALSE(doc.state().Changed);
}

TEST_F(EntryPageTest, BoundFieldsWriteEveryChangeButThePagesOwn)
{
    QString line, multi;
    page.bindText(one, [&](const QString& t) { line = t; });
    page.bindText(notes, [&](const QString& t) { multi = t; });
    {
        const EntryPage::Filling filling(page);
        one->setText(QStringLiteral("from the record"));
        notes->setPlainText(QStringLiteral("from the record"));
    }
    EXPECT_TRUE(line.isEmpty());
    EXPECT_TRUE(multi.isEmpty());
    EXPECT_FALSE(doc.state().Changed);

    // Through the accessibility interface, as a screen reader or voice input sets them: no key is pressed.
    QAccessible::queryAccessibleInterface(one)->setText(QAccessible::Value, QStringLiteral("spoken"));
    EXPECT_EQ(line, "spoken");
    EXPECT_TRUE(doc.state().Changed);
    EXPECT_TRUE(page.watching());
    doc.state().Changed = false;
    QAccessible::queryAccessibleInterface(notes)->setText(QAccessible::Value, QStringLiteral("spoken \"note\""));
    EXPECT_EQ(multi, "spoken 'note'");
    EXPECT_TRUE(doc.state().Changed);
}

TEST_F(EntryPageTest, FieldWithTheFocusIsCyanAndTurnsBackWhenLeft)
{
    const QColor cyan(0, 255, 255), white(255, 255, 255), gray(192, 192, 192);
    one->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(shownBackground(one), cyan);
    EXPECT_EQ(EntryPage::lastHighlighted(), one);
    marks->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(shownBackground(one), white);
    EXPECT_EQ(shownBackground(marks), cyan);
    EXPECT_EQ(shownBackground(option), gray);
    option->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(shownBackground(marks), white);
    EXPECT_EQ(shownBackground(option), cyan);
    notes->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(shownBackground(option), gray);
    EXPECT_EQ(shownBackground(notes), cyan);
    EXPECT_EQ(EntryPage::lastHighlighted(), notes);
}

TEST_F(EntryPageTest, FocusScrollsAFieldBelowTheWindowToTheMiddleAndOneAboveToJustBelowTheTop)
{
    // The window shows 330 - 30 = 300 pixels of the page below its tab strip.
    QScrollBar* bar = page.verticalScrollBar();
    ASSERT_GT(bar->maximum(), 550);
    low->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(bar->value(), 700 - 150);
    // Already in view: the page stays where it is.
    low->clearFocus();
    low->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(bar->value(), 700 - 150);
    middle->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(bar->value(), 400 - 30);
    // Near the top the page goes no further than its top.
    one->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(bar->value(), 0);

    // Without the window's measures the page goes by its own visible height.
    page.setWindowMetrics({}, {});
    low->setFocus(Qt::TabFocusReason);
    EXPECT_NEAR(bar->value(), 700 - page.viewport()->height() / 2.0, 0.5);
    EXPECT_EQ(bar->singleStep(), bar->maximum() / 16 + 1);
    EXPECT_EQ(bar->pageStep(), bar->maximum() / 4 + 1);
}

} // namespace
} // namespace korva::test
