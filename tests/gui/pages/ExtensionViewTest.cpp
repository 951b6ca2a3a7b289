/*
 * Drives the extension worksheet page through real mouse and key events and checks both its
 * widgets and the extension record inside the ReturnDocument. The fixture builds the page over a
 * document and a preparer profile, shows it, and waits until its window is active, because key
 * clicks go to the focus widget. Helpers find widgets by object name, click grid cells by their
 * 1-based column and row, and type into whatever has focus. Tests reset doc.state().Changed where
 * they need to see whether a later action marks the return changed, and read prompter messages to
 * catch any dialog the page raises.
 */
#include "gui/pages/ExtensionView.h"
#include "Fixtures.h"
#include "ScriptedPrompter.h"
#include "core/document/ReturnDocument.h"
#include "core/review/Finding.h"
#include "core/settings/PreparerProfile.h"
#include "gui/widgets/Grid.h"
#include "gui/widgets/MaskedField.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextList>

#include <gtest/gtest.h>

namespace korva::test {
namespace {

class ExtensionViewTest : public ::testing::Test
{
protected:
    // Members are built in declaration order: the prompter, then the document that takes it, then
    // the profile, then the page that takes both.
    ExtensionViewTest() : doc(prompter), page(doc, profile)
    {
        page.resize(680, 300);
        // Both callbacks return fixed heights, 330 and 30, so the page's own window sizes never
        // come from a real main window.
        page.setWindowMetrics([] { return 330; }, [] { return 30; });
        page.show();
        QApplication::setActiveWindow(&page);
        active = QTest::qWaitForWindowActive(&page);
        grid = page.grid();
    }

    // The constructor cannot stop a test with a fatal assertion, so the activation result it saved
    // is asserted here, before any test body sends keys.
    void SetUp() override { ASSERT_TRUE(active); }

    // Looks a widget up by object name anywhere under the page; a missing name records a failure
    // that carries the name, and the pointer is still returned.
    template <class T = QWidget> T* field(const char* name)
    {
        T* w = page.findChild<T*>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    Extension& record() { return doc.record().frmExtension; }
    const QString& line1() { return record().grdEstimatedCost.line1; }
    const QString& line3() { return record().grdEstimatedCost.line3; }

    // Takes the 1-based column and row the grid's own text() and colour() use and turns them into
    // a 0-based model index before clicking the centre of that cell.
    void clickCell(int column, int row)
    {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(grid->model()->index(row - 1, column - 1)).center());
    }
    // Each character goes to the current focus widget as a separate key click; QChar::toLatin1
    // gives 0 for characters outside Latin-1, so the text must stay within it.
    void keys(const QString& text)
    {
        for (const QChar c : text)
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    }
    void press(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }

    // The prompter is declared first so that it outlives the document that reports through it.
    ScriptedPrompter prompter;
    ReturnDocument doc;
    PreparerProfile profile;
    ExtensionView page;
    Grid* grid = nullptr;
    bool active = false;
};

TEST_F(ExtensionViewTest, LineThreeFollowsLineOneAsThePreparerTypes)
{
    const struct
    {
        QString typed, shown, balance;
    } cases[] = {
        {"250", "250", "9"},
        {"14", "14", "0"},
        {"1000000", "1,000,000", "34,000"},
        {"999999999", "999,999,999", "34,000,000"},
        {"-100", "-100", "-2"},
        {"-999999999", "-999,999,999", "-33,999,999"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        clickCell(3, 1);
        keys(c.typed);
        press(Qt::Key_Return);
        EXPECT_EQ(line1(), c.shown);
        EXPECT_EQ(line3(), c.balance);
        EXPECT_EQ(grid->text(3, 3), c.balance);
        // Enter goes on as Tab does: to the taxpayer's identification number.
        EXPECT_EQ(QApplication::focusWidget(), field("TaxpayerIDNo"));
        EXPECT_EQ(grid->colour(3, 1), FieldColor);
        // The widest amounts fit their cells.
        for (int row : {1, 3})
            EXPECT_LE(grid->fontMetrics().horizontalAdvance(grid->text(3, row)), grid->columnWidth(2) - 4);
    }
    EXPECT_TRUE(doc.state().Changed);

    // Space empties line 1, its amount on the clipboard, and line 3 becomes 0 (not empty).
    clickCell(3, 1);
    press(Qt::Key_Space);
    EXPECT_EQ(QApplication::clipboard()->text(), "-999,999,999");
    EXPECT_EQ(line1(), "");
    EXPECT_EQ(line3(), "0");
    EXPECT_EQ(grid->text(3, 3), "0");
    // Letters are no amount; the locked cells take nothing.
    keys("12ab");
    press(Qt::Key_Return);
    EXPECT_EQ(line1(), "12");
    EXPECT_EQ(line3(), "0");
    clickCell(3, 3);
    keys("5");
    press(Qt::Key_Delete);
    EXPECT_EQ(line3(), "0");
    // The rate cell in row 2 keeps its fixed text.
    EXPECT_EQ(grid->text(3, 2), "0.0340");
    // None of the input above, letters and locked cells included, may raise a message.
    EXPECT_TRUE(prompter.messages().isEmpty());
}

TEST_F(ExtensionViewTest, ALoadShowsTheStoredBalanceAndANewReturnEmptiesBoth)
{
    doc.beginLoad();
    record().grdEstimatedCost.line1 = "250";
    record().grdEstimatedCost.line3 = "7"; // as the file holds it, whatever line 1 would give
    doc.endLoad();
    EXPECT_EQ(grid->text(3, 1), "250");
    EXPECT_EQ(grid->text(3, 3), "7");
    EXPECT_EQ(line3(), "7");
    EXPECT_FALSE(doc.state().Changed);

    // A new return must empty both the record lines and the grid cells, not only one of them.
    ASSERT_TRUE(doc.NewReturn());
    EXPECT_EQ(line1(), "");
    EXPECT_EQ(line3(), "");
    EXPECT_EQ(grid->text(3, 1), "");
    EXPECT_EQ(grid->text(3, 3), "");
}

TEST_F(ExtensionViewTest, TheGridStartsOnLineOneAndOnlyLineOneTurnsCyan)
{
    // Focus is put on the taxpayer number first so that focus then enters the grid backwards, as
    // Shift+Tab would bring it.
    field("TaxpayerIDNo")->setFocus(Qt::TabFocusReason);
    grid->setActiveCell(1, 3);
    grid->setFocus(Qt::BacktabFocusReason);
    EXPECT_EQ(grid->activeCell(), (GridCell{3, 1}));
    EXPECT_EQ(grid->colour(3, 1), FocusColor);
    clickCell(3, 3);
    EXPECT_EQ(grid->colour(3, 1), FieldColor);
    EXPECT_EQ(grid->colour(3, 3), PageColor);
    press(Qt::Key_Up);
    press(Qt::Key_Up);
    EXPECT_EQ(grid->activeCell(), (GridCell{3, 1}));
    EXPECT_EQ(grid->colour(3, 1), FocusColor);
    // Typing in line 1 and leaving the grid paints it white again.
    keys("5");
    field("txtName")->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(line1(), "5");
    EXPECT_EQ(line3(), "0");
    EXPECT_EQ(grid->colour(3, 1), FieldColor);

    // Arrows and Enter alone change nothing.
    doc.state().Changed = false;
    page.armWatching();
    grid->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Down);
    press(Qt::Key_Up);
    press(Qt::Key_Return);
    EXPECT_FALSE(doc.state().Changed);
}

TEST_F(ExtensionViewTest, AReviewFindingLandsOnItsWorksheetCellOrField)
{
    Place line3 = Place::fieldOf("frmExtension", "grdEstimatedCost");
    line3.row = 3;
    line3.column = 3;
    ASSERT_TRUE(page.focusPlace(line3));
    EXPECT_TRUE(grid->hasFocus());
    EXPECT_EQ(grid->activeCell(), (GridCell{3, 3}));
    EXPECT_EQ(grid->colour(3, 1), FieldColor);
    ASSERT_TRUE(page.focusPlace(Place::fieldOf("frmExtension", "mskDayTimePhone")));
    EXPECT_EQ(QApplication::focusWidget(), field("mskDayTimePhone"));
    // mskSSN is held in the extension record but has no visible widget, so focusPlace reports that
    // it cannot go there.
    EXPECT_FALSE(page.focusPlace(Place::fieldOf("frmExtension", "mskSSN"))) << "kept, never shown";
}

TEST_F(ExtensionViewTest, CopyAddressFromPage1TakesTheMailingOrElseTheBusinessAddress)
{
    // Page 1 has no txtMailingAddress here, only its second line, so the first copy must take the
    // business block.
    Page1& p1 = doc.record().frmPage1;
    p1.TaxpayerIDNo = "521234567";
    p1.chkSSN = true;
    p1.txtName = "Corner Deli LLC";
    p1.txtPrincipalDCBusinessAddress = "100 H St NE";
    p1.txtBusinessAddress2 = "Suite 2";
    p1.txtBusinessCity = "Washington";
    p1.txtBusinessState = "DC";
    p1.txtZipCode2 = "20002";
    p1.txtZipCode2plus4 = "5678";
    p1.txtMailingAddress2 = "Attn: Owner"; // line 1 is what counts
    p1.txtCity = "Arlington";
    record().txtPrintName = "Pat Owner";
    record().grdEstimatedCost.line1 = "1,000";

    QTest::mouseClick(field("Command1"), Qt::LeftButton);
    const Extension& x = record();
    EXPECT_EQ(x.TaxpayerIDNo, "521234567");
    EXPECT_FALSE(x.chkFEIN);
    EXPECT_TRUE(x.chkSSN);
    EXPECT_EQ(x.txtName, "Corner Deli LLC");
    EXPECT_EQ(x.txtPrincipalDCBusinessAddress, "100 H St NE");
    EXPECT_EQ(x.txtBusinessAddress2, "Suite 2");
    EXPECT_EQ(x.txtBusinessCity, "Washington");
    EXPECT_EQ(x.txtBusinessState, "DC");
    EXPECT_EQ(x.txtZipCode2, "20002");
    EXPECT_EQ(x.txtZipCode2plus4, "5678");
    EXPECT_EQ(x.txtPrintName, "Pat Owner");
    EXPECT_EQ(x.grdEstimatedCost.line1, "1,000");
    // The widgets on the page must show the copied values too, not only the record.
    EXPECT_EQ(field<MaskedField>("TaxpayerIDNo")->value(), "521234567");
    EXPECT_TRUE(field<QRadioButton>("chkSSN")->isChecked());
    EXPECT_EQ(field<QLineEdit>("txtZipCode2plus4")->text(), "5678");
    EXPECT_TRUE(doc.state().Changed);

    // With a mailing address, the whole mailing block, empty parts included.
    p1.txtMailingAddress = "PO Box 12";
    p1.txtState = "VA";
    p1.txtZipCode1 = "22201";
    // The FEIN and SSN options swap on Page 1, and the copy must carry the swap over.
    p1.chkSSN = false;
    p1.chkFEIN = true;
    QTest::mouseClick(field("Command1"), Qt::LeftButton);
    EXPECT_EQ(x.txtPrincipalDCBusinessAddress, "PO Box 12");
    EXPECT_EQ(x.txtBusinessAddress2, "Attn: Owner");
    EXPECT_EQ(x.txtBusinessCity, "Arlington");
    EXPECT_EQ(x.txtBusinessState, "VA");
    EXPECT_EQ(x.txtZipCode2, "22201");
    EXPECT_EQ(x.txtZipCode2plus4, "");
    EXPECT_TRUE(x.chkFEIN);
    EXPECT_FALSE(x.chkSSN);
    EXPECT_EQ(field<QLineEdit>("txtBusinessCity")->text(), "Arlington");

    // A copy that changes nothing leaves the return unchanged.
    doc.state().Changed = false;
    QTest::mouseClick(field("Command1"), Qt::LeftButton);
    EXPECT_FALSE(doc.state().Changed);
}

TEST_F(ExtensionViewTest, GetPreparersInformationTakesTheCityLineAsTheFirmAddress)
{
    // cityStateZip is left empty while both street lines are filled, to show that the firm address
    // comes from the city line alone.
    profile.company = "Ledger & Co";
    profile.address1 = "10 K St NW";
    profile.address2 = "Suite 300";
    profile.cityStateZip = "";
    profile.phone = "(202) 555-0100";
    profile.ptin = "P01234567";
    profile.ssn = "123-45-6789";
    profile.fein = "52-1234567";
    // The address field and the preparer date start with values of their own: the address must be
    // overwritten and the date kept.
    field<QLineEdit>("txtAddress")->setText("old address");
    field<MaskedField>("mskPreparerDate")->setValue("07/02/2017");
    doc.state().Changed = false;

    QTest::mouseClick(field("cmdPreparerInformation"), Qt::LeftButton);
    const Extension& x = record();
    EXPECT_EQ(x.txtFirmName, "Ledger & Co");
    // The empty city line empties txtAddress, replacing "old address".
    EXPECT_EQ(x.txtAddress, "") << "the street lines are not used";
    EXPECT_EQ(x.mskDayTimePhonePreparer, "(202) 555-0100");
    EXPECT_EQ(x.txtPreparerPTIN, "P01234567");
    EXPECT_EQ(x.mskPreparerSSN, "123-45-6789");
    EXPECT_EQ(x.mskPreparerFEIN, "52-1234567");
    EXPECT_EQ(x.mskPreparerDate, "07/02/2017");
    EXPECT_EQ(field<QLineEdit>("txtAddress")->text(), "");
    EXPECT_EQ(field<QLineEdit>("txtFirmName")->text(), "Ledger & Co");
    EXPECT_TRUE(doc.state().Changed);

    // A telephone the mask cannot show leaves the field as it was.
    profile.phone = "202-555-0199";
    profile.cityStateZip = "Washington, DC 20005";
    QTest::mouseClick(field("cmdPreparerInformation"), Qt::LeftButton);
    EXPECT_EQ(x.mskDayTimePhonePreparer, "(202) 555-0100");
    EXPECT_EQ(x.txtAddress, "Washington, DC 20005");
}

TEST_F(ExtensionViewTest, ReturnTypeBoxesAreHiddenAndExclusive)
{
    // The group box is hidden, yet click() still works on its check boxes, and the tests drive
    // them that way.
    EXPECT_FALSE(field<QGroupBox>("fraReturnType")->isVisible());
    auto* fp31 = field<QCheckBox>("chkFP31");
    auto* fp32 = field<QCheckBox>("chkFP32");
    fp31->click();
    EXPECT_EQ(record().chkFP31, 1);
    EXPECT_TRUE(doc.state().Changed);
    // Checking FP32 must clear FP31 both in the record and on screen, so at most one of the four
    // boxes is 1.
    fp32->click();
    EXPECT_EQ(record().chkFP31, 0);
    EXPECT_EQ(record().chkFP32, 1);
    EXPECT_FALSE(fp31->isChecked());
    doc.state().Changed = false;
    // Clicking the checked FP32 again clears it, leaving all four boxes 0, and that too marks the
    // return changed.
    fp32->click();
    EXPECT_TRUE(doc.state().Changed);
    for (int Extension::*box : {&Extension::chkFP31, &Extension::chkFP32, &Extension::chkFP33, &Extension::chkFP34})
        EXPECT_EQ(record().*box, 0);

    // A loaded return keeps what its file holds, the other hidden fields too.
    doc.beginLoad();
    record().chkFP33 = 1;
    record().chkAddressChange = 1;
    record().mskSSN = "123-45-6789";
    doc.endLoad();
    EXPECT_TRUE(field<QCheckBox>("chkFP33")->isChecked());
    EXPECT_EQ(record().chkAddressChange, 1);
    EXPECT_EQ(record().mskSSN, "123-45-6789");
}

TEST_F(ExtensionViewTest, FieldsWriteTheRecordAndDatesAreCheckedOnLeaving)
{
    // A double quote typed into any of these three fields is stored as an apostrophe.
    for (const char* name : {"txtName", "txtPrintName", "txtFirmName"}) {
        field(name)->setFocus(Qt::TabFocusReason);
        keys("Say \"Hi\"");
    }
    EXPECT_EQ(record().txtName, "Say 'Hi'");
    EXPECT_EQ(record().txtPrintName, "Say 'Hi'");
    EXPECT_EQ(record().txtFirmName, "Say 'Hi'");
    // Enter moves on; typing x marks the power of attorney box.
    field("txtBusinessState")->setFocus(Qt::TabFocusReason);
    keys("dc");
    press(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), field("txtZipCode2"));
    field("chkPowerOfAttorney")->setFocus(Qt::TabFocusReason);
    // Typing x marks the box; the following X leaves it marked rather than clearing it.
    keys("x");
    EXPECT_EQ(record().chkPowerOfAttorney, 1);
    keys("X");
    EXPECT_EQ(record().chkPowerOfAttorney, 1);

    auto* fein = field<QRadioButton>("chkFEIN");
    fein->setFocus(Qt::TabFocusReason);
    // An option button takes FocusColor while it has the focus.
    EXPECT_EQ(fein->palette().color(fein->backgroundRole()), FocusColor);
    doc.state().Changed = false;
    QTest::mouseClick(fein, Qt::LeftButton);
    EXPECT_TRUE(record().chkFEIN);
    EXPECT_TRUE(doc.state().Changed);
    field("txtName")->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(fein->palette().color(fein->backgroundRole()), PageColor) << "options turn grey again";

    auto* ownerDate = field<MaskedField>("mskOwnerDate");
    ownerDate->setFocus(Qt::TabFocusReason);
    // 02302017 fills the mask as 02/30/2017, which is not a real date; Tab must raise exactly the
    // message below, keep the focus in the field and leave the stored date empty.
    keys("02302017");
    press(Qt::Key_Tab);
    ASSERT_EQ(prompter.texts(), QStringList{"The Date 02/30/2017 is invalid. \r\n\r\nPlease enter a valid date.\n"});
    EXPECT_EQ(QApplication::focusWidget(), ownerDate);
    EXPECT_EQ(record().mskOwnerDate, EmptyDate);
    auto* preparerDate = field<MaskedField>("mskPreparerDate");
    preparerDate->setFocus(Qt::TabFocusReason);
    // A valid date left with Enter is stored in its masked form, with no further message.
    keys("07152017");
    press(Qt::Key_Return);
    EXPECT_EQ(record().mskPreparerDate, "07/15/2017");
    EXPECT_EQ(prompter.texts().size(), 1);
}

TEST_F(ExtensionViewTest, TextsBuiltAtLoadAndNamesForScreenReaders)
{
    // The label texts are built by the page when it loads, the tax year and due dates included.
    EXPECT_EQ(field<QLabel>("lblTitle")->text(),
              "Form FP-129A Extension of Time to File DC Personal Property Tax Return Worksheet");
    EXPECT_EQ(field<QLabel>("lblLine1")->text(), "1.  Estimated taxable remaining cost (current value) of tangible "
                                                 "personal property as of July 1, 2017");
    EXPECT_TRUE(field<QLabel>("lblLine2")->text().startsWith("2.  Tax rate ($3.40 per hundred) ....."));
    EXPECT_EQ(field<QLabel>("lblTaxYear")->text(), "Tax year beginning July 1, 2017       and ending June 30, 2018"
                                                   "       Due Date: July 31, 2017 OFFICIAL USE");
    EXPECT_EQ(field<QLabel>("lblRequest")->text(), "Request for a 3-month extension until October 31, 2017  Amount "
                                                   "submitted with this form (see Line 3 above).");
    EXPECT_EQ(field<QGroupBox>("fraReturnType")->title(),
              "1.  A 3-month extension until October 31, 2017, is requested to file the following DC return or "
              "report (check one):");
    EXPECT_EQ(field<QLabel>("lblFooter")->text(),
              "Make check or money order payable to the DC Treasurer.  Include your FEIN/SSN, \"FP-129A\" and tax year "
              "2018 on your payment.  Mail this form and payment to:  Office of Tax and Revenue, PO Box 96196, "
              "Washington, DC 20090-6196.");
    EXPECT_EQ(field<QLabel>("lblBarcodeText")->text(), "*181290217316*");

    // The worksheet: line numbers and the rate fixed, grey and locked but for line 1 (white while the
    // grid has not the focus).
    field("txtName")->setFocus(Qt::TabFocusReason);
    // The grid has three columns (line number, rate, amount) and three rows, one for each
    // worksheet line.
    EXPECT_EQ(grid->columns(), 3);
    EXPECT_EQ(grid->rows(), 3);
    for (int row = 1; row <= 3; ++row) {
        EXPECT_EQ(grid->text(1, row), QString::number(row) + ".");
        for (int column = 1; column <= 3; ++column) {
            // Only column 3, row 1 takes entry; every other cell is locked and grey, and the entry
            // cell is white because txtName holds the focus.
            const bool entry = column == 3 && row == 1;
            EXPECT_EQ(grid->isLocked(column, row), !entry) << column << "," << row;
            EXPECT_EQ(grid->colour(column, row), entry ? FieldColor : PageColor) << column << "," << row;
        }
    }
    EXPECT_EQ(grid->text(3, 2), "0.0340");
    // columnWidth is 0-based: the rate column is narrower than the line number column, which is
    // narrower than the amount column.
    EXPECT_LT(grid->columnWidth(1), grid->columnWidth(0));
    EXPECT_LT(grid->columnWidth(0), grid->columnWidth(2));

    // The instructions: a centred heading, then bold text with bullets.
    const QTextDocument* text = page.instructions()->document();
    EXPECT_TRUE(page.instructions()->isReadOnly());
    QStringList centred, bulleted;
    bool allBoldAfterHeading = true;
    int n = 0;
    // n counts blocks from 0; blocks 0 to 3 (the centred heading and what follows it) are left out
    // of the bold check.
    for (QTextBlock b = text->begin(); b.isValid(); b = b.next(), ++n) {
        if (b.blockFormat().alignment() & Qt::AlignHCenter)
            centred.append(b.text());
        if (b.textList()) {
            EXPECT_EQ(b.textList()->format().style(), QTextListFormat::ListDisc);
            bulleted.append(b.text());
        }
        // A non-blank block counts as bold if either its block character format or the character
        // format at its start is bold.
        if (n > 3 && !b.text().trimmed().isEmpty() && b.charFormat().fontWeight() < QFont::Bold &&
            QTextCursor(b).charFormat().fontWeight() < QFont::Bold)
            allBoldAfterHeading = false;
    }
    EXPECT_EQ(centred, (QStringList{"Instructions", "Form FP-129A",
                                    "Extension of Time to File DC Personal Property Tax Return"}));
    EXPECT_TRUE(allBoldAfterHeading);
    // Exactly ten blocks belong to a disc-bulleted list; the indexed checks below depend on that
    // count.
    ASSERT_EQ(bulleted.size(), 10);
    EXPECT_EQ(bulleted[1], "Fill in the oval for the indentification number you entered.");
    EXPECT_EQ(bulleted[7], "Mail the FP-129 form to the:");
    EXPECT_EQ(bulleted[8], "If your liability is $5,000 or greater, you must pay electronically. Visit MyTax.DC.gov "
                           "for instructions.");
    EXPECT_TRUE(bulleted[9].startsWith("For electronic filers, in order to comply with the banking rules"));
    // The mailing address is three separate lines in the plain text.
    EXPECT_TRUE(text->toPlainText().contains("Office of Tax and Revenue\nPO Box 96196\nWashington, DC 20090-6196"));

    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(grid);
    EXPECT_EQ(table->role(), QAccessible::Table);
    // Only direct children of the content widget that take Tab focus and would be visible are
    // checked, so hidden fields such as the return type boxes are skipped.
    for (QWidget* w : page.content()->findChildren<QWidget*>()) {
        if (!(w->focusPolicy() & Qt::TabFocus) || !w->isVisibleTo(&page) || w->parentWidget() != page.content())
            continue;
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
        EXPECT_FALSE(a->text(QAccessible::Name).trimmed().isEmpty()) << w->objectName().toStdString();
    }
    // The zip code field's accessible name is the label beside it, its two spaces included.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(field("txtZipCode2"))->text(QAccessible::Name), "Zip  + 4");
}

} // namespace
} // namespace korva::test
