/*
 * Round-trip tests for the RTF writer: a document built through QTextCursor is written with
 * writeRtf, read back with readRtf, and compared by paragraph text, by run, by list label and by
 * block format. buildLetter supplies the formatted input, and runsOf flattens any document into
 * comparable per-fragment records, so both sides of each comparison are extracted the same way.
 * Further cases check that a merge field typed in one format stays one literal string in the RTF,
 * and that sample files from other producers survive a read-write-read cycle. A last case checks
 * that the external unrtf tool, when installed, recovers the same plain text.
 */
#include "core/letters/RtfWriter.h"
#include "LetterFixture.h"
#include "core/letters/RtfReader.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include <gtest/gtest.h>

using namespace korva;
using namespace korva::test;

namespace {

// Builds a character format with one font family and a point size; other properties stay unset, so
// weight, style and colours differ between runs only where a caller sets them.
QTextCharFormat run(const QString& family, double size)
{
    QTextCharFormat f;
    f.setFontFamilies({family});
    f.setFontPointSize(size);
    return f;
}

// A letter with every kind of formatting the editor offers.
void buildLetter(QTextDocument& doc)
{
    // The cursor starts inside the document's existing first block, so setBlockFormat formats that
    // block instead of adding one; the title is block 0 of nine.
    QTextCursor c(&doc);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    c.setBlockFormat(centred);
    QTextCharFormat title = run("Arial", 16);
    title.setFontWeight(QFont::Bold);
    // Braces and backslash are RTF control characters, so the title reads back unchanged only if
    // the writer escapes them.
    c.insertText("Brick & Co. {Tax} \\ Services", title);

    QTextBlockFormat indented;
    indented.setLeftMargin(48);
    indented.setRightMargin(24);
    indented.setTextIndent(-12);
    indented.setTopMargin(8);
    indented.setBottomMargin(4);
    indented.setLineHeight(150, QTextBlockFormat::ProportionalHeight);
    // Two tab stops of different kinds; the test later checks that the second, a right tab at 400,
    // keeps its position and type.
    indented.setTabPositions(
        {QTextOption::Tab(96, QTextOption::LeftTab), QTextOption::Tab(400, QTextOption::RightTab)});
    c.insertBlock(indented);
    c.insertText("Dear ", run("Times New Roman", 12));
    c.insertText("<Business Name>", run("Times New Roman", 12));
    QTextCharFormat fancy = run("Courier New", 10.5);
    fancy.setFontItalic(true);
    fancy.setFontUnderline(true);
    fancy.setFontStrikeOut(true);
    fancy.setForeground(QColor(200, 10, 20));
    fancy.setBackground(QColor(255, 255, 0));
    // The run mixes a tab, characters beyond ASCII and a Unicode line separator, so the ASCII-only
    // check and the run comparison pass only if each is escaped and restored.
    c.insertText(QString(",\tcaf") + QChar(0xE9) + " " + QChar(0x20AC) + " " + QChar(0x0416) + QChar(0x2028) + "next",
                 fancy);

    QTextBlockFormat right;
    right.setAlignment(Qt::AlignRight);
    c.insertBlock(right);
    c.insertText("Sincerely", run("Arial", 12));

    QTextBlockFormat plain;
    // A default block format drops the right alignment of the block before, so the list starts
    // from plain formatting.
    c.insertBlock(plain);
    c.insertText("First item", run("Arial", 12));
    QTextListFormat bullets;
    bullets.setStyle(QTextListFormat::ListDisc);
    bullets.setIndent(0);
    // createList makes the current block the list's first item; the left margin merged afterwards
    // is compared for list blocks, while their text indent is not.
    c.createList(bullets);
    c.mergeBlockFormat([] {
        QTextBlockFormat f;
        f.setLeftMargin(24);
        return f;
    }());
    // insertBlock without a format copies the current block's format, list membership included, so
    // "Second item" becomes the second bullet.
    c.insertBlock();
    c.insertText("Second item", run("Arial", 12));

    c.insertBlock(plain);
    c.insertText("Step one", run("Arial", 12));
    QTextListFormat numbers;
    numbers.setStyle(QTextListFormat::ListUpperAlpha);
    // Upper-alpha numbering with a ")" suffix yields the labels "A)" and "B)" that the test
    // expects for blocks 5 and 6.
    numbers.setNumberSuffix(")");
    numbers.setIndent(0);
    c.createList(numbers);
    c.insertBlock();
    c.insertText("Step two", run("Arial", 12));

    QTextBlockFormat newPage;
    newPage.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    // Block 7 breaks the page and stays empty; the 20-point size passed as its character format is
    // what the test later expects to read back from that empty block.
    c.insertBlock(newPage, run("Arial", 20));
    c.insertBlock(plain);
    c.insertText("The end", run("Arial", 12));
}

// One fragment's text plus the character properties kept through a round trip; the defaulted ==
// compares every member, so any lost attribute shows as a mismatch.
struct RunFormat
{
    QString text, family;
    double size;
    bool bold, italic, underline, strike;
    QColor foreground, background;
    bool operator==(const RunFormat&) const = default;
};

QList<RunFormat> runsOf(const QTextDocument& doc)
{
    QList<RunFormat> out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            // Only the first font family is kept, bold means exactly QFont::Bold, and a brush with
            // no style becomes an invalid QColor, so an unset colour and an empty brush compare
            // equal.
            out.append({it.fragment().text(), f.fontFamilies().toStringList().value(0), f.fontPointSize(),
                        f.fontWeight() == QFont::Bold, f.fontItalic(), f.fontUnderline(), f.fontStrikeOut(),
                        f.foreground().style() == Qt::NoBrush ? QColor() : f.foreground().color(),
                        f.background().style() == Qt::NoBrush ? QColor() : f.background().color()});
        }
    }
    return out;
}

TEST(RtfWriterTest, WhatIsWrittenReadsBackWithTheSameTextAndFormatting)
{
    QTextDocument doc;
    buildLetter(doc);
    const QString rtf = writeRtf(doc);
    // Every character must be below 0x80, so anything beyond ASCII in the letter has to be written
    // as an escape sequence.
    for (QChar c : rtf)
        ASSERT_LT(c.unicode(), 0x80) << "the RTF is ASCII";

    QTextDocument back;
    readRtf(rtf, back);
    EXPECT_EQ(paragraphs(back), paragraphs(doc));
    EXPECT_EQ(runsOf(back), runsOf(doc));
    // One label per block: empty outside lists, "disc" for blocks 3 and 4, "A)" and "B)" for
    // blocks 5 and 6.
    EXPECT_EQ(listLabels(back), (QStringList{"", "", "", "disc", "disc", "A)", "B)", "", ""}));
    ASSERT_EQ(back.blockCount(), doc.blockCount());
    for (int i = 0; i < doc.blockCount(); ++i) {
        SCOPED_TRACE(i);
        const QTextBlockFormat want = doc.findBlockByNumber(i).blockFormat();
        const QTextBlockFormat got = back.findBlockByNumber(i).blockFormat();
        // Only the horizontal alignment bits are compared; vertical alignment flags are ignored.
        EXPECT_EQ(got.alignment() & Qt::AlignHorizontal_Mask, want.alignment() & Qt::AlignHorizontal_Mask);
        // Lengths need only agree within 0.1, since RTF stores them in whole units and conversion
        // may round.
        EXPECT_NEAR(got.leftMargin(), want.leftMargin(), 0.1);
        EXPECT_NEAR(got.rightMargin(), want.rightMargin(), 0.1);
        EXPECT_NEAR(got.topMargin(), want.topMargin(), 0.1);
        EXPECT_NEAR(got.bottomMargin(), want.bottomMargin(), 0.1);
        EXPECT_EQ(got.lineHeightType(), want.lineHeightType());
        EXPECT_EQ(got.pageBreakPolicy(), want.pageBreakPolicy());
        if (!doc.findBlockByNumber(i).textList()) {
            EXPECT_NEAR(got.textIndent(), want.textIndent(), 0.1);
        }
    }
    // Block 1 is the indented paragraph; its second tab stop, the right tab at 400, is checked for
    // position and type.
    const QList<QTextOption::Tab> tabs = back.findBlockByNumber(1).blockFormat().tabPositions();
    ASSERT_EQ(tabs.size(), 2);
    EXPECT_NEAR(tabs[1].position, 400, 0.1);
    EXPECT_EQ(tabs[1].type, QTextOption::RightTab);
    // An empty paragraph keeps the size of its line.
    EXPECT_EQ(back.findBlockByNumber(7).charFormat().fontPointSize(), 20);
    // Writing what was read gives the same RTF again.
    EXPECT_EQ(writeRtf(back), rtf);
}

TEST(RtfWriterTest, AMergeFieldTypedInOneFormattingIsOneUninterruptedRun)
{
    QTextDocument doc;
    QTextCursor c(&doc);
    // The whole sentence, both angle-bracket fields included, is inserted in one format, so the
    // RTF must hold it as one unbroken literal string.
    c.insertText("Dear <Business Name>, of <Business Address City>", run("Arial", 12));
    const QString rtf = writeRtf(doc);
    EXPECT_TRUE(rtf.contains("Dear <Business Name>, of <Business Address City>"));
}

TEST(RtfWriterTest, OtherProducersFilesRewrittenKeepTheirParagraphsAndLists)
{
    // Each sample is read, written and read again; the first and second reads are compared, which
    // tests that the writer keeps what the reader understood rather than matching the sample file
    // itself.
    for (const char* file :
         {"01-msftedit-paragraph-properties.rtf", "05-riched20-pn-lists.rtf", "08-word2003-header-groups.rtf",
          "10-word2007plus-listtable.rtf", "13-libreoffice-listtable.rtf", "16-textedit-fonts-tabs.rtf",
          "17-googledocs-listtable.rtf"}) {
        SCOPED_TRACE(file);
        QTextDocument doc, back;
        readRtf(sampleRtf(file), doc);
        readRtf(writeRtf(doc), back);
        EXPECT_EQ(paragraphs(back), paragraphs(doc));
        EXPECT_EQ(listLabels(back), listLabels(doc));
        EXPECT_EQ(runsOf(back), runsOf(doc));
    }
}

// Another RTF reader (Debian's unrtf) finds the same text in what the editor writes.
TEST(RtfWriterTest, AnotherReaderFindsTheSameText)
{
    // Without unrtf on the PATH the test is skipped instead of failed.
    const QString unrtf = QStandardPaths::findExecutable("unrtf");
    if (unrtf.isEmpty())
        GTEST_SKIP() << "unrtf is not installed (scripts/install-deps.sh installs it)";
    QTextDocument doc;
    QTextCursor c(&doc);
    c.insertText("Dear ACME LLC,", run("Arial", 12));
    c.insertBlock();
    QTextCharFormat bold = run("Arial", 12);
    bold.setFontWeight(QFont::Bold);
    // The bold run holds RTF control characters and characters beyond ASCII, so the external
    // reader must honour the writer's escapes to get the same text.
    c.insertText(QString("Your return for 2018 is enclosed {see} the \\ caf") + QChar(0xE9) + " " + QChar(0x20AC) +
                     " total.",
                 bold);
    c.insertBlock();
    c.insertText("Sincerely,", run("Times New Roman", 11));

    QTemporaryDir dir;
    const QString path = dir.filePath("letter.rtf");
    // The RTF is encoded with cp1252 before it is written, giving the bytes unrtf reads.
    writeBytes(path, cp1252::encode(writeRtf(doc)));
    QProcess p;
    p.start(unrtf, {"--html", path});
    // Waits up to 20 seconds; if unrtf does not finish, the test stops here.
    ASSERT_TRUE(p.waitForFinished(20000));
    QTextDocument html;
    html.setHtml(QString::fromUtf8(p.readAllStandardOutput()));
    QString text = html.toPlainText().trimmed();
    // Non-breaking spaces in the HTML become plain spaces and the ends are trimmed, so the text
    // can be compared with the original's toPlainText.
    text.replace(QChar(0xA0), QLatin1Char(' '));
    EXPECT_EQ(text, doc.toPlainText());
}

} // namespace
