#pragma once

#include "core/letters/LetterTemplate.h"

#include <QString>

#include <functional>

namespace korva {

class FileChooser;
class Prompter;
class ReturnDocument;
struct MergeSources;

// What the letter commands need of the letter editor window: its rich text, its caption, its
// layout at the letter's margins, its place on the screen and the look of the resolved view.
class LetterEditorView
{
public:
    virtual ~LetterEditorView() = default;
    // The editor's text as RTF.
    virtual QString richText() const = 0;
    // Shows the RTF in the editor (the commands have their batch mode on meanwhile).
    virtual void showRichText(const QString& rtf) = 0;
    virtual void setCaption(const QString& caption) = 0;
    // Lays the text out at the printed line width of the margins.
    virtual void applyMargins(const LetterMargins& margins) = 0;
    // 640 x 480 screen pixels and centred, unless maximized; a minimized window is restored.
    virtual void placeWindow() = 0;
    virtual void showWindow() = 0;
    virtual void hideWindow() = 0;
    // The resolved view's look: the tooltip background, and Insert, Assign and the Save button off.
    virtual void showResolvedLook(bool resolved) = 0;
    // The print dialog, then the editor's whole text printed with the margins and the document
    // ended. False when the dialog was cancelled.
    virtual bool printText(const LetterMargins& margins) = 0;
};

// The letter state of the running program and the commands of the Letters menu and the letter
// editor: which letter the editor shows, where it came from, what happens to it. The letters
// themselves live in the return; the editor only edits them.
class LetterCommands
{
public:
    static inline const QString PreparerCaptionPrefix = QStringLiteral("Preparer Letter - ");
    static inline const QString BillingCaptionPrefix = QStringLiteral("Billing Letter - ");

    // templateDirectory holds the default templates (empty: they are looked up among the program's
    // resource directories); sources give the merge fields' values.
    LetterCommands(ReturnDocument& doc, Prompter& prompter, FileChooser& files, QString templateDirectory,
                   std::function<MergeSources()> sources);

    void setView(LetterEditorView* view) { m_view = view; }

    // The dispatcher: letterType "Preparer", "Billing" or empty (the type being edited);
    // function "First Time", "Show", "New", "Open", "Save", "Save As", "Print" or "Exit".
    void ChangeFrmedit(const QString& letterType, const QString& function);

    // The resolved view (the editor's View menu): merge fields replaced in a copy of the text.
    void setResolved(bool on);
    bool resolved() const { return m_resolved; }

    // The editor's text changed: outside the commands' own changes the letter and the return are
    // changed.
    void textChanged();

    // Page Setup accepted: the margins of the type being edited, and the editor's text (the
    // unresolved one in the resolved view) as that type's letter, without marking the return
    // changed.
    void setMargins(const LetterMargins& margins);
    LetterMargins margins() const;

    // A new return: the editor hidden, its views reset, both letters' directories, file names and
    // captions back to the default templates that the return has just been given.
    void newReturn();
    // A company file was opened: the editor hidden, its views reset; directories and file names
    // stay.
    void returnLoaded();

    LetterType type() const { return m_type; }
    // "ctp" or "ctb".
    QString TemplateFileSuffix() const { return letter::templateSuffix(m_type); }
    QString caption() const;
    bool editChanged() const { return m_editChanged; }
    bool batchMode() const { return m_batchMode; }
    QString directory(LetterType type) const { return type == LetterType::Preparer ? m_preparerDir : m_billingDir; }
    QString fileName(LetterType type) const { return type == LetterType::Preparer ? m_preparerFile : m_billingFile; }
    // The directory of a type's default template: where New starts a letter of that type.
    QString programDirectory(LetterType type) const;
    MergeSources mergeSources() const;

private:
    enum class Command { FirstTime, Show, New, Open, Save, SaveAs, Print, Exit };

    void firstTime();
    void show();
    void newTemplate();
    void openTemplate();
    void assign();
    bool saveAs(const QString& proposedPath = QString());
    void print();
    void exit();

    Letters& letters();
    QString& currentLetter();
    QString& currentDirectory();
    QString& currentFileName();
    QString loadLetter(const QString& path);
    void SetCancelVariables();
    void GetCancelVariables();
    void SetVariablesFromCommonDialog(const QString& path);
    bool askLetterChanged(const QString& question);
    void switchResolved(bool on);
    void resetViews();

    ReturnDocument& m_doc;
    Prompter& m_prompter;
    FileChooser& m_files;
    QString m_templateDirectory;
    std::function<MergeSources()> m_sources;
    LetterEditorView* m_view = nullptr;

    LetterType m_type = LetterType::Preparer;
    QString m_preparerDir, m_preparerFile;
    QString m_billingDir, m_billingFile;
    bool m_editChanged = false;
    bool m_resolved = false;
    bool m_batchMode = false;
    QString m_cancelDirectory, m_cancelFileName, m_cancelLetter;
    QString m_unresolved;
};

} // namespace korva
