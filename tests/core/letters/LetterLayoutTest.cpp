/*
 * Checks how a letter is laid out and printed. Margins in inches become twips at 1,440 to the inch
 * on a 12,240 by 15,840 twip sheet, and the line width becomes the document's text width at 15
 * twips to a layout unit. The print tests read an RTF letter, lay it out and print it through
 * renderPdf. They then compare the traced text positions, in millimetres, with the margins, and
 * check the PDF's words and page count.
 */
#include "core/print/PrintFixture.h"

#include "LetterFixture.h"
#include "core/letters/LetterLayout.h"
#include "core/letters/MergeFields.h"
#include "core/letters/RtfReader.h"
#include "core/settings/PreparerProfile.h"

#include <QProcess>
#include <QTextDocument>
#include <QTextLayout>

using namespace korva;
using namespace korva::test;

namespace {

// Converts twips to the millimetres the trace reports: 25.4 / 1,440 is about 0.0176 mm, so the
// 9,360-twip line is 165.1 mm wide.
constexpr double MmPerTwip = 25.4 / 1440;

// Waits up to 30 seconds for pdfinfo and reads the number after the six characters of "Pages:".
// Returns -1 when no such line comes back, as when the tool is missing or fails.
int pdfPageCount(const QString& path)
{
    QProcess p;
    p.start("pdfinfo", {path});
    p.waitForFinished(30000);
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split('\n')) {
        if (line.startsWith("Pages:"))
            return line.mid(6).trimmed().toInt();
    }
    return -1;
}

TEST(LetterLayoutTest, LineWidthIsThePaperLessTheMargins)
{
    // Margins are given as left, right, top and bottom in inches, with the line width and text
    // height expected in twips.
    const struct
    {
        LetterMargins inches;
        int lineWidth, pageHeight;
    } cases[] = {
        {{1, 1, 1, 1}, 9360, 12960},           // 12,240 - 1,440 - 1,440
        {{1.5f, 1.5f, 0.75f, 1}, 7920, 13320}, // Page Setup's 1.5 inches left and right
        {{0, 0, 0, 0}, 12240, 15840},
        {{-1, -2, -1, 0}, 12240, 15840}, // below 0 counts as 0
        {{5, 4, 8, 8}, 720, 720},        // margins wider than the paper leave half an inch
        {{1.0005f, 0.9995f, 1, 1}, 9360, 12960},
    };
    // In the 1.5-inch case the height is 15,840 - 1,080 - 1,440 = 13,320. In the oversized case
    // the 5 + 4 inches exceed the sheet's 8.5, so only 720 twips remain. The margins of 1,440.72
    // and 1,439.28 twips still make 2,880 together once rounded.
    for (const auto& c : cases) {
        const TwipMargins t = twipsOf(c.inches);
        EXPECT_EQ(lineWidthTwips(t), c.lineWidth) << c.inches.left << " " << c.inches.right;
        EXPECT_EQ(pageTextHeightTwips(t), c.pageHeight) << c.inches.top << " " << c.inches.bottom;
    }
    // 0.75 × 1,440 = 1,080 and 1.2 × 1,440 = 1,728.
    EXPECT_EQ(twipsOf({0.75f, 1.2f, 0, 0}), (TwipMargins{1080, 1728, 0, 0}));

    QTextDocument doc;
    setLetterLayout(doc, 9360);
    EXPECT_DOUBLE_EQ(doc.textWidth(), 624); // 6.5 inches at 96 units to the inch
}

// Twelve-point Arial (\fs24 is in half points), one numbered paragraph per \par, each long enough
// to take two lines at 624 units.
QString longLetter(int paragraphs)
{
    QString rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 ";
    for (int i = 1; i <= paragraphs; ++i)
        rtf += QStringLiteral("Paragraph %1 of the letter, long enough to wrap onto a second line at six and a half "
                              "inches of line width in twelve point Arial.\\par ")
                   .arg(i);
    return rtf + "}";
}

// A letter longer than a page goes on over further sheets; every sheet's text starts at the top
// margin and stands inside the margins, wherever the printer's unprintable border is.
TEST(LetterLayoutTest, ALongLetterPrintsPageByPageInsideItsMargins)
{
    QTemporaryDir dir;
    // The same letter is printed once with no printable-area offset and once with a 4.2 by 3.1 mm
    // border, so positions must not move with the border.
    for (const QMarginsF& offsets : {QMarginsF(), QMarginsF(4.2, 3.1, 4.2, 3.1)}) {
        SCOPED_TRACE(offsets.left());
        // Text must start at 25.4 mm and end above 279.4 - 38.1 = 241.3 mm.
        const TwipMargins margins{1440, 1440, 1440, 2160};
        QTextDocument doc;
        readRtf(longLetter(70), doc);
        setLetterLayout(doc, lineWidthTwips(margins));
        const RenderedPdf pdf = renderPdf(
            dir, QString("long%1.pdf").arg(offsets.left()),
            [&](PrintSurface& s) { printLetterContent(s, doc, margins); }, offsets);

        QList<const TraceEntry*> lines;
        for (const TraceEntry& e : pdf.trace) {
            if (e.kind == TraceEntry::Text && !e.text.trimmed().isEmpty())
                lines.append(&e);
        }
        ASSERT_FALSE(lines.isEmpty());
        int sheets = 0;
        QString all;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const TraceEntry& e = *lines[i];
            all += e.text;
            EXPECT_NEAR(e.x, 25.4, 0.01);
            EXPECT_LE(e.y, 279.4 - 38.1) << e.text.toStdString(); // above the 1.5-inch bottom margin
            if (i == 0 || e.sheet != lines[i - 1]->sheet) {
                ++sheets;
                EXPECT_EQ(e.sheet, sheets);
                EXPECT_NEAR(e.y, 25.4, 0.01) << "sheet " << e.sheet; // the top margin
                if (i > 0) { // the sheet before was full: this line would not have fitted there
                    // The pitch between the previous sheet's last two lines estimates where the
                    // next line would have gone. If that line would still have ended above 241.3
                    // mm, the page broke too early.
                    EXPECT_GT(lines[i - 1]->y + 2 * (lines[i - 1]->y - lines[i - 2]->y), 279.4 - 38.1);
                }
            }
        }
        // Seventy two-line paragraphs need at least three sheets. Counting "Paragraph " in the
        // joined text shows that none was lost or printed twice.
        EXPECT_GE(sheets, 3);
        EXPECT_EQ(all.count("Paragraph "), 70);
        EXPECT_TRUE(all.contains("Paragraph 70 of the letter"));
        // Each PDF word must end by 25.4 + 165.1 = 190.5 mm, with 0.3 mm of tolerance.
        expectTextsWhereDrawn(pdf);
        // What the PDF shows stays within the line width.
        for (const PdfWord& w : pdfWords(pdf.path))
            EXPECT_LE(w.xMax, 25.4 + 9360 * MmPerTwip + 0.3) << w.text.toStdString();
    }
}

TEST(LetterLayoutTest, LinesBreakWhereTheLineWidthEndsAndLettersKeepTheirSize)
{
    QTextDocument doc;
    readRtf(longLetter(1), doc);
    setLetterLayout(doc, lineWidthTwips({1440, 1440, 0, 0}));
    // A page height of 12,960 twips / 15 gives 864 units, enough for the single paragraph.
    const QList<LetterPage> pages = paginateLetter(doc, pageTextHeightTwips({0, 0, 1440, 1440}) / 15.0);
    ASSERT_EQ(pages.size(), 1);
    QTextLayout* layout = doc.begin().layout();
    ASSERT_EQ(layout->lineCount(), 2);
    // 12 points at 96 units to the inch: a line of Arial is about 18 units high.
    EXPECT_NEAR(layout->lineAt(0).height(), 12 * 96 / 72.0 * 1.15, 1.5);
    EXPECT_LE(layout->lineAt(0).naturalTextWidth(), 624);
    const int broken = layout->lineAt(1).textStart();
    // The first word of the second line would not have fitted on the first.
    const QString line2 = doc.begin().text().mid(broken);
    // The probe holds the first line plus the second line's first word, laid out 100,000 twips
    // wide so it cannot wrap. A width above 624 shows the break was needed.
    QTextDocument probe;
    readRtf("{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 " + doc.begin().text().left(broken) + line2.section(' ', 0, 0) +
                "}",
            probe);
    setLetterLayout(probe, 100000);
    EXPECT_GT(probe.begin().layout()->lineAt(0).naturalTextWidth(), 624);
}

TEST(LetterLayoutTest, PrintedLetterIsTheResolvedStoredLetterWithItsMargins)
{
    Return ret;
    ret.frmPage1.txtName = "ACME LLC";
    ret.letters.BillingLetter = "{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 Dear <Business Name>,\\par Please pay "
                                "<Charge Total>.\\par}";
    ret.clock.lblBillings = "$150.00";
    // The 1.5-inch left and 2-inch top margins give the 38.1 mm and 50.8 mm expected for "Dear".
    setMarginsOf(ret.letters, LetterType::Billing, {1.5f, 1, 2, 1});
    // This copy shows afterwards that resolving the fields wrote nothing back into the stored
    // letters.
    const Letters stored = ret.letters;
    const PreparerProfile profile;
    QTemporaryDir dir;
    ScriptedPrompter prompter;
    const RenderedPdf pdf = renderPdf(dir, "billing.pdf", [&](PrintSurface& s) {
        EXPECT_TRUE(PrintLetter(s, ret.letters, LetterType::Billing, {&ret, &profile, QDate(2017, 7, 4)}, prompter));
    });
    const TraceEntry* dear = findText(pdf.trace, "Dear ACME LLC,");
    ASSERT_NE(dear, nullptr);
    EXPECT_NEAR(dear->x, 38.1, 0.01);
    EXPECT_NEAR(dear->y, 50.8, 0.01);
    EXPECT_NE(findText(pdf.trace, "Please pay $150.00."), nullptr);
    EXPECT_TRUE(ret.letters == stored);
    expectTextsWhereDrawn(pdf);
    EXPECT_TRUE(prompter.messages().isEmpty());
}

TEST(LetterLayoutTest, AnEmptyLetterPrintsOneSheetWithItsBlank)
{
    QTemporaryDir dir;
    ScriptedPrompter prompter;
    // Default-constructed Letters are expected to print one text entry of a single blank. The
    // newPage after it must not make a second PDF page.
    const Letters empty;
    const RenderedPdf pdf = renderPdf(dir, "empty.pdf", [&](PrintSurface& s) {
        PrintLetter(s, empty, LetterType::Preparer, {}, prompter);
        s.newPage();
    });
    ASSERT_EQ(pdf.trace.size(), 2);
    EXPECT_EQ(pdf.trace[0].kind, TraceEntry::Text);
    EXPECT_EQ(pdf.trace[0].text, " ");
    EXPECT_EQ(pdf.trace[1].kind, TraceEntry::NewPage);
    EXPECT_EQ(pdfPageCount(pdf.path), 1);
}

} // namespace
