/*
 * Checks the first-page renderer by drawing returns into PDF files and inspecting what comes back.
 * There are two sources: the recorded trace of each drawing call, and the words and barcode read
 * from the written file. Each test fills a Return, passes it to RenderPage1 through the fixture's
 * render helper, and looks texts up by their sheet position with textsAt, textAt and findText. One
 * test repeats the render on a printer with unprintable margins to show that positions stay fixed
 * on the sheet. The last test drives PrintPage1 with a ScriptedPrompter to show that bad field
 * data raises no message.
 */
#include "core/print/PrintFixture.h"

#include "core/print/Page1Renderer.h"
#include "core/print/PrintHelpers.h"

using namespace korva;
using namespace korva::test;

namespace {

class Page1Test : public ::testing::Test
{
protected:
    // Hands RenderPage1 to renderPdf as the drawing step. The margins model a printer's
    // unprintable border and default to none. The name lets two renders in one test write separate
    // files.
    RenderedPdf render(const Return& ret, const QMarginsF& margins = QMarginsF(), const QString& name = "p1.pdf")
    {
        return renderPdf(
            dir, name, [&](PrintSurface& s) { RenderPage1(s, ret); }, margins);
    }
    // Holds every PDF a test writes; QTemporaryDir removes it when the fixture is destroyed.
    QTemporaryDir dir;
};

TEST_F(Page1Test, EveryTextLandsWhereItIsDrawnAndTheBarcodeReads)
{
    const RenderedPdf pdf = render(filledReturn());
    expectTextsWhereDrawn(pdf);
    // The barcode is read back from the file itself, so this checks the drawn bars and not only
    // the text handed to the drawing call.
    EXPECT_EQ(decodeBarcodes(pdf.path, 1), QStringList{"CODE-39:180310217316"});
    const TraceEntry* readable = findText(pdf.trace, "*180310217316*");
    ASSERT_NE(readable, nullptr);
    EXPECT_NEAR(readable->y, 29, 1e-6); // top 16.7 read back as 17, height 12
}

TEST_F(Page1Test, SameSheetPositionsOnAPrinterWithMargins)
{
    const RenderedPdf full = render(filledReturn());
    const RenderedPdf margins = render(filledReturn(), QMarginsF(4.2, 3.1, 4.2, 3.1), "margins.pdf");
    // Words must sit at the same sheet positions in both files, so the renderer has to offset its
    // drawing by the printer's margins.
    expectSameWordPositions(full.path, margins.path);
    EXPECT_EQ(decodeBarcodes(margins.path, 1), QStringList{"CODE-39:180310217316"});
}

TEST_F(Page1Test, TaxpayerData)
{
    Return r;
    Page1& p = r.frmPage1;
    p.TaxpayerIDNo = "521234567";
    p.chkSSN = true;
    p.txtName = "corner deli llc";
    p.txtMailingAddress = "po box 12";
    p.txtPrincipalDCBusinessAddress = "100 h st ne";
    p.txtBusinessAddress2 = "suite 2";
    p.txtBusinessCity = "washington";
    p.txtState = "md";
    p.txtBusinessState = "dc";
    p.txtZipCode2 = "20002";
    p.txtZipCode2plus4 = "5678";
    p.txtKindofBusiness = "delicatessen";
    p.txtNoDCLocation = "2a";
    p.chkQHTC = 1;
    p.chkBox2 = 1;
    p.chkBox2Yes = 1;
    const Trace t = render(r).trace;
    // With chkSSN set, the mark appears at the lower of the two box positions and the upper one
    // stays empty.
    EXPECT_EQ(textsAt(t, 18, 47.33), QStringList{"521234567"});
    EXPECT_TRUE(textsAt(t, 75.5, 42.3).isEmpty());
    EXPECT_EQ(textsAt(t, 75.5, 46.5), QStringList{"X"});
    // Lower-case input prints upper-case in the name and address fields.
    EXPECT_EQ(textsAt(t, 18, 60), QStringList{"CORNER DELI LLC"});
    // Each address line falls back on the business address by itself.
    EXPECT_EQ(textsAt(t, 18, 72.5), QStringList{"PO BOX 12"});
    EXPECT_EQ(textsAt(t, 18, 85), QStringList{"SUITE 2"});
    EXPECT_EQ(textsAt(t, 18, 98.17), QStringList{"WASHINGTON"});
    EXPECT_EQ(textsAt(t, 92, 98), QStringList{"MD"});
    // The ZIP code and its plus-four print run together as nine digits.
    EXPECT_EQ(textsAt(t, 102.9, 98), QStringList{"200025678"});
    EXPECT_EQ(textsAt(t, 58.67, 164.83), QStringList{"DELICATESSEN"});
    // The DC location count keeps its case, unlike the address fields above.
    EXPECT_EQ(textsAt(t, 162, 178.2), QStringList{"2a"});
    // The mark is located by exact position rather than by text so that its bold 13.5 pt Courier
    // New style can be checked.
    const TraceEntry* qhtc = nullptr;
    for (const TraceEntry& e : t)
        if (e.kind == TraceEntry::Text && std::fabs(e.x - 112.13) < 0.01 && std::fabs(e.y - 119.17) < 0.01)
            qhtc = &e;
    ASSERT_NE(qhtc, nullptr);
    EXPECT_TRUE(qhtc->bold);
    EXPECT_EQ(qhtc->fontName, CourierNew);
    EXPECT_EQ(qhtc->fontSize, 13.5);
    EXPECT_EQ(textsAt(t, 166.4, 208), QStringList{"X"});
    EXPECT_EQ(textsAt(t, 152.83, 229.2), QStringList{"X"});
    EXPECT_TRUE(textsAt(t, 152.83, 208).isEmpty());
}

TEST_F(Page1Test, HeadingAndYears)
{
    const Trace t = render(Return()).trace;
    // The year carries a blank on each side, and the comparison is exact.
    EXPECT_EQ(textsAt(t, 45.5, 16.5), QStringList{" 2018 "});
    ASSERT_NE(findText(t, " FP-31 SUB Personal"), nullptr);
    EXPECT_NE(findText(t, "Tax Year beginning July 1, 2017"), nullptr);
    EXPECT_NE(findText(t, "and ending June 30, 2018"), nullptr);
    EXPECT_NE(findText(t, "Due Date: July 31, 2017"), nullptr);
    EXPECT_NE(findText(t, "2018 FP-31P SUB P1"), nullptr);
    // The vendor line stands on the line below the developer block.
    const TraceEntry* vendor = findText(t, "VENDOR ID # 7316");
    ASSERT_NE(vendor, nullptr);
    EXPECT_NEAR(vendor->x, 140, 1e-9);
    EXPECT_GT(vendor->y, 33);
    // An empty taxpayer number prints its empty mask.
    EXPECT_EQ(textsAt(t, 18, 47.33), QStringList{"_________"});
    int marks = 0;
    for (const TraceEntry& e : t)
        marks += e.kind == TraceEntry::Box;
    EXPECT_EQ(marks, 6);
}

// An overlong name, an empty taxpayer number and a ZIP code of letters must neither make
// PrintPage1 fail nor show any prompt.
TEST_F(Page1Test, OverlongAndDamagedTextsStillPrint)
{
    Return r;
    r.frmPage1.txtName = QString(500, QLatin1Char('W'));
    r.frmPage1.TaxpayerIDNo = "";
    r.frmPage1.txtZipCode1 = "ABCDEFGHIJKLMNOP";
    ScriptedPrompter prompter;
    renderPdf(dir, "long.pdf", [&](PrintSurface& s) { EXPECT_TRUE(PrintPage1(s, r, prompter)); });
    EXPECT_TRUE(prompter.messages().isEmpty());
}

} // namespace
