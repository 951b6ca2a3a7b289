/*
 * Prints a letter: its RTF, with merge fields resolved, is read into a QTextDocument, laid out at
 * the line width its margins leave on the paper, split into pages by the positions of its lines,
 * and each page is drawn on the print surface clipped to its own lines. Layout uses a fixed
 * reference device of UnitsPerInch dots, so line breaks do not follow the screen, and positions go
 * between twips and layout units by TwipsPerUnit. Besides drawing, each non-blank line is traced
 * with its text, twip position and font. PrintLetter runs all this through runRenderer, whose
 * failure message ends with a closing line naming the letter.
 */
#include "core/letters/LetterLayout.h"

#include "core/letters/MergeFields.h"
#include "core/letters/RtfReader.h"
#include "core/print/PrintHelpers.h"
#include "core/print/PrintSurface.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <cmath>

namespace korva {

namespace {

// The smallest line width or text height, so margins wider than the paper still leave half an
// inch.
constexpr int MinimumExtentTwips = 720; // half an inch

int inchesToTwips(float inches)
{
    // NaN and infinity give 0 twips.
    if (!std::isfinite(inches))
        return 0;
    const double twips = std::round(double(inches) * letter::TwipsPerInch);
    // Clamped so the conversion to int cannot overflow; 1.25 inches gives 1800 twips at 1440 per
    // inch.
    return int(std::clamp(twips, -1.0e9, 1.0e9));
}

// A device of 96 dots per inch that lays out a letter's fonts whatever the screen's resolution.
QPaintDevice& referenceDevice()
{
    // Built once; dots per metre are the units per inch divided by 0.0254 metres per inch.
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        const int dotsPerMetre = int(std::lround(letter::UnitsPerInch / 0.0254));
        image.setDotsPerMeterX(dotsPerMetre);
        image.setDotsPerMeterY(dotsPerMetre);
        return image;
    }();
    return device;
}

} // namespace

TwipMargins twipsOf(const LetterMargins& m)
{
    return {inchesToTwips(m.left), inchesToTwips(m.right), inchesToTwips(m.top), inchesToTwips(m.bottom)};
}

int lineWidthTwips(const TwipMargins& m, const PaperSize& paper)
{
    // Negative margins count as 0 and qint64 keeps huge margins from overflowing: a paper 12240
    // twips wide with 1440 on each side gives 9360, and margins adding up to more than the paper
    // give 720.
    const qint64 width = qint64(paper.width) - std::max(0, m.right) - std::max(0, m.left);
    return int(std::max<qint64>(width, MinimumExtentTwips));
}

int pageTextHeightTwips(const TwipMargins& m, const PaperSize& paper)
{
    const qint64 height = qint64(paper.height) - std::max(0, m.bottom) - std::max(0, m.top);
    return int(std::max<qint64>(height, MinimumExtentTwips));
}

void setLetterLayout(QTextDocument& doc, int lineWidth)
{
    // No document margin, so the letter's margins alone place the text; design metrics and the
    // reference device keep line breaks the same on every screen.
    doc.setDocumentMargin(0);
    doc.setUseDesignMetrics(true);
    doc.documentLayout()->setPaintDevice(&referenceDevice());
    doc.setTextWidth(lineWidth / letter::TwipsPerUnit);
}

QList<LetterPage> paginateLetter(QTextDocument& doc, double pageHeight)
{
    // Forces the layout of every block, so each block's lines and positions are ready below.
    doc.documentLayout()->documentSize(); // the whole document laid out
    QList<LetterPage> pages;
    LetterPage page;
    bool started = false;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        if (!layout)
            continue;
        const bool breakBefore = block.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore;
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            const double top = layout->position().y() + line.y();
            const double bottom = top + line.height();
            const int first = block.position() + line.textStart();
            if (!started) {
                page = {first, top, bottom};
                started = true;
            } else if ((i == 0 && breakBefore) || bottom - page.top > pageHeight) {
                pages.append(page);
                page = {first, top, bottom};
            } else {
                page.bottom = bottom;
            }
        }
    }
    // At least one page is always returned; with no lines it is the default LetterPage.
    pages.append(page);
    return pages;
}

void printLetterContent(PrintSurface& s, QTextDocument& doc, const TwipMargins& margins)
{
    const PaperSize paper;
    // Every sheet begins with this blank output.
    s.printOn(QStringLiteral(" ")); // starts the sheet on the printer
    s.setScaleTwips();
    const DeviceMetrics& dm = s.metrics();
    // Device pixels per twip, from the physical page size over the paper size.
    const double pxPerTwipX = dm.physicalWidth / paper.width;
    const double pxPerTwipY = dm.physicalHeight / paper.height;
    // The text rectangle from the printable area's corner: the margins from the sheet's edges less
    // the printer's unprintable offsets.
    const double left = std::max(0, margins.left) - dm.offsetX / pxPerTwipX;
    const double top = std::max(0, margins.top) - dm.offsetY / pxPerTwipY;
    const double pageHeight = pageTextHeightTwips(margins, paper) / letter::TwipsPerUnit;
    const QList<LetterPage> pages = paginateLetter(doc, pageHeight);
    // Negative, so the clip reaches back to the printable area's left edge and covers its whole
    // width.
    const double areaLeft = -left / letter::TwipsPerUnit;
    const double areaWidth = dm.printableWidth / pxPerTwipX / letter::TwipsPerUnit;

    for (qsizetype i = 0; i < pages.size(); ++i) {
        const LetterPage& page = pages[i];
        if (i > 0) {
            s.newPage();
            s.printOn(QStringLiteral(" "));
        }
        // The next page's top bounds the clip so its lines are not drawn twice; the last page
        // reaches one page height past its bottom.
        const double clipBottom = i + 1 < pages.size() ? pages[i + 1].top : page.bottom + pageHeight;
        const QRectF clip(areaLeft, page.top, areaWidth, clipBottom - page.top);
        QPainter& p = s.beginPainting();
        p.save();
        // Moves the origin to the text rectangle in pixels, scales layout units to pixels, then
        // lifts the page's top to that origin.
        p.translate(left * pxPerTwipX, top * pxPerTwipY);
        p.scale(pxPerTwipX * letter::TwipsPerUnit, pxPerTwipY * letter::TwipsPerUnit);
        p.translate(0, -page.top);
        p.setClipRect(clip);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = clip;
        context.palette.setColor(QPalette::Text, Qt::black);
        doc.documentLayout()->draw(&p, context);
        p.restore();

        // The trace: every line of the page where it stands, in twips.
        const int end = i + 1 < pages.size() ? pages[i + 1].firstCharacter : doc.characterCount();
        // Only lines starting on this page are traced; blank ones are skipped.
        for (QTextBlock block = doc.findBlock(page.firstCharacter); block.isValid() && block.position() < end;
             block = block.next()) {
            const QTextLayout* layout = block.layout();
            for (int k = 0; layout && k < layout->lineCount(); ++k) {
                const QTextLine line = layout->lineAt(k);
                const int first = block.position() + line.textStart();
                if (first < page.firstCharacter || first >= end)
                    continue;
                const QString text = block.text().mid(line.textStart(), line.textLength());
                if (text.trimmed().isEmpty())
                    continue;
                QTextCursor at(block);
                // QTextCursor reports the format of the character before it, so one past the
                // line's start gives its first character's font, unless that would pass the
                // block's last character.
                at.setPosition(first + 1 <= block.position() + block.length() - 1 ? first + 1 : first);
                const double x = left + (layout->position().x() + line.x()) * letter::TwipsPerUnit;
                const double y = top + (layout->position().y() + line.y() - page.top) * letter::TwipsPerUnit;
                s.traceText(text, x, y, at.charFormat().font());
            }
        }
    }
}

bool PrintLetter(PrintSurface& s, const Letters& letters, LetterType type, const MergeSources& sources,
                 Prompter& prompter)
{
    // The closing line names the letter type in the message of a failed print.
    const QString closing = type == LetterType::Preparer
                                ? QStringLiteral("The error occurred while printing the form letter.")
                                : QStringLiteral("The error occurred while printing the billing letter.");
    // Returns false when the renderer fails, after its message has been told through the prompter.
    return runRenderer(prompter, closing, [&] {
        QTextDocument doc;
        readRtf(ResolveTemplateFields(letterOf(letters, type), sources), doc);
        const TwipMargins margins = twipsOf(marginsOf(letters, type));
        setLetterLayout(doc, lineWidthTwips(margins));
        printLetterContent(s, doc, margins);
    });
}

} // namespace korva
