/*
 * Draws page 1 of the FP-31 personal property return on the print surface in millimetres: six
 * corner bars and a barcode first, then the taxpayer's data from frmPage1 in Courier New, then the
 * printed wording and two rules in Arial. Each position is a millimetre point on the sheet,
 * shifted by the PageFrame's offsets, either through moveTo or by subtracting offX and offY
 * directly. PrintPage1 passes the whole render to runRenderer with Page1ErrorSentence and the
 * prompter, and returns what runRenderer returns.
 */
#include "core/print/Page1Renderer.h"

#include "core/print/PrintHelpers.h"
#include "core/print/PrintSurface.h"
#include "core/record/Return.h"

namespace korva {

namespace {

// A preferred field only gives way when it is empty; a field holding just blanks is not empty and
// still wins. Example: mailing address "" and business address "12 K ST" give "12 K ST".
QString orFallback(const QString& preferred, const QString& fallback)
{
    return preferred.isEmpty() ? fallback : preferred;
}

// Fills the data fields over the form's wording at 13.5 pt Courier New, each one placed through
// the frame, so the sheet offsets apply to every field alike.
void data(PrintSurface& s, const PageFrame& f, const Page1& p1)
{
    s.FontName = CourierNew;
    s.FontSize = 13.5;
    s.FontBold = false;
    const auto at = [&](double x, double y) { f.moveTo(s, x, y); };
    const auto mark = [](bool on) { return on ? QStringLiteral("X") : QString(); };
    // A box is bold and marked only when its flag is exactly 1. Bold is switched off again right
    // after, so the next field is never bold by accident.
    const auto boldMark = [&](double x, double y, int checked) {
        at(x, y);
        s.FontBold = checked == 1;
        s.printOn(mark(checked == 1));
        s.FontBold = false;
    };

    at(18, 47.33);
    s.printLine(p1.TaxpayerIDNo);
    at(75.5, 42.3);
    s.printOn(mark(p1.chkFEIN));
    at(75.5, 46.5);
    s.printOn(mark(p1.chkSSN));
    at(18, 60);
    s.printOn(p1.txtName.toUpper());
    at(18, 72.5);
    // The mailing lines, city and state each fall back on their own to the business address, and
    // every one prints upper case.
    s.printOn(orFallback(p1.txtMailingAddress, p1.txtPrincipalDCBusinessAddress).toUpper());
    boldMark(30.2, 119.17, p1.chkAmendedReturn);
    boldMark(112.13, 119.17, p1.chkQHTC);
    boldMark(30.2, 131.67, p1.chkFinalReturn);
    boldMark(112.13, 131.67, p1.chkUnder50000);
    at(18, 85);
    s.printOn(orFallback(p1.txtMailingAddress2, p1.txtBusinessAddress2).toUpper());
    at(18, 98.17);
    s.printOn(orFallback(p1.txtCity, p1.txtBusinessCity).toUpper());
    at(92, 98);
    s.printOn(orFallback(p1.txtState, p1.txtBusinessState).toUpper());
    at(102.9, 98);
    // The first ZIP code decides which pair prints. When txtZipCode1 is empty, both the code and
    // the plus-four come from pair 2, even if txtZipCode1plus4 holds digits.
    s.printLine(p1.txtZipCode1.isEmpty() ? zipText(p1.txtZipCode2, p1.txtZipCode2plus4)
                                         : zipText(p1.txtZipCode1, p1.txtZipCode1plus4));
    at(58.67, 164.83);
    s.printOn(p1.txtKindofBusiness.toUpper());
    at(162, 178.2);
    s.printOn(p1.txtNoDCLocation);
    at(162, 195);
    s.printOn(p1.txtNoOfRooms);
    at(152.83, 208);
    // Only the value 1 marks these boxes, so any other value, such as 2, leaves them blank.
    s.printOn(mark(p1.chkBox1 == 1));
    at(166.4, 208);
    s.printOn(mark(p1.chkBox2 == 1));
    at(152.83, 229.2);
    s.printOn(mark(p1.chkBox2Yes == 1));
    at(168.4, 229.2);
    s.printOn(mark(p1.chkBox2No == 1));
}

// Prints the form's own text in Arial. Most labels go through SheetText at the size given; the
// rest are placed with moveTo and an explicit FontSize, because printOn uses whatever size is
// current.
void wording(PrintSurface& s, const PageFrame& f)
{
    const SheetText t(s, f);
    const QString formYear = QString::number(FormYear);
    const QString taxYearBegin = QString::number(TaxYearBegin);
    s.FontName = Arial;
    s.FontBold = false;

    t.line(14.75, 16.8, 6, QStringLiteral("Government of the"));
    t.line(14.75, 18.8, 6, QStringLiteral("District of Columbia"));
    f.moveTo(s, 45.5, 16.5);
    s.FontSize = 12;
    // The form year and " FP-31 SUB Personal" stand on one line at 12 pt: printOn keeps the
    // position for the next piece of text.
    s.printOn(PrintSurface::numberText(FormYear));
    s.printLine(QStringLiteral(" FP-31 SUB Personal"));
    t.line(55.8, 20.8, 12, QStringLiteral("Property Tax Return"));
    t.line(140, 33, 6, QStringLiteral("SOFTWARE DEVELOPER USE ONLY"));
    t.next(140, 12, QStringLiteral("VENDOR ID # 7316"));
    t.line(145, 43.8, 8, QStringLiteral("Tax Year beginning July 1, ") + taxYearBegin);
    t.line(145, 48, 8, QStringLiteral("and ending June 30, ") + formYear);
    t.line(145, 52.3, 8, QStringLiteral("Due Date: July 31, ") + taxYearBegin);
    t.line(17.3, 43.8, 6, QStringLiteral("Taxpayer Identification Number"));
    f.moveTo(s, 66, 43.5);
    s.FontSize = 6;
    s.printOn(QStringLiteral("Mark if"));
    // Only X moves here, so "FEIN" stays on the same line as "Mark if" and lands at 83.5 mm on the
    // sheet.
    s.CurrentX = 83.5 - f.offX;
    s.printLine(QStringLiteral("FEIN"));
    f.moveTo(s, 66, 47.5);
    s.printOn(QStringLiteral("Mark if"));
    s.CurrentX = 83.5 - f.offX;
    s.printLine(QStringLiteral("SSN"));
    t.line(17.5, 56.5, 6, QStringLiteral("Business name"));
    t.line(17.3, 69.4, 6, QStringLiteral("Business mailing address line 1"));
    f.moveTo(s, 17.3, 119.67);
    s.FontSize = 6;
    s.printOn(QStringLiteral("Mark if"));
    t.onAt(34.8, QStringLiteral("Amended Return"));
    t.onAt(98.8, QStringLiteral("Mark if"));
    t.onAt(117, QStringLiteral("Certified QHTC (Attach QHTC-Cert)"));
    f.moveTo(s, 17.3, 132.2);
    s.printOn(QStringLiteral("Mark if"));
    t.onAt(36, QStringLiteral("Final Return"));
    t.onAt(98.8, QStringLiteral("Mark if"));
    s.CurrentX = 117 - f.offX;
    s.printLine(QStringLiteral("Remaining cost is under $225,000 or less"));
    t.line(17.3, 82, 6, QStringLiteral("Business mailing address line 2"));
    t.line(17.3, 94.67, 6, QStringLiteral("City"));
    t.line(91.67, 94.67, 6, QStringLiteral("State"));
    t.line(103, 94.67, 6, QStringLiteral("Zipcode + 4"));

    // The two rules at 113.5 and 141.5 mm enclose the rows of "Mark if" boxes, which lie at 119.67
    // and 132.2 mm.
    s.drawStyle = DrawStyle::Solid;
    s.DrawWidth = f.ruleWidth();
    s.line(18 - f.offX, 113.5 - f.offY, 213 - f.offX, 113.5 - f.offY);
    s.line(18 - f.offX, 141.5 - f.offY, 213 - f.offX, 141.5 - f.offY);

    s.FontBold = true;
    t.line(53.5, 149.5, 9, QStringLiteral("Statement of personal property and computation of personal property tax"));
    s.FontBold = false;
    t.line(17.33, 166.4, 7, QStringLiteral("A. Kind of business or profession:"));
    // A leader of 144 dots runs from the label toward the answer field at 162 mm; the question C
    // line uses 110 dots.
    t.line(17.33, 179.3, 7, QStringLiteral("B. Number of DC locations") + QString(144, QLatin1Char('.')));
    t.next(22.33, 7,
           QStringLiteral("Consolidate reporting for all business locations in the District on one personal property "
                          "tax return."));
    t.next(22.33, 7, QStringLiteral("Do not file separate returns for each location."));
    t.line(17.33, 196, 7,
           QStringLiteral("C. If a hotel or motel, enter the number of rooms") + QString(110, QLatin1Char('.')));
    t.line(17.33, 209, 7,
           QStringLiteral("D. Are you a lessee or lessor of personal property not reported in Schedule A of this "
                          "return?"));
    f.moveTo(s, 22.33, 213);
    s.FontSize = 7;
    s.printOn(QStringLiteral("If \"YES\", complete Schedule D-1 or D-2 as appropriate. If you are a certified QHTC"));
    t.line(22.33, 217.5, 7, QStringLiteral("complete FR-399 Schedule D-3 or D-4 as appropriate."));
    t.line(144.83, 208.2, 8, QStringLiteral("YES"));
    t.line(159, 208.2, 8, QStringLiteral("NO"));
    t.line(17.33, 230, 7,
           QStringLiteral("E. Are there other companies doing business from your address under a lease, sublease or "
                          "concession?"));
    f.moveTo(s, 22.33, 233.8);
    s.FontSize = 7;
    s.printOn(QStringLiteral("If \"YES \" attach a separate schedule listing the names of each company."));
    t.line(144.83, 229.6, 8, QStringLiteral("YES"));
    t.line(159, 229.6, 8, QStringLiteral("NO"));
    t.line(61, 247, 8,
           QStringLiteral("Office building owners must attach a list of tenants as of July 1, ") + taxYearBegin +
               QLatin1Char('.'));
    t.line(64.5, 251.33, 8, QStringLiteral("Include the building address, taxpayer ID and room number"));
    t.line(70.2, 262.17, 7, formYear + QStringLiteral(" FP-31P SUB P1"));
    t.line(38.5, 270, 8, QStringLiteral("Rev. 05/17"));
}

} // namespace

// The scale must become millimetres before the frame is built and anything is drawn, because every
// coordinate in this file is in millimetres.
void RenderPage1(PrintSurface& s, const Return& ret)
{
    s.setScaleMillimetres();
    const PageFrame f = PageFrame::of(s.metrics());

    s.DrawWidth = 1;
    s.drawStyle = DrawStyle::Dotted;
    s.drawStyle = DrawStyle::Solid;
    // Two bars for each of three corners: top right, bottom left and bottom right.
    cornerBar(s, f, 203.3, 15, 196.8, 16.5);
    cornerBar(s, f, 203.3, 15, 201.8, 21.5);
    cornerBar(s, f, 13, 270.3, 19.5, 268.8);
    cornerBar(s, f, 14.5, 270.3, 13, 263.8);
    cornerBar(s, f, 203.3, 270.7, 196.8, 269.2);
    cornerBar(s, f, 201.8, 270.7, 203.3, 264.2);

    barcodeStep(s, f, barcode::dataString(barcode::Page1Code), 120, 16.7, 75, 12);
    // The data goes down before the wording. wording sets Arial itself, so the Courier New that
    // data left behind does not carry over.
    data(s, f, ret.frmPage1);
    wording(s, f);

    s.FontName = Arial;
    // Leaves the surface in Arial with a draw width of 25 dots at 600 dpi. At 300 dpi that is 12,
    // since int() drops the 12.5's fraction.
    s.DrawWidth = int(f.dpi * 25 / 600);
}

bool PrintPage1(PrintSurface& s, const Return& ret, Prompter& prompter)
{
    return runRenderer(prompter, Page1ErrorSentence, [&] { RenderPage1(s, ret); });
}

} // namespace korva
