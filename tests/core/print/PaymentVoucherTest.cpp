/*
 * Tests the payment voucher renderer by drawing a return through renderPdf into a PDF in the
 * fixture's temporary directory, then checking two things: the trace the surface recorded, and the
 * PDF itself. Most checks look up traced texts, dots, lines and boxes at expected sheet positions
 * in millimetres with textAt, textsAt and findText. Others read the PDF back, through its
 * extracted words, its decoded barcode or a pdftoppm raster of page 1. Failure reporting goes
 * through PrintPaymentVoucher and a ScriptedPrompter that records each message shown.
 */
#include "core/print/PrintFixture.h"

#include "core/print/PaymentVoucherRenderer.h"
#include "core/print/PrintHelpers.h"

#include <QDir>
#include <QImage>
#include <QProcess>

using namespace korva;
using namespace korva::test;

namespace {

class PaymentVoucherTest : public ::testing::Test
{
protected:
    // Draws the voucher for ret into dir/name. Two renders in one test need different names,
    // because the default "v.pdf" would be overwritten and the comparison would read the same file
    // twice.
    RenderedPdf render(const Return& ret, const QMarginsF& margins = QMarginsF(), const QString& name = "v.pdf")
    {
        return renderPdf(
            dir, name, [&](PrintSurface& s) { RenderPaymentVoucher(s, ret); }, margins);
    }
    // Removed with the fixture when the test ends, so every RenderedPdf path is only usable inside
    // the test that made it.
    QTemporaryDir dir;
};

// The first page of a PDF as a grey image.
QImage rasterise(const QString& pdfPath, int dpi)
{
    // Local to the call and deleted on return, so the page image is loaded into memory and
    // converted before the function returns.
    QTemporaryDir out;
    const QString prefix = out.filePath("page");
    QProcess p;
    // Renders only page 1 (-f 1 -l 1) in grey PNG; pdftoppm appends a page number to the prefix,
    // so the file is found by the pattern page*.png rather than by an exact name.
    p.start("pdftoppm", {"-r", QString::number(dpi), "-f", "1", "-l", "1", "-gray", "-png", pdfPath, prefix});
    // A process that fails to start or runs past 60 s yields a null image, which callers must test
    // with isNull.
    if (!p.waitForFinished(60000))
        return {};
    const QStringList images = QDir(out.path()).entryList({"page*.png"});
    // Grayscale8 makes qGray of a pixel its grey level directly; no PNG written gives a null
    // image.
    return images.isEmpty() ? QImage()
                            : QImage(out.filePath(images.first())).convertToFormat(QImage::Format_Grayscale8);
}

TEST_F(PaymentVoucherTest, EveryTextLandsWhereItIsDrawnAndTheBarcodeReads)
{
    const RenderedPdf pdf = render(filledReturn());
    expectTextsWhereDrawn(pdf);
    EXPECT_EQ(decodeBarcodes(pdf.path, 1), QStringList{"CODE-39:18031P417316"});
    const TraceEntry* readable = findText(pdf.trace, "*18031P417316*");
    ASSERT_NE(readable, nullptr);
    EXPECT_NEAR(readable->y, 196 + 13, 1e-6); // top 195.8 read back as 196, height 13
}

TEST_F(PaymentVoucherTest, SameSheetPositionsOnAPrinterWithMargins)
{
    const RenderedPdf full = render(filledReturn());
    // Margins of 4.2 mm left and right and 3.1 mm top and bottom stand for a printer's unprintable
    // area. {false, false} exempts the barcode's readable text in both axes, since the bars sit on
    // whole millimetres of the printable area.
    const RenderedPdf margins = render(filledReturn(), QMarginsF(4.2, 3.1, 4.2, 3.1), "margins.pdf");
    expectSameWordPositions(full.path, margins.path, {false, false});
    EXPECT_EQ(decodeBarcodes(margins.path, 1), QStringList{"CODE-39:18031P417316"});
    // Marks, dots and the perforation keep their sheet positions too.
    ASSERT_EQ(full.trace.size(), margins.trace.size());
    for (qsizetype i = 0; i < full.trace.size(); ++i) {
        EXPECT_EQ(full.trace[i].kind, margins.trace[i].kind);
        // Text placement is already covered by the word comparison above, which lets the barcode's
        // readable text move; here only non-text entries must match to 1e-6 in sheet coordinates.
        if (full.trace[i].kind == TraceEntry::Text)
            continue;
        EXPECT_NEAR(full.trace[i].x, margins.trace[i].x, 1e-6);
        EXPECT_NEAR(full.trace[i].y, margins.trace[i].y, 1e-6);
    }
}

TEST_F(PaymentVoucherTest, TaxpayerAndAmountFromTheBusinessAddress)
{
    // The filled return is mailed to Arlington, VA: the voucher still shows the DC business address.
    const Trace t = render(filledReturn()).trace;
    // The amount goes through AmountField: commas dropped, two decimals, right-aligned after "$"
    // in 13 characters.
    EXPECT_EQ(textsAt(t, 54.2, 213.5), QStringList{"$     1700.00"}); // line 15, column B
    EXPECT_EQ(textsAt(t, 15.5, 226), QStringList{"521234567"});
    // The filled return's identification number is marked as a FEIN: an X in the oval beside "if
    // FEIN" (y 222) and none in the SSN oval at y 226.
    EXPECT_EQ(textsAt(t, 70.8, 221.2), QStringList{"X"});
    EXPECT_TRUE(textsAt(t, 70.8, 226).isEmpty());
    EXPECT_EQ(textsAt(t, 15.5, 234.2), QStringList{"CAPITOL HILL HARDWARE, INC."});
    EXPECT_EQ(textsAt(t, 14.5, 242), QStringList{"1200 PENNSYLVANIA AVE SE"});
    EXPECT_EQ(textsAt(t, 15.5, 250.2), QStringList{"SUITE 4"});
    EXPECT_EQ(textsAt(t, 15.5, 259.2), QStringList{"WASHINGTON"});
    EXPECT_EQ(textsAt(t, 117, 259.2), QStringList{"DC"});
    // A five-character ZIP and its plus-4 are joined without a hyphen: "20003" and "1234" print as
    // "200031234".
    EXPECT_EQ(textsAt(t, 128.2, 259.2), QStringList{"200031234"});
    for (const char* mailing : {"P.O. BOX 77", "ARLINGTON", "VA", "220010001"})
        EXPECT_EQ(findText(t, mailing), nullptr) << mailing;
    const TraceEntry* amount = textAt(t, 54.2, 213.5);
    // The amount is the only text checked in Courier New; the voucher's wording is Arial (see
    // VoucherWordingAndMarks).
    EXPECT_EQ(amount->fontName, CourierNew);
    EXPECT_EQ(amount->fontSize, 12);
    EXPECT_FALSE(amount->bold);
}

TEST_F(PaymentVoucherTest, AmountAndZipVariants)
{
    const struct
    {
        QString line15, zip, plus4;
        QString amount;
        QStringList zipTexts;
    } cases[] = {
        {"0", "20003", "", "$         .00", {"20003"}},
        {"", "", "1234", "$            ", {"-1234"}},
        {"12,345.67", "", "", "$    12345.67", {}},
        {"owed", "2000", "1234", "$        owed", {"2000-234"}}, // a short ZIP keeps its hyphen
    };
    for (const auto& c : cases) {
        // Names the failing case, e.g. "0 / 20003-", in gtest's failure output.
        SCOPED_TRACE(c.line15.toStdString() + " / " + c.zip.toStdString() + "-" + c.plus4.toStdString());
        Return r = filledReturn();
        r.frmPage2.grdComputationOfPPT.cell(17, ComputationGrid::ColumnB) = c.line15;
        r.frmPage1.txtZipCode2 = c.zip;
        r.frmPage1.txtZipCode2plus4 = c.plus4;
        const Trace t = render(r).trace;
        EXPECT_EQ(textsAt(t, 54.2, 213.5), QStringList{c.amount});
        EXPECT_EQ(textsAt(t, 128.2, 259.2), c.zipTexts);
    }
}

TEST_F(PaymentVoucherTest, InstructionsWithTheirDots)
{
    // Measured after rendering by setting Arial 12 pt, not bold, on the same surface, so the
    // expected positions use the instruction font's line height on this device.
    double lineHeight = 0;
    const Trace t = renderPdf(dir, "dots.pdf", [&](PrintSurface& s) {
                        RenderPaymentVoucher(s, Return());
                        // The renderer must leave the fill style solid, which the filled dots of
                        // the perforation test also depend on.
                        EXPECT_EQ(s.fillStyle, FillStyle::Solid);
                        s.FontName = Arial;
                        s.FontSize = 12;
                        s.FontBold = false;
                        lineHeight = s.textHeight();
                    }).trace;
    const struct
    {
        double bulletY, textY;
        QString text;
    } bullets[] = {
        {32.5, 32, "Enter your federal employer identification number (FEIN) or your social security number (SSN)"},
        {37.5, 37, "Mark an \"X\" in the oval for the identification number you entered."},
        {42.5, 42, "Enter your business name and mailing address."},
        {47.5, 47, "Enter the amount you are paying by check or money order (do not send cash)"},
        {52.5, 52, "Make check or money order (US dollars) payable to the DC Treasurer."},
        {57.5, 57, "Write your FEIN/SSN, FP-31 and tax year on your check or money order."},
        {62.5, 62, "Enter your name and address on your payment"},
        {67.5, 67, "Staple your payment to the FP-31P payment voucher."},
        {72.5, 72, "Mail the FP-31P payment voucher with the FP-31 return to the"},
        {105.5, 105, "If the amount of the payment due for a period exceeds $5,000, you must pay electronically."},
        {119.5, 119, "For electronic filers, in order to comply with new banking rules, you will be asked the"},
    };
    // Circles are collected in trace order, so the i-th dot is matched with the i-th bullet of the
    // table above.
    QList<const TraceEntry*> dots;
    for (const TraceEntry& e : t)
        if (e.kind == TraceEntry::Circle)
            dots.append(&e);
    ASSERT_EQ(dots.size(), qsizetype(std::size(bullets)));
    for (qsizetype i = 0; i < dots.size(); ++i) {
        SCOPED_TRACE(bullets[i].text.toStdString());
        EXPECT_NEAR(dots[i]->x, 15.5, 1e-6);
        // Each dot's centre is half a line below the bullet's top, e.g. 32.5 + lineHeight / 2.
        // Each bullet's top is 0.5 mm below its text's y.
        EXPECT_NEAR(dots[i]->y, bullets[i].bulletY + lineHeight / 2, 1e-6);
        EXPECT_EQ(dots[i]->x2, 0.45);
        // Every instruction starts at the same indent of 27.63 mm, to the right of the dots at
        // 15.5 mm.
        const TraceEntry* text = textAt(t, 27.63, bullets[i].textY);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->text, bullets[i].text);
        EXPECT_EQ(text->fontSize, 12);
        EXPECT_EQ(text->fontName, Arial);
    }
    EXPECT_EQ(textsAt(t, 27.63, 110), QStringList{"Visit MyTax.DC.gov"});
    EXPECT_EQ(textsAt(t, 27.63, 87), QStringList{"Washington, DC 20090-6183"});
    EXPECT_EQ(textsAt(t, 15.5, 92), QStringList{"Do not attach this voucher to your return."});
    EXPECT_EQ(textsAt(t, 27.63, 129),
              QStringList{"States?\". If the answer is yes, you will be required to pay by money order (US dollars)"});

    // The heading: the year as a number, then three lines at one left edge.
    EXPECT_EQ(textsAt(t, 46.13, 5.83), QStringList{" 2018 "});
    EXPECT_EQ(textsAt(t, 58.67, 5.83), QStringList{"FP-31P SUB"});
    const TraceEntry* second = findText(t, "Personal Property Tax Return");
    const TraceEntry* third = findText(t, "Payment Voucher");
    ASSERT_NE(second, nullptr);
    ASSERT_NE(third, nullptr);
    EXPECT_NEAR(second->x, 58.67, 1e-6);
    // The second and third heading lines stand one and two Arial 12 line heights below the first,
    // at the first line's left edge of 58.67 mm.
    EXPECT_NEAR(second->y, 5.83 + lineHeight, 1e-6);
    EXPECT_NEAR(third->x, 58.67, 1e-6);
    EXPECT_NEAR(third->y, 5.83 + 2 * lineHeight, 1e-6);
    EXPECT_EQ(textAt(t, 15.5, 19.33)->fontSize, 14);
}

TEST_F(PaymentVoucherTest, DashedPerforationAcrossTheSheetAndFilledDots)
{
    DrawStyle style{};
    int width = 0;
    const RenderedPdf pdf = renderPdf(dir, "perf.pdf", [&](PrintSurface& s) {
        RenderPaymentVoucher(s, Return());
        // Read after RenderPaymentVoucher returns, so this is the draw style and width the
        // renderer left on the surface.
        style = s.drawStyle;
        width = s.DrawWidth;
    });
    QList<const TraceEntry*> lines;
    for (const TraceEntry& e : pdf.trace)
        if (e.kind == TraceEntry::Line)
            lines.append(&e);
    ASSERT_EQ(lines.size(), 1);
    // The only Line entry is the perforation, horizontal at 187.38 mm from x 0 to 215.75 mm.
    EXPECT_NEAR(lines[0]->x, 0, 1e-6);
    EXPECT_NEAR(lines[0]->y, 187.38, 1e-6);
    EXPECT_NEAR(lines[0]->x2, 215.75, 1e-6);
    EXPECT_NEAR(lines[0]->y2, 187.38, 1e-6);
    EXPECT_EQ(style, DrawStyle::Dashed);
    EXPECT_EQ(width, 6); // three six-hundredths of an inch at 1200 dpi

    // On paper: the perforation breaks into many dashes; the dots are solid to their centres.
    constexpr int Dpi = 300;
    const QImage page = rasterise(pdf.path, Dpi);
    ASSERT_FALSE(page.isNull());
    // Millimetres to a pixel index at 300 dpi, truncated: 187.38 mm gives 2213, 5 mm gives 59 and
    // 210 mm gives 2480.
    const auto px = [&](double mm) { return int(mm / 25.4 * Dpi); };
    // Grey levels below 160 of 255 count as ink.
    const auto dark = [&](int x, int y) { return qGray(page.pixel(x, y)) < 160; };
    int darkest = -1, bestRuns = 0;
    // Five pixel rows around the line are tried, since the raster can land a pixel off. Each row
    // counts its dashes as light-to-dark changes between 5 and 210 mm, and the row with the most
    // wins.
    for (int y = px(187.38) - 2; y <= px(187.38) + 2; ++y) {
        int runs = 0;
        for (int x = px(5); x < px(210); ++x)
            runs += dark(x, y) && !dark(x - 1, y);
        if (runs > bestRuns) {
            bestRuns = runs;
            darkest = y;
        }
    }
    // More than 100 dashes over 205 mm means a dash and its gap average under about 2 mm, which a
    // solid line (one run) cannot pass.
    EXPECT_GT(bestRuns, 100) << "row " << darkest;
    int dots = 0;
    for (const TraceEntry& e : pdf.trace) {
        if (e.kind == TraceEntry::Circle) {
            // The pixel at each dot's centre must be dark, which an outlined circle of radius 0.45
            // mm would leave light.
            EXPECT_TRUE(dark(px(e.x), px(e.y))) << "dot at " << e.y;
            ++dots;
        }
    }
    EXPECT_GT(dots, 0);
}

TEST_F(PaymentVoucherTest, VoucherWordingAndMarks)
{
    const Trace t = render(Return()).trace;
    const struct
    {
        QString text;
        double x, y, size;
        bool bold;
    } cases[] = {
        {"Government of the", 15.4, 196, 6, false},
        {"District of Columbia", 15.4, 198.2, 6, false},
        {" 2018 ", 42.6, 196, 10, true},
        {"SOFTWARE DEVELOPER USE ONLY", 160.2, 230, 6, false},
        {"VENDOR ID # 7316", 160.2, 234, 12, false},
        {"Tax Year beginning July 1, 2017", 121.2, 231, 7, false},
        {"and ending June 30, 2018", 121.2, 235, 7, false},
        {"Due Date: July 31, 2017", 121.2, 239, 7, false},
        {"Amount of Payment", 14.5, 215, 8, true},
        {"if FEIN", 77.3, 222, 7, false},
        {"Mark", 62, 227, 7, false},
        {"if SSN", 77.3, 227, 7, false},
        {"Business mailing address 1", 14.5, 239, 7, false},
        {"Zip Code + 4", 128.2, 256, 7, false},
        {"be postmarked no later than the due date of your return.", 100, 217, 7, false},
        {"Detach at perforation before mailing", 51.5, 173.63, 12, false},
        {"2018 FP-31P SUB P1", 90.5, 264, 7.5, true},
        {"Rev. 05/17", 45.5, 268.75, 7.5, true},
    };
    // Every wording text is Arial and never italic; size and bold vary per case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const TraceEntry* e = textAt(t, c.x, c.y);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->text, c.text);
        EXPECT_EQ(e->fontName, Arial);
        EXPECT_EQ(e->fontSize, c.size);
        EXPECT_EQ(e->bold, c.bold);
        EXPECT_FALSE(e->italic);
    }
    // The voucher's title runs on from the year in bold.
    const TraceEntry* year = textAt(t, 42.6, 196);
    QStringList title;
    for (const TraceEntry& e : t)
        if (e.kind == TraceEntry::Text && std::fabs(e.y - 196) < 0.01 && e.x > year->x && e.x < 100 && e.bold)
            title.append(e.text);
    EXPECT_EQ(title, (QStringList{" FP-31P SUB ", "Payment Voucher"}));

    // Boxes are kept as drawn, corners in the order given and not normalised, so x2 can be less
    // than x, as in {12.8, 268.5, 19.2, 267}. Paired 6.5 by 1.5 mm bars form L-shaped marks, e.g.
    // the first two at the top right.
    QList<QList<double>> boxes;
    for (const TraceEntry& e : t)
        if (e.kind == TraceEntry::Box)
            boxes.append({e.x, e.y, e.x2, e.y2});
    const QList<QList<double>> expected = {
        {197.6, 194.2, 204.1, 195.7}, {202.6, 194.2, 204.1, 200.7}, {12.8, 268.5, 19.2, 267},
        {14.3, 268.5, 12.8, 262},     {204.4, 266, 197.8, 267.5},   {202.6, 267.5, 204.4, 261},
    };
    ASSERT_EQ(boxes.size(), expected.size());
    for (qsizetype i = 0; i < boxes.size(); ++i)
        for (int k = 0; k < 4; ++k)
            EXPECT_NEAR(boxes[i][k], expected[i][k], 1e-6) << "mark bar " << i;
}

// Overlong text (500 characters of name), an empty identification number, letters as a ZIP, "-" as
// plus-4 and "1,2,3.." as the amount must all print without error: the call returns true and no
// message is shown.
TEST_F(PaymentVoucherTest, OverlongAndDamagedFieldsStillPrint)
{
    Return r;
    Page1& p = r.frmPage1;
    p.txtName = QString(500, 'W');
    p.txtPrincipalDCBusinessAddress = QString(300, 'a');
    p.TaxpayerIDNo = "";
    p.txtZipCode2 = "ABCDEFGHIJKLMNOP";
    p.txtZipCode2plus4 = "-";
    r.frmPage2.grdComputationOfPPT.cell(17, ComputationGrid::ColumnB) = "1,2,3..";
    ScriptedPrompter prompter;
    renderPdf(dir, "long.pdf", [&](PrintSurface& s) { EXPECT_TRUE(PrintPaymentVoucher(s, r, prompter)); });
    EXPECT_TRUE(prompter.messages().isEmpty());
}

TEST_F(PaymentVoucherTest, AFailingPrinterStopsThePageWithItsMessage)
{
    // A file in a directory that does not exist makes the PDF target fail.
    PdfTarget target("/nonexistent-directory/v.pdf");
    PrintSurface s(target);
    ScriptedPrompter prompter;
    // The failure is reported once, titled "Print Error", and the text ends with the voucher's
    // closing sentence. The "Error <code>\n<description>" that comes before it is the form checked
    // in PrintSurfaceTest.
    EXPECT_FALSE(PrintPaymentVoucher(s, filledReturn(), prompter));
    ASSERT_EQ(prompter.messages().size(), 1);
    EXPECT_EQ(prompter.messages()[0].title, "Print Error");
    EXPECT_TRUE(prompter.messages()[0].text.endsWith("\n\nThe error occurred while printing the payment voucher."))
        << prompter.messages()[0].text.toStdString();
}

} // namespace
