#include "core/print/NotesBox.h"

#include <QFontMetricsF>
#include <QImage>
#include <QTextLayout>
#include <QTextOption>

namespace korva {

namespace {

// A device of 96 dots per inch (3780 dots per metre) whatever the screen: the box's lines are measured
// on it, so that the notes wrap the same on every machine and on paper.
QImage measuringDevice()
{
    QImage device(1, 1, QImage::Format_RGB32);
    device.setDotsPerMeterX(3780);
    device.setDotsPerMeterY(3780);
    return device;
}

} // namespace

// 10 pt at 96 dots per inch is a font of 13 pixels. Its glyphs keep their own widths rather than
// widths hinted to whole pixels, whatever the machine's font settings, so the box wraps alike
// everywhere.
QFont NotesBox::font()
{
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPointSizeF(FontPointSize);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

// Each paragraph is laid out as the box lays out a block: lines of the box's width, broken after a
// blank where one fits, and anywhere inside a word wider than the box. The blanks at which a line
// breaks stay at its end, so the lines of a paragraph joined give the paragraph back.
//
// Text ending in CR LF: the box shows an empty last line after it (the caret stands there), and so
// does this; no further line is added.
QStringList NotesBox::visualLines(const QString& notes)
{
    const QImage device = measuringDevice();
    const QFont boxFont = font();
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);

    QStringList lines;
    for (const QString& paragraph : notes.split(QStringLiteral("\r\n"))) {
        if (paragraph.isEmpty()) {
            lines.append(QString());
            continue;
        }
        QTextLayout layout(paragraph, boxFont, &device);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(WidthPixels);
            lines.append(paragraph.mid(line.textStart(), line.textLength()));
        }
        layout.endLayout();
    }
    return lines;
}

double NotesBox::widthPixels(const QString& text)
{
    const QImage device = measuringDevice();
    return QFontMetricsF(font(), &device).horizontalAdvance(text);
}

} // namespace korva
