/*
 * Draws the FP-31P payment voucher sheet in millimetres of a letter sheet, every position given on
 * the sheet and shifted by the PageFrame margins: registration bars, the voucher barcode, the
 * taxpayer data in Courier New, the instructions above the perforation, the printed wording of the
 * voucher, the dashed perforation and the footer. RenderPaymentVoucher fixes the order of these
 * steps. The perforation is drawn only after instructions, which leaves the pen dashed and at its
 * perforation width; voucherWording draws text only, so that pen state is still in place.
 * PrintPaymentVoucher runs the whole sheet through runRenderer, which reports any error thrown.
 */
#include "core/print/PaymentVoucherRenderer.h"

#include "core/print/PrintHelpers.h"
#include "core/print/PrintSurface.h"
#include "core/record/Return.h"

namespace korva {

namespace {

// Sheet x of the bullet dots' centres, and their radius, in millimetres.
constexpr double BulletX = 15.5;
constexpr double BulletRadius = 0.45;
// Sheet x where an instruction's text starts and where its continuation lines are aligned.
constexpr double InstructionX = 27.63;

void data(PrintSurface& s, const PageFrame& f, const Return& ret)
{
    const Page1& p1 = ret.frmPage1;
    s.FontName = CourierNew;
    s.FontSize = 12;
    s.FontBold = false;
    s.FontItalic = false;
    const auto at = [&](double x, double y) { f.moveTo(s, x, y); };
    // An unmarked box gives an empty text, which printOn does not draw.
    const auto mark = [](bool on) { return on ? QStringLiteral("X") : QString(); };

    // Line 15: balance due with penalties and interest.
    at(54.2, 213.5);
    // AmountField pads the amount to 13 characters behind "$", so the digits end in the same
    // column whatever the amount.
    s.printOn(
        AmountField(ret.frmPage2.grdComputationOfPPT.cell(ComputationGrid::rowOfLine(15), ComputationGrid::ColumnB)));
    at(15.5, 226);
    s.printLine(p1.TaxpayerIDNo);
    at(70.8, 221.2);
    s.printOn(mark(p1.chkFEIN));
    at(70.8, 226);
    s.printOn(mark(p1.chkSSN));
    at(15.5, 234.2);
    s.printOn(p1.txtName.toUpper());
    // The voucher goes with the principal DC business address, never the mailing address.
    at(14.5, 242);
    s.printOn(p1.txtPrincipalDCBusinessAddress.toUpper());
    at(15.5, 250.2);
    s.printOn(p1.txtBusinessAddress2.toUpper());
    at(15.5, 259.2);
    s.printOn(p1.txtBusinessCity.toUpper());
    at(117, 259.2);
    s.printOn(p1.txtBusinessState.toUpper());
    at(128.2, 259.2);
    // Without this guard, two empty parts would join to "-" and zipText would print that lone
    // hyphen.
    if (!(p1.txtZipCode2.isEmpty() && p1.txtZipCode2plus4.isEmpty()))
        s.printLine(zipText(p1.txtZipCode2, p1.txtZipCode2plus4));
}

// Prints the upper half of the sheet in Arial. It leaves fillStyle solid, and it leaves the pen
// dashed at the perforation width for RenderPaymentVoucher.
void instructions(PrintSurface& s, const PageFrame& f)
{
    s.FontName = Arial;
    s.FontBold = false;
    s.FontItalic = false;
    const auto line = [&](double x, double y, const QString& text) {
        f.moveTo(s, x, y);
        s.printLine(text);
    };
    // A filled dot beside the first line of an instruction, half a line below its top.
    const auto bullet = [&](double bulletY, double textY, const QString& text) {
        // The centre is converted from sheet to printable millimetres by the frame offsets, as
        // moveTo does for text.
        s.circle(BulletX - f.offX, bulletY - f.offY + s.textHeight() / 2, BulletRadius);
        line(InstructionX, textY, text);
    };

    s.FontSize = 12;
    f.moveTo(s, 46.13, 5.83);
    // numberText puts a blank on each side of the year. printOn then leaves CurrentX at its end,
    // on the same line.
    s.printOn(PrintSurface::numberText(FormYear));
    // Each title line sets its own x, because printLine returns CurrentX to 0 while moving down
    // one 12 pt line.
    s.CurrentX = 58.67 - f.offX;
    s.printLine(QStringLiteral("FP-31P SUB"));
    s.CurrentX = 58.67 - f.offX;
    s.printLine(QStringLiteral("Personal Property Tax Return"));
    s.CurrentX = 58.67 - f.offX;
    s.printLine(QStringLiteral("Payment Voucher"));

    s.FontSize = 14;
    line(15.5, 19.33, QStringLiteral("Instructions"));
    s.FontSize = 12;
    line(15.5, 26.75,
         QStringLiteral("The FP-31P Payment Voucher is used to make any payment due on your FP-31 return."));

    // A 1 px pen and a solid fill make every bullet a filled dot; both stay set for all the
    // bullets below.
    s.DrawWidth = 1;
    s.fillStyle = FillStyle::Solid;
    bullet(32.5, 32,
           QStringLiteral(
               "Enter your federal employer identification number (FEIN) or your social security number (SSN)"));
    bullet(37.5, 37, QStringLiteral("Mark an \"X\" in the oval for the identification number you entered."));
    bullet(42.5, 42, QStringLiteral("Enter your business name and mailing address."));
    bullet(47.5, 47, QStringLiteral("Enter the amount you are paying by check or money order (do not send cash)"));
    bullet(52.5, 52, QStringLiteral("Make check or money order (US dollars) payable to the DC Treasurer."));
    bullet(57.5, 57, QStringLiteral("Write your FEIN/SSN, FP-31 and tax year on your check or money order."));
    bullet(62.5, 62, QStringLiteral("Enter your name and address on your payment"));
    bullet(67.5, 67, QStringLiteral("Staple your payment to the FP-31P payment voucher."));
    bullet(72.5, 72, QStringLiteral("Mail the FP-31P payment voucher with the FP-31 return to the"));
    line(InstructionX, 77, QStringLiteral("Office of Tax and Revenue"));
    line(InstructionX, 82, QStringLiteral("PO Box 96183"));
    line(InstructionX, 87, QStringLiteral("Washington, DC 20090-6183"));
    line(15.5, 92, QStringLiteral("Do not attach this voucher to your return."));
    line(15.5, 100, QStringLiteral("Notes:"));
    bullet(
        105.5, 105,
        QStringLiteral("If the amount of the payment due for a period exceeds $5,000, you must pay electronically."));
    line(InstructionX, 110, QStringLiteral("Visit ") + TaxPortalAddress);
    bullet(119.5, 119,
           QStringLiteral("For electronic filers, in order to comply with new banking rules, you will be asked the"));
    line(InstructionX, 124,
         QStringLiteral("question \"Will the funds for this payment come from an account outside of the United"));
    line(InstructionX, 129,
         QStringLiteral("States?\". If the answer is yes, you will be required to pay by money order (US dollars)"));
    line(InstructionX, 134,
         QStringLiteral("or credit card.  Please notify this agency if your response changes in the future."));

    line(51.5, 173.63, QStringLiteral("Detach at perforation before mailing"));
    s.drawStyle = DrawStyle::Dashed;
    // The perforation pen is 3/600 inch wide: 3 px at 600 dpi, 1 px at 300 dpi (int of 1.5).
    s.DrawWidth = int(f.dpi * 3 / 600);
}

// Draws the fixed wording of the detachable voucher. Each SheetText call sets its own font size,
// while the bold state is switched by hand around the headings.
void voucherWording(PrintSurface& s, const PageFrame& f)
{
    const SheetText t(s, f);
    const QString formYear = QString::number(FormYear);
    const QString taxYearBegin = QString::number(TaxYearBegin);
    s.FontName = Arial;
    const auto atX = [&](double x) { s.CurrentX = x - f.offX; };

    t.line(15.4, 196, 6, QStringLiteral("Government of the"));
    t.line(15.4, 198.2, 6, QStringLiteral("District of Columbia"));
    s.FontBold = true;
    // The year and the two texts after it share one line in bold 10 pt: on leaves the line open
    // and printLine closes it.
    t.on(42.6, 196, 10, PrintSurface::numberText(FormYear));
    s.printOn(QStringLiteral(" FP-31P SUB "));
    s.printLine(QStringLiteral("Payment Voucher"));
    s.FontBold = false;
    t.line(160.2, 230, 6, QStringLiteral("SOFTWARE DEVELOPER USE ONLY"));
    t.line(160.2, 234, 12, QStringLiteral("VENDOR ID # 7316"));
    t.line(121.2, 231, 7, QStringLiteral("Tax Year beginning July 1, ") + taxYearBegin);
    t.line(121.2, 235, 7, QStringLiteral("and ending June 30, ") + formYear);
    t.line(121.2, 239, 7, QStringLiteral("Due Date: July 31, ") + taxYearBegin);
    s.FontBold = true;
    t.line(14.5, 215, 8, QStringLiteral("Amount of Payment"));
    s.FontBold = false;
    t.on(14.5, 222, 7, QStringLiteral("Taxpayer Identification Number"));
    // atX moves along the line that t.on left open, so the "Mark" labels sit beside the taxpayer
    // ID label.
    atX(62);
    s.printOn(QStringLiteral("Mark"));
    atX(77.3);
    s.printLine(QStringLiteral("if FEIN"));
    t.on(62, 227, 7, QStringLiteral("Mark"));
    atX(77.3);
    s.printLine(QStringLiteral("if SSN"));
    t.line(14.5, 230.8, 7, QStringLiteral("Business Name"));
    t.line(14.5, 239, 7, QStringLiteral("Business mailing address 1"));
    t.line(14.5, 247, 7, QStringLiteral("Business mailing address 2"));
    t.on(14.55, 256, 7, QStringLiteral("City"));
    atX(117);
    s.printOn(QStringLiteral("State"));
    atX(128.2);
    s.printLine(QStringLiteral("Zip Code + 4"));
    t.line(95.8, 214, 7, QStringLiteral("To avoid penalties and interest, your return envelope must"));
    t.line(100, 217, 7, QStringLiteral("be postmarked no later than the due date of your return."));
}

} // namespace

void RenderPaymentVoucher(PrintSurface& s, const Return& ret)
{
    // Every position below is in millimetres, so the scale has to be set before anything is drawn.
    s.setScaleMillimetres();
    const PageFrame f = PageFrame::of(s.metrics());

    s.drawStyle = DrawStyle::Solid;
    // Three pairs of bars, one horizontal and one vertical each, mark the voucher's top-right,
    // bottom-left and bottom-right corners.
    cornerBar(s, f, 197.6, 194.2, 204.1, 195.7);
    cornerBar(s, f, 202.6, 194.2, 204.1, 200.7);
    cornerBar(s, f, 12.8, 268.5, 19.2, 267);
    cornerBar(s, f, 14.3, 268.5, 12.8, 262);
    cornerBar(s, f, 204.4, 266, 197.8, 267.5);
    cornerBar(s, f, 202.6, 267.5, 204.4, 261);

    // The data string is the form year's last two digits followed by the voucher's code.
    barcodeStep(s, f, barcode::dataString(barcode::VoucherCode), 121, 195.8, 70, 13);
    data(s, f, ret);
    instructions(s, f);
    voucherWording(s, f);

    // The perforation runs across the whole sheet, dashed.
    s.line(0 - f.offX, 187.38 - f.offY, 215.75 - f.offX, 187.38 - f.offY);

    // The form and page code of the footer, in bold 7.5 pt.
    s.FontSize = 7.5;
    s.FontBold = true;
    f.moveTo(s, 90.5, 264);
    s.printLine(QString::number(FormYear) + QStringLiteral(" FP-31P SUB P1"));
    f.moveTo(s, 45.5, 268.75);
    s.printLine(QStringLiteral("Rev. 05/17"));
}

bool PrintPaymentVoucher(PrintSurface& s, const Return& ret, Prompter& prompter)
{
    return runRenderer(prompter, PaymentVoucherErrorSentence, [&] { RenderPaymentVoucher(s, ret); });
}

} // namespace korva
