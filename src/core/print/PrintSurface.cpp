/*
 * PrintSurface keeps a drawing position and font state in millimetres or twips from the top-left
 * of the printable area. It turns them into QPainter calls in device pixels. Every primitive
 * passes through beginDrawing, which starts the sheets asked for by pending newPage breaks only
 * when something is actually drawn; this is why a trailing break adds no blank sheet. Each
 * primitive can also append a TraceEntry, converted back to millimetres from the sheet's top-left
 * corner, to an optional trace.
 */
#include "core/print/PrintSurface.h"

#include "core/print/Barcode.h"
#include "core/print/PrintError.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPen>

namespace korva {

namespace {

// A letter sheet, 8.5 × 11 in, in millimetres.
constexpr double SheetWidthMm = 215.9;
constexpr double SheetHeightMm = 279.4;
constexpr double TwipsPerInch = 1440;

// The fonts of the forms and the metric-compatible families that stand in for them here.
QString familyOf(const QString& name)
{
    if (name.compare(Arial, Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Sans");
    if (name.compare(CourierNew, Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Mono");
    return name;
}

} // namespace

// Counts the first sheet only if the painter could begin on the device. If it could not,
// beginDrawing throws at the first primitive.
PrintSurface::PrintSurface(PrintTarget& target) : m_target(target), m_metrics(target.metrics())
{
    // The device begins on its first sheet.
    if (m_painter.begin(target.device()))
        m_deviceSheets = 1;
    // Antialiasing is switched off.
    m_painter.setRenderHint(QPainter::Antialiasing, false);
}

PrintSurface::~PrintSurface()
{
    if (m_painter.isActive())
        m_painter.end();
}

bool PrintSurface::isActive() const
{
    return m_painter.isActive();
}

// A twip is 1/1440 inch, so a 5100 px, 8.5 in sheet gives 600 dpi and about 0.417 px per twip. In
// millimetres it gives 5100 / 215.9 ≈ 23.62 px.
double PrintSurface::pxPerUnitX() const
{
    if (m_unit == ScaleUnit::Twips)
        return m_metrics.physicalWidth / 8.5 / TwipsPerInch;
    return m_metrics.physicalWidth / SheetWidthMm;
}

double PrintSurface::pxPerUnitY() const
{
    if (m_unit == ScaleUnit::Twips)
        return m_metrics.physicalHeight / 11.0 / TwipsPerInch;
    return m_metrics.physicalHeight / SheetHeightMm;
}

double PrintSurface::ScaleWidth() const
{
    return m_metrics.printableWidth / pxPerUnitX();
}

double PrintSurface::ScaleHeight() const
{
    return m_metrics.printableHeight / pxPerUnitY();
}

// Adds the printable-area offset back, so the trace holds sheet millimetres whatever the scale
// unit.
double PrintSurface::sheetMmX(double x) const
{
    return (x * pxPerUnitX() + m_metrics.offsetX) * SheetWidthMm / m_metrics.physicalWidth;
}

double PrintSurface::sheetMmY(double y) const
{
    return (y * pxPerUnitY() + m_metrics.offsetY) * SheetHeightMm / m_metrics.physicalHeight;
}

// A size of zero or less throws error 380 before a font is built. Kerning is off, so a text's
// width is the same wherever it is measured.
QFont PrintSurface::currentFont() const
{
    if (FontSize <= 0)
        throw PrintError(380, QStringLiteral("Invalid property value"));
    QFont f(familyOf(FontName));
    f.setPointSizeF(FontSize);
    f.setBold(FontBold);
    f.setItalic(FontItalic);
    f.setUnderline(FontUnderline);
    f.setKerning(false);
    return f;
}

QString PrintSurface::numberText(long long n)
{
    return (n < 0 ? QString() : QStringLiteral(" ")) + QString::number(n) + QLatin1Char(' ');
}

double PrintSurface::textWidth(const QString& text) const
{
    const QFontMetricsF fm(currentFont(), m_target.device());
    return fm.horizontalAdvance(text) / pxPerUnitX();
}

// The height is one line of the current font, whatever the text.
double PrintSurface::textHeight(const QString& text) const
{
    Q_UNUSED(text);
    const QFontMetricsF fm(currentFont(), m_target.device());
    return fm.height() / pxPerUnitY();
}

// Without a trace nothing is recorded. Each entry is tagged with the sheet that is current when it
// is drawn.
void PrintSurface::record(TraceEntry entry)
{
    if (!m_trace)
        return;
    entry.sheet = m_sheet;
    m_trace->append(std::move(entry));
}

void PrintSurface::beginDrawing()
{
    if (!m_painter.isActive())
        throw PrintError(482, QStringLiteral("Printer error"));
    // Each break requested since the last drawing becomes a device page now: two breaks in a row
    // give two newPage calls and leave an empty sheet between them.
    for (; m_pendingBreaks > 0; --m_pendingBreaks) {
        if (!m_target.device()->newPage())
            throw PrintError(482, QStringLiteral("Printer error"));
        ++m_deviceSheets;
    }
}

void PrintSurface::drawText(const QString& text)
{
    beginDrawing();
    const QFont font = currentFont();
    m_painter.setFont(font);
    const QFontMetricsF fm(font, m_target.device());
    const QPointF topLeft(CurrentX * pxPerUnitX(), CurrentY * pxPerUnitY());
    // An opaque font first clears its text box to white.
    if (!FontTransparent)
        m_painter.fillRect(QRectF(topLeft, QSizeF(fm.horizontalAdvance(text), fm.height())), Qt::white);
    m_painter.setPen(QPen(Qt::black));
    // QPainter draws at the baseline, so the ascent is added to keep CurrentY at the top of the
    // line box.
    m_painter.drawText(QPointF(topLeft.x(), topLeft.y() + fm.ascent()), text);

    TraceEntry e;
    e.kind = TraceEntry::Text;
    e.text = text;
    e.x = sheetMmX(CurrentX);
    e.y = sheetMmY(CurrentY);
    e.fontName = FontName;
    e.fontSize = FontSize;
    e.bold = FontBold;
    e.italic = FontItalic;
    e.underline = FontUnderline;
    record(e);
}

void PrintSurface::printLine(const QString& text)
{
    // An empty text draws nothing, starts no pending sheet, and still moves down one line.
    if (!text.isEmpty())
        drawText(text);
    CurrentX = 0;
    CurrentY += textHeight();
}

void PrintSurface::printOn(const QString& text)
{
    if (!text.isEmpty())
        drawText(text);
    // The position advances by the text's width, which is 0 for an empty text.
    CurrentX += textWidth(text);
}

void PrintSurface::applyPen()
{
    QPen pen(Qt::black);
    // DrawWidth is in device pixels, with a minimum of 1. Flat caps keep a line from reaching past
    // its end points.
    pen.setWidthF(std::max(1, DrawWidth));
    pen.setCapStyle(Qt::FlatCap);
    switch (drawStyle) {
    case DrawStyle::Solid:
        pen.setStyle(Qt::SolidLine);
        break;
    case DrawStyle::Dashed:
        pen.setStyle(Qt::DashLine);
        break;
    case DrawStyle::Dotted:
        pen.setStyle(Qt::DotLine);
        break;
    case DrawStyle::DashDot:
        pen.setStyle(Qt::DashDotLine);
        break;
    case DrawStyle::DashDotDot:
        pen.setStyle(Qt::DashDotDotLine);
        break;
    }
    m_painter.setPen(pen);
}

void PrintSurface::line(double x1, double y1, double x2, double y2)
{
    beginDrawing();
    applyPen();
    m_painter.drawLine(QPointF(x1 * pxPerUnitX(), y1 * pxPerUnitY()), QPointF(x2 * pxPerUnitX(), y2 * pxPerUnitY()));
    CurrentX = x2;
    CurrentY = y2;
    TraceEntry e;
    e.kind = TraceEntry::Line;
    e.x = sheetMmX(x1);
    e.y = sheetMmY(y1);
    e.x2 = sheetMmX(x2);
    e.y2 = sheetMmY(y2);
    record(e);
}

void PrintSurface::box(double x1, double y1, double x2, double y2)
{
    beginDrawing();
    const QRectF r =
        QRectF(QPointF(x1 * pxPerUnitX(), y1 * pxPerUnitY()), QPointF(x2 * pxPerUnitX(), y2 * pxPerUnitY()))
            .normalized();
    m_painter.fillRect(r, Qt::black);
    CurrentX = x2;
    CurrentY = y2;
    TraceEntry e;
    e.kind = TraceEntry::Box;
    e.x = sheetMmX(x1);
    e.y = sheetMmY(y1);
    e.x2 = sheetMmX(x2);
    e.y2 = sheetMmY(y2);
    record(e);
}

void PrintSurface::circle(double x, double y, double radius)
{
    beginDrawing();
    applyPen();
    // Only a solid fill style fills the circle. The brush is reset afterwards so that it does not
    // affect other drawing.
    m_painter.setBrush(fillStyle == FillStyle::Solid ? QBrush(FillColor) : QBrush(Qt::NoBrush));
    m_painter.drawEllipse(QPointF(x * pxPerUnitX(), y * pxPerUnitY()), radius * pxPerUnitX(), radius * pxPerUnitY());
    m_painter.setBrush(Qt::NoBrush);
    CurrentX = x;
    CurrentY = y;
    TraceEntry e;
    e.kind = TraceEntry::Circle;
    e.x = sheetMmX(x);
    e.y = sheetMmY(y);
    e.x2 = radius;
    record(e);
}

QString PrintSurface::drawBarcode(const QString& data, const QRectF& rect)
{
    beginDrawing();
    const BarcodeBars bars = code39Bars(data);
    const QRectF px(rect.x() * pxPerUnitX(), rect.y() * pxPerUnitY(), rect.width() * pxPerUnitX(),
                    rect.height() * pxPerUnitY());
    for (const QRectF& bar : bars.bars) {
        // The bars are given as fractions of the rectangle and are scaled to its pixel size.
        m_painter.fillRect(QRectF(px.x() + bar.x() * px.width(), px.y() + bar.y() * px.height(),
                                  bar.width() * px.width(), bar.height() * px.height()),
                           Qt::black);
    }
    TraceEntry e;
    e.kind = TraceEntry::Barcode;
    e.text = data;
    e.x = sheetMmX(rect.left());
    e.y = sheetMmY(rect.top());
    e.x2 = sheetMmX(rect.right());
    e.y2 = sheetMmY(rect.bottom());
    record(e);
    return bars.readable;
}

QPainter& PrintSurface::beginPainting()
{
    beginDrawing();
    return m_painter;
}

void PrintSurface::traceText(const QString& text, double x, double y, const QFont& font)
{
    TraceEntry e;
    e.kind = TraceEntry::Text;
    e.text = text;
    e.x = sheetMmX(x);
    e.y = sheetMmY(y);
    e.fontName = font.family();
    e.fontSize = font.pointSizeF();
    e.bold = font.bold();
    e.italic = font.italic();
    e.underline = font.underline();
    record(e);
}

// The sheet number moves on at once, for the trace and sheet(), but the device page is only asked
// for by the next drawing.
void PrintSurface::newPage()
{
    ++m_pendingBreaks;
    ++m_sheet;
    CurrentX = 0;
    CurrentY = 0;
    TraceEntry e;
    e.kind = TraceEntry::NewPage;
    record(e);
}

} // namespace korva
