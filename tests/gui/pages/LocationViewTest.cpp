/*
 * Drives the location selector page: a number field with up and down buttons picks one of
 * LocationCount locations, and two address fields show and write that location's lines in the
 * document record. The fixture shows the page, waits for it to become active and finds the five
 * widgets by object name; SetUp stops a test if any is missing. Tests read and write the record
 * through a reference to one location's line, type by selecting all first so typing replaces the
 * field, and watch the locationChosen signal that the OK button sends.
 */
#include "gui/pages/LocationView.h"
#include "ScriptedPrompter.h"
#include "core/document/ReturnDocument.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace korva::test {
namespace {

class LocationViewTest : public ::testing::Test
{
protected:
    // The document is built from the prompter and the page from the document, so the members must
    // stay in this declaration order.
    LocationViewTest() : doc(prompter), page(doc)
    {
        page.resize(700, 560);
        page.show();
        QApplication::setActiveWindow(&page);
        active = QTest::qWaitForWindowActive(&page);
        number = page.findChild<QLineEdit*>("TxtLocationNo");
        line1 = page.findChild<QLineEdit*>("txtLocationAddress1");
        line2 = page.findChild<QLineEdit*>("txtLocationAddress2");
        up = page.findChild<QToolButton*>("UpDown1Up");
        down = page.findChild<QToolButton*>("UpDown1Down");
    }

    void SetUp() override
    {
        ASSERT_TRUE(active);
        ASSERT_TRUE(number && line1 && line2 && up && down);
    }

    // Returns a reference into the record, so a test can set a location's line before the page
    // shows it.
    QString& stored(int location, int line) { return doc.record().locations.LocationAddress(location, line); }
    void typeInto(QLineEdit* field, const QString& text)
    {
        field->setFocus(Qt::TabFocusReason);
        // Selecting all first makes the typed text replace the field's contents instead of being
        // added to them.
        field->selectAll();
        QTest::keyClicks(field, text);
    }

    ScriptedPrompter prompter;
    ReturnDocument doc;
    LocationView page;
    QLineEdit* number = nullptr;
    QLineEdit* line1 = nullptr;
    QLineEdit* line2 = nullptr;
    QToolButton* up = nullptr;
    QToolButton* down = nullptr;
    bool active = false;
};

TEST_F(LocationViewTest, TheSpinStaysWithin1To10AndCarriesEachLocationsAddress)
{
    // The number is right-aligned to two characters, so 1 shows as " 1" and 10 as "10".
    EXPECT_EQ(number->text(), " 1");
    EXPECT_EQ(line1->text(), DefaultLocationAddress);
    // Down at location 1 stays at 1: the spin never goes below 1.
    QTest::mouseClick(down, Qt::LeftButton);
    EXPECT_EQ(number->text(), " 1");

    QTest::mouseClick(up, Qt::LeftButton);
    QTest::mouseClick(up, Qt::LeftButton);
    EXPECT_EQ(number->text(), " 3");
    EXPECT_EQ(line1->text(), "");
    // The double quotes are stored as apostrophes, under location 3, the location shown at the
    // time.
    typeInto(line1, "12 \"K\" St NW");
    typeInto(line2, "Washington DC 20005");
    EXPECT_EQ(stored(3, 1), "12 'K' St NW");
    EXPECT_TRUE(doc.state().Changed);
    QTest::mouseClick(up, Qt::LeftButton);
    EXPECT_EQ(number->text(), " 4");
    EXPECT_EQ(line1->text(), "");
    EXPECT_EQ(line2->text(), "");
    QTest::mouseClick(down, Qt::LeftButton);
    EXPECT_EQ(line1->text(), "12 'K' St NW");
    EXPECT_EQ(line2->text(), "Washington DC 20005");

    // Nine more clicks from location 3 would reach 12, but the spin stops at 10.
    for (int i = 0; i < 9; ++i)
        QTest::mouseClick(up, Qt::LeftButton);
    EXPECT_EQ(number->text(), "10");
    // The arrow keys in the number field spin too.
    number->setFocus();
    QTest::keyClick(number, Qt::Key_Down);
    EXPECT_EQ(number->text(), " 9");
    QTest::keyClick(number, Qt::Key_Up);
    QTest::keyClick(number, Qt::Key_Up);
    EXPECT_EQ(number->text(), "10");
    // Location 1 still holds the default address it started with; nothing typed elsewhere reached
    // it.
    EXPECT_EQ(stored(1, 1), DefaultLocationAddress);
}

// A typed number is read as a number and kept within 1 to 10; the address fields then show that
// location's lines, and what is typed into them goes there, never to the location shown before.
TEST_F(LocationViewTest, ATypedNumberIsKeptWithin1To10)
{
    stored(7, 1) = "7 Water St SW";
    QSignalSpy chosen(&page, &LocationView::locationChosen);
    const struct
    {
        const char* typed;
        const char* shown;
    } cases[] = {{"25", "10"}, {"0", " 1"}, {"-3", " 1"}, {"abc", " 1"}, {"7", " 7"}, {"4.9", " 4"}};
    for (const auto& c : cases) {
        typeInto(number, c.typed);
        // Moving focus to the first address line is what makes the page read the typed number.
        line1->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(number->text(), c.shown) << c.typed;
    }
    // After the last case the number is 4; 7 is typed but the field is not left yet.
    typeInto(number, "7");
    EXPECT_EQ(line1->text(), "") << "still location 4's lines until the number is left";
    // OK takes the typed number, sends locationChosen with it once, and shows location 7's lines.
    QTest::mouseClick(page.findChild<QPushButton*>("cmdOKLocation"), Qt::LeftButton);
    ASSERT_EQ(chosen.size(), 1);
    EXPECT_EQ(chosen[0][0].toInt(), 7);
    EXPECT_EQ(line1->text(), "7 Water St SW");
    typeInto(line2, "Suite 2");
    EXPECT_EQ(stored(7, 2), "Suite 2");
    EXPECT_EQ(stored(4, 2), "");
    // Location 1 is skipped because it holds the default address; all others except 7 must still
    // be empty.
    for (int l = 2; l <= LocationCount; ++l) {
        if (l != 7) {
            EXPECT_EQ(stored(l, 1) + stored(l, 2), "") << l;
        }
    }
}

TEST_F(LocationViewTest, OkShowsTheDefaultAddressOfAnEmptyLocation1)
{
    line1->setFocus();
    // Clearing the field writes the empty text straight to the record.
    line1->clear();
    EXPECT_EQ(stored(1, 1), "");
    QSignalSpy chosen(&page, &LocationView::locationChosen);
    // OK fills the empty location 1 with the default address on screen, while the record keeps the
    // empty text until the field is left.
    page.ok();
    EXPECT_EQ(chosen.size(), 1);
    EXPECT_EQ(line1->text(), DefaultLocationAddress);
    EXPECT_EQ(stored(1, 1), "") << "shown, and stored when the field is left";
    line2->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(stored(1, 1), DefaultLocationAddress);
}

TEST_F(LocationViewTest, TheInstructionsAreReadOnly)
{
    const QString text = LocationView::instructions();
    EXPECT_TRUE(text.startsWith("         *** Instructions for Multiple Location Return  ***\r\n\r\nTo change"));
    EXPECT_TRUE(text.endsWith("locations.\r\n\r\nWhen on page 2, look at the tab to determine the location number."));
    // The instructions hold 17 CRLF line breaks; the text box shows them as single newlines.
    EXPECT_EQ(text.count("\r\n"), 17);
    auto* box = page.findChild<QPlainTextEdit*>("txtLocationInstruction");
    box->setFocus();
    // The box takes focus but ignores typed keys, and the return stays unchanged.
    QTest::keyClicks(box, "xyz");
    EXPECT_EQ(box->toPlainText(), QString(text).replace("\r\n", "\n"));
    EXPECT_FALSE(doc.state().Changed);
}

} // namespace
} // namespace korva::test
