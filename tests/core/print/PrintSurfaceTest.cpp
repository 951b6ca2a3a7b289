/*
 * Tests PrintSurface and the PrintHelpers functions. Drawing checks run inside renderPdf so the
 * surface is live and traced: cursor movement after printOn, printLine, line and circle; scale
 * modes; PageFrame and FitLayout from the device margins; justifiedLine; and barcodeStep.
 * Formatting helpers (AmountField, dateDigits, phoneDigits, zipText, numberText) and runRenderer's
 * error reporting are called directly.
 */
#include "core/print/PrintFixture.h"

#include "core/print/PrintError.h"
#include "core/print/PrintHelpers.h"

using namespace korva;
using namespace korva::test;

namespace {

class PrintSurfaceTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
};

TEST_F(PrintSurfaceTest, PrintLineAndPrintOnMoveThePosition)
{
    renderPdf(dir, "a.pdf", [](PrintSurface& s) {
        // Switches to millimetres before anything else, so CurrentX, CurrentY, textWidth and
        // textHeight below are all in mm.
        s.setScaleMillimetres();
        s.FontName = Arial;
        s.FontSize = 12;
        s.CurrentX = 20;
        s.CurrentY = 30;
        // printOn advances CurrentX by the text's width and keeps Y; printLine then returns X to 0
        // and moves Y down one textHeight.
        s.printOn("Hello");
        EXPECT_NEAR(s.CurrentX, 20 + s.textWidth("Hello"), 1e-9);
        EXPECT_EQ(s.CurrentY, 30);
        s.printLine(" world");
        EXPECT_EQ(s.CurrentX, 0);
        // One line of 12 pt Liberation Sans: 1.149 em.
        EXPECT_NEAR(s.CurrentY, 30 + s.textHeight(), 1e-9);
        // 12 pt is 12 * 25.4 / 72 = 4.233 mm, so the expected height is about 4.73 mm.
        EXPECT_NEAR(s.textHeight(), 12 * 25.4 / 72 * 1.117, 0.02); // ascent and descent of the font
        // line leaves the current point at its end, and circle leaves it at the centre.
        s.line(1, 2, 3, 4);
        EXPECT_EQ(s.CurrentX, 3);
        EXPECT_EQ(s.CurrentY, 4);
        s.circle(10, 11, 0.45);
        EXPECT_EQ(s.CurrentX, 10);
        EXPECT_EQ(s.CurrentY, 11);
        // A letter sheet of 8.5 by 11 inches is 215.9 by 279.4 mm; in twips (1440 per inch) the
        // width is 12240.
        EXPECT_NEAR(s.ScaleWidth(), 215.9, 1e-6);
        EXPECT_NEAR(s.ScaleHeight(), 279.4, 1e-6);
        s.setScaleTwips();
        EXPECT_NEAR(s.ScaleWidth(), 8.5 * 1440, 1e-6);
    });
    EXPECT_EQ(PrintSurface::numberText(2018), " 2018 ");
    // A negative number keeps only the trailing blank, its sign taking the leading blank's place.
    EXPECT_EQ(PrintSurface::numberText(-3), "-3 ");
}

TEST_F(PrintSurfaceTest, PageFrameAndFitFactors)
{
    renderPdf(
        dir, "m.pdf",
        [](PrintSurface& s) {
            // offX and offY are the printable area's offsets in millimetres, here the 4.2 and 3.1
            // mm margins. moveTo turns a sheet position into one relative to the printable area:
            // 18 - 4.2 = 13.8 and 60 - 3.1 = 56.9.
            const PageFrame f = PageFrame::of(s.metrics());
            EXPECT_NEAR(f.offX, 4.2, 1e-6);
            EXPECT_NEAR(f.offY, 3.1, 1e-6);
            EXPECT_NEAR(f.dpi, 1200, 1e-6);
            EXPECT_EQ(f.ruleWidth(), 20);
            f.moveTo(s, 18, 60);
            EXPECT_NEAR(s.CurrentX, 13.8, 1e-9);
            EXPECT_NEAR(s.CurrentY, 56.9, 1e-9);
        },
        QMarginsF(4.2, 3.1, 4.2, 3.1));
    renderPdf(
        dir, "fit.pdf",
        [](PrintSurface& s) {
            // Margins of 7.95 and 9.7 mm leave 200 by 260 mm of printable area, giving sx =
            // 200/208 and sy = 260/271. Here s equals sy, the smaller of the two (0.9594 against
            // 0.9615).
            const FitLayout fit = FitLayout::of(s);
            EXPECT_NEAR(fit.sx, 200.0 / 208, 1e-6);
            EXPECT_NEAR(fit.sy, 260.0 / 271, 1e-6);
            EXPECT_NEAR(fit.s, 260.0 / 271, 1e-6);
        },
        QMarginsF(7.95, 9.7, 7.95, 9.7));
    renderPdf(dir, "full.pdf", [](PrintSurface& s) {
        // Without margins the sheet exceeds 208 by 271 mm, yet both factors are exactly 1, so the
        // layout is never enlarged.
        const FitLayout fit = FitLayout::of(s);
        EXPECT_EQ(fit.sx, 1);
        EXPECT_EQ(fit.sy, 1);
    });
}

TEST_F(PrintSurfaceTest, AmountFields)
{
    struct Case
    {
        const char *cell, *printed;
    };
    // Each result is 13 characters: "$", then the amount without commas, with two decimals and
    // right-aligned. "0.5" loses its zero to ".50", text that is not a number is right-aligned as
    // it stands, nine integer digits fill the field exactly, and ten leave only "$".
    const Case cases[] = {
        {"1234.5", "$     1234.50"},    {"1,234.50", "$     1234.50"}, {"0", "$         .00"},
        {"", "$            "},          {"2,380", "$     2380.00"},    {"1000000000", "$"},
        {"-12,003", "$   -12003.00"},   {"abc", "$         abc"},      {"0.5", "$         .50"},
        {"999999999", "$999999999.00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AmountField(c.cell), c.printed) << c.cell;
    EXPECT_EQ(AmountField("1234.5").size(), 13);
}

TEST_F(PrintSurfaceTest, MaskedFieldsAndZipCodes)
{
    // Mask characters are dropped and the digits kept in order, so an unfilled mask gives an empty
    // string.
    EXPECT_EQ(dateDigits("__/__/____"), "");
    EXPECT_EQ(dateDigits("07/15/2017"), "07152017");
    EXPECT_EQ(phoneDigits("(___) ___-____"), "");
    EXPECT_EQ(phoneDigits("(202) 555-0100"), "2025550100");
    struct Zip
    {
        const char *zip, *plus4, *printed;
    };
    // A ZIP of five characters is joined to its plus-4 directly. A shorter one keeps a hyphen and
    // the plus-4 loses its first digit ("2000", "1234" gives "2000-234"), and an empty ZIP gives
    // "-" before the plus-4.
    const Zip zips[] = {{"20001", "1234", "200011234"},
                        {"20001", "", "20001"},
                        {"2000", "1234", "2000-234"},
                        {"", "1234", "-1234"},
                        {"", "", "-"}};
    for (const Zip& z : zips)
        EXPECT_EQ(zipText(z.zip, z.plus4), z.printed) << z.zip << " " << z.plus4;
}

TEST_F(PrintSurfaceTest, JustifiedLineEndsFlushRight)
{
    double lastWordLeft = 0;
    const RenderedPdf pdf = renderPdf(dir, "j.pdf", [&](PrintSurface& s) {
        s.setScaleMillimetres();
        s.FontSize = 11.25;
        s.FontBold = true;
        s.CurrentY = 9.5;
        s.CurrentX = 175;
        // The five words "2018 ", "- ", "PAGE ", "3. " and "2" are spread from CurrentX 175 so
        // that the last one ends at 207.5.
        justifiedLine(s, "2018 - PAGE 3. 2", 207.5);
        EXPECT_EQ(s.CurrentX, 0); // the last word ends the line
        lastWordLeft = 207.5 - s.textWidth("2");
        s.CurrentX = 100;
        // Text with no blank throws PrintError before drawing anything, which is why the trace
        // still holds exactly five entries.
        EXPECT_THROW(justifiedLine(s, "nospaces", 207.5), PrintError);
    });
    ASSERT_EQ(pdf.trace.size(), 5);
    const TraceEntry& last = pdf.trace.last();
    EXPECT_EQ(last.text, "2");
    EXPECT_NEAR(pdf.trace.first().x, 175, 1e-9);
    EXPECT_NEAR(last.x, lastWordLeft, 1e-9);
    expectTextsWhereDrawn(pdf);
}

TEST_F(PrintSurfaceTest, BarcodeDecodesToItsData)
{
    const RenderedPdf pdf = renderPdf(dir, "b.pdf", [](PrintSurface& s) {
        s.setScaleMillimetres();
        const PageFrame f = PageFrame::of(s.metrics());
        // The 70 by 13 mm barcode is asked for at a top of 195.8 mm; the readable text under it
        // lands at the rounded top of 196 plus 13, and the call leaves a 7 pt font on the surface.
        barcodeStep(s, f, barcode::dataString(barcode::VoucherCode), 121, 195.8, 70, 13);
        EXPECT_EQ(s.FontSize, 7);
    });
    EXPECT_EQ(decodeBarcodes(pdf.path, 1), QStringList{"CODE-39:18031P417316"});
    const TraceEntry* text = findText(pdf.trace, "*18031P417316*");
    ASSERT_NE(text, nullptr);
    EXPECT_NEAR(text->y, 196 + 13, 1e-6); // whole-number top 196 plus the height
}

TEST_F(PrintSurfaceTest, ErrorPatternTellsOnceAndGoesOn)
{
    ScriptedPrompter prompter;
    // runRenderer catches the PrintError, shows one "Print Error" message made of "Error <code>",
    // the trimmed description, a blank line and the closing sentence, then returns false.
    EXPECT_FALSE(runRenderer(prompter, "The error occurred while printing Page 1.",
                             [] { throw PrintError(11, " Division by zero "); }));
    ASSERT_EQ(prompter.messages().size(), 1);
    EXPECT_EQ(prompter.messages()[0].title, "Print Error");
    EXPECT_EQ(prompter.messages()[0].text, "Error 11\nDivision by zero\n\nThe error occurred while printing Page 1.");
    // A renderer that does not throw returns true and adds no message.
    EXPECT_TRUE(runRenderer(prompter, "x", [] {}));
    EXPECT_EQ(prompter.messages().size(), 1);
}

} // namespace
