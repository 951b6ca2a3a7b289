/*
 * Tests the printing of the extension request. PrintExtension draws the form sheet and then the
 * instructions sheet on a PrintSurface, and the fixture renders this into a PDF in a temporary
 * folder while recording a trace of texts, lines, boxes, circles and barcodes with sheet, position
 * and font. The tests compare trace entries with expected positions in millimetres, as the Pitch
 * conversion shows, and also read words and barcodes back from the PDF itself. They also cover a
 * printer with margins, a failing target and overlong or damaged field values. The
 * ScriptedPrompter collects the messages a print raises, so an empty list means the print raised
 * none.
 */
#include "core/print/PrintFixture.h"

#include "core/print/ExtensionRenderer.h"
#include "core/print/PrintHelpers.h"

using namespace korva;
using namespace korva::test;

namespace {

// All renders in one test write into the same temporary folder and report to the same prompter.
class ExtensionTest : public ::testing::Test
{
protected:
    // The extension step: the form page, a page break, the instructions page.
    RenderedPdf render(const Return& ret, const QMarginsF& margins = QMarginsF(), const QString& name = "x.pdf")
    {
        // Fails the test if PrintExtension returns false; the margins are passed on to renderPdf
        // to model a printer with an unprintable border.
        return renderPdf(
            dir, name, [&](PrintSurface& s) { EXPECT_TRUE(PrintExtension(s, ret, prompter)); }, margins);
    }
    Trace form(const Return& ret)
    {
        // form and instructions call one sheet's renderer directly instead of PrintExtension and
        // keep only the trace.
        return renderPdf(dir, "form.pdf", [&](PrintSurface& s) { RenderExtensionForm(s, ret); }).trace;
    }
    Trace instructions(const Return& ret)
    {
        return renderPdf(dir, "instructions.pdf", [&](PrintSurface& s) { RenderExtensionInstructions(s, ret); }).trace;
    }
    QTemporaryDir dir;
    ScriptedPrompter prompter;
};

// Returns pointers into t in drawing order, valid only while t lives; tests index them by position
// against their expected tables.
QList<const TraceEntry*> entriesOf(const Trace& t, TraceEntry::Kind kind)
{
    QList<const TraceEntry*> out;
    for (const TraceEntry& e : t)
        if (e.kind == kind)
            out.append(&e);
    return out;
}

TEST_F(ExtensionTest, TwoSheetsWithEveryTextWhereItIsDrawnAndTheBarcodeReads)
{
    const RenderedPdf pdf = render(filledReturn());
    EXPECT_TRUE(prompter.messages().isEmpty());
    // Two texts run on from the one before them without a blank, so the PDF holds them as part of
    // that word: the voucher's ".00" (its amount ends 0.57 mm past where the ".00" begins) and the
    // comma after "For electronic filers".
    RenderedPdf separate = pdf;
    // The y > 200 condition keeps the ".00" beside the amounts at y 42 and 62.83 and drops only
    // the voucher's at 211.7; the untrimmed trace is still used for the PDF word checks.
    separate.trace.removeIf([](const TraceEntry& e) {
        return e.kind == TraceEntry::Text && (e.text.startsWith(',') || (e.text == ".00" && e.y > 200));
    });
    expectTextsWhereDrawn(separate);
    const QList<PdfWord> words = pdfWords(pdf.path);
    // A PDF word matches when its page and text agree and its top-left corner lies within 0.3 mm
    // of the expected point in each direction.
    const auto wordAt = [&](int page, const QString& text, double x, double y) {
        return std::any_of(words.begin(), words.end(), [&](const PdfWord& w) {
            return w.page == page && w.text == text && std::fabs(w.xMin - x) <= 0.3 && std::fabs(w.yMin - y) <= 0.3;
        });
    };
    // 7.2 points over 72 points per inch, times 25.4 mm per inch, gives 2.54 mm per character.
    constexpr double Pitch = 25.4 * 7.2 / 72; // Courier New 12: 7.2 points a character
    // The voucher amount "$     2550" starts at 48.17; its digits follow "$" and five blanks, six
    // characters or 15.24 mm later, and the ".00" drawn just past them joins them into the word
    // "2550.00".
    EXPECT_TRUE(wordAt(1, "2550.00", 48.17 + 6 * Pitch, 211.7));
    EXPECT_TRUE(wordAt(1, "300000", 157.8 + 4 * Pitch, 42));
    EXPECT_TRUE(wordAt(1, ".00", 187.2, 42));
    EXPECT_TRUE(std::any_of(words.begin(), words.end(), [](const PdfWord& w) {
        return w.page == 2 && w.text == "filers," && std::fabs(w.yMin - 145) <= 0.3;
    }));
    // The value is checked as returned and as decoded from page 1 as Code 39; page 2 must carry no
    // barcode.
    EXPECT_EQ(ExtensionBarcodeValue(), "181290217316");
    EXPECT_EQ(decodeBarcodes(pdf.path, 1), QStringList{"CODE-39:181290217316"});
    EXPECT_TRUE(decodeBarcodes(pdf.path, 2).isEmpty());
    const TraceEntry* readable = findText(pdf.trace, "*181290217316*");
    ASSERT_NE(readable, nullptr);
    EXPECT_EQ(readable->sheet, 1);
    // The readable copy, between asterisks, sits at the foot of the bars, which start at y 195 and
    // are 13 mm high.
    EXPECT_NEAR(readable->y, 195 + 13, 1e-6);
    EXPECT_EQ(readable->fontSize, 7);
    EXPECT_FALSE(readable->bold);
    EXPECT_EQ(findText(pdf.trace, "Worksheet")->sheet, 1);
    EXPECT_EQ(findText(pdf.trace, "Instructions")->sheet, 2);
}

TEST_F(ExtensionTest, SameSheetPositionsOnAPrinterWithMargins)
{
    const RenderedPdf full = render(filledReturn());
    const RenderedPdf margins = render(filledReturn(), QMarginsF(4.2, 3.1, 4.2, 3.1), "margins.pdf");
    // Word positions in the PDF must match those of the full-page render, so the renderer has to
    // compensate for the margins.
    expectSameWordPositions(full.path, margins.path, {false, false});
    EXPECT_EQ(decodeBarcodes(margins.path, 1), QStringList{"CODE-39:181290217316"});
    // Both renders must record the same entries in the same order for entries to be paired by
    // index.
    ASSERT_EQ(full.trace.size(), margins.trace.size());
    for (qsizetype i = 0; i < full.trace.size(); ++i) {
        if (full.trace[i].kind == TraceEntry::Text || full.trace[i].kind == TraceEntry::Barcode)
            continue; // the readable text and the bars stand on whole millimetres of the printable area
        EXPECT_NEAR(full.trace[i].x, margins.trace[i].x, 1e-6) << i;
        EXPECT_NEAR(full.trace[i].y, margins.trace[i].y, 1e-6) << i;
    }
}

TEST_F(ExtensionTest, DollarFieldsWithoutSeparatorsAndABoldCents)
{
    // Amounts lose their commas and are right-aligned in nine characters after "$"; "0" and ""
    // print as blanks only, a longer value such as "-999,999,999" widens the field, and text such
    // as "n/a" is printed unchanged.
    const struct
    {
        QString cell, printed;
    } cases[] = {
        {"", "$         "},
        {"0", "$         "},
        {"1234567", "$  1234567"},
        {"1,234,567", "$  1234567"},
        {"34,000,000", "$ 34000000"},
        {"-2", "$       -2"},
        {"999,999,999", "$999999999"},
        {"-999,999,999", "$-999999999"},
        {"n/a", "$      n/a"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cell.toStdString());
        Return r;
        r.frmExtension.grdEstimatedCost.line1 = c.cell;
        r.frmExtension.grdEstimatedCost.line3 = c.cell;
        const Trace t = form(r);
        // Each tuple is the amount's position and the x of its bold ".00" on the same line.
        for (const auto& [x, y, cents] :
             {std::tuple{157.8, 42.0, 187.2}, std::tuple{157.8, 62.83, 187.2}, std::tuple{48.17, 211.7, 73.0}}) {
            const TraceEntry* amount = textAt(t, x, y);
            ASSERT_NE(amount, nullptr) << x << ", " << y;
            EXPECT_EQ(amount->text, c.printed);
            EXPECT_EQ(amount->fontName, CourierNew);
            EXPECT_EQ(amount->fontSize, 12);
            EXPECT_FALSE(amount->bold);
            const TraceEntry* point = textAt(t, cents, y);
            ASSERT_NE(point, nullptr);
            EXPECT_EQ(point->text, ".00");
            EXPECT_TRUE(point->bold);
            EXPECT_EQ(point->fontName, CourierNew);
        }
    }
}

TEST_F(ExtensionTest, VoucherDataInUpperCaseWithMarksAndZip)
{
    const Trace t = form(filledReturn());
    EXPECT_EQ(textsAt(t, 15.2, 220), QStringList{"521234567"});
    EXPECT_EQ(textsAt(t, 14.83, 228.83), QStringList{"CAPITOL HILL HARDWARE, INC."});
    EXPECT_EQ(textsAt(t, 15, 237.67), QStringList{"1200 PENNSYLVANIA AVE SE"});
    EXPECT_EQ(textsAt(t, 15.2, 246.17), QStringList{"SUITE 4"});
    EXPECT_EQ(textsAt(t, 15, 254.83), QStringList{"WASHINGTON"});
    EXPECT_EQ(textsAt(t, 87.33, 254.83), QStringList{"DC"});
    // A full ZIP code and its plus-4 print as one nine-digit string at 98.5.
    EXPECT_EQ(textsAt(t, 98.5, 254.83), QStringList{"200031234"});
    EXPECT_EQ(textsAt(t, 157.8, 42), QStringList{"$   300000"});
    EXPECT_EQ(textsAt(t, 48.17, 211.7), QStringList{"$     2550"});

    const struct
    {
        bool fein, ssn;
        QStringList feinMark, ssnMark;
    } marks[] = {
        {true, false, {"X"}, {}},
        {false, true, {}, {"X"}},
        {false, false, {}, {}},
        {true, true, {"X"}, {}}, // cannot be chosen on the page; a damaged file prints the FEIN mark alone
    };
    // Each combination is rendered on an otherwise empty Return, so only the marks under test can
    // appear at x 79.
    for (const auto& m : marks) {
        Return r;
        r.frmExtension.chkFEIN = m.fein;
        r.frmExtension.chkSSN = m.ssn;
        const Trace marked = form(r);
        EXPECT_EQ(textsAt(marked, 79, 216.33), m.feinMark) << m.fein << m.ssn;
        EXPECT_EQ(textsAt(marked, 79, 220.8), m.ssnMark) << m.fein << m.ssn;
    }

    const struct
    {
        QString zip, plus4;
        QStringList printed;
    } zips[] = {
        {"20001", "", {"20001"}},
        {"", "", {}},
        {"", "1234", {"-1234"}},        // characters 1-5 and 7-10 of "-1234"
        {"2000", "1234", {"2000-234"}}, // a short ZIP code keeps its hyphen
    };
    // Following the row comments, the printed text is characters 1-5 and 7-10 of
    // ZIP-hyphen-plus-4: "2000" with "1234" gives "2000-1234", whose characters 1-5 are "2000-"
    // and 7-10 are "234", hence "2000-234".
    for (const auto& z : zips) {
        Return r;
        r.frmExtension.txtZipCode2 = z.zip;
        r.frmExtension.txtZipCode2plus4 = z.plus4;
        EXPECT_EQ(textsAt(form(r), 98.5, 254.83), z.printed) << z.zip.toStdString() << "-" << z.plus4.toStdString();
    }
}

TEST_F(ExtensionTest, WorksheetAndVoucherWording)
{
    // An empty Return leaves only the fixed wording; each row gives a text's position, point size
    // and style, all in Arial.
    const Trace t = form(Return());
    const struct
    {
        QString text;
        double x, y, size;
        bool bold, italic;
    } cases[] = {
        {"Form FP-129A", 86.67, 12.6, 12, false, false},
        {"1.", 15, 37.5, 11, false, false},
        {"July 1, 2017 " + QString(88, '.'), 27.6, 42.6, 11, false, false},
        {"Tax Rate ($3.40 per hundred)" + QString(89, '.'), 27.6, 52.83, 11, false, false},
        {"3. ", 15, 63, 11, false, false},
        {"(Note: ", 27.6, 78.2, 11, true, false},
        {"Detach and submit the FP-129A form with your payment in full of any tax due as shown on Line 3.", 15, 103.5,
         11, true, false},
        {"Detach at perforation before mailing", 75.8, 176, 11, true, true},
        {"Government of the", 14.83, 194.5, 6, false, false},
        {" 2018 ", 39.8, 195, 11, true, false},
        {"FP-129A SUB Extension of Time", 52, 195, 11, true, false},
        {"Return", 52, 203.83, 11, true, false},
        {"FEIN", 85, 217.17, 6, false, false},
        {"Tax Year beginning July 1, 2017", 100.5, 216.17, 6, false, false},
        {"and ending June 30, 2018", 100.5, 220.6, 6, false, false},
        {"Due Date: July 31, 2017", 100.5, 224.67, 6, false, false},
        {"SOFTWARE DEVELOPER USE ONLY", 148, 213.17, 6, false, false},
        {"Zipcode + 4", 98.5, 251, 6, false, false},
        {"Request for a 3-month extension until October 31, 2017.", 14.83, 260.33, 8, true, false},
        {"2018 FP-129A SUB", 86, 266.4, 8, true, false},
        {"Rev. 05/17", 41.83, 266.4, 8, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const TraceEntry* e = textAt(t, c.x, c.y);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->text, c.text);
        EXPECT_EQ(e->fontName, Arial);
        EXPECT_EQ(e->fontSize, c.size);
        EXPECT_EQ(e->bold, c.bold);
        EXPECT_EQ(e->italic, c.italic);
    }
    // The note runs on in regular type after its bold opening.
    const TraceEntry* note =
        findText(t, "If you fail to pay any penalty and interest due, it will be added to any tax due "
                    "and not paid");
    ASSERT_NE(note, nullptr);
    EXPECT_NEAR(note->y, 78.2, 1e-6);
    EXPECT_GT(note->x, 27.6);
    EXPECT_FALSE(note->bold);
    // The vendor line stands one 6-point line below the developer block.
    const TraceEntry* vendor = findText(t, "VENDOR ID # 7316");
    ASSERT_NE(vendor, nullptr);
    EXPECT_NEAR(vendor->x, 148, 1e-6);
    // A 6-point line is about 2.1 mm (6/72 inch), so the vendor line's top must fall between 2 and
    // 3.5 mm below the developer block.
    EXPECT_GT(vendor->y, 213.17 + 2);
    EXPECT_LT(vendor->y, 213.17 + 3.5);
    EXPECT_EQ(vendor->fontSize, 12);
    // The rate beside line 2.
    const TraceEntry* rate = textAt(t, 179.17, 52.83);
    ASSERT_NE(rate, nullptr);
    EXPECT_EQ(rate->text, "x.0340");
    EXPECT_EQ(rate->fontName, CourierNew);
    EXPECT_TRUE(rate->bold);
}

TEST_F(ExtensionTest, MarksAndTheDashDotDotPerforation)
{
    DrawStyle style{};
    int width = 0;
    // The lambda reads the surface's drawing state after the form is drawn, so the style and width
    // checked are the ones the renderer leaves set.
    const Trace t = renderPdf(dir, "perf.pdf", [&](PrintSurface& s) {
                        RenderExtensionForm(s, Return());
                        style = s.drawStyle;
                        width = s.DrawWidth;
                    }).trace;
    const QList<const TraceEntry*> lines = entriesOf(t, TraceEntry::Line);
    // The form draws a single line: the perforation across the sheet at y 182, from x 1 to 215.
    ASSERT_EQ(lines.size(), 1);
    EXPECT_NEAR(lines[0]->x, 1, 1e-6);
    EXPECT_NEAR(lines[0]->y, 182, 1e-6);
    EXPECT_NEAR(lines[0]->x2, 215, 1e-6);
    EXPECT_NEAR(lines[0]->y2, 182, 1e-6);
    EXPECT_EQ(style, DrawStyle::DashDotDot);
    EXPECT_EQ(width, 20); // a sixtieth of an inch at 1200 dpi

    // Six boxes in drawing order, each as x, y, x2, y2 as recorded; several have x2 below x or y2
    // below y, so corners are compared as given.
    const QList<QList<double>> expected = {
        {203.3, 193, 196.8, 194.5}, {203.3, 193, 201.5, 199.5},   {12.5, 260.6, 14, 267.1},
        {19, 267.1, 12.5, 265.6},   {203.3, 266.8, 196.8, 265.5}, {201.5, 266.8, 203.3, 260.2},
    };
    const QList<const TraceEntry*> boxes = entriesOf(t, TraceEntry::Box);
    ASSERT_EQ(boxes.size(), expected.size());
    for (qsizetype i = 0; i < boxes.size(); ++i) {
        EXPECT_NEAR(boxes[i]->x, expected[i][0], 1e-6) << i;
        EXPECT_NEAR(boxes[i]->y, expected[i][1], 1e-6) << i;
        EXPECT_NEAR(boxes[i]->x2, expected[i][2], 1e-6) << i;
        EXPECT_NEAR(boxes[i]->y2, expected[i][3], 1e-6) << i;
    }
    const QList<const TraceEntry*> bars = entriesOf(t, TraceEntry::Barcode);
    ASSERT_EQ(bars.size(), 1);
    // The bars run 75 mm wide and 13 mm high from (118.8, 195).
    EXPECT_NEAR(bars[0]->x, 118.8, 1e-6);
    EXPECT_NEAR(bars[0]->y, 195, 1e-6);
    EXPECT_NEAR(bars[0]->x2, 118.8 + 75, 1e-6);
    EXPECT_NEAR(bars[0]->y2, 195 + 13, 1e-6);
}

TEST_F(ExtensionTest, SignatureDataCompactAndInUpperCase)
{
    // Dates and telephone numbers print their digits only: "07/15/2017" becomes "07152017" and
    // "(202) 555-0100" becomes "2025550100".
    const Trace filled = instructions(filledReturn());
    const struct
    {
        double x, y;
        QString text;
    } data[] = {
        {36, 200, "PAT OWNER"},        {117, 200, "07012017"},
        {145, 211.8, "2025550111"},    {49, 217.5, "X"},
        {117.2, 225, "07022017"},      {145, 225, "P07654321"},
        {145, 237.17, "2025550199"},   {53.33, 237.33, "ROWE & PARTNERS CPAS"},
        {53.33, 245.67, "10 K ST NW"},
    };
    for (const auto& d : data) {
        SCOPED_TRACE(d.text.toStdString());
        const TraceEntry* e = textAt(filled, d.x, d.y);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->text, d.text);
        EXPECT_EQ(e->fontName, CourierNew);
        EXPECT_EQ(e->fontSize, 12);
        EXPECT_FALSE(e->bold);
    }

    // Untyped dates and telephone numbers and an unmarked box print nothing.
    const Trace empty = instructions(Return());
    for (const auto& d : data)
        EXPECT_TRUE(textsAt(empty, d.x, d.y).isEmpty()) << d.text.toStdString();
    Return typed;
    typed.frmExtension.mskOwnerDate = "07/15/2017";
    typed.frmExtension.mskDayTimePhone = "(202) 555-0100";
    const Trace t = instructions(typed);
    EXPECT_EQ(textsAt(t, 117, 200), QStringList{"07152017"});
    EXPECT_EQ(textsAt(t, 145, 211.8), QStringList{"2025550100"});
}

TEST_F(ExtensionTest, InstructionsWithLargeFullStopsAndFilledDots)
{
    double noteLine = 0;
    // The checks inside the lambda see the state the page leaves; the font is then switched to
    // Arial 11 so textHeight gives one note line's height, used below to place the dots.
    const Trace t = renderPdf(dir, "bullets.pdf", [&](PrintSurface& s) {
                        RenderExtensionInstructions(s, Return());
                        EXPECT_EQ(s.fillStyle, FillStyle::Solid);
                        // The page ends in Courier New 12 bold.
                        EXPECT_EQ(s.FontName, CourierNew);
                        EXPECT_EQ(s.FontSize, 12);
                        EXPECT_TRUE(s.FontBold);
                        EXPECT_EQ(s.drawStyle, DrawStyle::Solid);
                        EXPECT_EQ(s.DrawWidth, 20);
                        s.FontName = Arial;
                        s.FontSize = 11;
                        s.FontBold = false;
                        noteLine = s.textHeight();
                    }).trace;
    const QStringList bulleted = {
        "Enter your federal employer identification number (FEIN) or your social security number (SSN)",
        "Fill in the oval for the identification number you entered.",
        "Enter your business name and mailing address.",
        "Enter the amount you are paying by check or money order (do not send cash)",
        "Make check or money order (US dollars) payable to the DC Treasurer.",
        "Write your FEIN or SSN and tax year on your check or money order.",
        "Staple your payment to the FP-129A form.",
        "Mail the FP-129A form to the:",
    };
    for (int i = 0; i < bulleted.size(); ++i) {
        // Bullet lines are 5 mm apart from 62.5; each has an Arial 30 full stop at x 10.6 set 5.5
        // mm higher, so the first item's stop is at y 57.
        const double y = 62.5 + 5 * i;
        SCOPED_TRACE(bulleted[i].toStdString());
        const TraceEntry* text = textAt(t, 23, y);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->text, bulleted[i]);
        EXPECT_EQ(text->fontSize, 11);
        const TraceEntry* stop = textAt(t, 10.6, y - 5.5);
        ASSERT_NE(stop, nullptr);
        EXPECT_EQ(stop->text, ".");
        EXPECT_EQ(stop->fontName, Arial);
        EXPECT_EQ(stop->fontSize, 30);
    }

    // The two filled dots sit at x 15.5 beside the note lines drawn at 135.5 and 145.5, each
    // centred half a note line below that y.
    const QList<const TraceEntry*> dots = entriesOf(t, TraceEntry::Circle);
    ASSERT_EQ(dots.size(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_NEAR(dots[i]->x, 15.5, 1e-6);
        EXPECT_NEAR(dots[i]->y, (i ? 145.5 : 135.5) + noteLine / 2, 1e-6);
        EXPECT_EQ(dots[i]->x2, 0.45);
    }
    // A straight double quote, spliced in where the wording quotes a question and the form name.
    const QChar q('"');
    const struct
    {
        double x, y;
        QString text;
        bool bold;
    } notes[] = {
        {15.5, 130, "Notes:", false},
        {27.63, 135, "If the amount of the payment due for a period exceeds $5,000, you must pay electronically.",
         false},
        {27.63, 140, "Visit MyTax.DC.gov for instructions.", false},
        {27.63, 145, "For electronic filers", true},
        {27.63, 150,
         "question" + QString(q) + " Will the funds for this payment come from an account outside of the United",
         false},
        {27.63, 155,
         "States?" + QString(q) + ". If the answer is yes, you will be required to pay by money order (US dollars)",
         false},
        {82.75, 20.5, "Instructions", false},
        {10.6, 57.5, "report.", false},
        {23, 112.5, "Washington, DC 20090-6196", false},
        {16.75, 201, "PLEASE", true},
        {15.75, 242, "PREPARER", true},
        {56, 218, "you are granting the preparer power of attorney authority.", false},
        {60.6, 254.67,
         "Include your FEIN or SSN, " + QString(q) + "FP-129A" + QString(q) + " and the tax year 2018 on your payment.",
         true},
        {101.33, 263.67, "2018 FP-129A SUB", false},
        {30.5, 263.8, "Rev. 05/17", false},
    };
    for (const auto& n : notes) {
        SCOPED_TRACE(n.text.toStdString());
        const TraceEntry* e = textAt(t, n.x, n.y);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->text, n.text);
        EXPECT_EQ(e->fontName, Arial);
        EXPECT_EQ(e->bold, n.bold);
    }
    // The line that opens with the bold "For electronic filers" continues in regular type at the
    // same y of 145.
    const TraceEntry* rest = findText(t, ", in order to comply with new banking rules, you will be asked the");
    ASSERT_NE(rest, nullptr);
    EXPECT_NEAR(rest->y, 145, 1e-6);
    EXPECT_FALSE(rest->bold);

    // Six rules in drawing order: one long rule at 187, three from x 36 to 105 and two from x 53
    // to 140.
    const QList<QList<double>> rules = {{16.25, 187, 204, 187},  {36, 204, 105, 204}, {36, 212.8, 105, 212.8},
                                        {36, 229.5, 105, 229.5}, {53, 242, 140, 242}, {53, 251, 140, 251}};
    const QList<const TraceEntry*> lines = entriesOf(t, TraceEntry::Line);
    ASSERT_EQ(lines.size(), rules.size());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        EXPECT_NEAR(lines[i]->x, rules[i][0], 1e-6) << i;
        EXPECT_NEAR(lines[i]->y, rules[i][1], 1e-6) << i;
        EXPECT_NEAR(lines[i]->x2, rules[i][2], 1e-6) << i;
        EXPECT_NEAR(lines[i]->y2, rules[i][3], 1e-6) << i;
    }
}

TEST_F(ExtensionTest, AFailingPrinterStopsEachPageWithItsMessage)
{
    // A PDF target in a directory that does not exist cannot be written, so both sheets fail.
    PdfTarget target("/nonexistent-directory/x.pdf");
    PrintSurface s(target);
    EXPECT_FALSE(PrintExtension(s, filledReturn(), prompter));
    // The form page fails, and so does the instructions page after it: one message for each.
    ASSERT_EQ(prompter.messages().size(), 2);
    for (const auto& m : prompter.messages()) {
        EXPECT_EQ(m.title, "Print Error");
        // The same title and text are expected for both pages' messages.
        EXPECT_EQ(m.text, "Error 482\nPrinter error\n\nThe error occurred while printing extensions.");
    }
}

// Each field is out of range in its own way: an overlong name, empty ID and phone, a ZIP with
// letters, a short date and malformed amounts; the print must still raise no message and reach the
// second sheet.
TEST_F(ExtensionTest, OverlongAndDamagedFieldsStillPrint)
{
    Return r;
    Extension& x = r.frmExtension;
    x.txtName = QString(500, 'W');
    x.TaxpayerIDNo = "";
    x.txtZipCode2 = "ABCDEFGHIJKLMNOP";
    x.mskOwnerDate = "7/1";
    x.mskDayTimePhone = "";
    x.grdEstimatedCost.line1 = "1,2,3..";
    x.grdEstimatedCost.line3 = QString(40, '9');
    const RenderedPdf pdf = render(r);
    EXPECT_TRUE(prompter.messages().isEmpty());
    EXPECT_EQ(findText(pdf.trace, "Instructions")->sheet, 2);
}

} // namespace
