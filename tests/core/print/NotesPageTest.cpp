#include "core/print/PrintFixture.h"

#include "core/print/NotesBox.h"
#include "core/print/NotesPageRenderer.h"
#include "core/print/PrintHelpers.h"

#include <QFontMetricsF>
#include <QImage>

#include <cmath>

using namespace korva;
using namespace korva::test;

namespace {

constexpr double SheetWidthMm = 215.9;
constexpr double SheetHeightMm = 279.4;
constexpr double LeftMarginMm = 1080 * 25.4 / 1440; // 0.75 inch

const QString Heading = "General Preparation Notes";
const QString Client = "Corner Deli LLC";

const QString LongParagraph =
    "Client brought the fixed asset ledger on July 3.  Office furniture bought in March 2016 was moved "
    "from the Georgetown store to the H Street location; the moving invoice is in the file.  Two delivery "
    "vans are registered in Maryland and stay off the return.  The leased copier (lessor: Capitol Office "
    "Machines, contract 44-1932) is reported by the lessor, confirm with them before filing.  Library of "
    "reference books was written off at the old store, ask whether any of it came along.";
// A word wider than the box.
const QString NoticeNumber =
    "QX7ZKM2B9WQX7ZKM2B9WQX7ZKM2B9WQX7ZKM2B9WQX7ZKM2B9WQX7ZKM2B9WQX7ZKM2B9WQX7ZKM2B9WQX7ZKM2B9WQX7ZKM2B9W";

// Width on the box's own 96 dots-per-inch device.
double boxWidth(const QString& text)
{
    QImage device(1, 1, QImage::Format_RGB32);
    device.setDotsPerMeterX(3780);
    device.setDotsPerMeterY(3780);
    return QFontMetricsF(NotesBox::font(), &device).horizontalAdvance(text);
}

TEST(NotesBoxTest, WrapsAParagraphToTheBoxWidthWithoutLosingACharacter)
{
    const QString paragraph = LongParagraph + "  Scanned notice " + NoticeNumber + " is in the shared folder.";
    const QStringList lines = NotesBox::visualLines(paragraph);
    ASSERT_GT(lines.size(), 5);
    EXPECT_EQ(lines.join(QString()), paragraph);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(lines[i].toStdString());
        ASSERT_FALSE(lines[i].isEmpty());
        // The blank a line breaks at may hang over the edge; the text before it fits.
        EXPECT_LE(boxWidth(lines[i].trimmed()), NotesBox::WidthPixels + 0.5);
        // Nothing of the next line would have fitted: its first word, or the first piece of a word
        // too wide for the box.
        if (i + 1 < lines.size()) {
            const QString firstWord = lines[i + 1].section(' ', 0, 0);
            EXPECT_GT(boxWidth(lines[i] + firstWord), NotesBox::WidthPixels);
        }
    }
    // The notice's number is wider than the box: it begins a line of its own, fills it up to the
    // edge and goes on on the next.
    const QStringList number = lines.filter("QX7ZKM");
    ASSERT_EQ(number.size(), 2);
    EXPECT_TRUE(number[0].startsWith("QX7ZKM"));
    EXPECT_GT(boxWidth(number[0]), NotesBox::WidthPixels - 15);
}

TEST(NotesBoxTest, BoxIsSixHundredPixelsOfTenPointArialAtNinetySixDotsPerInch)
{
    // 10 pt at 96 dpi is a 13-pixel font; "M" is 0.833 em, 10.83 pixels, so 55 of them fill 600 pixels.
    const QStringList lines = NotesBox::visualLines(QString(100, 'M'));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].size(), 55);
    EXPECT_EQ(NotesBox::font().family(), "Liberation Sans");
}

TEST(NotesBoxTest, ParagraphsAndEmptyLines)
{
    const struct
    {
        QString notes;
        QStringList lines;
    } cases[] = {
        {"", {""}},
        {"Call client", {"Call client"}},
        {"Call client\r\n", {"Call client", ""}},
        {"First\r\n\r\nThird\r\n", {"First", "", "Third", ""}},
        {"\r\n\r\n", {"", "", ""}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NotesBox::visualLines(c.notes), c.lines) << c.notes.toStdString();
}

class NotesPageTest : public ::testing::Test
{
protected:
    static Return notesReturn(const QString& notes = QString())
    {
        Return r;
        r.frmPage1.txtName = Client;
        r.frmNoteGeneral.txtGeneralNotes = notes;
        return r;
    }
    RenderedPdf render(const Return& ret, const QString& name = "notes.pdf", const QMarginsF& margins = QMarginsF())
    {
        return renderPdf(
            dir, name, [&](PrintSurface& s) { RenderNotesPage(s, ret); }, margins);
    }
    // The texts printed on a sheet, in the order drawn.
    static QList<TraceEntry> textsOn(const Trace& trace, int sheet)
    {
        QList<TraceEntry> out;
        for (const TraceEntry& e : trace)
            if (e.kind == TraceEntry::Text && e.sheet == sheet)
                out.append(e);
        return out;
    }
    static int sheets(const Trace& trace)
    {
        int n = 1;
        for (const TraceEntry& e : trace)
            n += e.kind == TraceEntry::NewPage;
        return n;
    }
    static QString numberedLines(int count)
    {
        QStringList lines;
        for (int i = 1; i <= count; ++i)
            lines.append(QStringLiteral("Line %1").arg(i));
        return lines.join("\r\n");
    }
    // The line height and the lines a sheet holds, measured on a page with one line of notes.
    void measure()
    {
        const Trace t = render(notesReturn("x"), "measure.pdf").trace;
        const TraceEntry* first = findText(t, "x");
        ASSERT_NE(first, nullptr);
        lineHeight = first->y / 3;
        linesPerSheet = int(SheetHeightMm / lineHeight);
        ASSERT_GT(linesPerSheet, 30);
    }

    QTemporaryDir dir;
    double lineHeight = 0;
    int linesPerSheet = 0;
};

TEST_F(NotesPageTest, EmptyNotesPrintTheHeadingAndTheFooter)
{
    ASSERT_NO_FATAL_FAILURE(measure());
    for (const ScaleUnit unit : {ScaleUnit::Millimetres, ScaleUnit::Twips}) {
        ScaleUnit after = ScaleUnit::Millimetres;
        const RenderedPdf pdf = renderPdf(dir, "empty.pdf", [&](PrintSurface& s) {
            unit == ScaleUnit::Twips ? s.setScaleTwips() : s.setScaleMillimetres();
            s.FontBold = true;
            s.FontName = CourierNew;
            s.CurrentY = 250; // where the previous page left off
            RenderNotesPage(s, notesReturn());
            after = s.scaleUnit();
        });
        EXPECT_EQ(after, unit);
        EXPECT_EQ(sheets(pdf.trace), 1);
        const QList<TraceEntry> texts = textsOn(pdf.trace, 1);
        ASSERT_EQ(texts.size(), 3);
        EXPECT_EQ(texts[0].text, Heading);
        EXPECT_EQ(texts[0].y, 0);
        EXPECT_EQ(texts[1].text, "Page 1");
        EXPECT_EQ(texts[2].text, Client);
        EXPECT_EQ(texts[2].y, texts[1].y);
        for (const TraceEntry& e : texts) {
            EXPECT_EQ(e.fontName, Arial);
            EXPECT_FALSE(e.bold);
            // A line of the box (6.25 inches at 10 pt) spans the 7.75 inches right of the margin.
            EXPECT_NEAR(e.fontSize, 12.4, 0.4);
        }
        expectTextsWhereDrawn(pdf);

        // Heading and page number centred, the name ending at the right edge, the foot one line
        // above the bottom.
        const QList<PdfWord> words = pdfWords(pdf.path);
        ASSERT_EQ(words.size(), 8);
        EXPECT_NEAR(words[0].xMin + words[2].xMax, SheetWidthMm, 0.3); // General ... Notes
        EXPECT_NEAR(words[3].xMin + words[4].xMax, SheetWidthMm, 0.3); // Page 1
        EXPECT_NEAR(words[7].xMax, SheetWidthMm, 0.3);                 // LLC
        EXPECT_NEAR(texts[1].y, SheetHeightMm - lineHeight, 1e-6);
    }
}

TEST_F(NotesPageTest, DatesStandInTheColumnOfTheCompletionDate)
{
    ASSERT_NO_FATAL_FAILURE(measure());
    Return all = notesReturn("Signed by the owner");
    all.frmNoteGeneral.mskDateReturnCompleted = "07/15/2018";
    all.frmNoteGeneral.mskDateReturnFiled = "07/20/2018";
    all.frmNoteGeneral.mskDateOfExtensionRequest = "06/30/2018";
    const RenderedPdf pdf = render(all, "dates.pdf");
    expectTextsWhereDrawn(pdf);
    const Trace& t = pdf.trace;
    // Labels at the left margin, dates with their slashes in one column, one line each; an empty
    // line under the extension date.
    EXPECT_EQ(textsAt(t, LeftMarginMm, 3 * lineHeight, 0.01), QStringList{"Return Completed:  "});
    EXPECT_EQ(textsAt(t, LeftMarginMm, 4 * lineHeight, 0.01), QStringList{"Return Filed:"});
    EXPECT_EQ(textsAt(t, LeftMarginMm, 5 * lineHeight, 0.01), QStringList{"Extension Filed:"});
    EXPECT_EQ(textsAt(t, LeftMarginMm, 7 * lineHeight, 0.01), QStringList{"Signed by the owner"});
    const double column = findText(t, "07/15/2018")->x;
    EXPECT_GT(column, LeftMarginMm + 30);
    EXPECT_EQ(textsAt(t, column, 3 * lineHeight, 0.01), QStringList{"07/15/2018"});
    EXPECT_EQ(textsAt(t, column, 4 * lineHeight, 0.01), QStringList{"07/20/2018"});
    EXPECT_EQ(textsAt(t, column, 5 * lineHeight, 0.01), QStringList{"06/30/2018"});

    // Only the filing date: its label on the first line, its date where the completion date stood. An
    // empty field counts as one never typed into.
    Return filed = notesReturn("Signed by the owner");
    filed.frmNoteGeneral.mskDateReturnFiled = "07/20/2018";
    filed.frmNoteGeneral.mskDateOfExtensionRequest = "";
    const Trace only = render(filed, "filed.pdf").trace;
    EXPECT_EQ(textsAt(only, LeftMarginMm, 3 * lineHeight, 0.01), QStringList{"Return Filed:"});
    EXPECT_EQ(textsAt(only, column, 3 * lineHeight, 0.01), QStringList{"07/20/2018"});
    EXPECT_EQ(textsAt(only, LeftMarginMm, 4 * lineHeight, 0.01), QStringList{"Signed by the owner"});
    EXPECT_EQ(findText(only, "Return Completed:  "), nullptr);
    EXPECT_EQ(findText(only, "Extension Filed:"), nullptr);
}

TEST_F(NotesPageTest, OneLongParagraphPrintsAsTheLinesOfTheBox)
{
    const QString notes = LongParagraph + "\r\n\r\nAfter the empty line.";
    const QStringList boxLines = NotesBox::visualLines(notes);
    ASSERT_GT(boxLines.size(), 6);
    // Each line of the box on a line of its own, the empty one left empty, under the heading and
    // its two empty lines.
    QStringList expected;
    for (int i = 0; i < boxLines.size(); ++i)
        if (!boxLines[i].isEmpty())
            expected.append(QStringLiteral("%1: ").arg(3 + i) + boxLines[i]);
    // A printer with unprintable margins prints the same lines, in a smaller font; no line runs off
    // the printable area.
    const struct
    {
        QMarginsF margins;
        double widthRightOfMarginMm;
    } printers[] = {{QMarginsF(), 215.9 - LeftMarginMm}, {QMarginsF(4.2, 3.1, 4.2, 3.1), 215.9 - 8.4 - LeftMarginMm}};
    double fontPerMm = 0;
    for (const auto& p : printers) {
        const RenderedPdf pdf = render(notesReturn(notes), "long.pdf", p.margins);
        const double top = findText(pdf.trace, Heading)->y;
        EXPECT_NEAR(top, p.margins.top(), 1e-6);
        const TraceEntry* first = findText(pdf.trace, boxLines[0]);
        ASSERT_NE(first, nullptr);
        if (fontPerMm == 0)
            fontPerMm = first->fontSize / p.widthRightOfMarginMm;
        EXPECT_NEAR(first->fontSize, fontPerMm * p.widthRightOfMarginMm, 1e-9);
        for (const PdfWord& w : pdfWords(pdf.path))
            EXPECT_LE(w.xMax, 215.9 - p.margins.right() + 0.3) << w.text.toStdString();
        const double height = (first->y - top) / 3;
        QStringList drawn;
        for (const TraceEntry& e : pdf.trace)
            if (e.kind == TraceEntry::Text && std::fabs(e.x - (LeftMarginMm + p.margins.left())) < 0.01)
                drawn.append(QStringLiteral("%1: ").arg(std::lround((e.y - top) / height)) + e.text);
        EXPECT_EQ(drawn, expected);
        expectTextsWhereDrawn(pdf);
    }
}

TEST_F(NotesPageTest, BreaksToANewSheetWhenFourLinesOfTheSheetRemain)
{
    ASSERT_NO_FATAL_FAILURE(measure());
    // A sheet holds L - 7 lines of notes (L - 4 less the heading and its two empty lines), the first
    // sheet fewer by 2 for each date and 1 more for the extension date.
    const int full = linesPerSheet - 7;
    const struct
    {
        int lines;
        bool dates;
        QList<int> perSheet;
    } cases[] = {
        {full, false, {full}},
        {full + 1, false, {full, 1}},
        {2 * full + 5, false, {full, full, 5}},
        {full, true, {full - 7, 7}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines);
        Return r = notesReturn(numberedLines(c.lines));
        if (c.dates) {
            r.frmNoteGeneral.mskDateReturnCompleted = "07/15/2018";
            r.frmNoteGeneral.mskDateReturnFiled = "07/20/2018";
            r.frmNoteGeneral.mskDateOfExtensionRequest = "06/30/2018";
        }
        const RenderedPdf pdf = render(r, "long.pdf");
        ASSERT_EQ(sheets(pdf.trace), c.perSheet.size());
        int number = 0;
        for (int sheet = 1; sheet <= c.perSheet.size(); ++sheet) {
            SCOPED_TRACE(sheet);
            const QList<TraceEntry> texts = textsOn(pdf.trace, sheet);
            ASSERT_GE(texts.size(), 3);
            EXPECT_EQ(texts.first().text, Heading);
            EXPECT_EQ(texts.first().y, 0);
            EXPECT_EQ(texts[texts.size() - 2].text, QStringLiteral("Page %1").arg(sheet));
            EXPECT_EQ(texts.last().text, Client);
            int onSheet = 0;
            for (const TraceEntry& e : texts) {
                if (!e.text.startsWith("Line "))
                    continue;
                EXPECT_EQ(e.text, QStringLiteral("Line %1").arg(++number));
                // Every sheet's notes begin under the heading's two empty lines.
                if (onSheet++ == 0 && sheet > 1) {
                    EXPECT_NEAR(e.y, 3 * lineHeight, 1e-6);
                }
            }
            EXPECT_EQ(onSheet, c.perSheet[sheet - 1]);
        }
        EXPECT_EQ(number, c.lines);
        if (c.lines > 2 * full)
            expectTextsWhereDrawn(pdf);
    }
}

TEST_F(NotesPageTest, AnErrorStopsThePageAndLeavesTwips)
{
    ScriptedPrompter prompter;
    ScaleUnit after = ScaleUnit::Millimetres;
    bool drawn = true;
    // A printer that cannot draw: the file cannot be written.
    renderPdf(dir, "missing/notes.pdf", [&](PrintSurface& s) {
        s.setScaleMillimetres();
        drawn = PrintNotesPage(s, notesReturn("Some notes"), prompter);
        after = s.scaleUnit();
    });
    EXPECT_FALSE(drawn);
    EXPECT_EQ(after, ScaleUnit::Twips);
    ASSERT_EQ(prompter.messages().size(), 1);
    EXPECT_EQ(prompter.messages()[0].title, "Print Error");
    EXPECT_EQ(prompter.messages()[0].text,
              "Error 482\nPrinter error\n\nThe error occurred while printing general notes page.");
}

} // namespace
