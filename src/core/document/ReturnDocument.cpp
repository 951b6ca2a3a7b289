/*
 * Carries the one open return through new, open, save, save as and import. Each path that clears
 * the return first asks whether to save. Save falls back to Save As when there is no file, an
 * import must be renamed, or the file is read-only. Every write goes through writeFile, which
 * tells the file guard what it wrote. Change tracking is off around resets, loads and writes, so
 * views filling their fields do not mark the return changed.
 */
#include "core/document/ReturnDocument.h"

#include "core/document/OpenDispatcher.h"
#include "core/files/ReturnFileWriter.h"
#include "core/platform/FileChooser.h"
#include "core/platform/ProgramPaths.h"
#include "core/platform/Prompter.h"
#include "core/settings/RecentFiles.h"
#include "core/settings/RememberedDirectories.h"

#include <algorithm>

namespace korva {

namespace title {
QString unchanged(const QString& path)
{
    return QStringLiteral("KORVA - 2018 using ") + path + QStringLiteral(" (Unchanged)");
}
QString changed(const QString& path)
{
    return QStringLiteral("KORVA - 2018 using ") + path + QStringLiteral(" (Changed)");
}
} // namespace title

namespace {
const QString CurrentFilter = QStringLiteral("Company Files (D18)|*.D18");
const QString CurrentSuffix = QStringLiteral("D18");
} // namespace

ReturnDocument::ReturnDocument(Prompter& prompter, QObject* parent)
    : QObject(parent), m_prompter(prompter), m_guard(prompter)
{
}

ReturnDocument::~ReturnDocument() = default;

void ReturnDocument::setTitle(const QString& text)
{
    m_title = text;
    emit titleChanged(m_title);
}

QString ReturnDocument::fileTitle(bool changed) const
{
    const QString& path = m_state.CurrentFilePath;
    // The read-only suffix follows the changed or unchanged mark, as in "KORVA - 2018 using a.D18
    // (Changed) - READ-ONLY".
    return (changed ? title::changed(path) : title::unchanged(path)) +
           (m_state.ReadOnly ? title::ReadOnlySuffix : QString());
}

void ReturnDocument::setSchedulesTabCaption(const QString& caption)
{
    m_schedulesTabCaption = caption;
    emit schedulesTabCaptionChanged(caption);
}

void ReturnDocument::resetRecord()
{
    // Tracking goes off before the reset and stays off on return; NewReturn turns it on after
    // returnReset, and endLoad does so for loads.
    m_state.TrackingEnabled = false;
    emit watchingRearmed();
    m_state.ClockRunning = false;
    m_state.ElapsedStored = 0;
    m_state.ElapsedRunning = 0;
    // Every field of the record goes back to the value of a new return, location 1 included.
    m_return.reset();
    // Without a loader the letters keep what reset gave them.
    if (m_letterDefaults)
        m_letterDefaults(m_return.letters);
    setSchedulesTabCaption(SchedulesTabCaption);
    m_state.CurrentLocation = 0;
    setTitle(title::New);
    m_state.Changed = false;
}

bool ReturnDocument::NewReturn()
{
    if (!askSaveBeforeClearing())
        return false;
    resetRecord();
    m_state.CurrentFilePath.clear();
    m_state.ReadOnly = false;
    // No file is open any more, so the guard releases the open file's lock.
    m_guard.release();
    emit returnReset();
    m_state.TrackingEnabled = true;
    return true;
}

void ReturnDocument::beginLoad()
{
    resetRecord();
}

void ReturnDocument::endLoad()
{
    m_state.TrackingEnabled = false;
    emit returnLoaded();
    m_state.TrackingEnabled = true;
}

void ReturnDocument::MarkChanged()
{
    // Ignored while loading, resetting or writing, so only a user's edit sets Changed.
    if (!m_state.TrackingEnabled)
        return;
    m_state.Changed = true;
    // With no file there is no path to show, so the changed title of a new return is used.
    setTitle(m_state.CurrentFilePath.isEmpty() ? title::NewChanged : fileTitle(true));
}

bool ReturnDocument::Close()
{
    if (!NewReturn())
        return false;
    m_state.CurrentFilePath.clear();
    // Replaces the New title that the reset in NewReturn set.
    setTitle(title::Closed);
    return true;
}

ReturnDocument::SaveQuestion ReturnDocument::askSaveQuestion()
{
    if (!m_state.Changed)
        return SaveQuestion::NotAsked;
    const Answer a =
        m_prompter.question(QStringLiteral("Tax Forms Changed -- Do you wish to Save before clearing to start again?"),
                            QStringLiteral("Save Modifications?"), Buttons::YesNoCancel, Answer::Cancel);
    switch (a) {
    case Answer::Yes:
        // A Save that fails or is cancelled stops the caller, so nothing unsaved is cleared.
        return Save() ? SaveQuestion::Saved : SaveQuestion::Stop;
    case Answer::No:
        // Clearing Changed keeps the open dispatcher from asking its own save question again.
        m_state.Changed = false;
        return SaveQuestion::Discarded;
    default:
        return SaveQuestion::Stop;
    }
}

bool ReturnDocument::askSaveBeforeClearing()
{
    return askSaveQuestion() != SaveQuestion::Stop;
}

bool ReturnDocument::Save()
{
    // Each of these needs a chosen name, so Save becomes Save As.
    if (m_state.CurrentFilePath.isEmpty() || m_state.MustSaveAs || m_state.ReadOnly)
        return SaveAs();
    // A value means Save As ran or the save was cancelled; that value is Save's result.
    if (const std::optional<bool> instead = beforeWritingOver(m_state.CurrentFilePath))
        return *instead;
    return writeFile(m_state.CurrentFilePath) == WriteOutcome::Written;
}

QString ReturnDocument::proposedSaveAsName() const
{
    if (!m_state.MustSaveAs || m_state.CurrentFilePath.isEmpty())
        return {};
    return baseNameOf(m_state.CurrentFilePath) + QStringLiteral(".D18");
}

std::optional<bool> ReturnDocument::beforeWritingOver(const QString& path)
{
    switch (m_guard.checkBeforeSave(path)) {
    case FileGuard::SaveCheck::Write:
        return std::nullopt;
    // Another copy took the file over: it turns read-only, the title shows the suffix, and the
    // only way left to save is under another name.
    case FileGuard::SaveCheck::ReadOnly:
        m_state.ReadOnly = true;
        setTitle(fileTitle(m_state.Changed));
        return SaveAs();
    case FileGuard::SaveCheck::SaveAs:
        return SaveAs();
    case FileGuard::SaveCheck::Cancel:
        break;
    }
    // Cancel: nothing was written.
    return false;
}

bool ReturnDocument::SaveAs()
{
    if (!m_files)
        return false;
    FileDialogOptions options;
    options.filter = QStringLiteral("Company Files (D18) | *.D18");
    options.defaultSuffix = CurrentSuffix;
    options.overwritePrompt = true;
    options.folderMustExist = true;
    options.refuseReadOnly = true;
    options.proposedName = proposedSaveAsName();
    if (m_directories)
        options.directory = m_state.MustSaveAs ? m_directories->thisYear() : m_directories->openSave();
    const std::optional<QString> chosen = m_files->saveFile(options);
    if (!chosen)
        return false;
    // The chosen file's lock first (the open file's own is kept); over the open file the checks of Save
    // too, also when it opened read-only and is free by now.
    if (!m_guard.claimForSaveAs(*chosen))
        return false;
    if (m_guard.isOpenFile(*chosen)) {
        if (const std::optional<bool> instead = beforeWritingOver(*chosen)) {
            // Any answer other than Write ends here; the claim goes, and the open file keeps its
            // lock.
            m_guard.dropClaim();
            return *instead;
        }
    }
    // A failed write drops the claim, so the open file keeps its lock.
    if (writeFile(*chosen) != WriteOutcome::Written) {
        m_guard.dropClaim();
        return false;
    }
    // The claim becomes the open file and the previous file's lock is released; this copy holds
    // the new file, so it is writable.
    m_guard.savedAs();
    m_state.ReadOnly = false;
    m_state.CurrentFilePath = *chosen;
    if (m_recent)
        m_recent->AddRecentFile(*chosen);
    m_state.MustSaveAs = false;
    return true;
}

WriteOutcome ReturnDocument::writeFile(const QString& path)
{
    m_state.TrackingEnabled = false;
    // A file with last year's magic is never written over; tracking is turned back on before
    // returning.
    if (ReturnFileWriter::holdsPriorYearMagic(path)) {
        m_state.TrackingEnabled = true;
        return WriteOutcome::RefusedPriorYear;
    }
    // Views push their pending values into the record before it is written.
    emit aboutToWrite();
    const WriteResult result =
        ReturnFileWriter::write(path, m_return, std::max(m_state.ElapsedRunning, m_state.ElapsedStored));
    if (result.outcome != WriteOutcome::Written) {
        m_state.TrackingEnabled = true;
        // The writer's message is shown; Changed stays set, so the work is still marked unsaved.
        m_prompter.tell(result.message, result.title);
        return result.outcome;
    }
    // The guard keeps these bytes to compare against the file on disk before the next Save.
    m_guard.noteWritten(path, result.bytes);
    setTitle(title::unchanged(path));
    m_state.Changed = false;
    m_state.TrackingEnabled = true;
    m_state.ImportSourcePath.clear();
    if (m_directories)
        m_directories->rememberOpenSave(path);
    emit watchingRearmed();
    return WriteOutcome::Written;
}

bool ReturnDocument::Open()
{
    const SaveQuestion answer = askSaveQuestion();
    if (answer == SaveQuestion::Stop)
        return false;
    // After a save the return is cleared here; after a discard Changed is false, so the dispatcher
    // asks nothing more.
    if (answer == SaveQuestion::Saved)
        NewReturn();
    if (!m_files)
        return false;
    FileDialogOptions options;
    options.filter = CurrentFilter;
    options.defaultSuffix = CurrentSuffix;
    options.mustExist = true;
    if (m_directories)
        options.directory = m_directories->openSave();
    const std::optional<QString> chosen = m_files->openFile(options);
    if (!chosen)
        return false;
    // A partly loaded file counts as not opened.
    return OpenDispatcher(*this, *chosen).status == OpenStatus::Loaded;
}

bool ReturnDocument::OpenRecent(const QString& path)
{
    const SaveQuestion answer = askSaveQuestion();
    if (answer == SaveQuestion::Stop)
        return false;
    if (answer == SaveQuestion::Saved)
        NewReturn();
    return OpenDispatcher(*this, path).status == OpenStatus::Loaded;
}

OpenResult ReturnDocument::openFile(const QString& path)
{
    return OpenDispatcher(*this, path);
}

bool ReturnDocument::ImportPriorYear()
{
    if (!NewReturn())
        return false;
    // Set before the dialog, so a cancelled import still leaves a new return that must be saved
    // under a name.
    m_state.MustSaveAs = true;
    if (!m_files)
        return false;
    FileDialogOptions options;
    options.filter = QStringLiteral("Company Files (D17)|*.D17|All Files (*.*)|*.*");
    options.mustExist = true;
    if (m_directories)
        options.directory = m_directories->import();
    const std::optional<QString> chosen = m_files->openFile(options);
    if (!chosen) {
        if (m_directories)
            m_directories->setImportDirectory(m_directories->programDirectory());
        return false;
    }
    const OpenResult result = OpenDispatcher(*this, *chosen);
    // Runs whatever the dispatcher returned, so even a declined or failed import leaves the new
    // return marked changed.
    MarkChanged();
    return result.status == OpenStatus::Loaded;
}

} // namespace korva
