#pragma once

#include "core/print/PrintSurface.h"

#include <QString>

#include <functional>

namespace korva {

class Prompter;

// Where a page-anchored page is drawn: the device's pixels per millimetre and dots per inch, and
// the unprintable margins in millimetres that every sheet position is drawn less.
struct PageFrame
{
    double pxPerMmX = 0;
    double pxPerMmY = 0;
    double dpi = 0;
    double offX = 0;
    double offY = 0;

    static PageFrame of(const DeviceMetrics& metrics);
    // Moves to a position on the sheet.
    void moveTo(PrintSurface& s, double x, double y) const
    {
        s.CurrentX = x - offX;
        s.CurrentY = y - offY;
    }
    // A section rule's width: one sixtieth of an inch.
    int ruleWidth() const { return int(dpi * 10 / 600); }
};

// Texts of a page-anchored page at sheet positions: line ends the line (print line), on keeps it
// open (print on); next and onAt place by x alone, on the line the position stands on.
class SheetText
{
public:
    SheetText(PrintSurface& s, const PageFrame& frame) : m_s(s), m_f(frame) {}
    void line(double x, double y, double size, const QString& text) const;
    void on(double x, double y, double size, const QString& text) const;
    void next(double x, double size, const QString& text) const;
    void onAt(double x, const QString& text) const;
    void lineAt(double x, const QString& text) const;

private:
    PrintSurface& m_s;
    const PageFrame& m_f;
};

// The fitted layout of the schedules: a 208 x 271 mm design shrunk, never enlarged, to the printable area.
struct FitLayout
{
    double sx = 1;
    double sy = 1;
    double s = 1;

    static FitLayout of(const PrintSurface& surface);
};

// Barcode data strings: the last two digits of the form year and the page's code, which ends in
// the software developer's vendor number 7316.
namespace barcode {
QString dataString(const QString& pageCode);
inline const QString Page1Code = QStringLiteral("0310217316");
inline const QString Page2Code = QStringLiteral("0310227316");
inline const QString VoucherCode = QStringLiteral("031P417316");
inline const QString ExtensionCode = QStringLiteral("1290217316");
} // namespace barcode

// The tax authority's taxpayer web portal, where larger payments are made electronically.
inline const QString TaxPortalAddress = QStringLiteral("MyTax.DC.gov");

// A money value as printed: "$" and the amount as "#########.00" right-justified in 13 characters
// of a fixed-pitch font; an empty cell gives "$" and twelve blanks, a text that is no number is
// printed as it is behind the "$", and an amount of 13 characters or more gives "$" alone.
QString AmountField(const QString& cell);
// A date of the masked field as MMDDYYYY; nothing when it was not typed.
QString dateDigits(const QString& maskedDate);
// A telephone of the masked field as its ten digits; nothing when it was not typed.
QString phoneDigits(const QString& maskedPhone);
// The ZIP code and its extension joined by a hyphen, printed as characters 1-5 and 7-10.
QString zipText(const QString& zip, const QString& plus4);

// The barcode drawing step: 7 pt, bold off, the bars in the rectangle at a sheet position, and
// the readable text centred directly under them.
void barcodeStep(PrintSurface& s, const PageFrame& frame, const QString& data, double left, double top, double width,
                 double height);
// A registration-mark bar between two corners on the sheet.
void cornerBar(PrintSurface& s, const PageFrame& frame, double x1, double y1, double x2, double y2);

// Text placement of the fitted layout.
void centredBetween(PrintSurface& s, const FitLayout& fit, double x1, double x2, double y, const QString& text);
void centredAbove(PrintSurface& s, const FitLayout& fit, double x1, double x2, double y, const QString& text);
void boldLabel(PrintSurface& s, const FitLayout& fit, double x, double y, const QString& text);
void boldRightLabel(PrintSurface& s, const FitLayout& fit, double x, double y, const QString& text);
// Spreads the words of text from CurrentX to the right edge r, the last word flush right. A text
// without blanks cannot be spread (division by zero).
void justifiedLine(PrintSurface& s, const QString& text, double r);
void centredOnPrinter(PrintSurface& s, const QString& text);

// Runs a renderer's steps. The first error stops the page and is shown under "Print Error" with the
// renderer's closing sentence; then the job goes on. Returns whether the page was drawn whole.
bool runRenderer(Prompter& prompter, const QString& closingSentence, const std::function<void()>& steps);
QString printErrorText(int number, const QString& description, const QString& closingSentence);

} // namespace korva
