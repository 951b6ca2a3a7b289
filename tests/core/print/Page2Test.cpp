/*
 * Checks the second-page renderer the same way as the first page: each test renders a Return into
 * a PDF in a temporary directory. It then inspects the trace of drawn texts, boxes and lines, the
 * words read back from the file, and the decoded barcode. Grid amounts are expected at fixed sheet
 * positions in the format built by the local dollars helper. Other tests cover the signer's title
 * wrapping, the style of each printed wording, the order of marks, texts and rules, and the
 * drawing state RenderPage2 leaves on the surface. PrintPage2 is driven with a ScriptedPrompter to
 * show that damaged fields raise no message and that a printer that cannot write reports one Print
 * Error.
 */
#include "core/print/PrintFixture.h"

#include "core/print/Page2Renderer.h"
#include "core/print/PrintHelpers.h"

using namespace korva;
using namespace korva::test;

namespace {

class Page2Test : public ::testing::Test
{
protected:
    // Hands RenderPage2 to renderPdf. The margins default to none, and the name keeps a second
    // render in the same test from overwriting the first file.
    RenderedPdf render(const Return& ret, const QMarginsF& margins = QMarginsF(), const QString& name = "p2.pdf")
    {
        return renderPdf(
            dir, name, [&](PrintSurface& s) { RenderPage2(s, ret); }, margins);
    }
    QTemporaryDir dir;
};

// An amount as the form shows it: "$" and the amount right-justified in twelve characters.
QString dollars(const QString& amount)
{
    // A positive field width makes QString::arg right-align by padding with blanks on the left.
    // For example, "2380.00" has seven characters, so it gets five blanks, giving "$     2380.00",
    // thirteen characters in all.
    return QStringLiteral("$%1").arg(amount, 12);
}

TEST_F(Page2Test, EveryTextLandsWhereItIsDrawnAndTheBarcodeReads)
{
    const RenderedPdf pdf = render(filledReturn());
    expectTextsWhereDrawn(pdf);
    EXPECT_EQ(decodeBarcodes(pdf.path, 1), QStringList{"CODE-39:180310227316"});
    const TraceEntry* readable = findText(pdf.trace, "*180310227316*");
    ASSERT_NE(readable, nullptr);
    EXPECT_NEAR(readable->y, 18 + 13, 1e-6); // top 17.5 read back as 18, height 13
}

TEST_F(Page2Test, SameSheetPositionsOnAPrinterWithMargins)
{
    Return r = filledReturn();
    r.frmPage2.txtTitle = "Vice President Finance"; // the title's second line is placed by x alone
    const RenderedPdf full = render(r);
    const RenderedPdf margins = render(r, QMarginsF(4.2, 3.1, 4.2, 3.1), "margins.pdf");
    expectSameWordPositions(full.path, margins.path, {false, false});
    EXPECT_EQ(decodeBarcodes(margins.path, 1), QStringList{"CODE-39:180310227316"});
    // Marks and rules keep their sheet positions too.
    ASSERT_EQ(full.trace.size(), margins.trace.size());
    // The two traces must match entry by entry, so one index names the same drawing call in both.
    // Only boxes and lines are compared here, at both end points.
    for (qsizetype i = 0; i < full.trace.size(); ++i) {
        if (full.trace[i].kind == TraceEntry::Box || full.trace[i].kind == TraceEntry::Line) {
            EXPECT_NEAR(full.trace[i].x, margins.trace[i].x, 1e-6);
            EXPECT_NEAR(full.trace[i].y, margins.trace[i].y, 1e-6);
            EXPECT_NEAR(full.trace[i].x2, margins.trace[i].x2, 1e-6);
            EXPECT_NEAR(full.trace[i].y2, margins.trace[i].y2, 1e-6);
        }
    }
}

TEST_F(Page2Test, EachGridCellPrintsInItsPlaceAndNoOther)
{
    Return r;
    ComputationGrid& g = r.frmPage2.grdComputationOfPPT;
    // Every cell of both columns holds a value naming its row and column.
    for (int row = 2; row <= ComputationGrid::Rows; ++row)
        for (int col : {ComputationGrid::ColumnA, ComputationGrid::ColumnB})
            g.cell(row, col) = QString::number(row * 10 + col);
    // Maps each sheet position to the grid cell expected there. Cells absent from the list, such
    // as rows 8 and 10, column 3 of row 6 and column 2 of rows past 6, must print nothing, and the
    // count of dollar texts below enforces that.
    const struct
    {
        double x, y;
        int row, col;
    } placed[] = {
        {99.17, 43, 2, 2},   {99.17, 51.5, 3, 2},  {99.17, 60, 4, 2},     {152.5, 43, 2, 3},    {152.5, 51.5, 3, 3},
        {152.5, 60, 4, 3},   {99.17, 68.17, 5, 2}, {152.5, 68.17, 5, 3},  {99.17, 76.67, 6, 2}, {152.5, 85.17, 7, 3},
        {152.5, 102, 9, 3},  {152.5, 115, 11, 3},  {152.5, 123.5, 12, 3}, {152.5, 132, 13, 3},  {152.5, 140.5, 14, 3},
        {152.5, 149, 15, 3}, {152.5, 153, 16, 3},  {152.5, 161.5, 17, 3}, {152.5, 170, 18, 3},  {152.5, 178.5, 19, 3},
        {152.5, 187, 20, 3},
    };
    const Trace t = render(r).trace;
    for (const auto& p : placed) {
        // Row 7, column 3 holds 73, so it must print as "$" followed by seven blanks and "73.00".
        EXPECT_EQ(textsAt(t, p.x, p.y), QStringList{dollars(QString::number(p.row * 10 + p.col) + ".00")})
            << "row " << p.row << " column " << p.col;
    }
    int amounts = 0;
    for (const TraceEntry& e : t)
        amounts += e.kind == TraceEntry::Text && e.text.startsWith('$');
    // Any further text starting with "$" would mean a cell printed in a second place.
    EXPECT_EQ(amounts, int(std::size(placed)));
}

TEST_F(Page2Test, AmountsAsTheGridShowsThemAndTheFixedExclusionAndRate)
{
    Return r;
    ComputationGrid& g = r.frmPage2.grdComputationOfPPT;
    g.cell(11, 3) = "2,380";  // line 9
    g.cell(12, 3) = "0";      // line 10
    g.cell(13, 3) = "";       // line 11
    g.cell(14, 3) = "n/a";    // line 12: not a number
    g.cell(8, 3) = "999,999"; // line 7 in the grid is not what prints
    g.cell(10, 3) = ".0500";
    const Trace t = render(r).trace;
    // Thousands separators are dropped and two decimals are added. Zero prints as ".00" with no
    // leading digit, an empty cell keeps only the dollar sign and its padding, and text that is
    // not a number prints as typed.
    EXPECT_EQ(textsAt(t, 152.5, 115), QStringList{"$     2380.00"});
    EXPECT_EQ(textsAt(t, 152.5, 123.5), QStringList{"$         .00"});
    EXPECT_EQ(textsAt(t, 152.5, 132), QStringList{"$            "});
    EXPECT_EQ(textsAt(t, 152.5, 140.5), QStringList{"$         n/a"});

    // The exclusion prints as fixed bold 12 pt Courier New text, not as a grid value.
    const TraceEntry* exclusion = textAt(t, 160.4, 94);
    ASSERT_NE(exclusion, nullptr);
    EXPECT_EQ(exclusion->text, " 225000.00");
    EXPECT_TRUE(exclusion->bold);
    EXPECT_EQ(exclusion->fontName, CourierNew);
    EXPECT_EQ(exclusion->fontSize, 12);
    // The rate text is fixed, even though the grid holds a different rate-like value in one of its
    // cells.
    const TraceEntry* rate = textAt(t, 165, 111);
    ASSERT_NE(rate, nullptr);
    EXPECT_EQ(rate->text, "x.0340");
    EXPECT_TRUE(rate->bold);
    EXPECT_EQ(findText(t, "$    999999.00"), nullptr);
    // The amounts themselves are not bold.
    EXPECT_FALSE(textAt(t, 152.5, 115)->bold);
}

TEST_F(Page2Test, TaxpayerSignerPreparerAndDesignee)
{
    const Trace t = render(filledReturn()).trace;
    EXPECT_EQ(textsAt(t, 33.2, 17.67), QStringList{"CAPITOL HILL HARDWARE"});
    EXPECT_EQ(textsAt(t, 37.67, 26.5), QStringList{"521234567"});
    // Of the two marks on this line, only the one at 104.2 is drawn for the filled return;
    // clearing rdoOutSideUSNo in the next test removes it as well.
    EXPECT_EQ(textsAt(t, 91.2, 189.5), QStringList{});
    EXPECT_EQ(textsAt(t, 104.2, 189.5), QStringList{"X"});
    EXPECT_EQ(textsAt(t, 131, 193.8), QStringList{"X"});
    EXPECT_EQ(textsAt(t, 43.5, 196.8), QStringList{"Dana Rowe"});
    EXPECT_EQ(textsAt(t, 166.5, 197.7), QStringList{"2025550123"});
    EXPECT_EQ(textsAt(t, 96.33, 208), QStringList{"President"});
    EXPECT_EQ(textsAt(t, 129, 208.5), QStringList{"07152017"});
    EXPECT_EQ(textsAt(t, 152.8, 219.67), QStringList{"2025550100"});
    EXPECT_EQ(textsAt(t, 129, 220.67), QStringList{"07162017"});
    EXPECT_EQ(textsAt(t, 152.83, 232.5), QStringList{"P01234567"});
    EXPECT_EQ(textsAt(t, 50.5, 232.5), QStringList{"ROWE & PARTNERS CPAS"});
    EXPECT_EQ(textsAt(t, 50.5, 241.2), QStringList{"10 K ST NW, WASHINGTON DC"});
    EXPECT_EQ(textsAt(t, 152.83, 241.6), QStringList{"2025550199"});
    // The taxpayer name is plain 12 pt Courier New, unlike the bold fixed amounts.
    const TraceEntry* name = textAt(t, 33.2, 17.67);
    EXPECT_EQ(name->fontName, CourierNew);
    EXPECT_EQ(name->fontSize, 12);
    EXPECT_FALSE(name->bold);
}

TEST_F(Page2Test, UnfilledFieldsAndUnmarkedChoicesPrintNothing)
{
    Return r = filledReturn();
    Page2& p = r.frmPage2;
    p.rdoOutSideUSNo = false;
    p.chkDesignee = 0; // the name still prints
    p.mskDesigneePhoneNumber = EmptyPhone;
    p.mskOwnerDate = EmptyDate;
    p.mskDayTimePhone = EmptyPhone;
    p.mskDayTimePhonePreparer = EmptyPhone;
    const Trace t = render(r).trace;
    // Each listed position must stay empty once its field is cleared or set to the empty mask: the
    // two US marks, the designee mark and phone, the owner date, the daytime phone and the
    // preparer phone.
    for (const auto& [x, y] : {std::pair{91.2, 189.5},
                               {104.2, 189.5},
                               {131.0, 193.8},
                               {166.5, 197.7},
                               {129.0, 208.5},
                               {152.8, 219.67},
                               {152.83, 241.6}})
        EXPECT_TRUE(textsAt(t, x, y).isEmpty()) << "(" << x << ", " << y << ")";
    EXPECT_EQ(textsAt(t, 43.5, 196.8), QStringList{"Dana Rowe"});
}

TEST_F(Page2Test, SignersTitleFitsItsBox)
{
    // Titles of up to ten characters print at 10 pt, and longer ones at 8 pt. Up to twelve
    // characters stay on one line. Beyond that, the first line takes eleven characters plus a
    // hyphen when the split falls inside a word, or ends before the blank when the eleventh or
    // twelfth character is one.
    const struct
    {
        QString title;
        double size;
        QString first, second;
    } cases[] = {
        {"Owner", 10, "Owner", ""},
        {"Controller", 10, "Controller", ""},                         // 10 characters
        {"Comptroller", 8, "Comptroller", ""},                        // 11 characters
        {"Chief Execut", 8, "Chief Execut", ""},                      // 12: no second line, no hyphen
        {"Vice President Finance", 8, "Vice Presid-", "ent Finance"}, // inside a word
        {"Sole Owner and CEO", 8, "Sole Owner", "and CEO"},           // the 11th a blank
        {"Chairperson of Board", 8, "Chairperson", "of Board"},       // the 12th a blank
    };
    for (const auto& c : cases) {
        Return r;
        r.frmPage2.txtTitle = c.title;
        r.frmPage2.mskOwnerDate = "07/15/2017";
        const Trace t = render(r).trace;
        SCOPED_TRACE(c.title.toStdString());
        const TraceEntry* first = textAt(t, 96.33, 208);
        ASSERT_NE(first, nullptr);
        // The first line is trimmed before comparing, so blanks left over from the split do not
        // matter here.
        EXPECT_EQ(first->text.trimmed(), c.first);
        EXPECT_EQ(first->fontSize, c.size);
        const TraceEntry* second = nullptr;
        // The second line is found by its x alone within a band just below the first, because its
        // exact y is not asserted.
        for (const TraceEntry& e : t) {
            if (e.kind == TraceEntry::Text && std::fabs(e.x - 96.33) < 0.01 && e.y > 208.5 && e.y < 213)
                second = &e;
        }
        if (c.second.isEmpty()) {
            EXPECT_EQ(second, nullptr);
        } else {
            ASSERT_NE(second, nullptr);
            EXPECT_EQ(second->text, c.second);
            EXPECT_EQ(second->fontSize, 8);
        }
        // The data after the title is back at 12 pt.
        EXPECT_EQ(textAt(t, 129, 208.5)->fontSize, 12);
    }
}

TEST_F(Page2Test, WordingStyles)
{
    const Trace t = render(Return()).trace;
    // Each case gives a wording's text, position, size, weight, slant and font. An x of -1 skips
    // the x check for wording whose start is not fixed here.
    const struct
    {
        QString text;
        double x, y, size;
        bool bold, italic;
        QString font;
    } cases[] = {
        {"TAX RATE ($3.40 per hundred)", 32.67, 111.17, 8, true, false, Arial},
        {"Business name ", 17.5, 18.8, 6, false, false, Arial},
        {"Column B - Remaining Cost (Current Value)", 150.33, 33.5, 6, true, false, Arial},
        {"Dollars (Round cents to the nearest dollar)", 151.2, 38, 6, false, false, Arial},
        {"9. ", 17.5, 116.2, 7.5, false, false, Arial},
        {"No  See instructions", 109.33, 190.17, 6.5, false, false, Arial},
        {"To authorize another person to discuss with OTR, mark here", -1, 193.8, 7.5, false, true, Arial}, // runs on
        {"and enter the name andphone number of that person", 136.5, 193.8, 7.5, false, true, Arial},
        {"Designee name", 18.5, 197.5, 7.5, false, false, Arial},
        {"PREPARER", 17.17, 238, 8, true, false, Arial},
        {"Date", 126.67, 225.83, 6, false, false, Arial},
        {"Make check or money order payable to the DC Treasurer. Include your FEIN or SSN, \"FP-31\" and tax year "
         "2018 on your payment.",
         29.83, 249, 6, true, false, Arial},
        {"2018 FP-31P SUB P2", 80.5, 259.67, 7, true, false, Arial},
        {"Rev. 05/17", 37.83, 267.83, 8, true, false, CourierNew},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const TraceEntry* e = nullptr;
        for (const TraceEntry& candidate : t)
            if (candidate.kind == TraceEntry::Text && candidate.text == c.text && std::fabs(candidate.y - c.y) < 0.01)
                e = &candidate;
        ASSERT_NE(e, nullptr);
        if (c.x >= 0) {
            EXPECT_NEAR(e->x, c.x, 0.01);
        }
        EXPECT_EQ(e->fontSize, c.size);
        EXPECT_EQ(e->bold, c.bold);
        EXPECT_EQ(e->italic, c.italic);
        EXPECT_EQ(e->fontName, c.font);
    }
    // The bold half of the line 8 note follows the plain half on the same line.
    const TraceEntry* plain = findText(t, "(Line 6 minus Line 7).");
    const TraceEntry* note =
        findText(t, "  If Line 7 is equal to or greater than Line 6, make no more entries, sign below and mail.");
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(note, nullptr);
    EXPECT_FALSE(plain->bold);
    EXPECT_TRUE(note->bold);
    EXPECT_NEAR(note->y, plain->y, 1e-9);
    // The bold half must start at least 20 units right of the plain half, so the two do not
    // overlap.
    EXPECT_GT(note->x, plain->x + 20);
}

TEST_F(Page2Test, MarksThenRulesLastAndTheStateLeftBehind)
{
    Return r;
    DrawStyle style{};
    int width = 0;
    QString font;
    // The surface's pen style, width and font are read right after RenderPage2 returns, to check
    // the state the renderer leaves behind.
    const Trace t = renderPdf(dir, "state.pdf", [&](PrintSurface& s) {
                        RenderPage2(s, r);
                        style = s.drawStyle;
                        width = s.DrawWidth;
                        font = s.FontName;
                    }).trace;
    QList<QList<double>> boxes, lines;
    qsizetype lastText = -1, firstLine = -1;
    // One pass collects the corners of boxes and lines in drawing order and notes the index of the
    // last text and of the first line.
    for (qsizetype i = 0; i < t.size(); ++i) {
        const TraceEntry& e = t[i];
        if (e.kind == TraceEntry::Box)
            boxes.append({e.x, e.y, e.x2, e.y2});
        if (e.kind == TraceEntry::Line) {
            lines.append({e.x, e.y, e.x2, e.y2});
            if (firstLine < 0)
                firstLine = i;
        }
        if (e.kind == TraceEntry::Text)
            lastText = i;
    }
    // Corners are listed as drawn. Several boxes run right to left or bottom to top, so the
    // comparison keeps the stored order rather than normalising the rectangles.
    const QList<QList<double>> expectedBoxes = {
        {203, 15.8, 196.5, 17.3},   {203, 15.8, 201.5, 21.8},   {12.6, 266.8, 19, 265.33},
        {14.1, 260.2, 12.6, 266.8}, {203.5, 266.8, 197, 265.5}, {203.5, 266.8, 201.8, 260.4},
    };
    const QList<QList<double>> expectedLines = {
        {17.5, 193.7, 205, 193.7},      {17.5, 201.8, 205, 201.8},     {33.8, 212.17, 124.83, 212.17},
        {33.8, 224.67, 124.83, 224.67}, {50.17, 236.6, 149.67, 236.6}, {50.17, 245.67, 149.67, 245.67},
    };
    // Requires equal counts and each of the four coordinates within 1e-6, so an extra, missing or
    // reordered shape fails.
    const auto near = [](const QList<QList<double>>& a, const QList<QList<double>>& b) {
        if (a.size() != b.size())
            return false;
        for (qsizetype i = 0; i < a.size(); ++i)
            for (int k = 0; k < 4; ++k)
                if (std::fabs(a[i][k] - b[i][k]) > 1e-6)
                    return false;
        return true;
    };
    EXPECT_TRUE(near(boxes, expectedBoxes));
    EXPECT_TRUE(near(lines, expectedLines));
    // Every rule comes after the last text in the trace.
    EXPECT_GT(firstLine, lastText);
    EXPECT_EQ(style, DrawStyle::Solid);
    EXPECT_EQ(width, 20); // one sixtieth of an inch at 1200 dpi
    EXPECT_EQ(font, CourierNew);
}

TEST_F(Page2Test, OverlongAndDamagedFieldsStillPrint)
{
    Return r;
    Page2& p = r.frmPage2;
    p.txtTaxPayerName = QString(500, 'W');
    p.txtTitle = QString(60, 'T');
    p.txtDesignee = QString(300, 'd');
    p.mskOwnerDate = "7/1";
    p.mskDayTimePhone = "";
    p.mskDesigneePhoneNumber = "(20";
    p.mskPreparerDate = "";
    r.frmPage1.TaxpayerIDNo = "";
    for (int row = 2; row <= ComputationGrid::Rows; ++row) {
        p.grdComputationOfPPT.cell(row, 2) = "--";
        p.grdComputationOfPPT.cell(row, 3) = QString(40, '9');
    }
    ScriptedPrompter prompter;
    // PrintPage2 must succeed without a prompt despite the overlong name, title and designee, the
    // short or empty masks, an empty taxpayer number and non-numeric or forty-digit grid cells.
    const Trace trace =
        renderPdf(dir, "long.pdf", [&](PrintSurface& s) { EXPECT_TRUE(PrintPage2(s, r, prompter)); }).trace;
    EXPECT_TRUE(prompter.messages().isEmpty());
    // The long title keeps to its two lines of at most twelve and twenty-three characters.
    EXPECT_EQ(textsAt(trace, 96.33, 208), QStringList{QString(11, 'T') + "-"});
    // A second-line text of exactly twenty-three characters must exist for the sixty-character
    // title.
    EXPECT_NE(findText(trace, QString(23, 'T')), nullptr);
}

TEST_F(Page2Test, AFailingPrinterStopsThePageWithItsMessage)
{
    // A path inside a directory that does not exist makes the printer fail; this test builds the
    // surface directly instead of going through renderPdf.
    PdfTarget target("/nonexistent-directory/p2.pdf");
    PrintSurface s(target);
    ScriptedPrompter prompter;
    EXPECT_FALSE(PrintPage2(s, filledReturn(), prompter));
    ASSERT_EQ(prompter.messages().size(), 1);
    EXPECT_EQ(prompter.messages()[0].title, "Print Error");
    // Only the ending is checked, so the error number and description ahead of it are left open.
    EXPECT_TRUE(prompter.messages()[0].text.endsWith("\n\nThe error occurred while printing page 2."))
        << prompter.messages()[0].text.toStdString();
}

} // namespace
