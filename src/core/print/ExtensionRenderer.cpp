/*
 * Draws the two pages of DC form FP-129A. The first sheet carries the worksheet, the perforation
 * and the payment voucher; the second carries the signature block and the instructions. Each page
 * starts with startPage(), whose PageFrame turns sheet millimetres into surface positions. Helpers
 * then print the preparer's entries from the Return's extension record and the form's fixed
 * wording. Font, bold, italic, fill and line style are state on the shared PrintSurface, so each
 * block sets what it needs before it prints. PrintExtension runs both pages, each through
 * runRenderer with the Prompter.
 */
#include "core/print/ExtensionRenderer.h"

#include "core/print/PrintHelpers.h"
#include "core/print/PrintSurface.h"
#include "core/record/Return.h"
#include "core/tax/Amounts.h"

#include <QRegularExpression>

namespace korva {

namespace {

// Puts literal double quotes into the printed wording.
const QChar Quote(QLatin1Char('"'));

// A worksheet amount as the form prints it: "$" and the whole dollars without separators
// right-justified in nine characters; zero and an empty cell leave the nine blanks. A text that is
// no number is printed as it is. The bold ".00" stands apart, at a place of its own.
QString dollarField(const QString& cell)
{
    // Accepts an optional sign, digits with commas and an optional fraction, so "1,234.56" and
    // "-5" qualify; an empty cell also matches and goes through the amount conversion.
    static const QRegularExpression number(QStringLiteral("^[-+]?(\\d[\\d,]*)?(\\.\\d*)?$"));
    const QString trimmed = cell.trimmed();
    QString amount;
    // A lone "." satisfies the pattern without any digit, so it is printed as text rather than
    // converted.
    if (trimmed == QLatin1String(".") || !number.match(trimmed).hasMatch()) {
        amount = cell;
    } else if (const qint64 dollars = wholeDollarsFromCents(amountCents(trimmed)); dollars != 0) {
        amount = QString::number(dollars);
    }
    // An amount longer than nine characters is printed whole rather than cut.
    return QLatin1Char('$') + amount.rightJustified(9, QLatin1Char(' '));
}

QString upper(const QString& text)
{
    return text.toUpper();
}

// Prints the amount at x, then a bold ".00" in its own column at pointsX, and turns bold off again
// for whatever prints next.
void dollars(PrintSurface& s, const PageFrame& f, double x, double y, const QString& cell, double pointsX)
{
    f.moveTo(s, x, y);
    s.FontBold = false;
    s.printOn(dollarField(cell));
    f.moveTo(s, pointsX, y);
    s.FontBold = true;
    s.printOn(QStringLiteral(".00"));
    s.FontBold = false;
}

// The preparer's entries print in 12-point Courier New.
void entryFont(PrintSurface& s, bool bold)
{
    s.FontName = CourierNew;
    s.FontSize = 12;
    s.FontBold = bold;
}

// The form's own wording prints in Arial, plain; each text sets its size.
void wordingFont(PrintSurface& s)
{
    s.FontName = Arial;
    s.FontBold = false;
    s.FontItalic = false;
}

// The preparer's entries at sheet positions, in the plain entry font; each leaves its line open.
class Entries
{
public:
    // The entry font is set once, at construction; each later call prints in whatever font the
    // surface holds at that moment.
    Entries(PrintSurface& s, const PageFrame& f) : m_s(s), m_f(f)
    {
        entryFont(s, false);
        s.FontItalic = false;
    }
    void operator()(double x, double y, const QString& text) const
    {
        // Coordinates are sheet millimetres, turned into surface positions by the PageFrame.
        m_f.moveTo(m_s, x, y);
        m_s.printOn(text);
    }

private:
    PrintSurface& m_s;
    const PageFrame& m_f;
};

// Sets the page up in millimetres of the sheet, with a pen one pixel wide.
PageFrame startPage(PrintSurface& s)
{
    // The scale must be set before PageFrame::of reads the metrics, because the frame is worked
    // out from them.
    s.setScaleMillimetres();
    const PageFrame f = PageFrame::of(s.metrics());
    s.DrawWidth = 1;
    return f;
}

// y grows down the sheet, so the voucher's entries near y 220 lie below the worksheet amounts at y
// 42 and y 63.
void formData(PrintSurface& s, const PageFrame& f, const Extension& x)
{
    const Entries at(s, f);

    f.moveTo(s, 15.2, 220);
    s.printLine(x.TaxpayerIDNo);
    // FEIN and SSN are options of one group: a stored pair of both prints the FEIN mark alone.
    if (x.chkFEIN)
        at(79, 216.33, QStringLiteral("X"));
    else if (x.chkSSN)
        at(79, 220.8, QStringLiteral("X"));
    at(14.83, 228.83, upper(x.txtName));
    at(15, 237.67, upper(x.txtPrincipalDCBusinessAddress));
    at(15.2, 246.17, upper(x.txtBusinessAddress2));
    at(15, 254.83, upper(x.txtBusinessCity));
    at(87.33, 254.83, upper(x.txtBusinessState));
    // The ZIP prints only when either part has text, so an empty ZIP leaves its box blank.
    if (!(x.txtZipCode2.isEmpty() && x.txtZipCode2plus4.isEmpty()))
        at(98.5, 254.83, zipText(x.txtZipCode2, x.txtZipCode2plus4));

    dollars(s, f, 157.8, 42, x.grdEstimatedCost.line1, 187.2);
    dollars(s, f, 157.8, 62.83, x.grdEstimatedCost.line3, 187.2);
    // The voucher's amount of payment is the worksheet's balance due.
    dollars(s, f, 48.17, 211.7, x.grdEstimatedCost.line3, 73);
}

// Fixed worksheet text; each numbered row prints its number with on() and continues on the same
// row with lineAt() at x 27.6.
void worksheetWording(PrintSurface& s, const PageFrame& f)
{
    const SheetText t(s, f);
    wordingFont(s);

    t.line(86.67, 12.6, 12, QStringLiteral("Form FP-129A"));
    t.line(49, 17.67, 12, QStringLiteral("Extension of Time to File DC Personal Property Tax Return"));
    t.line(90, 23, 12, QStringLiteral("Worksheet"));

    t.on(15, 37.5, 11, QStringLiteral("1."));
    t.lineAt(27.6,
             QStringLiteral("Estimated taxable remaining cost (current value) of tangible personal property as of"));
    // The year comes from TaxYearBegin, so the worksheet follows the year constants; the dots lead
    // across to the amount column.
    t.line(27.6, 42.6, 11,
           QStringLiteral("July 1, ") + QString::number(TaxYearBegin) + QLatin1Char(' ') +
               QString(88, QLatin1Char('.')));
    t.on(15, 52.83, 11, QStringLiteral("2."));
    t.lineAt(27.6, QStringLiteral("Tax Rate ($3.40 per hundred)") + QString(89, QLatin1Char('.')));
    t.on(15, 63, 11, QStringLiteral("3. "));
    t.lineAt(27.6,
             QStringLiteral("Balance due (Multiply Line 1 amount by Line 2 rate)") + QString(37, QLatin1Char('.')));
    t.line(
        27.6, 67.83, 11,
        QStringLiteral("Payment of the total balance due must be submitted with this form, otherwise, your extension"));
    t.line(27.6, 72.83, 11, QStringLiteral("request will be denied."));
    // Only "(Note: " is bold; bold is cleared before the rest of the sentence continues on the
    // same row.
    s.FontBold = true;
    t.on(27.6, 78.2, 11, QStringLiteral("(Note: "));
    s.FontBold = false;
    s.printLine(QStringLiteral(
        "If you fail to pay any penalty and interest due, it will be added to any tax due and not paid"));
    t.line(27.6, 83.17, 11, QStringLiteral("with this extension request.)"));
    t.on(15, 93.2, 11, QStringLiteral("4. "));
    t.lineAt(27.6, QStringLiteral("Enter the amount from Line 3 onto the FP-129A form"));
    s.FontBold = true;
    t.line(15, 103.5, 11,
           QStringLiteral("Detach and submit the FP-129A form with your payment in full of any tax due as shown on "
                          "Line 3."));
    // Italic is left on after this function; the wordingFont() call at the start of voucherWording
    // clears it, so that call must stay ahead of any further text.
    s.FontItalic = true;
    t.line(75.8, 176, 11, QStringLiteral("Detach at perforation before mailing"));
    s.FontBold = false;
}

// Voucher wording; its years come from FormYear and TaxYearBegin, so the period and the due date
// move with those constants.
void voucherWording(PrintSurface& s, const PageFrame& f)
{
    const SheetText t(s, f);
    const QString formYear = QString::number(FormYear);
    const QString taxYearBegin = QString::number(TaxYearBegin);
    wordingFont(s);

    t.line(14.83, 194.5, 6, QStringLiteral("Government of the"));
    t.line(14.83, 196.6, 6, QStringLiteral("District of Columbia"));
    s.FontBold = true;
    // The form year prints bold, and the title continues on the same row at x 52.
    t.on(39.8, 195, 11, PrintSurface::numberText(FormYear));
    t.lineAt(52, QStringLiteral("FP-129A SUB Extension of Time"));
    t.line(52, 199.4, 11, QStringLiteral("to File DC Personal Property Tax"));
    t.line(52, 203.83, 11, QStringLiteral("Return"));
    s.FontBold = false;

    t.line(14.83, 212.7, 6, QStringLiteral("Amount of Payment"));
    t.line(14.83, 217.17, 6, QStringLiteral("Taxpayer Identification Number"));
    t.on(67.83, 217.17, 6, QStringLiteral("Mark if"));
    t.lineAt(85, QStringLiteral("FEIN"));
    t.on(67.83, 221.5, 6, QStringLiteral("Mark if"));
    t.lineAt(85, QStringLiteral("SSN"));
    t.line(100.5, 216.17, 6, QStringLiteral("Tax Year beginning July 1, ") + taxYearBegin);
    t.line(100.5, 220.6, 6, QStringLiteral("and ending June 30, ") + formYear);
    t.line(100.5, 224.67, 6, QStringLiteral("Due Date: July 31, ") + taxYearBegin);
    // The vendor line stands directly below the developer block, one 6-point line down.
    t.line(148, 213.17, 6, QStringLiteral("SOFTWARE DEVELOPER USE ONLY"));
    t.next(148, 12, QStringLiteral("VENDOR ID # 7316"));
    t.line(14.83, 225.5, 6, QStringLiteral("Business Name"));
    t.line(14.83, 234.17, 6, QStringLiteral("Business mailing address line 1"));
    t.line(14.83, 242.6, 6, QStringLiteral("Business mailing address line 2"));
    t.line(14.83, 251, 6, QStringLiteral("City"));
    t.line(87.33, 251, 6, QStringLiteral("State"));
    t.line(98.5, 251, 6, QStringLiteral("Zipcode + 4"));

    // The extension deadline and the footer print bold; bold is off again before the function
    // returns.
    s.FontBold = true;
    t.line(14.83, 260.33, 8,
           QStringLiteral("Request for a 3-month extension until October 31, ") + taxYearBegin + QLatin1Char('.'));
    t.line(86, 266.4, 8, formYear + QStringLiteral(" FP-129A SUB"));
    t.line(41.83, 266.4, 8, QStringLiteral("Rev. 05/17"));
    s.FontBold = false;
}

// Second-page entries: names and firm text are upper-cased, and dates and telephone numbers are
// reduced by dateDigits and phoneDigits.
void signatureData(PrintSurface& s, const PageFrame& f, const Extension& x)
{
    const Entries at(s, f);
    at(36, 200, upper(x.txtPrintName));
    at(117, 200, dateDigits(x.mskOwnerDate));
    at(145, 211.8, phoneDigits(x.mskDayTimePhone));
    // Only a stored value of 1 marks the power-of-attorney box; any other value prints empty text.
    at(49, 217.5, x.chkPowerOfAttorney == 1 ? QStringLiteral("X") : QString());
    at(117.2, 225, dateDigits(x.mskPreparerDate));
    at(145, 225, upper(x.txtPreparerPTIN));
    at(145, 237.17, phoneDigits(x.mskDayTimePhonePreparer));
    at(53.33, 237.33, upper(x.txtFirmName));
    at(53.33, 245.67, upper(x.txtAddress));
}

// Instruction text for the second page: 12 points for the opening paragraph, 11 points for the
// steps and notes.
void instructions(PrintSurface& s, const PageFrame& f)
{
    const SheetText t(s, f);
    wordingFont(s);

    t.line(82.75, 20.5, 14, QStringLiteral("Instructions"));
    t.line(82.75, 26.25, 12, QStringLiteral("Form FP-129A"));
    t.line(45, 31.25, 12, QStringLiteral("Extension of Time to File DC Personal Property Tax Return"));
    t.line(10.6, 37.5, 12,
           QStringLiteral("A 3-month extension of time to file will be granted if you properly complete and timely "
                          "file this FP-129A"));
    t.line(10.6, 42.5, 12,
           QStringLiteral("form together with full payment of any tax due. If you are granted an extension of time to "
                          "file, you must"));
    t.line(10.6, 47.5, 12,
           QStringLiteral("attach a copy of this form FP-129A when you actually file your personal property tax return "
                          "or report."));
    t.line(10.6, 52.5, 12,
           QStringLiteral("The request for an extension of time to file must be submitted no later than the due date "
                          "of the return or"));
    t.line(10.6, 57.5, 12, QStringLiteral("report."));

    // Each bullet is a large full stop whose dot sits beside the line's text.
    const QString bulleted[] = {
        QStringLiteral("Enter your federal employer identification number (FEIN) or your social security number (SSN)"),
        QStringLiteral("Fill in the oval for the identification number you entered."),
        QStringLiteral("Enter your business name and mailing address."),
        QStringLiteral("Enter the amount you are paying by check or money order (do not send cash)"),
        QStringLiteral("Make check or money order (US dollars) payable to the DC Treasurer."),
        QStringLiteral("Write your FEIN or SSN and tax year on your check or money order."),
        QStringLiteral("Staple your payment to the FP-129A form."),
        QStringLiteral("Mail the FP-129A form to the:"),
    };
    // Example: the first step's text sits at y 62.5 with its 30-point full stop placed at 57; each
    // later step is 5 mm lower, so the eighth lands at 97.5, just above the address at 102.5.
    double y = 62.5;
    for (const QString& text : bulleted) {
        t.line(10.6, y - 5.5, 30, QStringLiteral("."));
        t.line(23, y, 11, text);
        y += 5;
    }
    t.line(23, 102.5, 11, QStringLiteral("Office of Tax and Revenue"));
    t.line(23, 107.5, 11, QStringLiteral("PO Box 96196"));
    t.line(23, 112.5, 11, QStringLiteral("Washington, DC 20090-6196"));
    t.line(23, 122.5, 11, QStringLiteral("Be sure to sign and date this form."));
    t.line(15.5, 130, 11, QStringLiteral("Notes:"));

    // The notes' bullets are filled dots, half a line of the current font below the bullet line.
    constexpr double NoteX = 27.63;
    // Solid fill makes circle() draw a filled dot; the size is set first because each dot's centre
    // uses textHeight() of the current font.
    s.fillStyle = FillStyle::Solid;
    s.FontSize = 11;
    // circle() takes surface positions, so the frame offsets are subtracted here by hand.
    const auto dot = [&](double bulletY) { s.circle(15.5 - f.offX, bulletY - f.offY + s.textHeight() / 2, 0.45); };
    dot(135.5);
    t.line(
        NoteX, 135, 11,
        QStringLiteral("If the amount of the payment due for a period exceeds $5,000, you must pay electronically."));
    t.line(NoteX, 140, 11, QStringLiteral("Visit ") + TaxPortalAddress + QStringLiteral(" for instructions."));
    dot(145.5);
    s.FontBold = true;
    t.on(NoteX, 145, 11, QStringLiteral("For electronic filers"));
    s.FontBold = false;
    // Continues the bold lead-in on the same row in plain type.
    s.printLine(QStringLiteral(", in order to comply with new banking rules, you will be asked the"));
    t.line(NoteX, 150, 11,
           QStringLiteral("question") + Quote +
               QStringLiteral(" Will the funds for this payment come from an account outside of the United"));
    t.line(NoteX, 155, 11,
           QStringLiteral("States?") + Quote +
               QStringLiteral(". If the answer is yes, you will be required to pay by money order (US dollars)"));
    t.line(NoteX, 160, 11,
           QStringLiteral("or credit card.  Please notify this agency if your response changes in the future."));
}

// Wording around the signature and preparer block; the firm fields and the footer drop to 7
// points.
void signatureWording(PrintSurface& s, const PageFrame& f)
{
    const SheetText t(s, f);
    const QString formYear = QString::number(FormYear);
    wordingFont(s);

    t.line(24, 188.25, 9,
           QStringLiteral("Under penalties of law, I declare that I have examined this return and, to the best of my "
                          "knowledge, it is correct."));
    t.line(24, 191.75, 9,
           QStringLiteral("Declaration of paid preparer is based on all the information available to the preparer."));
    s.FontBold = true;
    t.line(16.75, 201, 8, QStringLiteral("PLEASE"));
    t.line(18.25, 207.75, 8, QStringLiteral("SIGN"));
    t.line(18.25, 214.5, 8, QStringLiteral("HERE"));
    t.line(19.5, 235.25, 8, QStringLiteral("PAID"));
    t.line(15.75, 242, 8, QStringLiteral("PREPARER"));
    t.line(19.5, 248.5, 8, QStringLiteral("ONLY"));
    s.FontBold = false;
    t.line(36.25, 205, 8, QStringLiteral("Print name"));
    t.line(116.83, 205, 8, QStringLiteral("Date"));
    t.line(145, 208.8, 8, QStringLiteral("Telephone Number of Person to Contact"));
    t.line(36.25, 213.75, 8, QStringLiteral("Taxpayer's signature"));
    t.line(36.25, 218, 8, QStringLiteral("Mark if"));
    t.line(56, 218, 8, QStringLiteral("you are granting the preparer power of attorney authority."));
    t.line(36.25, 230.5, 8, QStringLiteral("Preparer's signature (If other than taxpayer)"));
    t.line(116.83, 230.5, 8, QStringLiteral("Date"));
    t.line(145.5, 220.2, 8, QStringLiteral("Preparer's PTIN"));
    t.line(36.25, 238.6, 7, QStringLiteral("Firm name"));
    t.line(145.5, 233, 8, QStringLiteral("Preparer's Telephone Number"));
    t.line(36.25, 246.67, 7, QStringLiteral("Firm address"));
    s.FontBold = true;
    t.line(72.8, 251.83, 7, QStringLiteral("Make check or money order payable to the DC Treasurer."));
    t.line(60.6, 254.67, 7,
           QStringLiteral("Include your FEIN or SSN, ") + Quote + QStringLiteral("FP-129A") + Quote +
               QStringLiteral(" and the tax year ") + formYear + QStringLiteral(" on your payment."));
    t.line(47, 257.83, 7,
           QStringLiteral("Mail this form and payment to: Office of Tax and Revenue, PO Box 96196, Washington, DC "
                          "20090-6196."));
    s.FontBold = false;
    t.line(101.33, 263.67, 7, formYear + QStringLiteral(" FP-129A SUB"));
    t.line(30.5, 263.8, 7, QStringLiteral("Rev. 05/17"));
}

// Rules are drawn solid at the frame's rule width, each from sheet millimetres less the frame
// offsets.
void signatureLines(PrintSurface& s, const PageFrame& f)
{
    s.drawStyle = DrawStyle::Solid;
    s.DrawWidth = f.ruleWidth();
    const auto rule = [&](double x1, double y1, double x2, double y2) {
        s.line(x1 - f.offX, y1 - f.offY, x2 - f.offX, y2 - f.offY);
    };
    // The first rule spans the sheet above the declaration; the others are the print-name,
    // signature, preparer-signature and firm lines.
    rule(16.25, 187, 204, 187);
    rule(36, 204, 105, 204);
    rule(36, 212.8, 105, 212.8);
    rule(36, 229.5, 105, 229.5);
    rule(53, 242, 140, 242);
    rule(53, 251, 140, 251);
}

} // namespace

// The barcode data string for the extension's code, drawn on the voucher by RenderExtensionForm.
QString ExtensionBarcodeValue()
{
    return barcode::dataString(barcode::ExtensionCode);
}

void RenderExtensionForm(PrintSurface& s, const Return& ret)
{
    const PageFrame f = startPage(s);
    s.drawStyle = DrawStyle::Dotted;
    s.drawStyle = DrawStyle::Solid;
    // The voucher's top-right, bottom-left and bottom-right corners; it has no top-left mark.
    cornerBar(s, f, 203.3, 193, 196.8, 194.5);
    cornerBar(s, f, 203.3, 193, 201.5, 199.5);
    cornerBar(s, f, 12.5, 260.6, 14, 267.1);
    cornerBar(s, f, 19, 267.1, 12.5, 265.6);
    cornerBar(s, f, 203.3, 266.8, 196.8, 265.5);
    cornerBar(s, f, 201.5, 266.8, 203.3, 260.2);

    // Drawn at the top of the voucher, level with its title at y 195.
    barcodeStep(s, f, ExtensionBarcodeValue(), 118.8, 195, 75, 13);
    formData(s, f, ret.frmExtension);
    worksheetWording(s, f);
    voucherWording(s, f);

    // The perforation across the sheet between the worksheet and the voucher.
    s.drawStyle = DrawStyle::DashDotDot;
    s.DrawWidth = f.ruleWidth();
    // Runs from 1 mm to 215 mm across at y 182, between the worksheet's last text at 176 and the
    // voucher's top at 193.
    s.line(1 - f.offX, 182 - f.offY, 215 - f.offX, 182 - f.offY);

    entryFont(s, true);
    f.moveTo(s, 179.17, 52.83);
    s.printOn(QStringLiteral("x.0340"));
}

void RenderExtensionInstructions(PrintSurface& s, const Return& ret)
{
    // Page two: the preparer's entries first, then the wording and the rules drawn over the same
    // sheet.
    const PageFrame f = startPage(s);
    s.drawStyle = DrawStyle::Solid;
    signatureData(s, f, ret.frmExtension);
    instructions(s, f);
    signatureWording(s, f);
    signatureLines(s, f);

    entryFont(s, true);
}

bool PrintExtensionForm(PrintSurface& s, const Return& ret, Prompter& prompter)
{
    // The drawing runs inside runRenderer with the extension's error sentence and the prompter;
    // its boolean is returned as it is.
    return runRenderer(prompter, ExtensionErrorSentence, [&] { RenderExtensionForm(s, ret); });
}

bool PrintExtensionInstructions(PrintSurface& s, const Return& ret, Prompter& prompter)
{
    return runRenderer(prompter, ExtensionErrorSentence, [&] { RenderExtensionInstructions(s, ret); });
}

// Both pages are always attempted: the new page and the second page follow even when the first
// fails, and the result is true only when both succeed.
bool PrintExtension(PrintSurface& s, const Return& ret, Prompter& prompter)
{
    const bool form = PrintExtensionForm(s, ret, prompter);
    s.newPage();
    const bool instructionsPage = PrintExtensionInstructions(s, ret, prompter);
    return form && instructionsPage;
}

} // namespace korva
