#pragma once

#include "core/print/PrintTarget.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QPainter>
#include <QRectF>
#include <QString>

#include <memory>

namespace korva {

enum class ScaleUnit { Millimetres, Twips };
enum class DrawStyle { Solid = 0, Dashed = 1, Dotted = 2, DashDot = 3, DashDotDot = 4 };
enum class FillStyle { Solid = 0, Transparent = 1 };

inline const QString Arial = QStringLiteral("Arial");
inline const QString CourierNew = QStringLiteral("Courier New");

// One primitive a surface drew, as tests look at it: positions in millimetres from the top-left
// corner of the sheet (for a text, the top-left corner of its line box).
struct TraceEntry
{
    enum Kind { Text, Line, Box, Circle, Barcode, NewPage };
    Kind kind = Text;
    int sheet = 1;
    QString text; // a text, or a barcode's data string
    double x = 0, y = 0;
    double x2 = 0, y2 = 0; // end of a line, opposite corner of a box or barcode; radius of a circle in x2
    QString fontName;
    double fontSize = 0;
    bool bold = false, italic = false, underline = false;
};
using Trace = QList<TraceEntry>;

// The print surface of a form page: a drawing position and font state in millimetres or twips from
// the top-left corner of the printable area, and the drawing primitives the renderers rely on.
// It paints on a target from construction to destruction.
class PrintSurface
{
public:
    explicit PrintSurface(PrintTarget& target);
    ~PrintSurface();
    PrintSurface(const PrintSurface&) = delete;
    PrintSurface& operator=(const PrintSurface&) = delete;

    bool isActive() const;

    // State, set freely by the renderers.
    double CurrentX = 0;
    double CurrentY = 0;
    QString FontName = Arial;
    double FontSize = 10;
    bool FontBold = false;
    bool FontItalic = false;
    bool FontUnderline = false;
    bool FontTransparent = true;
    int DrawWidth = 1; // device pixels
    DrawStyle drawStyle = DrawStyle::Solid;
    FillStyle fillStyle = FillStyle::Transparent;
    QColor FillColor = Qt::black;

    void setScaleMillimetres() { m_unit = ScaleUnit::Millimetres; }
    void setScaleTwips() { m_unit = ScaleUnit::Twips; }
    void setScaleUnit(ScaleUnit unit) { m_unit = unit; }
    ScaleUnit scaleUnit() const { return m_unit; }
    // The printable area in the scale unit.
    double ScaleWidth() const;
    double ScaleHeight() const;
    const DeviceMetrics& metrics() const { return m_metrics; }

    // Draws the text with its top-left corner at the current position; then CurrentX returns to 0
    // and CurrentY moves down one line of the current font.
    void printLine(const QString& text = QString());
    // Draws the text likewise and leaves the position at its end on the same line.
    void printOn(const QString& text);
    // A number printed as a number: a blank for its sign before it and a blank after it (" 2018 ").
    static QString numberText(long long n);

    double textWidth(const QString& text) const;
    double textHeight(const QString& text = QStringLiteral("M")) const;

    // Line, box (filled between two opposite corners) and circle in the scale unit; each leaves the
    // position at its end point, opposite corner or centre.
    void line(double x1, double y1, double x2, double y2);
    void box(double x1, double y1, double x2, double y2);
    void circle(double x, double y, double radius);

    // Draws a Code 39 barcode of data into the rectangle (scale unit); returns its readable text.
    QString drawBarcode(const QString& data, const QRectF& rect);

    // For content that lays itself out (a letter's rich text): starts the sheet as any drawing does
    // and hands over the painter, in device pixels from the top-left corner of the printable area.
    QPainter& beginPainting();
    // Records in the trace a text drawn through that painter, its top-left corner at (x, y) in the
    // scale unit.
    void traceText(const QString& text, double x, double y, const QFont& font);

    // Ends the sheet: what is drawn next goes on a new sheet, from its top-left corner. A break that nothing follows
    // before the document ends produces no blank sheet; two breaks in a row leave one empty between them.
    void newPage();
    // The sheet the next drawing goes on, counted from 1.
    int sheet() const { return m_sheet; }
    // The sheets of the document so far: the first, which the device begins on, those drawn on and the
    // empty ones between them (a schedules step may take several, a failed step none).
    int sheetsInDocument() const { return m_deviceSheets; }

    void setTrace(Trace* trace) { m_trace = trace; }

private:
    double pxPerUnitX() const;
    double pxPerUnitY() const;
    double sheetMmX(double x) const;
    double sheetMmY(double y) const;
    QFont currentFont() const;
    void drawText(const QString& text);
    void applyPen();
    void record(TraceEntry entry);
    // Starts the sheets the breaks asked for, once something is drawn; throws when the device cannot.
    void beginDrawing();

    PrintTarget& m_target;
    DeviceMetrics m_metrics;
    QPainter m_painter;
    ScaleUnit m_unit = ScaleUnit::Millimetres;
    int m_sheet = 1;
    int m_pendingBreaks = 0;
    int m_deviceSheets = 0;
    Trace* m_trace = nullptr;
};

} // namespace korva
