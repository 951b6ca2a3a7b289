/*
 * Tests reading and writing letter templates. A file holds four margin lines in inches, then the
 * rich text, decoded as CP1252, whose lines come back each ended with CRLF. Each load failure is
 * expected to raise exactly one OK message and return an empty letter, keeping the margins read
 * before the failure. A written template must load back with the same margins and text plus a
 * final CRLF.
 */
#include "core/letters/LetterTemplate.h"
#include "Fixtures.h"
#include "ScriptedPrompter.h"
#include "core/platform/Prompter.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace korva;
using namespace korva::test;

namespace {

// put writes bytes into a temporary folder that is removed with the fixture, and returns the path.
// The prompter records messages instead of showing them.
class LetterTemplateTest : public ::testing::Test
{
protected:
    QString put(const QString& name, const QByteArray& bytes)
    {
        writeBytes(dir.filePath(name), bytes);
        return dir.filePath(name);
    }
    QTemporaryDir dir;
    ScriptedPrompter prompter;
};

TEST_F(LetterTemplateTest, LoadReadsTheFourMarginsAndTheRichTextLineByLine)
{
    // Margins map in file order. The blank line inside the text is kept, and byte 0xE9 reads as
    // U+00E9.
    const QString path = put("a.ctp", "1\r\n1\r\n.75\r\n 1.5 \r\n{\\rtf1 Dear\r\n\r\nclient\xe9}\r\n");
    LetterMargins m;
    EXPECT_EQ(LoadLetter(path, m, prompter), QString("{\\rtf1 Dear\r\n\r\nclient") + QChar(0xE9) + "}\r\n");
    EXPECT_EQ(m, (LetterMargins{1, 1, 0.75f, 1.5f}));
    EXPECT_TRUE(prompter.messages().isEmpty());

    // Lines that end in a lone LF or CR, and a last line without an end, read the same way.
    LetterMargins n;
    // "1e0" reads as 1, and the lone CR between x and y still ends a line, so x and y each get
    // CRLF.
    EXPECT_EQ(LoadLetter(put("b.ctp", "2\n0.5\r.25\n1e0\nx\ry"), n, prompter), "x\r\ny\r\n");
    EXPECT_EQ(n, (LetterMargins{2, 0.5f, 0.25f, 1}));

    // Only the margins: an empty letter and no message.
    EXPECT_EQ(LoadLetter(put("c.ctp", "1\r\n1\r\n1\r\n1\r\n"), n, prompter), "");
    EXPECT_TRUE(prompter.messages().isEmpty());
}

TEST_F(LetterTemplateTest, EveryLoadFailureHasItsMessageAndAnEmptyLetter)
{
    struct Case
    {
        QString path;
        QString firstLine, description, title, explanation, consequence;
        LetterMargins margins; // after the failure, from {9, 9, 9, 9}
    };
    const QString reading = "This error occurred while reading the form letter from disk.";
    const QString notLoaded = "As a result of this error, the form letter could not be loaded.";
    const Case cases[] = {
        {dir.filePath("missing.ctp"),
         "Error 53 occurred opening file " + dir.filePath("missing.ctp"),
         "File not found",
         "Open Failure",
         "This error occurred while opening the file containing the form letter.",
         "As a result of this error, no form letter could be loaded.",
         {9, 9, 9, 9}},
        {put("word.ctp", "one\r\n1\r\n1\r\n1\r\n{\\rtf1 x}\r\n"),
         "Error 13 occurred reading file " + dir.filePath("word.ctp"),
         "Type mismatch",
         "Read Failure",
         reading,
         notLoaded,
         {9, 9, 9, 9}},
        // The margins read before the failure stay.
        {put("third.ctp", "1.25\r\n2\r\n\r\n1\r\n"),
         "Error 13 occurred reading file " + dir.filePath("third.ctp"),
         "Type mismatch",
         "Read Failure",
         reading,
         notLoaded,
         {1.25f, 2, 9, 9}},
        {put("short.ctp", "1\r\n1\r\n"),
         "Error 62 occurred reading file " + dir.filePath("short.ctp"),
         "Input past end of file",
         "Read Failure",
         reading,
         notLoaded,
         {1, 1, 9, 9}},
        {put("huge.ctp", "1e60\r\n1\r\n1\r\n1\r\n"),
         "Error 6 occurred reading file " + dir.filePath("huge.ctp"),
         "Overflow",
         "Read Failure",
         reading,
         notLoaded,
         {9, 9, 9, 9}},
    };
    // Starting from margins of 9 shows which margins a failure leaves untouched. The third file's
    // empty line and the short file's end both stop after two margins. 1e60, beyond a float's
    // range of about 3.4e38, fails on the first margin.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        // Clearing first leaves exactly one message belonging to this case.
        prompter.clear();
        LetterMargins m{9, 9, 9, 9};
        EXPECT_EQ(LoadLetter(c.path, m, prompter), "");
        EXPECT_EQ(m, c.margins);
        ASSERT_EQ(prompter.messages().size(), 1);
        const Message& msg = prompter.messages().first();
        EXPECT_EQ(msg.title, c.title);
        EXPECT_EQ(msg.buttons, Buttons::Ok);
        // The message text is the error line and its description, then a blank line, the
        // explanation, another blank line and the consequence.
        EXPECT_EQ(msg.text, c.firstLine + "\n" + c.description + "\n\n" + c.explanation + "\n\n" + c.consequence);
    }
}

TEST_F(LetterTemplateTest, WrittenTemplateLoadsWithTheSameMarginsAndText)
{
    const QString path = dir.filePath("mine.ctb");
    const QString text = QString("{\\rtf1\\ansi Amount: <Charge Total>\\par\r\nThank you ") + QChar(0xE9) + "}";
    const LetterMargins margins{1.5f, 0.75f, 0, 2.25f};
    // Margins are written in their shortest decimal form, then the text in CP1252 with a closing
    // CRLF.
    ASSERT_TRUE(WriteLetter(path, margins, text, prompter));
    EXPECT_EQ(readBytes(path), "1.5\r\n0.75\r\n0\r\n2.25\r\n{\\rtf1\\ansi Amount: <Charge Total>\\par\r\nThank you "
                               "\xe9}\r\n");
    LetterMargins back;
    // The text comes back with the CRLF that ended the file's last line.
    EXPECT_EQ(LoadLetter(path, back, prompter), text + "\r\n");
    EXPECT_EQ(back, margins);
    EXPECT_TRUE(prompter.messages().isEmpty());
}

TEST_F(LetterTemplateTest, AFailedWriteSaysSo)
{
    // The folder does not exist, so the write fails; besides the false result, one message with
    // the program's title reports it.
    EXPECT_FALSE(WriteLetter(dir.filePath("no/such/folder/x.ctp"), {}, "{\\rtf1 x}", prompter));
    ASSERT_EQ(prompter.messages().size(), 1);
    EXPECT_EQ(prompter.messages()[0].text, "Error Saving Letter");
    EXPECT_EQ(prompter.messages()[0].title, ProgramTitle);
}

TEST(LetterPathTest, ParsePathWithFileNameSplitsAtTheLastSeparator)
{
    EXPECT_EQ(ParsePathWithFileName("/home/pat/letters/FORMLET1.ctp", "Directory"), "/home/pat/letters");
    EXPECT_EQ(ParsePathWithFileName("/home/pat/letters/FORMLET1.ctp", "FileName"), "FORMLET1.ctp");
    EXPECT_EQ(ParsePathWithFileName("C:\\KORVA\\BILLLET1.ctb", "Directory"), "C:\\KORVA");
    EXPECT_EQ(ParsePathWithFileName("C:\\KORVA\\BILLLET1.ctb", "FileName"), "BILLLET1.ctb");
    EXPECT_EQ(ParsePathWithFileName("plain.ctp", "Directory"), "");
    EXPECT_EQ(ParsePathWithFileName("plain.ctp", "FileName"), "plain.ctp");
}

} // namespace
