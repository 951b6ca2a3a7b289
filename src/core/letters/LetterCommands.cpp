/*
 * Carries out the letter editor's commands for the preparer and billing letters: ChangeFrmedit
 * takes the letter type and a command name and runs that command. The letter texts and margins
 * live in the return's record; this object keeps each type's directory and file name, while m_type
 * picks which type the reference accessors reach. A snapshot of directory, file name and letter
 * (the cancel variables) is taken whenever a letter is loaded, shown or assigned, and Exit goes
 * back to it when edits were not kept. BatchScope raises m_batchMode so that text the commands put
 * into the editor is not counted as an edit by textChanged.
 */
#include "core/letters/LetterCommands.h"

#include "core/document/ReturnDocument.h"
#include "core/letters/MergeFields.h"
#include "core/platform/FileChooser.h"
#include "core/platform/ProgramPaths.h"
#include "core/platform/Prompter.h"

namespace korva {

namespace {

// Batch mode for the length of a command: the editor's text changes it makes are not edits.
class BatchScope
{
public:
    // The old value is restored rather than false, so a nested scope leaves the flag as the outer
    // scope had it.
    explicit BatchScope(bool& flag) : m_flag(flag), m_was(flag) { m_flag = true; }
    ~BatchScope() { m_flag = m_was; }

private:
    bool& m_flag;
    bool m_was;
};

} // namespace

// Both directories start at their default template's directory; the file names start empty.
LetterCommands::LetterCommands(ReturnDocument& doc, Prompter& prompter, FileChooser& files, QString templateDirectory,
                               std::function<MergeSources()> sources)
    : m_doc(doc), m_prompter(prompter), m_files(files), m_templateDirectory(std::move(templateDirectory)),
      m_sources(std::move(sources))
{
    m_preparerDir = programDirectory(LetterType::Preparer);
    m_billingDir = programDirectory(LetterType::Billing);
}

QString LetterCommands::programDirectory(LetterType type) const
{
    // The directory part of the default template's path for that type.
    return ParsePathWithFileName(defaultTemplatePath(type, m_templateDirectory), QStringLiteral("Directory"));
}

MergeSources LetterCommands::mergeSources() const
{
    // Without a sources function the merge fields draw on the return's record alone, with no
    // profile and a null QDate.
    return m_sources ? m_sources() : MergeSources{&m_doc.record(), nullptr, QDate()};
}

Letters& LetterCommands::letters()
{
    return m_doc.record().letters;
}

QString& LetterCommands::currentLetter()
{
    // A reference into the return's letters, so assigning through it changes the return's letter
    // of the current type.
    return letterOf(letters(), m_type);
}

QString& LetterCommands::currentDirectory()
{
    return m_type == LetterType::Preparer ? m_preparerDir : m_billingDir;
}

QString& LetterCommands::currentFileName()
{
    return m_type == LetterType::Preparer ? m_preparerFile : m_billingFile;
}

QString LetterCommands::caption() const
{
    // After New the file name is empty and the caption is the bare prefix.
    return m_type == LetterType::Preparer ? PreparerCaptionPrefix + m_preparerFile
                                          : BillingCaptionPrefix + m_billingFile;
}

LetterMargins LetterCommands::margins() const
{
    return marginsOf(m_doc.record().letters, m_type);
}

void LetterCommands::ChangeFrmedit(const QString& letterType, const QString& function)
{
    static const struct
    {
        const char* name;
        Command command;
    } commands[] = {{"First Time", Command::FirstTime},
                    {"Show", Command::Show},
                    {"New", Command::New},
                    {"Open", Command::Open},
                    {"Save", Command::Save},
                    {"Save As", Command::SaveAs},
                    {"Print", Command::Print},
                    {"Exit", Command::Exit}};
    // Held for the whole command, so every showRichText a command makes is not taken as an edit.
    BatchScope batch(m_batchMode);
    // Any other letterType, such as an empty one, keeps the type being edited.
    if (letterType == QLatin1String("Preparer"))
        m_type = LetterType::Preparer;
    else if (letterType == QLatin1String("Billing"))
        m_type = LetterType::Billing;
    // An unknown function name matches nothing and the command does nothing.
    for (const auto& c : commands) {
        if (function != QLatin1String(c.name))
            continue;
        switch (c.command) {
        case Command::FirstTime:
            firstTime();
            break;
        case Command::Show:
            show();
            break;
        case Command::New:
            newTemplate();
            break;
        case Command::Open:
            openTemplate();
            break;
        case Command::Save:
            assign();
            break;
        case Command::SaveAs:
            saveAs();
            break;
        case Command::Print:
            print();
            break;
        case Command::Exit:
            exit();
            break;
        }
        return;
    }
}

QString LetterCommands::loadLetter(const QString& path)
{
    // m starts as the type's current margins; whatever LoadLetter leaves in it becomes the type's
    // margins and the editor's layout.
    LetterMargins m = margins();
    const QString text = LoadLetter(path, m, m_prompter);
    setMarginsOf(letters(), m_type, m);
    m_editChanged = false;
    if (m_view)
        m_view->applyMargins(m);
    return text;
}

void LetterCommands::SetCancelVariables()
{
    // The point Exit goes back to through GetCancelVariables when the letter's changes are not
    // kept.
    m_cancelDirectory = currentDirectory();
    m_cancelFileName = currentFileName();
    m_cancelLetter = currentLetter();
}

void LetterCommands::GetCancelVariables()
{
    // Cleared first so the restored text counts as unchanged.
    m_editChanged = false;
    currentDirectory() = m_cancelDirectory;
    currentFileName() = m_cancelFileName;
    currentLetter() = m_cancelLetter;
    if (m_view)
        m_view->showRichText(currentLetter());
}

void LetterCommands::SetVariablesFromCommonDialog(const QString& path)
{
    // The file at path becomes the return's letter, and its directory and name the current ones;
    // the new snapshot makes the loaded text the point Exit returns to.
    currentLetter() = loadLetter(path);
    currentDirectory() = ParsePathWithFileName(path, QStringLiteral("Directory"));
    currentFileName() = ParsePathWithFileName(path, QStringLiteral("FileName"));
    SetCancelVariables();
    if (m_view) {
        m_view->showRichText(currentLetter());
        m_view->setCaption(caption());
    }
}

void LetterCommands::firstTime()
{
    const QString path = defaultTemplatePath(m_type, m_templateDirectory);
    currentDirectory() = ParsePathWithFileName(path, QStringLiteral("Directory"));
    // The default template's own name, not one parsed from the path.
    currentFileName() = letter::defaultTemplateName(m_type);
    currentLetter() = loadLetter(path);
    if (m_view) {
        m_view->showRichText(currentLetter());
        m_view->setCaption(caption());
    }
    m_editChanged = false;
    SetCancelVariables();
    // Placed but not shown; Show calls showWindow.
    if (m_view)
        m_view->placeWindow();
}

void LetterCommands::show()
{
    // The snapshot comes first, so Exit can return to the letter as it was when shown.
    SetCancelVariables();
    if (m_view) {
        m_view->showRichText(currentLetter());
        m_view->setCaption(caption());
        m_view->applyMargins(margins());
        m_view->placeWindow();
        m_view->showWindow();
    }
    m_editChanged = false;
}

bool LetterCommands::askLetterChanged(const QString& question)
{
    // No is taken whenever the answer is not Yes.
    return m_prompter.question(question, QStringLiteral("Letter Changed"), Buttons::YesNo, Answer::Yes) == Answer::Yes;
}

void LetterCommands::newTemplate()
{
    // With Yes, New ends after Save As whether the save went through or not; with No the changes
    // are dropped below.
    if (m_editChanged && askLetterChanged(QStringLiteral("Letter has changed, do you want to save it?"))) {
        saveAs();
        return;
    }
    // The letter is emptied in the return itself; the empty file name sends the next Save to Save
    // As.
    currentDirectory() = programDirectory(m_type);
    currentFileName().clear();
    currentLetter().clear();
    SetCancelVariables();
    if (m_view) {
        m_view->showRichText(QString());
        m_view->setCaption(caption());
    }
    m_editChanged = false;
}

void LetterCommands::openTemplate()
{
    if (m_editChanged && askLetterChanged(QStringLiteral("Letter has changed, do you want to save it?"))) {
        // Declining to save lets the open go on and the loaded file replaces the changes.
        if (!saveAs())
            return; // a cancelled dialog ends the command
    }
    FileDialogOptions options;
    options.filter = letter::templateFilter(m_type);
    options.directory = currentDirectory();
    options.defaultSuffix = TemplateFileSuffix();
    options.mustExist = true;
    const std::optional<QString> chosen = m_files.openFile(options);
    if (!chosen)
        return;
    SetVariablesFromCommonDialog(*chosen);
}

void LetterCommands::assign()
{
    // Without a file name or directory there is nowhere to save, so Save goes to Save As.
    if (currentFileName().isEmpty() || currentDirectory().isEmpty()) {
        saveAs();
        return;
    }
    // Save writes no file: it copies the editor's text into the return, marks the return changed
    // and moves the cancel letter, so Exit keeps this text.
    currentLetter() = m_view ? m_view->richText() : currentLetter();
    m_doc.MarkChanged();
    m_cancelLetter = currentLetter();
}

bool LetterCommands::saveAs(const QString& proposedPath)
{
    FileDialogOptions options;
    options.filter = letter::templateFilter(m_type);
    options.defaultSuffix = TemplateFileSuffix();
    options.overwritePrompt = true;
    options.folderMustExist = true;
    options.refuseReadOnly = true;
    options.directory = currentDirectory();
    // A proposed path gives the dialog its directory and file name; otherwise the dialog starts in
    // the current directory.
    if (!proposedPath.isEmpty()) {
        options.directory = ParsePathWithFileName(proposedPath, QStringLiteral("Directory"));
        options.proposedName = ParsePathWithFileName(proposedPath, QStringLiteral("FileName"));
    }
    const std::optional<QString> chosen = m_files.saveFile(options);
    if (!chosen)
        return false;
    const bool wasChanged = m_editChanged;
    m_editChanged = false;
    const QString text = m_view ? m_view->richText() : currentLetter();
    // On success the written file is loaded back below, so the return's letter, file name and
    // snapshot become those of the file.
    if (!WriteLetter(*chosen, margins(), text, m_prompter)) {
        // Nothing was written: the letter stays as it is, still to be saved, and the client's
        // letter is not replaced by what the failed file would give.
        m_editChanged = wasChanged;
        return false;
    }
    SetVariablesFromCommonDialog(*chosen);
    return true;
}

void LetterCommands::print()
{
    // Without a view nothing prints; the dialog's result is not used.
    if (m_view)
        m_view->printText(margins());
}

void LetterCommands::exit()
{
    if (m_editChanged &&
        askLetterChanged(QStringLiteral("Letter has changed, do you want to save it as a Template?"))) {
        // The resolved view is left first so the editor holds the text with its merge fields,
        // which is what gets saved.
        if (m_resolved)
            switchResolved(false);
        saveAs(joinPath(currentDirectory(), currentFileName()));
    }
    // Still changed when the user declined or the save was cancelled or failed: the snapshot
    // replaces the letter and those edits are dropped.
    if (m_editChanged)
        GetCancelVariables();
    if (m_view)
        m_view->hideWindow();
    if (m_resolved)
        switchResolved(false);
}

void LetterCommands::switchResolved(bool on)
{
    // Swapping the editor's text here is not an edit.
    BatchScope batch(m_batchMode);
    if (on) {
        // The text with its merge fields is kept in m_unresolved and the editor shows a resolved
        // copy; switching off shows m_unresolved again.
        m_unresolved = m_view ? m_view->richText() : currentLetter();
        if (m_view)
            m_view->showRichText(ResolveTemplateFields(m_unresolved, mergeSources()));
    } else if (m_view) {
        m_view->showRichText(m_unresolved);
    }
    m_resolved = on;
    if (m_view)
        m_view->showResolvedLook(on);
}

void LetterCommands::setResolved(bool on)
{
    // Only on a change, so a second switch-on cannot overwrite m_unresolved with the resolved
    // text.
    if (on != m_resolved)
        switchResolved(on);
}

void LetterCommands::textChanged()
{
    // Text the commands put into the editor changes neither the letter nor the return.
    if (m_batchMode)
        return;
    m_editChanged = true;
    m_doc.MarkChanged();
}

void LetterCommands::setMargins(const LetterMargins& m)
{
    BatchScope batch(m_batchMode);
    setMarginsOf(letters(), m_type, m);
    // In the resolved view the letter keeps its merge fields.
    currentLetter() = m_resolved ? m_unresolved : (m_view ? m_view->richText() : currentLetter());
    if (m_view)
        m_view->applyMargins(m);
}

void LetterCommands::resetViews()
{
    BatchScope batch(m_batchMode);
    if (m_view)
        m_view->hideWindow();
    if (m_resolved) {
        // Only the flag and the look are reset; the text shown next is set by the caller or the
        // next command.
        m_resolved = false;
        if (m_view)
            m_view->showResolvedLook(false);
    }
    m_editChanged = false;
}

void LetterCommands::newReturn()
{
    resetViews();
    BatchScope batch(m_batchMode);
    const LetterType editing = m_type;
    // The accessors go by m_type, so each type is made current in turn and the edited type
    // restored afterwards.
    for (LetterType type : {LetterType::Billing, LetterType::Preparer}) {
        m_type = type;
        currentDirectory() = programDirectory(type);
        currentFileName() = letter::defaultTemplateName(type);
    }
    m_type = editing;
    if (m_view) {
        m_view->showRichText(currentLetter());
        m_view->setCaption(caption());
        m_view->applyMargins(margins());
    }
    // The letter now shown becomes the point Exit returns to.
    SetCancelVariables();
}

void LetterCommands::returnLoaded()
{
    // Directories and file names are left as they were.
    resetViews();
}

} // namespace korva
