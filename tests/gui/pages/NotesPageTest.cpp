/*
 * Tests the preparation notes page: its date fields with their Today buttons, the notes text box
 * and the read-only special instructions page. The fixture injects a FakeClock so that Today
 * buttons fill a known date, and reads the notes box straight from the page. A helper rebuilds the
 * lines the box shows from its text layout, so the screen's line breaks can be compared with those
 * NotesBox computes for printing. Tests write the general notes record directly and call refresh()
 * when the page must show it.
 */
#include "gui/pages/NotesPage.h"
#include "FakeClock.h"
#include "ScriptedPrompter.h"
#include "core/document/ReturnDocument.h"
#include "core/print/NotesBox.h"
#include "gui/pages/SpecialInstructionsPage.h"
#include "gui/widgets/MaskedField.h"

#include <QAbstractTextDocumentLayout>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>

#include <gtest/gtest.h>

namespace korva::test {
namespace {

// The lines the text box shows, as its layout breaks them.
QStringList shownLines(QTextEdit* box)
{
    QTextDocument* doc = box->document();
    QStringList lines;
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        // The call is made only for its side effect of laying the block out, so that the line
        // count read next is valid.
        doc->documentLayout()->blockBoundingRect(block); // lays the block out
        const QTextLayout* layout = block.layout();
        // An empty block has no layout lines; adding an empty string keeps blank lines in the
        // list, as the printed lines keep them.
        if (layout->lineCount() == 0)
            lines << QString();
        for (int i = 0; i < layout->lineCount(); ++i)
            lines << block.text().mid(layout->lineAt(i).textStart(), layout->lineAt(i).textLength());
    }
    return lines;
}

class NotesPageTest : public ::testing::Test
{
protected:
    // The clock is declared before the page so that it exists when the page is built with it.
    NotesPageTest() : doc(prompter), page(doc, clock)
    {
        page.resize(680, 400);
        page.show();
        QApplication::setActiveWindow(&page);
        active = QTest::qWaitForWindowActive(&page);
        box = page.notesBox();
    }

    void SetUp() override { ASSERT_TRUE(active); }

    template <class T = QWidget> T* field(const char* name)
    {
        T* w = page.findChild<T*>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    GeneralNotes& record() { return doc.record().frmNoteGeneral; }

    ScriptedPrompter prompter;
    FakeClock clock;
    ReturnDocument doc;
    NotesPage page;
    QTextEdit* box = nullptr;
    bool active = false;
};

TEST_F(NotesPageTest, TodayFillsItsDateAndEveryDateChangeMarksTheReturn)
{
    QStringList texts;
    for (const QLabel* l : page.findChildren<QLabel*>())
        texts << l->text();
    for (const char* t :
         {"Preparation Notes", "Date return completed:", "Date return filed:", "Date of extension request:"})
        EXPECT_TRUE(texts.contains(t)) << t;

    auto* filed = field<MaskedField>("mskDateReturnFiled");
    filed->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(filed, "0101");
    // Only four digits are typed, and the rest of the mask keeps its placeholders in the stored
    // value.
    EXPECT_EQ(record().mskDateReturnFiled, "01/01/____") << "the notes page does not check dates";
    doc.state().Changed = false;
    // The fake clock fixes today as 4 July 2017, so the Today button must write 07/04/2017.
    clock.set(QDateTime(QDate(2017, 7, 4), QTime(10, 0)));
    auto* today = field<QPushButton>("mskDateReturnFiledToday");
    EXPECT_EQ(today->text(), "<-Today");
    QTest::mouseClick(today, Qt::LeftButton);
    EXPECT_EQ(filed->value(), "07/04/2017");
    EXPECT_EQ(record().mskDateReturnFiled, "07/04/2017");
    EXPECT_TRUE(doc.state().Changed);
    // Today touches only its own date field; the completed date stays empty.
    EXPECT_EQ(record().mskDateReturnCompleted, EmptyDate);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(filed)->text(QAccessible::Name), "Date return filed:");
}

TEST_F(NotesPageTest, TheBoxShowsTheLinesThePrintedNotesPageprints)
{
    const QString word = QStringLiteral("depreciation ");
    // The notes hold a short line, a blank line, a 30-word paragraph that must wrap, and a
    // 150-character word that has to be broken, each ending with CRLF.
    QString notes = QStringLiteral("Client called on 07/05 about the second location.\r\n\r\n");
    for (int i = 0; i < 30; ++i)
        notes += word;
    notes += QStringLiteral("\r\n") + QString(150, QLatin1Char('W')) + QStringLiteral("\r\n");
    record().txtGeneralNotes = notes;
    page.refresh();
    // The printed notes page's line breaking is the reference, and the box must break at the same
    // places, which needs the same font family.
    const QStringList printed = NotesBox::visualLines(notes);
    EXPECT_EQ(shownLines(box), printed);
    EXPECT_GT(printed.size(), 7) << "the long paragraph and the long word wrap";
    EXPECT_EQ(box->font().family(), NotesBox::font().family());
}

TEST_F(NotesPageTest, TypingKeepsLinesApostrophesAndTheLength)
{
    box->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(box, "Call \"Ann\"");
    QTest::keyClick(box, Qt::Key_Return);
    QTest::keyClicks(box, "Done");
    // The Enter key adds a CRLF pair to the stored notes, and the double quotes are stored as
    // apostrophes.
    EXPECT_EQ(record().txtGeneralNotes, "Call 'Ann'\r\nDone");
    EXPECT_EQ(QApplication::focusWidget(), box) << "Enter starts a new line";
    EXPECT_TRUE(doc.state().Changed);

    // A paste that would take the notes beyond 4800 characters (a line break counts two) keeps
    // what fits.
    QApplication::clipboard()->setText(QString(4790, QLatin1Char('x')));
    box->paste();
    EXPECT_EQ(record().txtGeneralNotes.size(), NotesPage::MaxNotesLength);
    EXPECT_TRUE(record().txtGeneralNotes.startsWith("Call 'Ann'\r\nDone"));
    // At the limit a further typed key is dropped.
    QTest::keyClick(box, 'y');
    EXPECT_EQ(record().txtGeneralNotes.size(), NotesPage::MaxNotesLength);
    EXPECT_FALSE(record().txtGeneralNotes.contains('y'));

    // A longer text from a file is shown whole.
    record().txtGeneralNotes = QString(5000, QLatin1Char('z'));
    page.refresh();
    EXPECT_EQ(box->toPlainText().size(), 5000);
    EXPECT_EQ(record().txtGeneralNotes.size(), 5000);
}

TEST(SpecialInstructions, ReadOnlyTextOfTheNotesOnSchedulesAAndB)
{
    // The text is split on CRLF: 71 lines in all, 20 of them empty, with each note heading
    // followed by 104 dashes.
    const QStringList lines = SpecialInstructionsPage::text().split("\r\n");
    ASSERT_EQ(lines.size(), 71);
    EXPECT_EQ(lines[0], "The following are important special notes for Schedule A and Schedule B.");
    EXPECT_EQ(lines[2], "Note 1:" + QString(104, '-'));
    EXPECT_EQ(lines[18], "also use {Shift}-{Tab} keys to move back a Schedule.  Finally, you can use the ");
    EXPECT_EQ(lines[65], "overwrite your modifications.");
    EXPECT_EQ(lines[66], "Note 8:" + QString(104, '-'));
    EXPECT_EQ(lines[70], "would be entered as 12.67 and not 0.1267.");
    EXPECT_EQ(lines.count(QString()), 20);

    SpecialInstructionsPage page;
    EXPECT_EQ(page.windowTitle(), "Schedule A Special Instructions Form");
    page.show();
    QPlainTextEdit* text = page.textBox();
    text->setFocus();
    // The box takes focus, but typing and Delete leave its text as set.
    QTest::keyClicks(text, "typed");
    QTest::keyClick(text, Qt::Key_Delete);
    EXPECT_EQ(text->toPlainText(), lines.join('\n')) << "typing is ignored";
    QSignalSpy ok(&page, &SpecialInstructionsPage::okPressed);
    // OK sends okPressed once and hides the page.
    QTest::mouseClick(page.findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
    EXPECT_EQ(ok.size(), 1);
    EXPECT_FALSE(page.isVisible());
}

} // namespace
} // namespace korva::test
