/*
 * Tests LetterCommands, which drives the editor for the preparer and billing letters through
 * ChangeFrmedit commands such as Show, New, Open, Save, Save As, Print and Exit, and through
 * setResolved and setMargins. The commands reach the window only through the LetterEditorView that
 * FakeEditor implements. They read and write the client's letters in the document's record, and
 * they ask questions and pick files through the scripted prompter and file chooser. Each test
 * begins after SetUp has run the program-start sequence, so both default templates are loaded, the
 * editor is hidden and the document is unchanged.
 */
#include "core/letters/LetterCommands.h"
#include "Fixtures.h"
#include "ScriptedFileChooser.h"
#include "ScriptedPrompter.h"
#include "core/document/ReturnDocument.h"
#include "core/letters/MergeFields.h"
#include "core/platform/Prompter.h"
#include "core/settings/PreparerProfile.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace korva;
using namespace korva::test;

namespace {

// The editor window as the commands see it: its text is the RTF it was shown; typing changes it.
class FakeEditor : public LetterEditorView
{
public:
    // Holds a reference so text changes can be reported back; the commands must outlive the
    // editor, which the fixture's member order gives.
    explicit FakeEditor(LetterCommands& commands) : m_commands(commands) {}

    QString richText() const override { return text; }
    // Like the real control, every shown text is reported as a change, so the commands must tell
    // their own Show apart from typing or showing a letter would count as an edit.
    void showRichText(const QString& rtf) override
    {
        text = rtf;
        m_commands.textChanged(); // the control tells of every change of its text
    }
    void setCaption(const QString& c) override { caption = c; }
    void applyMargins(const LetterMargins& m) override { margins = m; }
    void placeWindow() override { ++placed; }
    void showWindow() override { visible = true; }
    void hideWindow() override { visible = false; }
    void showResolvedLook(bool on) override { resolvedLook = on; }
    // Records the margins each print used and reports success.
    bool printText(const LetterMargins& m) override
    {
        printedWith.append(m);
        return true;
    }

    // The preparer types into the letter.
    void type(const QString& more)
    {
        // Inserts before the last closing brace so the typing stays inside the RTF group: "{\rtf1
        // Hello}" plus "x" gives "{\rtf1 Hellox}". With no brace, lastIndexOf gives -1 and the
        // text goes at the start.
        text.insert(std::max<qsizetype>(0, text.lastIndexOf('}')), more);
        m_commands.textChanged();
    }

    QString text, caption;
    LetterMargins margins;
    int placed = 0;
    bool visible = false;
    bool resolvedLook = false;
    QList<LetterMargins> printedWith;

private:
    LetterCommands& m_commands;
};

// The default templates hold four margin lines and then this RTF; letters are compared against it
// including its line ending.
const QString PreparerText = "{\\rtf1 Dear <Business Name>,\\par}\r\n";
const QString BillingText = "{\\rtf1 You owe <Charge Total>.\\par}\r\n";

class LetterCommandsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        program = dir.filePath("program");
        QDir().mkpath(program);
        // The four lines before the text are the margins: "1, 1, .75, 1" reads back as
        // LetterMargins{1, 1, 0.75, 1}.
        writeBytes(program + "/FORMLET1.ctp", "1\r\n1\r\n.75\r\n1\r\n" + PreparerText.toLatin1());
        writeBytes(program + "/BILLLET1.ctb", "1.25\r\n1\r\n1\r\n1\r\n" + BillingText.toLatin1());
        doc.setFileChooser(&files);
        // A new return gets its letters from the defaults in the program folder.
        doc.setLetterDefaults([this](Letters& l) { loadDefaultLetters(l, program, prompter); });
        doc.record().frmPage1.txtName = "ACME LLC";
        doc.record().clock.lblBillings = "$90.00";
        // Merge fields resolve against the current record, the profile and a fixed date, so the
        // resolved text is the same on every run.
        commands = std::make_unique<LetterCommands>(doc, prompter, files, program, [this] {
            return MergeSources{&doc.record(), &profile, QDate(2017, 7, 4)};
        });
        editor = std::make_unique<FakeEditor>(*commands);
        commands->setView(editor.get());
        // Program start: both letters for the first time, then the editor hidden.
        commands->ChangeFrmedit("Preparer", "First Time");
        commands->ChangeFrmedit("Billing", "First Time");
        editor->hideWindow();
    }

    Letters& letters() { return doc.record().letters; }
    QString path(const QString& name) const { return dir.filePath(name); }
    QString templateText(const QString& file) const
    {
        QString t = QString::fromLatin1(readBytes(file));
        // section from index 4 keeps everything after the fourth separator:
        // "1\r\n1\r\n.75\r\n1\r\n{...}\r\n" gives "{...}\r\n", line ending included.
        return t.section("\r\n", 4); // after the four margins
    }

    QTemporaryDir dir;
    QString program;
    ScriptedPrompter prompter;
    ScriptedFileChooser files;
    // Declared after prompter, which it takes by reference, so the members are built in that
    // order.
    ReturnDocument doc{prompter};
    PreparerProfile profile;
    std::unique_ptr<LetterCommands> commands;
    std::unique_ptr<FakeEditor> editor;
};

TEST_F(LetterCommandsTest, FirstTimeLoadsBothDefaultsAndShowShowsTheClientsLetter)
{
    EXPECT_EQ(letters().PreparerLetter, PreparerText);
    EXPECT_EQ(letters().BillingLetter, BillingText);
    EXPECT_EQ(marginsOf(letters(), LetterType::Preparer), (LetterMargins{1, 1, 0.75f, 1}));
    EXPECT_EQ(marginsOf(letters(), LetterType::Billing), (LetterMargins{1.25f, 1, 1, 1}));
    // Loading the defaults at program start does not count as a change to the return.
    EXPECT_FALSE(doc.state().Changed);

    commands->ChangeFrmedit("Preparer", "Show");
    EXPECT_TRUE(editor->visible);
    // The caption names the letter type and its template file.
    EXPECT_EQ(editor->caption, "Preparer Letter - FORMLET1.ctp");
    EXPECT_EQ(editor->text, PreparerText);
    EXPECT_EQ(editor->margins, (LetterMargins{1, 1, 0.75f, 1}));
    // The suffix follows the letter shown: ctp for the preparer letter, ctb for the billing
    // letter.
    EXPECT_EQ(commands->TemplateFileSuffix(), "ctp");
    commands->ChangeFrmedit("Billing", "Show");
    EXPECT_EQ(editor->caption, "Billing Letter - BILLLET1.ctb");
    EXPECT_EQ(editor->text, BillingText);
    EXPECT_EQ(commands->TemplateFileSuffix(), "ctb");
    // Showing is no edit.
    EXPECT_FALSE(commands->editChanged());
    EXPECT_FALSE(doc.state().Changed);
    EXPECT_TRUE(prompter.messages().isEmpty());
}

TEST_F(LetterCommandsTest, TypingMarksTheReturnChangedEvenWithoutAssigning)
{
    commands->ChangeFrmedit("Preparer", "Show");
    editor->type("x");
    EXPECT_TRUE(commands->editChanged());
    EXPECT_TRUE(doc.state().Changed);
    EXPECT_EQ(letters().PreparerLetter, PreparerText); // not the client's letter yet

    // Closing and answering No puts the letter back as it was.
    prompter.answer(Answer::No);
    // With unsaved typing, Exit asks whether to save a template; No reloads the letter's text into
    // the editor and clears the edit flag.
    commands->ChangeFrmedit("", "Exit");
    EXPECT_EQ(prompter.messages().last().text, "Letter has changed, do you want to save it as a Template?");
    EXPECT_EQ(prompter.messages().last().title, "Letter Changed");
    EXPECT_EQ(prompter.messages().last().buttons, Buttons::YesNo);
    EXPECT_FALSE(editor->visible);
    EXPECT_EQ(editor->text, PreparerText);
    EXPECT_EQ(letters().PreparerLetter, PreparerText);
    EXPECT_FALSE(commands->editChanged());
}

TEST_F(LetterCommandsTest, AssignMakesTheEditorsTextTheClientsLetter)
{
    commands->ChangeFrmedit("Billing", "Show");
    editor->type(" Thanks.");
    // Cleared so the check below shows that Save itself marks the return changed.
    doc.state().Changed = false;
    commands->ChangeFrmedit("", "Save");
    EXPECT_EQ(letters().BillingLetter, editor->text);
    EXPECT_TRUE(doc.state().Changed);
    EXPECT_TRUE(commands->editChanged()); // still unsaved as a template
    // Closing without saving the template keeps the assigned letter.
    prompter.answer(Answer::No);
    commands->ChangeFrmedit("", "Exit");
    EXPECT_TRUE(letters().BillingLetter.contains("Thanks."));
    // No save dialog opened, because the answer was No.
    EXPECT_EQ(files.saveDialogs, 0);
}

TEST_F(LetterCommandsTest, NewClearsTheLetterAndAssignThenAsksForAFile)
{
    commands->ChangeFrmedit("Preparer", "Show");
    // New empties both the editor and the client's letter while the template folder stays the
    // program folder.
    commands->ChangeFrmedit("", "New");
    EXPECT_EQ(editor->caption, "Preparer Letter - ");
    EXPECT_EQ(editor->text, "");
    EXPECT_EQ(letters().PreparerLetter, "");
    // Clearing the letter through New does not mark the return changed.
    EXPECT_FALSE(doc.state().Changed);
    EXPECT_EQ(commands->directory(LetterType::Preparer), program);

    // No file name: Assign saves as a template first.
    editor->type("{\\rtf1 Hello}");
    // Queues the file the save dialog will return when Assign opens it.
    files.choose(path("hello.ctp"));
    commands->ChangeFrmedit("", "Save");
    ASSERT_EQ(files.saveDialogs, 1);
    // The filter offers only the current letter's suffix, and writing over an existing file is
    // confirmed.
    EXPECT_EQ(files.shown().last().filter, "Template Files (*.ctp)|*.ctp");
    EXPECT_TRUE(files.shown().last().overwritePrompt);
    EXPECT_EQ(templateText(path("hello.ctp")), "{\\rtf1 Hello}\r\n");
    EXPECT_EQ(letters().PreparerLetter, "{\\rtf1 Hello}\r\n");
    EXPECT_EQ(editor->caption, "Preparer Letter - hello.ctp");
    EXPECT_FALSE(commands->editChanged());
}

TEST_F(LetterCommandsTest, NewWithChangesAsksAndYesSavesInstead)
{
    commands->ChangeFrmedit("Preparer", "Show");
    editor->type("y");
    // Yes to saving, then the save dialog is cancelled, which cancels the New as well.
    prompter.answer(Answer::Yes);
    files.cancel();
    commands->ChangeFrmedit("", "New");
    EXPECT_EQ(prompter.messages().last().text, "Letter has changed, do you want to save it?");
    // The save was cancelled: nothing was cleared.
    EXPECT_EQ(letters().PreparerLetter, PreparerText);
    EXPECT_TRUE(editor->text.contains('y'));

    prompter.answer(Answer::No);
    commands->ChangeFrmedit("", "New");
    // Answering No drops the changes, and New clears the letter.
    EXPECT_EQ(letters().PreparerLetter, "");
}

TEST_F(LetterCommandsTest, OpenReplacesTheClientsLetterAtOnceAndExitKeepsIt)
{
    writeBytes(path("other.ctb"), "0.5\r\n0.5\r\n2\r\n1\r\n{\\rtf1 Other}\r\n");
    commands->ChangeFrmedit("Billing", "Show");
    editor->type("z");
    prompter.answer(Answer::No); // do not save the changed letter
    files.choose(path("other.ctb"));
    // Cleared to show that Open does not mark the return changed.
    doc.state().Changed = false;
    commands->ChangeFrmedit("", "Open");
    EXPECT_EQ(files.shown().last().filter, "Template Files (*.ctb)|*.ctb");
    EXPECT_EQ(files.shown().last().directory, program);
    // Open assigns at once: the client's letter and margins come from the file, and the file's
    // folder becomes the billing directory.
    EXPECT_EQ(letters().BillingLetter, "{\\rtf1 Other}\r\n");
    EXPECT_EQ(marginsOf(letters(), LetterType::Billing), (LetterMargins{0.5f, 0.5f, 2, 1}));
    EXPECT_EQ(editor->margins, (LetterMargins{0.5f, 0.5f, 2, 1}));
    EXPECT_EQ(editor->caption, "Billing Letter - other.ctb");
    EXPECT_EQ(commands->directory(LetterType::Billing), dir.path());
    EXPECT_FALSE(doc.state().Changed);

    editor->type("w");
    prompter.answer(Answer::No);
    commands->ChangeFrmedit("", "Exit");
    // Exit with No drops the typing done after Open, so the letter is the opened text.
    EXPECT_EQ(letters().BillingLetter, "{\\rtf1 Other}\r\n");
}

TEST_F(LetterCommandsTest, ResolvedViewShowsValuesWithoutChangingAnything)
{
    commands->ChangeFrmedit("Preparer", "Show");
    // The resolved view swaps in merged values for display only; neither the client's letter nor
    // the change flag moves.
    commands->setResolved(true);
    EXPECT_EQ(editor->text, "{\\rtf1 Dear ACME LLC,\\par}\r\n");
    EXPECT_TRUE(editor->resolvedLook);
    EXPECT_FALSE(commands->editChanged());
    EXPECT_FALSE(doc.state().Changed);
    commands->setResolved(false);
    // Turning it off brings back the text with its merge fields.
    EXPECT_EQ(editor->text, PreparerText);
    EXPECT_FALSE(editor->resolvedLook);
    EXPECT_FALSE(doc.state().Changed);
}

TEST_F(LetterCommandsTest, ExitInTheResolvedViewSavesTheUnresolvedText)
{
    commands->ChangeFrmedit("Preparer", "Show");
    editor->type(" Regards");
    commands->setResolved(true);
    prompter.answer(Answer::Yes);
    files.choose(path("kept.ctp"));
    // Exit leaves the resolved view before saving, so the template keeps its merge fields along
    // with the typing.
    commands->ChangeFrmedit("", "Exit");
    // The save dialog proposed the letter's own template.
    EXPECT_EQ(files.shown().last().directory, program);
    EXPECT_EQ(files.shown().last().proposedName, "FORMLET1.ctp");
    // Saving adds a line ending to text that already ends in one, hence the two at the end.
    EXPECT_EQ(templateText(path("kept.ctp")), "{\\rtf1 Dear <Business Name>,\\par Regards}\r\n\r\n");
    EXPECT_FALSE(commands->resolved());
    EXPECT_FALSE(editor->visible);
    EXPECT_TRUE(letters().PreparerLetter.contains("<Business Name>"));
}

TEST_F(LetterCommandsTest, SaveAsInTheResolvedViewWritesTheResolvedText)
{
    commands->ChangeFrmedit("Billing", "Show");
    commands->setResolved(true);
    files.choose(path("paid.ctb"));
    commands->ChangeFrmedit("", "Save As");
    // Save As in the resolved view writes the merged values, and the client's letter becomes that
    // same text.
    EXPECT_EQ(templateText(path("paid.ctb")), "{\\rtf1 You owe $90.00.\\par}\r\n\r\n");
    EXPECT_EQ(letters().BillingLetter, "{\\rtf1 You owe $90.00.\\par}\r\n\r\n");
    // The first 15 bytes are exactly the four billing margin lines, so the letter's own margins
    // are written with it.
    EXPECT_EQ(readBytes(path("paid.ctb")).left(15), "1.25\r\n1\r\n1\r\n1\r\n");
}

TEST_F(LetterCommandsTest, AFailedSaveAsKeepsTheLetterAndItsChanges)
{
    commands->ChangeFrmedit("Preparer", "Show");
    editor->type("q");
    // A folder that does not exist makes the write fail.
    files.choose(path("no/such/folder/x.ctp"));
    commands->ChangeFrmedit("", "Save As");
    // The failed save shows this one message and leaves the letter, its edit flag and the caption
    // as they were.
    EXPECT_EQ(prompter.messages().last().text, "Error Saving Letter");
    EXPECT_EQ(letters().PreparerLetter, PreparerText);
    EXPECT_TRUE(commands->editChanged());
    EXPECT_EQ(editor->caption, "Preparer Letter - FORMLET1.ctp");
    EXPECT_EQ(prompter.messages().size(), 1); // no load failure after it
}

TEST_F(LetterCommandsTest, PageSetupSetsTheMarginsAndTheLetter)
{
    commands->ChangeFrmedit("Preparer", "Show");
    editor->type("p");
    doc.state().Changed = false;
    // setMargins stores the margins for the shown letter, passes them to the editor and also
    // copies the editor's text into the letter, without marking the return changed.
    commands->setMargins({1.5f, 1.5f, 1, 1});
    EXPECT_EQ(marginsOf(letters(), LetterType::Preparer), (LetterMargins{1.5f, 1.5f, 1, 1}));
    EXPECT_EQ(editor->margins, (LetterMargins{1.5f, 1.5f, 1, 1}));
    EXPECT_EQ(letters().PreparerLetter, editor->text);
    EXPECT_FALSE(doc.state().Changed);
    // In the resolved view the letter keeps its merge fields.
    commands->setResolved(true);
    commands->setMargins({1, 1, 1, 1});
    EXPECT_TRUE(letters().PreparerLetter.contains("<Business Name>"));

    // Print uses the margins set last.
    commands->ChangeFrmedit("", "Print");
    ASSERT_EQ(editor->printedWith.size(), 1);
    EXPECT_EQ(editor->printedWith[0], (LetterMargins{1, 1, 1, 1}));
}

TEST_F(LetterCommandsTest, ANewReturnGetsBothDefaultsBack)
{
    commands->ChangeFrmedit("Preparer", "Show");
    commands->ChangeFrmedit("", "New");
    commands->setResolved(true);
    ASSERT_TRUE(doc.NewReturn());
    // After NewReturn resets the record, newReturn reloads both defaults, hides the editor and
    // leaves the resolved view.
    commands->newReturn();
    EXPECT_EQ(letters().PreparerLetter, PreparerText);
    EXPECT_EQ(letters().BillingLetter, BillingText);
    EXPECT_FALSE(editor->visible);
    EXPECT_FALSE(commands->resolved());
    EXPECT_FALSE(editor->resolvedLook);
    commands->ChangeFrmedit("Preparer", "Show");
    EXPECT_EQ(editor->caption, "Preparer Letter - FORMLET1.ctp");
    EXPECT_EQ(editor->text, PreparerText);
    EXPECT_FALSE(doc.state().Changed);
}

TEST_F(LetterCommandsTest, AMissingDefaultTemplateGivesAnEmptyLetterAndTheMessage)
{
    // With the billing default gone, First Time leaves the letter empty and shows a single Open
    // Failure message; the loads in SetUp showed none.
    QFile::remove(program + "/BILLLET1.ctb");
    commands->ChangeFrmedit("Billing", "First Time");
    EXPECT_EQ(letters().BillingLetter, "");
    ASSERT_EQ(prompter.messages().size(), 1);
    EXPECT_EQ(prompter.messages()[0].title, "Open Failure");
    EXPECT_TRUE(
        prompter.messages()[0].text.startsWith("Error 53 occurred opening file " + program + "/BILLLET1.ctb\n"));
}

} // namespace
