/*
 * Tests Page 1 of the return, the taxpayer page, by driving its widgets with mouse, keys and the
 * accessibility interfaces and checking the frmPage1 record, the document's Changed flag and its
 * title. Two tables pair widget names with Page1 members: one for text fields, one for check boxes
 * with a flag for whether typing x marks them. The fixture's shown() builds a Page1 from what the
 * widgets show so that it can be compared with a whole record. Some tests go through real files
 * written from filledReturn(), opening, editing, saving and reopening them through the document.
 */
#include "gui/pages/Page1View.h"
#include "Fixtures.h"
#include "ScriptedPrompter.h"
#include "core/document/OpenDispatcher.h"
#include "core/document/ReturnDocument.h"
#include "core/files/ReturnFileWriter.h"
#include "gui/widgets/MaskedField.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProcess>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace korva::test {
namespace {

// Pairs a text widget's object name with the Page1 member it edits, so one loop can cover every
// text field.
struct TextCase
{
    const char* name;
    QString Page1::*value;
};

const TextCase Texts[] = {
    {"txtName", &Page1::txtName},
    {"txtPrincipalDCBusinessAddress", &Page1::txtPrincipalDCBusinessAddress},
    {"txtBusinessAddress2", &Page1::txtBusinessAddress2},
    {"txtBusinessCity", &Page1::txtBusinessCity},
    {"txtBusinessState", &Page1::txtBusinessState},
    {"txtZipCode2", &Page1::txtZipCode2},
    {"txtZipCode2plus4", &Page1::txtZipCode2plus4},
    {"txtMailingAddress", &Page1::txtMailingAddress},
    {"txtMailingAddress2", &Page1::txtMailingAddress2},
    {"txtCity", &Page1::txtCity},
    {"txtState", &Page1::txtState},
    {"txtZipCode1", &Page1::txtZipCode1},
    {"txtZipCode1plus4", &Page1::txtZipCode1plus4},
    {"txtKindofBusiness", &Page1::txtKindofBusiness},
    {"txtNoDCLocation", &Page1::txtNoDCLocation},
    {"txtNoOfRooms", &Page1::txtNoOfRooms},
};

// xMarks is true for the boxes that typing x (or X) checks; for the others the key must change
// nothing.
struct CheckCase
{
    const char* name;
    int Page1::*value;
    bool xMarks;
};

const CheckCase Checks[] = {
    {"chkAmendedReturn", &Page1::chkAmendedReturn, false},
    {"chkQHTC", &Page1::chkQHTC, true},
    {"chkFinalReturn", &Page1::chkFinalReturn, false},
    {"chkUnder50000", &Page1::chkUnder50000, true},
    {"chkBox1", &Page1::chkBox1, true},
    {"chkBox2", &Page1::chkBox2, false},
    {"chkBox2Yes", &Page1::chkBox2Yes, true},
    {"chkBox2No", &Page1::chkBox2No, true},
};

class Page1ViewTest : public ::testing::Test
{
protected:
    Page1ViewTest() : doc(prompter), page(doc)
    {
        // The main window's inner area is 330 pixels high, 30 of them its page tabs.
        page.resize(680, 300);
        // Fixed heights stand in for the main window: 330 inner, 30 of it the tabs, so 300 pixels
        // of the page show.
        page.setWindowMetrics([] { return 330; }, [] { return 30; });
        page.show();
        QApplication::setActiveWindow(&page);
        active = QTest::qWaitForWindowActive(&page);
    }

    void SetUp() override { ASSERT_TRUE(active); }

    template <class T = QWidget> T* field(const char* name)
    {
        T* w = page.findChild<T*>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    Page1& record() { return doc.record().frmPage1; }

    // Page 1 as its widgets show it; the fields the page never shows are taken from the record.
    Page1 shown()
    {
        // Starting from a copy of the record keeps the members the page has no widget for equal to
        // the record, so comparing whole Page1 values only tests the shown fields.
        Page1 p = record();
        p.TaxpayerIDNo = field<MaskedField>("TaxpayerIDNo")->value();
        p.chkFEIN = field<QRadioButton>("chkFEIN")->isChecked();
        p.chkSSN = field<QRadioButton>("chkSSN")->isChecked();
        for (const TextCase& t : Texts)
            p.*t.value = field<QLineEdit>(t.name)->text();
        for (const CheckCase& c : Checks)
            p.*c.value = field<QCheckBox>(c.name)->isChecked() ? 1 : 0;
        return p;
    }

    void focus(QWidget* w) { w->setFocus(Qt::TabFocusReason); }

    ScriptedPrompter prompter;
    ReturnDocument doc;
    Page1View page;
    bool active = false;
};

TEST_F(Page1ViewTest, ShowsTheTextsOfTheForm)
{
    QStringList texts;
    for (const QLabel* l : page.findChildren<QLabel*>())
        texts << l->text();
    for (const QAbstractButton* b : page.findChildren<QAbstractButton*>())
        texts << b->text();

    const QString expected[] = {
        "Government of the",
        "District of Columbia",
        "2018 FP-31 Personal",
        "Property Tax Return",
        "*180310217316*",
        "Tax year beginning July 1, 2017       and ending June 30, 2018    Due Date: July 31, 2017",
        "OFFICIAL USE ONLY",
        "Taxpayer Indentification Code",
        "Mark if           FEIN",
        "Mark if           SSN",
        "Business Name",
        "Mark if",
        "Amended Return",
        "Certified QHTC",
        "Final Return",
        "Remaining cost is $225,000 or less",
        "Principal DC business address",
        "Business address (continued)",
        "City",
        "State",
        "Zipcode  + 4",
        "Mailing Address (If different from above)",
        "Mailing Address (continued)",
        "STATEMENT OF PERSONAL PROPERTY AND COMPUTATION OF PERSONAL PROPERTY TAX ",
        "A.  Kind of business or profession",
        "B.  Number of DC locations",
        "Consolidate reporting for all business locations in the District on one personal property tax return.",
        "Do not file separate returns for each location. (See Instructions)",
        "C.  If a hotel or motel, enter the number of rooms",
        "D:  Are you a lessee or lessor of personal property not reported in Schedule A of this return?  If \"Yes\", "
        "complete schedule D-1 or D-2 as appropriate. If you are a certified QHTC, complete FR-399 Schedule D-3 or D-4 "
        "as appropriate.  ",
        "E:  Are there other companies doing business from your address under a lease, sublease or concession?   If "
        "\"Yes\" attach a separate schedule listing the name of each company." +
            QString(157, QLatin1Char(' ')) +
            "Office building owners must attach a list of tenants as of July 1, 2017.  Include the building address, "
            "their taxpayer ID and room numbers.",
    };
    for (const QString& text : expected)
        EXPECT_TRUE(texts.contains(text)) << text.toStdString();
    // Questions D and E each have a Yes and a No label, and City appears for both the business and
    // the mailing address.
    EXPECT_EQ(texts.count("Yes"), 2);
    EXPECT_EQ(texts.count("No"), 2);
    EXPECT_EQ(texts.count("City"), 2);

    // 9705 x 12000 twips.
    EXPECT_EQ(page.content()->size(), QSize(647, 800));
    EXPECT_EQ(field<QLineEdit>("txtNoDCLocation")->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_EQ(field<QLineEdit>("txtNoOfRooms")->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
}

TEST_F(Page1ViewTest, BarcodeOnThePageReadsThePageOneDataString)
{
    QWidget* barcode = field("barcode");
    ASSERT_NE(barcode, nullptr);
    // A scanner needs a quiet zone around the bars.
    const QImage bars = barcode->grab().toImage();
    // The grabbed bars are drawn at twice their size on a white sheet with a 40-pixel margin on
    // every side.
    QImage sheet(bars.width() * 2 + 80, bars.height() * 2 + 80, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter(&sheet).drawImage(QRect(40, 40, bars.width() * 2, bars.height() * 2), bars);
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("barcode.png"));
    ASSERT_TRUE(sheet.save(png));
    QProcess zbar;
    // zbarimg must be installed; with -q it prints each symbol it finds as type, colon and data,
    // and the test waits up to 60 seconds for it.
    zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("--nodbus"), QStringLiteral("-q"), png});
    ASSERT_TRUE(zbar.waitForFinished(60000));
    EXPECT_EQ(QString::fromUtf8(zbar.readAllStandardOutput()).trimmed(), "CODE-39:180310217316");
}

TEST_F(Page1ViewTest, XMarksOnlyTheBoxesThatTakeItAndNeverClears)
{
    for (const CheckCase& c : Checks) {
        auto* box = field<QCheckBox>(c.name);
        focus(box);
        // Both x and X are sent, so a box that x marks must stay marked after X, and a box that x
        // does not mark must stay clear.
        QTest::keyClick(box, 'x');
        QTest::keyClick(box, 'X');
        EXPECT_EQ(box->isChecked(), c.xMarks) << c.name;
        EXPECT_EQ(record().*c.value, c.xMarks ? 1 : 0) << c.name;
    }
}

TEST_F(Page1ViewTest, MarkingOneBoxOfQuestionDOrEClearsTheOther)
{
    auto* dYes = field<QCheckBox>("chkBox1");
    auto* dNo = field<QCheckBox>("chkBox2");
    auto* eYes = field<QCheckBox>("chkBox2Yes");
    auto* eNo = field<QCheckBox>("chkBox2No");

    // No is marked first so that marking Yes has an answer to clear.
    QTest::mouseClick(dNo, Qt::LeftButton);
    EXPECT_TRUE(doc.state().Changed) << "a click marks the return changed";
    QTest::mouseClick(dYes, Qt::LeftButton);
    EXPECT_TRUE(dYes->isChecked());
    EXPECT_FALSE(dNo->isChecked());
    EXPECT_EQ(record().chkBox1, 1);
    EXPECT_EQ(record().chkBox2, 0);
    // Clearing a box leaves the pair unanswered.
    QTest::mouseClick(dYes, Qt::LeftButton);
    EXPECT_EQ(record().chkBox1, 0);
    EXPECT_EQ(record().chkBox2, 0);
    EXPECT_FALSE(dNo->isChecked());

    focus(eYes);
    QTest::keyClick(eYes, Qt::Key_Space);
    EXPECT_EQ(record().chkBox2Yes, 1);
    focus(eNo);
    // x on E's No checks it and clears Yes, as a click would.
    QTest::keyClick(eNo, 'x');
    EXPECT_TRUE(eNo->isChecked());
    EXPECT_FALSE(eYes->isChecked());
    EXPECT_EQ(record().chkBox2Yes, 0);
    EXPECT_EQ(record().chkBox2No, 1);
    // Question D is not touched by E.
    EXPECT_EQ(record().chkBox1 + record().chkBox2, 0);
}

TEST_F(Page1ViewTest, FeinAndSsnExcludeEachOtherAndLeaveTheNumberAsItIs)
{
    auto* fein = field<QRadioButton>("chkFEIN");
    auto* ssn = field<QRadioButton>("chkSSN");
    auto* number = field<MaskedField>("TaxpayerIDNo");

    QTest::mouseClick(fein, Qt::LeftButton);
    // A new return marked changed has the NewChanged title.
    EXPECT_EQ(doc.title(), title::NewChanged) << "a click marks the return changed";
    focus(number);
    QTest::keyClicks(number, "521234567");
    QTest::mouseClick(ssn, Qt::LeftButton);
    EXPECT_FALSE(fein->isChecked());
    EXPECT_TRUE(ssn->isChecked());
    EXPECT_FALSE(record().chkFEIN);
    EXPECT_TRUE(record().chkSSN);
    // Switching from FEIN to SSN keeps the typed number and the same mask.
    EXPECT_EQ(number->value(), "521234567");
    EXPECT_EQ(number->fieldMask(), mask::TaxpayerId);
    EXPECT_EQ(record().TaxpayerIDNo, "521234567");
    // The separate FEIN and SSN members stay at their empty masked values; the number lives only
    // in TaxpayerIDNo.
    EXPECT_EQ(record().mskFedEmployerIDNo, EmptyFein);
    EXPECT_EQ(record().mskSSN, EmptySsn);
}

TEST_F(Page1ViewTest, TaxpayerIdStoresItsMaskedTextAndEveryChangeMarksTheReturn)
{
    auto* number = field<MaskedField>("TaxpayerIDNo");
    focus(number);
    QTest::keyClicks(number, "12345");
    // A partial number is stored with the mask's placeholders for the digits not yet typed.
    EXPECT_EQ(record().TaxpayerIDNo, "12345____");
    EXPECT_TRUE(doc.state().Changed);

    // Not only the first key: a later change of the number marks the return changed again.
    ASSERT_FALSE(page.watching());
    doc.state().Changed = false;
    QTest::keyClick(number, '6');
    EXPECT_EQ(record().TaxpayerIDNo, "123456___");
    EXPECT_TRUE(doc.state().Changed);
}

TEST_F(Page1ViewTest, TextFieldsKeepTheirLengthsAndWriteEveryKeyThrough)
{
    struct Typed
    {
        const char* name;
        const char* keys;
        QString Page1::*value;
        const char* stored;
    };
    // Each case types more than the field holds: zip codes keep 5, plus-4 fields keep 4, the state
    // keeps 2, the rooms field keeps 4 and the name keeps 30, its quote stored as an apostrophe.
    const Typed cases[] = {
        {"txtZipCode2", "ABCDEFG", &Page1::txtZipCode2, "ABCDE"},
        {"txtZipCode2plus4", "WXYZQ", &Page1::txtZipCode2plus4, "WXYZ"},
        {"txtZipCode1", "K1A 0B1", &Page1::txtZipCode1, "K1A 0"},
        {"txtZipCode1plus4", "n/a", &Page1::txtZipCode1plus4, "n/a"},
        {"txtBusinessState", "DCX", &Page1::txtBusinessState, "DC"},
        {"txtNoOfRooms", "12 x5", &Page1::txtNoOfRooms, "12 x"},
        {"txtName", "Joe\"s Hardware and Lumber Supply Company", &Page1::txtName, "Joe's Hardware and Lumber Supp"},
    };
    for (const Typed& t : cases) {
        auto* edit = field<QLineEdit>(t.name);
        focus(edit);
        QTest::keyClicks(edit, t.keys);
        EXPECT_EQ(edit->text(), t.stored) << t.name;
        EXPECT_EQ(record().*t.value, t.stored) << t.name;
    }
    // Not only the first key: a later change of a text marks the return changed again.
    ASSERT_FALSE(page.watching());
    doc.state().Changed = false;
    QTest::keyClick(field("txtCity"), 'A');
    EXPECT_EQ(record().txtCity, "A");
    EXPECT_TRUE(doc.state().Changed);
}

// A screen reader or a voice-input tool sets a field's text through the accessibility interface, in one
// of three ways; none of them is a key the page sees.
struct AssistiveEdit
{
    // The name of the way, printed with each failure so it shows which way went wrong.
    const char* how;
    std::function<void(QAccessibleInterface*, const QString&)> set;
};

const AssistiveEdit AssistiveEdits[] = {
    {"value", [](QAccessibleInterface* a, const QString& text) { a->setText(QAccessible::Value, text); }},
    {"replace",
     [](QAccessibleInterface* a, const QString& text) {
         // Replaces the whole text in one call, from 0 to the current character count.
         a->editableTextInterface()->replaceText(0, a->textInterface()->characterCount(), text);
     }},
    {"insert",
     [](QAccessibleInterface* a, const QString& text) {
         // Deletes everything first and then inserts the new text at position 0, as two separate
         // edits.
         a->editableTextInterface()->deleteText(0, a->textInterface()->characterCount());
         a->editableTextInterface()->insertText(0, text);
     }},
};

TEST_F(Page1ViewTest, TextSetThroughAssistiveTechnologyReachesTheRecordAndIsSaved)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Client.D18"));
    // The file starts from filledReturn() so that each way of editing begins from the same
    // unchanged, loaded return.
    writeBytes(file, currentFile(filledReturn()));
    for (const AssistiveEdit& edit : AssistiveEdits) {
        ASSERT_EQ(doc.openFile(file).status, OpenStatus::Loaded);
        ASSERT_FALSE(doc.state().Changed);
        edit.set(QAccessible::queryAccessibleInterface(field("txtName")), QStringLiteral("Voice \"Typed\" Name"));
        // Nine digits fill the taxpayer number's mask, so the stored value has no placeholders.
        edit.set(QAccessible::queryAccessibleInterface(field("TaxpayerIDNo")), QStringLiteral("987654321"));
        EXPECT_EQ(record().txtName, "Voice 'Typed' Name") << edit.how;
        EXPECT_EQ(record().TaxpayerIDNo, "987654321") << edit.how;
        EXPECT_TRUE(doc.state().Changed) << edit.how;
        // The title shows the opened file marked as changed.
        EXPECT_EQ(doc.title(), title::changed(file)) << edit.how;

        // Saving and reopening proves the accessibility edits reached what is written to the file,
        // not just the widgets.
        ASSERT_EQ(doc.writeFile(file), WriteOutcome::Written);
        ASSERT_EQ(doc.openFile(file).status, OpenStatus::Loaded);
        EXPECT_EQ(record().txtName, "Voice 'Typed' Name") << edit.how;
        EXPECT_EQ(record().TaxpayerIDNo, "987654321") << edit.how;
        // The file is rewritten so that the next way starts from the original data and not from
        // the saved edit.
        writeBytes(file, currentFile(filledReturn()));
    }
}

TEST_F(Page1ViewTest, BoxToggledThroughAssistiveTechnologyReachesTheRecord)
{
    const auto toggle = [this](const char* name) {
        QAccessibleActionInterface* a = QAccessible::queryAccessibleInterface(field(name))->actionInterface();
        ASSERT_NE(a, nullptr);
        // The toggle action checks a box without any mouse or key event reaching the page.
        a->doAction(QAccessibleActionInterface::toggleAction());
    };
    toggle("chkAmendedReturn");
    EXPECT_EQ(record().chkAmendedReturn, 1);
    EXPECT_TRUE(doc.state().Changed);
    // Question D: marking Yes clears No, in the record too.
    QTest::mouseClick(field("chkBox2"), Qt::LeftButton);
    ASSERT_EQ(record().chkBox2, 1);
    toggle("chkBox1");
    EXPECT_EQ(record().chkBox1, 1);
    EXPECT_EQ(record().chkBox2, 0);
    EXPECT_FALSE(field<QCheckBox>("chkBox2")->isChecked());
}

TEST_F(Page1ViewTest, RefreshShowsALoadedReturnAndLeavesItUnchanged)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Hardware.D18"));
    writeBytes(file, currentFile(filledReturn()));
    ASSERT_EQ(doc.openFile(file).status, OpenStatus::Loaded);
    // Every widget must show the loaded record, and opening the file must not mark the return
    // changed.
    EXPECT_TRUE(shown() == filledReturn().frmPage1);
    EXPECT_EQ(record().TaxpayerIDNo, filledReturn().frmPage1.TaxpayerIDNo);
    EXPECT_EQ(doc.title(), title::unchanged(file));
    EXPECT_FALSE(doc.state().Changed);

    // Filling the fields is the program's own doing: a name longer than its field (from an older file)
    // stays whole in the record although the field shows only what fits.
    Return longer = filledReturn();
    // The name is 35 characters long; the field shows the first 30 while the record keeps all 35,
    // and filling the field does not mark the return changed.
    longer.frmPage1.txtName = QString(35, QLatin1Char('N'));
    writeBytes(file, currentFile(longer));
    ASSERT_EQ(doc.openFile(file).status, OpenStatus::Loaded);
    EXPECT_EQ(field<QLineEdit>("txtName")->text(), QString(30, QLatin1Char('N')));
    EXPECT_EQ(record().txtName, QString(35, QLatin1Char('N')));
    EXPECT_FALSE(doc.state().Changed);

    // A new return empties the page and shows its top.
    page.verticalScrollBar()->setValue(300);
    ASSERT_TRUE(doc.NewReturn());
    EXPECT_TRUE(shown() == Page1());
    // An empty taxpayer number shows the mask's nine placeholders.
    EXPECT_EQ(field<MaskedField>("TaxpayerIDNo")->value(), "_________");
    EXPECT_EQ(page.verticalScrollBar()->value(), 0);
    EXPECT_EQ(doc.title(), title::New);
}

TEST_F(Page1ViewTest, EnterWalksThePageInOrderAndTheLastBoxLeavesForPage2)
{
    const char* order[] = {
        "TaxpayerIDNo",
        "chkFEIN", // the option pair is one stop, as for Tab: at the chosen option, or the first
        "txtName",
        "chkAmendedReturn",
        "chkQHTC",
        "chkFinalReturn",
        "chkUnder50000",
        "txtPrincipalDCBusinessAddress",
        "txtBusinessAddress2",
        "txtBusinessCity",
        "txtBusinessState",
        "txtZipCode2",
        "txtZipCode2plus4",
        "txtMailingAddress",
        "txtMailingAddress2",
        "txtCity",
        "txtState",
        "txtZipCode1",
        "txtZipCode1plus4",
        "txtKindofBusiness",
        "txtNoDCLocation",
        "txtNoOfRooms",
        "chkBox1",
        "chkBox2",
        "chkBox2Yes",
        "chkBox2No",
    };
    // Enter on the last box, E's No, sends leftForPage2 once instead of wrapping to the first
    // field.
    QSignalSpy left(&page, &Page1View::leftForPage2);
    EXPECT_EQ(page.firstField(), field("TaxpayerIDNo"));
    focus(page.firstField());
    for (const char* name : order) {
        ASSERT_EQ(QApplication::focusWidget(), field(name)) << name;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    EXPECT_EQ(left.count(), 1);
    EXPECT_EQ(page.verticalScrollBar()->value(), 0);
    // Enter neither marks nor changes anything on the way.
    EXPECT_FALSE(doc.state().Changed);
    EXPECT_TRUE(shown() == Page1());
}

TEST_F(Page1ViewTest, FieldOfTheQuestionsScrollsToTheMiddleOfTheWindow)
{
    // The window shows 330 - 30 = 300 pixels of the page; the field's top is 624 on the page.
    auto* rooms = field("txtNoOfRooms");
    focus(rooms);
    // 300 / 2 = 150, so the page scrolls by 624 - 150 = 474 to bring the field's top to the
    // middle.
    EXPECT_EQ(rooms->mapTo(page.viewport(), QPoint(0, 0)).y(), 150);
    // Back above the visible area: a tenth of the window below the top.
    auto* name = field("txtName");
    focus(name);
    // 300 / 10 = 30 pixels below the top of the visible area.
    EXPECT_EQ(name->mapTo(page.viewport(), QPoint(0, 0)).y(), 30);
}

TEST_F(Page1ViewTest, EveryFieldIsNamedForAssistiveTechnology)
{
    for (QWidget* w : page.content()->findChildren<QWidget*>()) {
        // Only widgets that take Tab focus are checked, the ones a keyboard user can reach.
        if (!(w->focusPolicy() & Qt::TabFocus))
            continue;
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
        ASSERT_NE(a, nullptr);
        EXPECT_FALSE(a->text(QAccessible::Name).trimmed().isEmpty()) << w->objectName().toStdString();
    }
    // The taxpayer number's accessible name is the text of its label, spelling included.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(field("TaxpayerIDNo"))->text(QAccessible::Name),
              "Taxpayer Indentification Code");
}

} // namespace
} // namespace korva::test
