#include "core/print/Page2Renderer.h"

#include "core/print/PrintHelpers.h"
#include "core/print/PrintSurface.h"
#include "core/record/Return.h"

namespace korva {

namespace {

// The x positions, in sheet millimetres, of the amounts in columns A and B, and the left edge of
// the title box.
constexpr double ColumnAX = 99.17;
constexpr double ColumnBX = 152.5;
constexpr double TitleX = 96.33;

QString mark(bool on)
{
    return on ? QStringLiteral("X") : QString();
}

// The signer's title in the narrow box beside the signature: short titles at 10 pt, longer ones at
// 8 pt broken after eleven or twelve characters, with a hyphen when the break falls inside a word.
void title(PrintSurface& s, const PageFrame& f, const QString& text)
{
    const auto n = text.size();
    f.moveTo(s, TitleX, 208);
    // A title of fewer than 11 characters fits on one line at 10 pt.
    if (n < 11) {
        s.FontSize = 10;
        s.printLine(text);
    } else {
        s.FontSize = 8;
        // Reading index 10 is only reached when n is at least 11, and index 11 only when n exceeds
        // 11, so neither read can run past the end.
        const bool blank11 = text.at(10) == QLatin1Char(' ');
        const bool blank12 = n > 11 && text.at(11) == QLatin1Char(' ');
        // Titles of 11 or 12 characters print whole on one line at 8 pt, without a break.
        if (n <= 12) {
            s.printLine(text.left(12));
        } else if (blank11) {
            s.printLine(text.left(11));
            // Returning X to the box's left edge lets the second line print under the first.
            s.CurrentX = TitleX - f.offX;
            s.printLine(text.mid(11, 23));
        } else if (blank12) {
            s.printLine(text.left(12));
            s.CurrentX = TitleX - f.offX;
            s.printLine(text.mid(12, 23));
        } else {
            s.printLine(text.left(11) + QLatin1Char('-'));
            s.CurrentX = TitleX - f.offX;
            s.printLine(text.mid(11, 23));
        }
    }
    // Restores the 12 pt size that data uses for the fields after the title.
    s.FontSize = 12;
}

void data(PrintSurface& s, const PageFrame& f, const Return& ret)
{
    const Page2& p2 = ret.frmPage2;
    const ComputationGrid& grid = p2.grdComputationOfPPT;
    s.FontName = CourierNew;
    s.FontSize = 12;
    s.FontBold = false;
    s.FontItalic = false;
    const auto at = [&](double x, double y) { f.moveTo(s, x, y); };
    // Prints the grid cell at (row, column) through AmountField at a sheet position.
    const auto amount = [&](double x, double y, int row, int column) {
        at(x, y);
        s.printOn(AmountField(grid.cell(row, column)));
    };

    at(33.2, 17.67);
    s.printOn(p2.txtTaxPayerName.toUpper());
    at(37.67, 26.5);
    s.printLine(ret.frmPage1.TaxpayerIDNo);

    // Lines 1 to 3: the original costs first, then the remaining costs.
    const double lines1to3[] = {43, 51.5, 60};
    for (int i = 0; i < 3; ++i)
        amount(ColumnAX, lines1to3[i], i + 2, ComputationGrid::ColumnA);
    for (int i = 0; i < 3; ++i)
        amount(ColumnBX, lines1to3[i], i + 2, ComputationGrid::ColumnB);
    amount(ColumnAX, 68.17, 5, ComputationGrid::ColumnA);
    amount(ColumnBX, 68.17, 5, ComputationGrid::ColumnB);
    amount(ColumnAX, 76.67, 6, ComputationGrid::ColumnA);
    amount(ColumnBX, 85.17, 7, ComputationGrid::ColumnB);
    amount(ColumnBX, 102, 9, ComputationGrid::ColumnB);
    // Lines 9 to 13, then 14 a little closer, then 15 to 18.
    const double lines9to13[] = {115, 123.5, 132, 140.5, 149};
    for (int i = 0; i < 5; ++i)
        amount(ColumnBX, lines9to13[i], i + 11, ComputationGrid::ColumnB);
    amount(ColumnBX, 153, 16, ComputationGrid::ColumnB);
    const double lines15to18[] = {161.5, 170, 178.5, 187};
    for (int i = 0; i < 4; ++i)
        amount(ColumnBX, lines15to18[i], i + 17, ComputationGrid::ColumnB);

    at(91.2, 189.5);
    s.printLine(mark(p2.rdoOutSideUSYes));
    at(104.2, 189.5);
    s.printLine(mark(p2.rdoOutSideUSNo));
    at(131, 193.8);
    // The designee box is marked only when chkDesignee is exactly 1, whereas the refund-abroad
    // marks take their flags as they are.
    s.printLine(mark(p2.chkDesignee == 1));
    at(43.5, 196.8);
    s.printOn(p2.txtDesignee);
    at(166.5, 197.7);
    s.printLine(phoneDigits(p2.mskDesigneePhoneNumber));
    // title moves to its own box and resets the size to 12 pt, so the fields after it print at the
    // usual size.
    title(s, f, p2.txtTitle);
    at(129, 208.5);
    s.printLine(dateDigits(p2.mskOwnerDate));
    at(152.8, 219.67);
    s.printLine(phoneDigits(p2.mskDayTimePhone));
    at(129, 220.67);
    s.printLine(dateDigits(p2.mskPreparerDate));
    at(152.83, 232.5);
    s.printOn(p2.txtPreparerPTIN.toUpper());
    at(50.5, 232.5);
    s.printOn(p2.txtFirmName.toUpper());
    at(50.5, 241.2);
    s.printOn(p2.txtAddress.toUpper());
    at(152.83, 241.6);
    s.printLine(phoneDigits(p2.mskDayTimePhonePreparer));

    // The exclusion and the rate are fixed by law, whatever the grid shows.
    s.FontBold = true;
    at(160.4, 94);
    s.printOn(QStringLiteral(" 225000.00"));
    at(165, 111);
    s.printOn(QStringLiteral("x.0340"));
    s.FontBold = false;
}

// Prints the page's wording in Arial. atX moves only the X position and keeps the current line, so
// a second piece of text continues a row that SheetText started.
void wording(PrintSurface& s, const PageFrame& f)
{
    const SheetText t(s, f);
    const QString formYear = QString::number(FormYear);
    s.FontName = Arial;
    s.FontBold = false;
    s.FontItalic = false;
    const auto atX = [&](double x) { s.CurrentX = x - f.offX; };
    const auto bold = [&](bool b) { s.FontBold = b; };

    bold(true);
    // The rate heading prints first, in bold, and bold is turned off before the body labels.
    t.line(32.67, 111.17, 8, QStringLiteral("TAX RATE ($3.40 per hundred)"));
    bold(false);
    t.line(17.5, 18.8, 6, QStringLiteral("Business name "));
    t.line(17.5, 27, 6, QStringLiteral("FEIN or SSN"));
    bold(true);
    t.line(90.2, 33.5, 6, QStringLiteral("Column A - Original Cost"));
    t.line(150.33, 33.5, 6, QStringLiteral("Column B - Remaining Cost (Current Value)"));
    bold(false);
    const QString dollars = QStringLiteral("Dollars (Round cents to the nearest dollar)");
    t.on(90.2, 38, 6, dollars);
    t.line(151.2, 38, 6, dollars);

    const QString fromScheduleA = QStringLiteral("(from Schedule A)");
    // t.on leaves the position at the end of the label, so the shared "(from Schedule A)" that
    // follows continues the same row.
    t.on(17.5, 44.17, 7, QStringLiteral("1. Books, DVDs and other reference material "));
    s.printLine(fromScheduleA);
    t.on(17.5, 52.67, 7, QStringLiteral("2. Furniture, fixtures, machinery and equipment "));
    s.printLine(fromScheduleA);
    t.line(17.5, 61, 7, QStringLiteral("3. Unregistered motor vehicles, unregistered trailers and other"));
    t.on(20.17, 65.33, 7, QStringLiteral("tangible personal property "));
    s.printLine(fromScheduleA);
    t.line(17.5, 69.4, 7, QStringLiteral("4. Supplies (from Schedule B)"));
    t.line(17.5, 77.83, 7, QStringLiteral("5. Total original cost of tangible personal property"));
    t.line(20.17, 82, 7, QStringLiteral("(Add Lines 1 through 4, Column A)"));
    t.line(17.5, 86.33, 7, QStringLiteral("6. Remaining cost (Current Value) of personal property"));
    t.line(20.17, 90.8, 7, QStringLiteral("(Add Lines 1 through 4, Column B)"));
    t.line(17.5, 94.83, 7, QStringLiteral("7. Deduct:  Exclusion"));
    t.line(17.5, 103.33, 7, QStringLiteral("8. Taxable remaining cost (Current Value) of personal property "));
    t.on(21.17, 107.67, 7, QStringLiteral("(Line 6 minus Line 7)."));
    bold(true);
    s.printLine(
        QStringLiteral("  If Line 7 is equal to or greater than Line 6, make no more entries, sign below and mail."));
    bold(false);

    t.on(17.5, 116.2, 7.5, QStringLiteral("9. "));
    s.printOn(QStringLiteral("TAX "));
    s.printLine(QStringLiteral("(Line 8 amount multiplied by .0340 tax rate)"));
    t.line(17.5, 124.67, 7.5,
           QStringLiteral("10. Tax paid (if any) with FP-129A. Request for Extension of Time to File"));
    t.line(17.5, 132.67, 7.5,
           QStringLiteral("11. If this is an ammended 2018 return, payments made with original 2018 FP-31"));
    t.on(17.5, 141.17, 7.5, QStringLiteral("12. Balance due "));
    s.printLine(QStringLiteral("(Line 9 minus Line 10 and Line 11)"));
    const QString seeInstructions = QStringLiteral("(See instructions)");
    t.on(17.5, 149.6, 7.5, QStringLiteral("13. Penalties "));
    s.printLine(seeInstructions);
    t.on(17.5, 153.83, 7.5, QStringLiteral("14. Interest "));
    s.printLine(seeInstructions);
    t.on(17.5, 162.33, 7.5, QStringLiteral("15. Total - Balance due, Penalties and Interest"));
    s.printLine(QStringLiteral(" (Add Lines 12, 13 and 14)"));
    t.line(17.5, 170.8, 7.5, QStringLiteral("16. Amount paid with this return"));
    t.on(17.5, 179, 7.5, QStringLiteral("17. Unpaid balance "));
    s.printLine(QStringLiteral("(If any)"));
    t.on(17.5, 187.5, 7.5, QStringLiteral("18. Overpayment "));
    s.printLine(QStringLiteral("(If any)"));

    t.on(21.6, 190.17, 6.5, QStringLiteral("Will this refund go to an account outside of the U.S.?"));
    atX(94.67);
    s.printOn(QStringLiteral("Yes"));
    atX(109.33);
    s.printLine(QStringLiteral("No  See instructions"));

    t.on(18.5, 193.8, 7.5, QStringLiteral("Third Party Designee "));
    // Italic covers only the designee invitation and is turned off before the next row.
    s.FontItalic = true;
    s.printOn(QStringLiteral("To authorize another person to discuss with OTR, mark here"));
    atX(136.5);
    s.printLine(QStringLiteral("and enter the name andphone number of that person"));
    s.FontItalic = false;
    t.on(18.5, 197.5, 7.5, QStringLiteral("Designee name"));
    atX(143.5);
    s.printLine(QStringLiteral("Phone number"));
    t.line(36, 201.43, 7.5,
           QStringLiteral("Under penalties of law, I declare that I have examined this return and, to the best of my "
                          "knowledge, it is"));
    t.line(36, 204.33, 7.5,
           QStringLiteral("correct. Declaration of paid preparer is based on the information available to the "
                          "preparer."));

    // The bold block labels of the signature and paid preparer sections, one word per row.
    bold(true);
    t.line(17.67, 208.33, 8, QStringLiteral("PLEASE"));
    t.line(20, 212, 8, QStringLiteral("SIGN"));
    t.line(19.5, 215.33, 8, QStringLiteral("HERE"));
    t.line(21.6, 234.6, 8, QStringLiteral("PAID"));
    t.line(17.17, 238, 8, QStringLiteral("PREPARER"));
    t.line(21.2, 241.4, 8, QStringLiteral("ONLY"));
    bold(false);

    t.line(152.5, 217, 6, QStringLiteral("Telephone Number of Person to Contact"));
    t.on(33.6, 213.33, 6, QStringLiteral("Officer's or owner's signature"));
    atX(96.4);
    s.printOn(QStringLiteral("Title"));
    atX(126.67);
    s.printLine(QStringLiteral("Date"));
    t.line(152.5, 228.83, 6, QStringLiteral("Preparer's PTIN"));
    t.on(33.6, 225.83, 6, QStringLiteral("Preparer's signature (If other than taxpayer) "));
    atX(126.67);
    s.printLine(QStringLiteral("Date"));
    t.line(152.5, 237.33, 6, QStringLiteral("Preparer's Telephone Number"));
    t.line(32.5, 234.33, 6, QStringLiteral("Firm Name"));
    t.line(32.5, 242.5, 6, QStringLiteral("Firm Address"));

    bold(true);
    t.line(
        29.83, 249, 6,
        QStringLiteral("Make check or money order payable to the DC Treasurer. Include your FEIN or SSN, \"FP-31\" and "
                       "tax year ") +
            formYear + QStringLiteral(" on your payment."));
    t.on(29.83, 252, 6, QStringLiteral("Mail this return and "));
    s.printOn(QStringLiteral("payment voucher FP-31P with payment"));
    s.printLine(QStringLiteral(" to: Office of Tax and Revenue, PO Box 96183, Washington, DC 20090-6183."));
    t.line(
        29.83, 255, 6,
        QStringLiteral("If this return does not require a payment, mail the return to: Office of Tax and Revenue, PO "
                       "Box 96144, Washington, DC 20090-6144."));
    t.line(80.5, 259.67, 7, formYear + QStringLiteral(" FP-31P SUB P2"));
    // The revision mark prints in Courier New. The surface stays in that font afterwards, since
    // rules draws lines but no text.
    s.FontName = CourierNew;
    t.line(37.83, 267.83, 8, QStringLiteral("Rev. 05/17"));
}

// Six horizontal rules in the frame's rule width. The rules at 193.7 and 201.8 mm run the full
// width around the designee row; the other pairs sit under the signature, preparer signature and
// firm rows.
void rules(PrintSurface& s, const PageFrame& f)
{
    s.drawStyle = DrawStyle::Solid;
    s.DrawWidth = f.ruleWidth();
    const auto rule = [&](double y, double x1, double x2) { s.line(x1 - f.offX, y - f.offY, x2 - f.offX, y - f.offY); };
    rule(193.7, 17.5, 205);
    rule(201.8, 17.5, 205);
    rule(212.17, 33.8, 124.83);
    rule(224.67, 33.8, 124.83);
    rule(236.6, 50.17, 149.67);
    rule(245.67, 50.17, 149.67);
}

} // namespace

void RenderPage2(PrintSurface& s, const Return& ret)
{
    // The scale becomes millimetres before the frame is built, as every coordinate in this file
    // assumes.
    s.setScaleMillimetres();
    const PageFrame f = PageFrame::of(s.metrics());

    s.DrawWidth = 1;
    s.drawStyle = DrawStyle::Dotted;
    s.drawStyle = DrawStyle::Solid;
    // Two bars for each of three corners: top right, bottom left and bottom right.
    cornerBar(s, f, 203, 15.8, 196.5, 17.3);
    cornerBar(s, f, 203, 15.8, 201.5, 21.8);
    cornerBar(s, f, 12.6, 266.8, 19, 265.33);
    cornerBar(s, f, 14.1, 260.2, 12.6, 266.8);
    cornerBar(s, f, 203.5, 266.8, 197, 265.5);
    cornerBar(s, f, 203.5, 266.8, 201.8, 260.4);

    // The page 2 barcode data is drawn near the top of the sheet before any text.
    barcodeStep(s, f, barcode::dataString(barcode::Page2Code), 121, 17.5, 75, 13);
    // data, wording and rules each set their own font or draw style, so the order affects only
    // what prints over what.
    data(s, f, ret);
    wording(s, f);
    rules(s, f);
}

// Returns runRenderer's result for the whole page 2 render, with the page's error sentence and the
// prompter.
bool PrintPage2(PrintSurface& s, const Return& ret, Prompter& prompter)
{
    return runRenderer(prompter, Page2ErrorSentence, [&] { RenderPage2(s, ret); });
}

} // namespace korva
