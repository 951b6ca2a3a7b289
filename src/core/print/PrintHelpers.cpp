/*
 * Shared layout and error helpers for the form renderers. PageFrame converts device metrics into
 * millimetre margins, so that page-anchored pages can place items at sheet positions; FitLayout
 * gives the factors that shrink the schedules to the printable area. Amount, date, phone and ZIP
 * helpers turn masked field texts into what the forms print. runRenderer executes a page's steps
 * and turns any exception into a numbered "Print Error" message.
 */
#include "core/print/PrintHelpers.h"

#include "core/platform/Prompter.h"
#include "core/print/PrintError.h"
#include "core/record/Return.h"
#include "core/tax/Amounts.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <new>

namespace korva {

// The sheet is taken as 215.9 × 279.4 mm (8.5 in wide). For physicalWidth 5100 px, pxPerMmX ≈
// 23.62 and dpi = 600; an offsetX of 75 px gives offX ≈ 3.18 mm.
PageFrame PageFrame::of(const DeviceMetrics& m)
{
    PageFrame f;
    f.pxPerMmX = m.physicalWidth / 215.9;
    f.pxPerMmY = m.physicalHeight / 279.4;
    f.dpi = m.physicalWidth / 8.5;
    f.offX = m.offsetX / f.pxPerMmX;
    f.offY = m.offsetY / f.pxPerMmY;
    return f;
}

void SheetText::line(double x, double y, double size, const QString& text) const
{
    m_f.moveTo(m_s, x, y);
    m_s.FontSize = size;
    m_s.printLine(text);
}

void SheetText::on(double x, double y, double size, const QString& text) const
{
    m_f.moveTo(m_s, x, y);
    m_s.FontSize = size;
    m_s.printOn(text);
}

void SheetText::next(double x, double size, const QString& text) const
{
    m_s.CurrentX = x - m_f.offX;
    m_s.FontSize = size;
    m_s.printLine(text);
}

void SheetText::onAt(double x, const QString& text) const
{
    m_s.CurrentX = x - m_f.offX;
    m_s.printOn(text);
}

void SheetText::lineAt(double x, const QString& text) const
{
    m_s.CurrentX = x - m_f.offX;
    m_s.printLine(text);
}

// Each factor is capped at 1: a printable width of 203.2 mm gives sx ≈ 0.977, and a wider one
// gives 1. s is the smaller of the two, for scaling in both directions alike.
FitLayout FitLayout::of(const PrintSurface& surface)
{
    FitLayout f;
    f.sx = std::min(1.0, surface.ScaleWidth() / 208.0);
    f.sy = std::min(1.0, surface.ScaleHeight() / 271.0);
    f.s = std::min(f.sx, f.sy);
    return f;
}

QString barcode::dataString(const QString& pageCode)
{
    return QString::number(FormYear).mid(2, 2) + pageCode;
}

// A cell that is blank, a lone ".", or not matching the number pattern is kept unchanged, so its
// own text appears behind the "$".
QString AmountField(const QString& cell)
{
    static const QRegularExpression number(QStringLiteral("^\\s*[-+]?(\\d[\\d,]*)?(\\.\\d*)?\\s*$"));
    QString amount;
    const QString trimmed = cell.trimmed();
    if (trimmed.isEmpty() || trimmed == QLatin1String(".") || !number.match(trimmed).hasMatch()) {
        amount = cell;
    } else {
        const qint64 cents = amountCents(trimmed);
        const qint64 magnitude = cents < 0 ? -cents : cents;
        const qint64 whole = magnitude / 100;
        // For 123450 cents this gives "1234.50" and for -5 cents "-.05", because a zero whole part
        // is left out. "1234.50" has 7 characters, so 5 blanks follow the "$".
        amount = (cents < 0 ? QStringLiteral("-") : QString()) + (whole ? QString::number(whole) : QString()) +
                 QLatin1Char('.') + QStringLiteral("%1").arg(magnitude % 100, 2, 10, QLatin1Char('0'));
    }
    if (amount.size() >= 13)
        return QStringLiteral("$");
    return QLatin1Char('$') + QString(12 - amount.size(), QLatin1Char(' ')) + amount;
}

// Takes characters 1–2, 4–5 and 7–10 of a MM/DD/YYYY mask, which drops both separators.
QString dateDigits(const QString& maskedDate)
{
    if (maskedDate == EmptyDate || maskedDate.isEmpty())
        return {};
    return maskedDate.mid(0, 2) + maskedDate.mid(3, 2) + maskedDate.mid(6, 4);
}

// Reads the three digit groups at offsets 1, 6 and 10 of a "(###) ###-####" mask. An untouched
// mask reduces to underscores and yields nothing.
QString phoneDigits(const QString& maskedPhone)
{
    const QString reduced =
        maskedPhone.mid(1, 3) + QLatin1Char('-') + maskedPhone.mid(6, 3) + QLatin1Char('-') + maskedPhone.mid(10, 4);
    if (reduced == QLatin1String("___-___-____") || maskedPhone.isEmpty())
        return {};
    return QString(reduced).remove(QLatin1Char('-'));
}

QString zipText(const QString& zip, const QString& plus4)
{
    // With "20001" and "1234", the joined "20001-1234" prints as "200011234", dropping the hyphen
    // at index 5.
    const QString joined = zip + QLatin1Char('-') + plus4;
    return joined.mid(0, 5) + joined.mid(6, 4);
}

// The bars are drawn at the sheet rectangle less the frame margins. The readable text is printed
// just below the bars, centred on the rounded rectangle.
void barcodeStep(PrintSurface& s, const PageFrame& frame, const QString& data, double left, double top, double width,
                 double height)
{
    s.FontSize = 7;
    s.FontBold = false;
    const double x = left - frame.offX;
    const double y = top - frame.offY;
    const QString readable = s.drawBarcode(data, QRectF(x, y, width, height));
    // The control reports its rectangle in whole units.
    const double l = std::nearbyint(x), t = std::nearbyint(y), w = std::nearbyint(width), h = std::nearbyint(height);
    s.CurrentX = l + w / 2 - s.textWidth(readable) / 2;
    s.CurrentY = t + h;
    s.printLine(readable);
}

void cornerBar(PrintSurface& s, const PageFrame& frame, double x1, double y1, double x2, double y2)
{
    s.box(x1 - frame.offX, y1 - frame.offY, x2 - frame.offX, y2 - frame.offY);
}

void centredBetween(PrintSurface& s, const FitLayout& fit, double x1, double x2, double y, const QString& text)
{
    s.CurrentX = (x1 + (x2 - x1) / 2 - s.textWidth(text) / 2) * fit.sx;
    s.CurrentY = y * fit.sy;
    s.printLine(text);
}

void centredAbove(PrintSurface& s, const FitLayout& fit, double x1, double x2, double y, const QString& text)
{
    s.CurrentX = (x1 + (x2 - x1) / 2 - s.textWidth(text) / 2) * fit.sx;
    s.CurrentY = (y - s.textHeight()) * fit.sy;
    s.printLine(text);
}

// Sets the top of the text one digit height above y, with both coordinates scaled by the fit.
// Afterwards it returns to 7.5 pt regular text at the fitted size, for the text that follows.
static void label(PrintSurface& s, const FitLayout& fit, double x, double y, const QString& text)
{
    s.CurrentY = (y - s.textHeight(QStringLiteral("9"))) * fit.sy;
    s.CurrentX = x * fit.sx;
    s.printLine(text);
    s.FontBold = false;
    s.FontSize = 7.5 * fit.sy;
}

void boldLabel(PrintSurface& s, const FitLayout& fit, double x, double y, const QString& text)
{
    s.FontBold = true;
    s.FontSize = 7.5 * fit.sy;
    // The label starts one digit width to the right of x.
    label(s, fit, x + s.textWidth(QStringLiteral("9")), y, text);
}

void boldRightLabel(PrintSurface& s, const FitLayout& fit, double x, double y, const QString& text)
{
    s.FontBold = true;
    s.FontSize = 7.5 * fit.sy;
    // The label ends one digit width to the left of x.
    label(s, fit, x - s.textWidth(text) - s.textWidth(QStringLiteral("9")), y, text);
}

void justifiedLine(PrintSurface& s, const QString& text, double r)
{
    // k is the spacing the font adds when two letters stand next to each other, measured as two
    // single "H" widths less the width of "HH".
    const double k = 2 * s.textWidth(QStringLiteral("H")) - s.textWidth(QStringLiteral("HH"));
    const QStringList words = text.split(QLatin1Char(' '));
    const int n = int(words.size()) - 1;
    if (n == 0)
        throw PrintError(11, QStringLiteral("Division by zero"));
    const double spare = (r - s.CurrentX - s.textWidth(text)) + k;
    // The free width is shared by the n gaps between the words. For three words (n = 2), a spare
    // of 10 and k of 0 give 5 units after each trailing blank.
    const double gap = (spare - n * k) / n;
    for (int i = 0; i < n; ++i) {
        s.printOn(words[i] + QLatin1Char(' '));
        s.CurrentX += gap;
    }
    // The last word is set flush with r, whatever rounding the gaps left.
    s.CurrentX = r - s.textWidth(words.last());
    s.printLine(words.last());
}

void centredOnPrinter(PrintSurface& s, const QString& text)
{
    s.CurrentX = s.ScaleWidth() / 2 - s.textWidth(text) / 2;
    s.printLine(text);
}

// For example "Error 11", a newline, "Division by zero", a blank line and then the renderer's
// closing sentence.
QString printErrorText(int number, const QString& description, const QString& closingSentence)
{
    return QStringLiteral("Error ") + QString::number(number).trimmed() + QLatin1Char('\n') + description.trimmed() +
           QStringLiteral("\n\n") + closingSentence;
}

// PrintError keeps its own number. A subscript error becomes 9, a memory error 7, and any other
// std::exception 5 with its what() text. After the message is shown, it returns false instead of
// rethrowing.
bool runRenderer(Prompter& prompter, const QString& closingSentence, const std::function<void()>& steps)
{
    int number = 0;
    QString description;
    try {
        steps();
        return true;
    } catch (const PrintError& e) {
        number = e.number();
        description = e.description();
    } catch (const std::out_of_range&) {
        number = 9;
        description = QStringLiteral("Subscript out of range");
    } catch (const std::bad_alloc&) {
        number = 7;
        description = QStringLiteral("Out of memory");
    } catch (const std::exception& e) {
        number = 5;
        description = QString::fromLocal8Bit(e.what());
    }
    prompter.tell(printErrorText(number, description, closingSentence), QStringLiteral("Print Error"));
    return false;
}

} // namespace korva
