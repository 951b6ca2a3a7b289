/*
 * Tests readRtf, which fills a QTextDocument from RTF text. Samples from other producers are
 * compared paragraph by paragraph and by list labels. Further tests check fonts, sizes, weights,
 * colours, alignment, spacing, list styles, indents and tab stops, converting twips at 15 to a
 * layout unit. Small handmade documents each test one escape, destination or grouping rule. The
 * last tests cover very deep nesting, very long control words and page breaks.
 */
#include "core/letters/RtfReader.h"
#include "LetterFixture.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>

#include <gtest/gtest.h>

using namespace korva;
using namespace korva::test;

namespace {

// Files written by other programs: the text every paragraph holds (labels of lists are the
// list's, not text), and the lists the paragraphs are in.
TEST(RtfReaderTest, OtherProducersFilesReadWithTheirTextAndLists)
{
    struct Case
    {
        const char* file;
        QStringList paragraphs;
        QStringList lists; // per paragraph: "" none, "disc", "1." (the number shown)
    };
    const QString bullet = QStringLiteral("disc");
    // An empty lists entry skips the list check for that file.
    const Case cases[] = {
        {"01-msftedit-paragraph-properties.rtf",
         {"This is a simple five paragraph document.",
          QString("This is the second paragraph with a") + QChar(0x2028) + "line break and it is centered.",
          "This is the third paragraph.", "This is the fourth paragraph and it is right aligned.",
          "And this paragraph is left aligned again.", ""},
         {}},
        {"02-msftedit-styles-fonts.rtf",
         {"Test 1 - normal.", "Test 2 - italic.", "Test 3 - bold.", "Test 4 -normal.", "Test 5 - Calibri 11.",
          "Test 6 - Arial 11.", "Test 7 - Calibri 11.", "Test 6 - Arial 12.", "Test 7 - Calibri 11.", "", ""},
         {}},
        {"05-riched20-pn-lists.rtf",
         {"Paragraph", "Bullet", "Bullet 2", "Paragraph 2", "List 1", "List 2", ""},
         {"", bullet, bullet, "", "1.", "2.", ""}},
        {"07-riched20-colors-highlight.rtf",
         {"", "Normal Line 1", "Normal Line 2", "Colored Line", "Highlighted Line", "Colored & Highlighted Line", ""},
         {}},
        {"08-word2003-header-groups.rtf", {QString("Test d") + QChar(0x2019) + "indexation Word", "", ""}, {}},
        {"10-word2007plus-listtable.rtf",
         {"Paragraph", "Bullet", "Bullet 2", "Paragraph 2", "List 1", "List 2", ""},
         {"", bullet, bullet, "", "1.", "2.", ""}},
        {"13-libreoffice-listtable.rtf",
         {"A short ordered list:", "one", "two", "three", "", "A short unordered list:", "first", "second", "third", "",
          ""},
         {"", "1.", "2.", "3.", "", "", bullet, bullet, bullet, "", ""}},
        {"17-googledocs-listtable.rtf",
         {"Paragraph", "    Bullet  ", "Bullet 2", "Paragraph 2", "Item 1", "Item 2", ""},
         {"", bullet, bullet, "", "1.", "2.", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        QTextDocument doc;
        readRtf(sampleRtf(c.file), doc);
        EXPECT_EQ(paragraphs(doc), c.paragraphs);
        if (!c.lists.isEmpty()) {
            EXPECT_EQ(listLabels(doc), c.lists);
        }
    }
}

TEST(RtfReaderTest, RichEditRunsKeepTheirFormattingAndParagraphsTheirAlignment)
{
    QTextDocument doc;
    readRtf(sampleRtf("01-msftedit-paragraph-properties.rtf"), doc);
    const QTextBlock first = doc.begin();
    // In the first paragraph the format changes by word: Calibri 11, then 22 points, bold,
    // underline, all three together, then italic alone, and finally plain.
    EXPECT_EQ(formatAt(first, "This").fontFamilies().toStringList(), QStringList{"Calibri"});
    EXPECT_EQ(formatAt(first, "This").fontPointSize(), 11);
    EXPECT_EQ(formatAt(first, "is a").fontPointSize(), 22);
    EXPECT_EQ(formatAt(first, "simple").fontWeight(), QFont::Bold);
    EXPECT_FALSE(formatAt(first, "simple").fontUnderline());
    EXPECT_TRUE(formatAt(first, "five").fontUnderline());
    const QTextCharFormat paragraph = formatAt(first, "paragraph");
    EXPECT_TRUE(paragraph.fontWeight() == QFont::Bold && paragraph.fontItalic() && paragraph.fontUnderline());
    const QTextCharFormat document = formatAt(first, "document");
    EXPECT_TRUE(document.fontItalic() && document.fontWeight() == QFont::Normal && !document.fontUnderline());
    EXPECT_FALSE(formatAt(first, ".").fontItalic());

    const QTextBlock second = first.next();
    // The colour 0, 77, 187 covers only "second"; the next run has no foreground brush of its own.
    EXPECT_EQ(formatAt(second, "second").foreground().color(), QColor(0, 77, 187));
    EXPECT_EQ(formatAt(second, "paragraph").foreground().style(), Qt::NoBrush);
    // The \pard\qc after the line break centres the whole paragraph.
    EXPECT_EQ(second.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(second.next().next().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_EQ(second.next().next().next().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    // \sa200: 200 twips after each paragraph.
    EXPECT_NEAR(first.blockFormat().bottomMargin() * 15, 200, 0.01);
}

TEST(RtfReaderTest, ListsTakeTheirStyleIndentAndNumbering)
{
    QTextDocument doc;
    readRtf(sampleRtf("05-riched20-pn-lists.rtf"), doc);
    // Block 1 is the first bullet and block 4 is "List 1", following the sample's paragraph list
    // above.
    const QTextBlock bullet = doc.findBlockByNumber(1);
    ASSERT_NE(bullet.textList(), nullptr);
    EXPECT_EQ(bullet.textList()->format().style(), QTextListFormat::ListDisc);
    EXPECT_EQ(bullet.textList(), doc.findBlockByNumber(2).textList()); // one list, not two
    // \li720: the text at half an inch, the bullet in the hanging indent before it.
    EXPECT_NEAR(bullet.blockFormat().leftMargin() * 15, 720, 0.01);
    const QTextBlock numbered = doc.findBlockByNumber(4);
    ASSERT_NE(numbered.textList(), nullptr);
    EXPECT_EQ(numbered.textList()->format().style(), QTextListFormat::ListDecimal);
    // Bullets and numbers form separate lists within one document.
    EXPECT_NE(numbered.textList(), bullet.textList());

    // LibreOffice's en-dash bullets come from its list table; its labels are not read as text.
    readRtf(sampleRtf("13-libreoffice-listtable.rtf"), doc);
    EXPECT_FALSE(doc.toPlainText().contains(QChar(0x2013)));
    EXPECT_EQ(doc.findBlockByNumber(6).textList()->format().style(), QTextListFormat::ListDisc);
}

TEST(RtfReaderTest, TextEditFilesKeepTabsFontsAndLineEnds)
{
    QTextDocument doc;
    readRtf(sampleRtf("16-textedit-fonts-tabs.rtf"), doc);
    const QStringList p = paragraphs(doc);
    ASSERT_GE(p.size(), 8);
    // Spaces and tabs stay as typed, including trailing blanks and the nine tabs before "# boil".
    EXPECT_EQ(p[0], "_course_cost_start_");
    EXPECT_EQ(p[1], "========== COSTING (56 / 1) (29.78 / 0.53) ");
    EXPECT_EQ(p[4], "------------------ for the bakewell fudge v1 (1900g)  1 heavy gauge trays ");
    EXPECT_EQ(p[5], "600g\tdouble cream ");
    EXPECT_EQ(p[6], "100g\tmilk \t\t\t\t\t\t\t\t\t# boil");
    EXPECT_EQ(formatAt(doc.begin(), "_course").fontFamilies().toStringList(), QStringList{"Helvetica"});
    EXPECT_EQ(formatAt(doc.begin(), "_course").fontPointSize(), 9);
    // \tx566 and the stops after it.
    EXPECT_NEAR(doc.begin().blockFormat().tabPositions().value(0).position * 15, 566, 0.01);
}

// Small documents, one feature each: the text they give.
TEST(RtfReaderTest, EscapesDestinationsAndGroupsGiveTheTextAroundThem)
{
    const struct
    {
        const char* rtf;
        QString text;
    } cases[] = {
        {R"({\rtf1\ansi caf\'e9 \'80 5\par})", QString("caf") + QChar(0xE9) + " " + QChar(0x20AC) + " 5\n"},
        {R"({\rtf1\uc1 a\u8364?b\u-3913?c})", QString("a") + QChar(0x20AC) + "b" + QChar(0xF0B7) + "c"},
        {R"({\rtf1\uc2 a\u8364\'80\'80b{\uc0 \u8226 c}d})", QString("a") + QChar(0x20AC) + "b" + QChar(0x2022) + "cd"},
        {R"({\rtf1\uc1 x\u8364\par y\u8220\ldblquote z})", QString("x") + QChar(0x20AC) + "\ny" + QChar(0x201C) + "z"},
        {R"({\rtf1{\fonttbl{\f0 Arial;}{\f1\fcharset2 Symbol;}}a{\f1\'b7 \'61}b})",
         QString("a") + QChar(0x2022) + " " + QChar(0x03B1) + "b"},
        {R"({\rtf1\ansicpg1251 \'c4\'e0})", QString(QChar(0x0414)) + QChar(0x0430)},
        {R"({\rtf1 a{\*\unknown hidden {nested}}b{\pict\pngblip 89504e47}c{\info{\title T}}d})", "abcd"},
        {R"({\rtf1 see {\field{\*\fldinst HYPERLINK "http://x"}{\fldrslt the site}} now})", "see the site now"},
        {R"({\rtf1 a\bin4 {}\}b})", "ab"},
        {R"({\rtf1 a\{b\}c\\d\~e\-f\_g})", QString("a{b}c\\d") + QChar(0xA0) + "ef" + QChar(0x2011) + "g"},
        {R"({\rtf1 \lquote x\rquote  \ldblquote y\rdblquote \emdash\endash\bullet})",
         QString(QChar(0x2018)) + "x" + QChar(0x2019) + " " + QChar(0x201C) + "y" + QChar(0x201D) + QChar(0x2014) +
             QChar(0x2013) + QChar(0x2022)},
        {R"({\rtf1 a\tab b\line c})", QString("a\tb") + QChar(0x2028) + "c"},
        {R"({\rtf1 one\cell two\cell\row three})", "one\ttwo\t\nthree"},
        {R"({\rtf1 {\v hidden}shown})", "shown"},
        {R"({\rtf1 a\fs24x})", "ax"},
        {R"({\rtf1 text} and beyond)", "text"},
        {R"({\rtf1 unclosed {\b group)", "unclosed group"},
        {"{\\rtf1 a\r\nb\\\nc}", "ab\nc"},
        {R"({\rtf1 {\pntext x\tab}no list here})", "x\tno list here"},
        {R"({\rtf1\uc0 \u10 \u13 \u8233 z})", "z"},
        {"Dear client,\r\nthank you.", "Dear client,\nthank you."},
        {"", ""},
    };
    // In the fourth case \ldblquote is the skipped fallback while \par is kept. \bin4 skips the
    // four bytes "{}\}" after its blank as data. Under \fcharset2, \'b7 and \'61 read as a bullet
    // and an alpha, and \ansicpg1251 turns \'c4 and \'e0 into Cyrillic letters.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rtf);
        QTextDocument doc;
        // fromLatin1 keeps each byte as one character, so every \' escape is decoded by readRtf
        // itself.
        readRtf(QString::fromLatin1(c.rtf), doc);
        EXPECT_EQ(paragraphs(doc).join('\n'), c.text);
    }
    // Text that is not RTF keeps its lines and loses its control characters, as RTF text does.
    QTextDocument doc;
    // A lone CR splits lines like CRLF. U+0000 and U+0001 are dropped while the tab stays, and the
    // final CRLF leaves an empty last paragraph.
    readRtf(QString("one\rtwo") + QChar(0) + QChar(1) + "\tthree\r\n", doc);
    EXPECT_EQ(paragraphs(doc), (QStringList{"one", "two\tthree", ""}));
}

TEST(RtfReaderTest, DeepNestingAndLongControlWordsEndWithTheText)
{
    // 100,000 nested bold groups come first, then a control word of 5,000 letters whose 21-digit
    // parameter is beyond a 64-bit integer; reading must still reach " z".
    QString rtf = QStringLiteral("{\\rtf1 start");
    for (int i = 0; i < 100000; ++i)
        rtf += QStringLiteral("{\\b ");
    rtf += QStringLiteral("deep");
    for (int i = 0; i < 100000; ++i)
        rtf += QLatin1Char('}');
    rtf += QStringLiteral(" end\\") + QString(5000, QLatin1Char('x')) + QStringLiteral("123456789012345678901 z}");
    QTextDocument doc;
    readRtf(rtf, doc);
    EXPECT_EQ(doc.toPlainText(), "startdeep endz");
    // Outside the nesting the text is no longer bold: the groups still pair up.
    EXPECT_EQ(formatAt(doc.begin(), "end").fontWeight(), QFont::Normal);
}

TEST(RtfReaderTest, PageBreakStartsAParagraphOnANewPage)
{
    QTextDocument doc;
    // \page ends "one" and gives the block holding "two" a break before it; the first block has
    // none.
    readRtf(QStringLiteral("{\\rtf1 one\\page two}"), doc);
    ASSERT_EQ(doc.blockCount(), 2);
    EXPECT_TRUE(doc.lastBlock().blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore);
    EXPECT_FALSE(doc.firstBlock().blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore);
}

} // namespace
