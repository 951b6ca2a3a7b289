/*
 * Drives the letter editor window of the running app through its menus, toolbar actions and
 * dialogs, and checks captions, widths, formatting, undo, merge fields, margins, fonts, printing,
 * and how a new or opened return resets the letters. Each test gets the editor and its text area
 * from the fixture. showLetter opens one of the two letters from the main window's Letters menu.
 * Many tests then call ChangeFrmedit("", "New") to start typing into an empty letter. Widths are
 * compared in twips at 15 twips per pixel.
 */
#include "gui/app/AppFixture.h"

#include "PdfText.h"
#include "core/letters/LetterCommands.h"
#include "core/letters/LetterLayout.h"
#include "core/letters/MergeFields.h"
#include "core/letters/RtfReader.h"
#include "core/platform/Prompter.h"
#include "core/print/PrintTarget.h"
#include "gui/letters/LetterEditor.h"
#include "gui/letters/LetterFontDialog.h"
#include "gui/letters/PageSetupDialog.h"

#include <QAbstractTextDocumentLayout>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <QToolBar>

using namespace korva;
using namespace korva::test;

namespace {

class LetterEditorTest : public AppTest
{
protected:
    // The base set-up has to run before start(), and the editor is taken from the app only after
    // that. A failed ASSERT_NE ends SetUp before text is read, and gtest then skips the test body.
    void SetUp() override
    {
        AppTest::SetUp();
        start();
        editor = app->letterEditor();
        ASSERT_NE(editor, nullptr);
        text = editor->textArea();
    }

    // Letters > Preparer... (or Billing...) in the main window.
    void showLetter(const char* menuEntry)
    {
        // processEvents lets the show take effect before the visibility check, so the check does
        // not see a stale state.
        action(menuEntry)->trigger();
        QApplication::processEvents();
        ASSERT_TRUE(editor->isVisible());
    }
    // Looks the action up by object name, so a renamed action yields nullptr and the test fails at
    // the call.
    QAction* editorAction(const char* name) const { return editor->findChild<QAction*>(QLatin1String(name)); }
    // Anchor at from and cursor at to, so the range becomes the text area's selection that
    // toggles, cuts and pastes act on.
    void select(int from, int to)
    {
        QTextCursor c(text->document());
        c.setPosition(from);
        c.setPosition(to, QTextCursor::KeepAnchor);
        text->setTextCursor(c);
    }
    // The line breaks of the first paragraph that wraps: where each of its lines starts.
    static QList<int> lineStarts(QTextDocument& doc)
    {
        // Asking for the document size forces the layout, so every block's lineCount is filled in
        // before it is read. Without this, lineCount can still be zero.
        doc.documentLayout()->documentSize();
        for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
            // Only the first block that wraps counts. If no block wraps, the result is an empty
            // list.
            if (b.layout()->lineCount() > 1) {
                QList<int> out;
                for (int i = 0; i < b.layout()->lineCount(); ++i)
                    out.append(b.layout()->lineAt(i).textStart());
                return out;
            }
        }
        return {};
    }

    LetterEditor* editor = nullptr;
    QTextEdit* text = nullptr;
};

TEST_F(LetterEditorTest, MenusToolBarAndBoxes)
{
    QStringList menus;
    for (QAction* a : editor->menuBar()->actions())
        menus.append(a->text());
    EXPECT_EQ(menus, (QStringList{"&File", "&Edit", "Insert", "&View", "Format"}));
    const auto captions = [&](const char* menu) {
        QStringList out;
        // Separators are kept as "-", so the comparisons also check where each separator sits.
        for (QAction* a : editor->findChild<QMenu*>(QLatin1String(menu))->actions())
            out.append(a->isSeparator() ? "-" : a->text());
        return out;
    };
    EXPECT_EQ(captions("mnuFile"), (QStringList{"&New Template", "&Open Template...", "Save &As Template...", "-",
                                                "&Assign this Template to Current Client", "-", "Page &Setup", "&Print",
                                                "-", "&Close and Return to Property Tax Program"}));
    EXPECT_EQ(captions("mnuEdit"), (QStringList{"Undo", "-", "&Cut", "C&opy", "&Paste", "-", "&Select All"}));
    EXPECT_EQ(captions("mnuFormat"),
              (QStringList{"&Fonts...", "-", "&Margins...", "-", "&Bold", "&Italic", "&Underline"}));
    // The Insert menu lists every merge field, in the order MergeFieldNames gives.
    EXPECT_EQ(captions("mnuFields"), MergeFieldNames());

    QStringList keys, tips;
    for (QAction* a : editor->findChild<QToolBar*>("Toolbar1")->actions()) {
        keys.append(a->isSeparator() ? "-" : a->text());
        if (!a->isSeparator())
            tips.append(a->toolTip());
    }
    EXPECT_EQ(keys, (QStringList{"New", "Open", "Save", "Print", "-", "Cut", "Copy", "Paste", "-", "Left", "Right",
                                 "Center", "-", "Bold", "Italic", "Underline", "-", "Bullets"}));
    EXPECT_EQ(tips.mid(0, 4),
              (QStringList{"New Letter for Client", "Open Client Letter", "Save Client Letter", "Print"}));

    QComboBox* sizes = editor->sizeBox();
    // 68 entries from 5 to 72 is one entry per whole point size (72 - 5 + 1 = 68).
    ASSERT_EQ(sizes->count(), 68);
    EXPECT_EQ(sizes->itemText(0), "5");
    EXPECT_EQ(sizes->itemText(67), "72");
    QStringList fonts;
    for (int i = 0; i < editor->fontBox()->count(); ++i)
        fonts.append(editor->fontBox()->itemText(i));
    // Comparing with a case-insensitively sorted copy checks the box's own order without naming
    // any installed font.
    QStringList sorted = fonts;
    sorted.sort(Qt::CaseInsensitive);
    EXPECT_EQ(fonts, sorted);
    EXPECT_FALSE(fonts.isEmpty());
    // Named for screen readers.
    EXPECT_EQ(editor->fontBox()->accessibleName(), "Font name");
    EXPECT_EQ(sizes->accessibleName(), "Font size");
    EXPECT_EQ(text->accessibleName(), "Letter text");
    QStringList buddies;
    // Each label is matched against the four margin boxes of the page setup dialog. The expected
    // list is then the buddy labels in the order they are found.
    for (QLabel* label : editor->pageSetupDialog()->findChildren<QLabel*>()) {
        for (int i = 0; i < 4; ++i) {
            if (label->buddy() == editor->pageSetupDialog()->box(i))
                buddies.append(label->text());
        }
    }
    EXPECT_EQ(buddies, (QStringList{"Left", "Right", "Top", "Bottom"}));
}

TEST_F(LetterEditorTest, ShowingALetterPlacesTheWindowAtThePrintedLineWidth)
{
    showLetter("mnuLetterPreparer");
    EXPECT_EQ(editor->windowTitle(), "Preparer Letter - FORMLET1.ctp");
    EXPECT_TRUE(text->toPlainText().contains("Dear <Business Name>:"));
    // 12240 twips of 8.5-inch paper minus two 1440-twip margins gives 9360, which is 624 pixels.
    EXPECT_EQ(text->width() * 15, 9360); // 1-inch margins on US Letter
    EXPECT_EQ(text->viewport()->width(), text->width());
    // The window adds about 350 twips (roughly 23 pixels) of frame to the text width, within one
    // pixel.
    EXPECT_NEAR(editor->width() * 15, 9360 + 350, 15);
    EXPECT_EQ(editor->height(), 480);
    EXPECT_EQ(editor->ruler()->geometry().left(), text->geometry().left());
    EXPECT_EQ(editor->ruler()->width(), text->width());
    // Showing a letter by itself must not mark the return changed.
    EXPECT_FALSE(app->document().state().Changed);

    // The editor wraps its lines where the printer does.
    Letters& letters = app->document().record().letters;
    // A second document is built from the stored RTF and laid out at the width from the letter's
    // margins. Its wrap points must match the editor's.
    QTextDocument printed;
    readRtf(letters.PreparerLetter, printed);
    setLetterLayout(printed, lineWidthTwips(twipsOf(marginsOf(letters, LetterType::Preparer))));
    const QList<int> shown = lineStarts(*text->document());
    // Requiring at least two lines keeps the comparison from passing on two empty lists.
    ASSERT_GE(shown.size(), 2);
    EXPECT_EQ(shown, lineStarts(printed));

    showLetter("mnuLetterBilling");
    EXPECT_EQ(editor->windowTitle(), "Billing Letter - BILLLET1.ctb");
    EXPECT_TRUE(text->toPlainText().contains("<Charge Total>"));
}

TEST_F(LetterEditorTest, TypingMarksTheReturnChangedAndAQuoteBecomesAnApostrophe)
{
    showLetter("mnuLetterPreparer");
    text->moveCursor(QTextCursor::End);
    // The typed double quote has to arrive as an apostrophe.
    QTest::keyClicks(text, "x\"y");
    EXPECT_TRUE(text->toPlainText().endsWith("x'y"));
    EXPECT_TRUE(app->document().state().Changed);
    EXPECT_EQ(window->windowTitle(), "KORVA - 2018 NEW -- NOT SAVED and HAS CHANGED");
    EXPECT_TRUE(app->letters().editChanged());

    // The close box asks, and No puts the client's letter back in the editor.
    prompter.answer(Answer::No);
    editor->close();
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(prompter.messages().last().text, "Letter has changed, do you want to save it as a Template?");
    // Answering No throws the typed text away and reloads the client's stored letter.
    EXPECT_FALSE(text->toPlainText().contains("x'y"));
}

TEST_F(LetterEditorTest, BoldOnAHalfBoldSelectionMakesItAllBold)
{
    showLetter("mnuLetterPreparer");
    // Starts from an empty letter, so the positions below count from the typed text alone.
    app->letters().ChangeFrmedit("", "New");
    QTest::keyClicks(text, "plain bold");
    // 6..10 is "bold". The later range 0..10 mixes plain and bold, so neither Bold action shows as
    // checked.
    select(6, 10);
    editor->toggleBold();
    select(0, 10); // half bold
    EXPECT_FALSE(editorAction("mnuBold")->isChecked());
    EXPECT_FALSE(editorAction("tbBold")->isChecked());
    editorAction("tbBold")->trigger();
    // Every fragment of the first block has to be bold after the toggle.
    for (auto it = text->document()->begin().begin(); !it.atEnd(); ++it)
        EXPECT_EQ(it.fragment().charFormat().fontWeight(), QFont::Bold) << it.fragment().text().toStdString();
    EXPECT_TRUE(editorAction("mnuBold")->isChecked());
    EXPECT_TRUE(editorAction("tbBold")->isChecked());
    // The menu entry turns it off again.
    editorAction("mnuBold")->trigger();
    EXPECT_FALSE(editorAction("tbBold")->isChecked());
    EXPECT_EQ(text->document()->begin().begin().fragment().charFormat().fontWeight(), QFont::Normal);

    // Alignment, bullets on and off.
    editorAction("tbCenter")->trigger();
    EXPECT_EQ(text->document()->begin().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    // Focus goes back to the text, unless there is no active window to hold it.
    EXPECT_TRUE(text->hasFocus() || !QApplication::activeWindow());
    editorAction("tbBullets")->trigger();
    ASSERT_NE(text->document()->begin().textList(), nullptr);
    editorAction("tbBullets")->trigger();
    EXPECT_EQ(text->document()->begin().textList(), nullptr);
    // Removing the bullets also resets the indent and the left margin to zero.
    EXPECT_EQ(text->document()->begin().blockFormat().textIndent(), 0);
    EXPECT_EQ(text->document()->begin().blockFormat().leftMargin(), 0);
}

TEST_F(LetterEditorTest, CutTypingAndUndoRestoreThePlainTextBeforeTheCut)
{
    showLetter("mnuLetterPreparer");
    app->letters().ChangeFrmedit("", "New");
    // Before any cut or paste, Undo is the text area's own.
    QTest::keyClicks(text, "abc");
    editorAction("mnuUndo")->trigger();
    EXPECT_EQ(text->toPlainText(), "");

    QTest::keyClicks(text, "Hello world");
    // "Hello" is made bold, then " world" (positions 5 to 11) is cut.
    select(0, 5);
    editor->toggleBold();
    select(5, 11);
    editorAction("mnuCut")->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), " world");
    EXPECT_EQ(text->toPlainText(), "Hello");
    QTest::keyClicks(text, " there");
    // Undo after a cut restores the plain text from before the cut. The typed " there" is gone,
    // and the bold is lost too.
    editorAction("mnuUndo")->trigger();
    EXPECT_EQ(text->toPlainText(), "Hello world");
    EXPECT_EQ(text->document()->begin().begin().fragment().charFormat().fontWeight(), QFont::Normal);

    // Paste puts plain text in place of the selection.
    QGuiApplication::clipboard()->setText("big");
    select(0, 5);
    // Ctrl+V replaces the selected "Hello" with the clipboard's "big". The editor's undo copy
    // still holds the text from before the paste.
    QTest::keyClick(text, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(text->toPlainText(), "big world");
    EXPECT_EQ(editor->undoCopy(), "Hello world");
}

TEST_F(LetterEditorTest, FieldsGoInUnlessTheResolvedViewIsOn)
{
    // The name is set before the letter is shown, so the resolved view has a value to substitute.
    app->document().record().frmPage1.txtName = "ACME LLC";
    showLetter("mnuLetterPreparer");
    app->letters().ChangeFrmedit("", "New");
    QTest::keyClicks(text, "Dear ");
    // The first field entry inserts the "<Business Name>" placeholder.
    editorAction("mnuField1")->trigger();
    EXPECT_EQ(text->toPlainText(), "Dear <Business Name>");

    // The resolved view replaces placeholders with record values. It also disables inserting,
    // assigning and saving, and changes the text's background colour.
    editorAction("mnuView")->trigger();
    EXPECT_TRUE(app->letters().resolved());
    EXPECT_EQ(text->toPlainText(), "Dear ACME LLC");
    EXPECT_FALSE(editor->findChild<QMenu*>("mnuInsert")->isEnabled());
    EXPECT_FALSE(editorAction("mnuAssign")->isEnabled());
    EXPECT_FALSE(editorAction("tbSave")->isEnabled());
    EXPECT_NE(text->palette().color(QPalette::Base), QApplication::palette().color(QPalette::Base));
    // Inserting a field while the resolved view is on leaves the text as it is.
    editor->insertField("Tax Year");
    EXPECT_EQ(text->toPlainText(), "Dear ACME LLC");

    editorAction("mnuView")->trigger();
    EXPECT_EQ(text->toPlainText(), "Dear <Business Name>");
    EXPECT_TRUE(editorAction("mnuAssign")->isEnabled());
    EXPECT_EQ(text->palette().color(QPalette::Base), QApplication::palette().color(QPalette::Base));
}

TEST_F(LetterEditorTest, PageSetupRefusesWhatIsNotAMarginAndNarrowsTheText)
{
    showLetter("mnuLetterPreparer");
    editorAction("mnuPageSetup")->trigger();
    PageSetupDialog* setup = editor->pageSetupDialog();
    ASSERT_TRUE(setup->isVisible());
    EXPECT_EQ(setup->windowTitle(), "Page Setup");
    EXPECT_EQ(setup->box(0)->text(), "1");
    QPushButton* ok = setup->findChild<QPushButton*>("cmdOK");
    // The refused entries are not a number, a negative number, an empty box, and 1e99.
    const struct
    {
        int box;
        const char* value;
        const char* message;
    } refused[] = {
        {0, "abc", "Please enter a valid number for the left margin."},
        {1, "-1", "Please enter a valid number for the right margin."},
        {2, "", "Please enter a valid number for the top margin."},
        {3, "1e99", "Please enter a valid number for the bottom margin."},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.value);
        // Every other box holds a valid "1", so only the box under test can be refused.
        for (int i = 0; i < 4; ++i)
            setup->box(i)->setText(i == r.box ? r.value : "1");
        prompter.clear();
        ok->click();
        ASSERT_EQ(prompter.messages().size(), 1);
        EXPECT_EQ(prompter.messages()[0].text, r.message);
        EXPECT_TRUE(setup->isVisible());
        EXPECT_EQ(setup->focusWidget(), setup->box(r.box));
    }
    // Cleared first, so the final check shows that new margins do not mark the return changed.
    app->document().state().Changed = false;
    setup->box(0)->setText("1.5");
    setup->box(1)->setText("1.5");
    setup->box(2)->setText("0");
    setup->box(3)->setText(".5");
    ok->click();
    EXPECT_FALSE(setup->isVisible());
    // "0" is accepted and ".5" is read as 0.5.
    EXPECT_EQ(marginsOf(app->document().record().letters, LetterType::Preparer), (LetterMargins{1.5f, 1.5f, 0, 0.5f}));
    // 12240 - 2 × 1.5 × 1440 = 7920 twips of text width.
    EXPECT_EQ(text->width() * 15, 7920);
    // 7920 plus the 350-twip frame gives 8270.
    EXPECT_NEAR(editor->width() * 15, 8270, 15);
    EXPECT_FALSE(app->document().state().Changed);
}

TEST_F(LetterEditorTest, FontDialogShowsTheSelectionAndAppliesTheSample)
{
    showLetter("mnuLetterPreparer");
    app->letters().ChangeFrmedit("", "New");
    QTest::keyClicks(text, "Sample");
    select(0, 6);
    QTextCharFormat start;
    // An 11.5-point italic format is merged onto the selection before the dialog opens.
    start.setFontFamilies({"Liberation Serif"});
    start.setFontPointSize(11.5);
    start.setFontItalic(true);
    text->mergeCurrentCharFormat(start);

    LetterFontDialog* dialog = editor->fontDialog();
    // A chooser function stands in for the colour picker and always returns green, so no modal
    // dialog opens.
    dialog->setColourChooser([](const QColor&) { return QColor(0, 128, 0); });
    editorAction("mnuFonts")->trigger();
    ASSERT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowTitle(), "Font");
    EXPECT_EQ(dialog->faceList()->currentItem()->text(), "Liberation Serif");
    // The 11.5-point size appears as "11" in both the list and the box.
    EXPECT_EQ(dialog->sizeList()->currentItem()->text(), "11");
    EXPECT_EQ(dialog->sizeBox()->text(), "11");
    EXPECT_TRUE(dialog->italic()->isChecked());
    EXPECT_FALSE(dialog->bold()->isChecked());
    EXPECT_TRUE(dialog->sample()->font().italic());

    dialog->bold()->setChecked(true);
    dialog->strikethru()->setChecked(true);
    EXPECT_TRUE(dialog->sample()->font().bold());
    dialog->sizeBox()->clear();
    // Typing a size into the box selects the matching entry in the list.
    QTest::keyClicks(dialog->sizeBox(), "20");
    EXPECT_EQ(dialog->sizeList()->currentItem()->text(), "20");
    dialog->swatch()->click();
    EXPECT_EQ(dialog->sample()->palette().color(QPalette::WindowText), QColor(0, 128, 0));
    dialog->findChild<QPushButton*>("cmdAccept")->click();
    EXPECT_FALSE(dialog->isVisible());
    // The dialog's choices land on the selected text, including strikethrough and colour.
    const QTextCharFormat f = text->document()->begin().begin().fragment().charFormat();
    EXPECT_EQ(f.fontFamilies().toStringList(), QStringList{"Liberation Serif"});
    EXPECT_EQ(f.fontPointSize(), 20);
    EXPECT_EQ(f.fontWeight(), QFont::Bold);
    EXPECT_TRUE(f.fontItalic() && f.fontStrikeOut() && !f.fontUnderline());
    EXPECT_EQ(f.foreground().color(), QColor(0, 128, 0));
    EXPECT_EQ(editor->fontBox()->currentText(), "Liberation Serif");
    EXPECT_EQ(editor->sizeBox()->currentText(), "20");
}

TEST_F(LetterEditorTest, PrintPrintsTheEditorsTextWithTheLettersMargins)
{
    showLetter("mnuLetterBilling");
    QTemporaryDir out;
    const QString pdf = out.filePath("letter.pdf");
    int asked = 0;
    // The route gets a flag and a print callback. This one counts its calls, prints to a PDF with
    // fixed printer margins, and reports success.
    editor->setPrintRoute([&](bool, const std::function<void(PrintTarget&)>& print) {
        ++asked;
        PdfTarget target(pdf, QMarginsF(4.2, 3.1, 4.2, 3.1));
        print(target);
        return true;
    });
    editorAction("tbPrint")->trigger();
    EXPECT_EQ(asked, 1);
    const QList<PdfWord> words = pdfWords(pdf);
    ASSERT_FALSE(words.isEmpty());
    // Merge fields as they stand in the editor, the first line at the one-inch margins.
    bool found = false;
    for (const PdfWord& w : words)
        found = found || w.text == "<Charge";
    EXPECT_TRUE(found);
    double top = 1e9, left = 1e9;
    for (const PdfWord& w : words) {
        top = std::min(top, w.yMin);
        left = std::min(left, w.xMin);
    }
    // Word coordinates are taken as millimetres, so 25.4 is the one-inch top margin.
    EXPECT_NEAR(top, 25.4, 0.5);
    // Left lies between the one-inch margin and a small indent, because the first word may not
    // start flush at the margin.
    EXPECT_LT(left, 40);
    EXPECT_GT(left, 25.3);
    // Printing does not mark the return changed.
    EXPECT_FALSE(app->document().state().Changed);
}

TEST_F(LetterEditorTest, ANewReturnBringsTheDefaultsBackAndAnOpenedFileItsOwnLetters)
{
    EXPECT_TRUE(action("mnuLetterPreparer")->isEnabled());
    EXPECT_TRUE(action("mnuLetterBilling")->isEnabled());
    showLetter("mnuLetterPreparer");
    app->letters().ChangeFrmedit("", "New");
    // ChangeFrmedit("", "New") also empties the stored preparer letter.
    EXPECT_EQ(app->document().record().letters.PreparerLetter, "");
    // A new return hides the editor and brings back the default letter.
    action("mnuNew")->trigger();
    EXPECT_FALSE(editor->isVisible());
    showLetter("mnuLetterPreparer");
    EXPECT_EQ(editor->windowTitle(), "Preparer Letter - FORMLET1.ctp");
    EXPECT_TRUE(text->toPlainText().contains("Dear <Business Name>:"));

    // This return carries its own billing letter, with 2-inch left and right margins.
    Return client;
    client.letters.BillingLetter = "{\\rtf1 Your own bill}";
    setMarginsOf(client.letters, LetterType::Billing, {2, 2, 1, 1});
    // The written file is queued as the file picker's answer for the Open action.
    files.choose(put("own.D18", currentFile(client)));
    action("mnuOpen")->trigger();
    EXPECT_FALSE(editor->isVisible());
    showLetter("mnuLetterBilling");
    EXPECT_EQ(text->toPlainText(), "Your own bill");
    // 12240 - 2 × 2880 = 6480 twips for 2-inch margins.
    EXPECT_EQ(text->width() * 15, 12240 - 2 * 2880);
    EXPECT_EQ(editor->windowTitle(), "Billing Letter - BILLLET1.ctb");
    // Opening the file must raise no prompt.
    EXPECT_TRUE(prompter.messages().isEmpty());
}

} // namespace
