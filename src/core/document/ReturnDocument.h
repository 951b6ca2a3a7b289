#pragma once

#include "core/document/FileGuard.h"
#include "core/record/DocumentState.h"
#include "core/record/Return.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace korva {

class FileChooser;
class Prompter;
class RecentFiles;
class RememberedDirectories;
enum class WriteOutcome;
struct OpenResult;

// The texts of the main window's title bar.
namespace title {
inline const QString StartUp = QStringLiteral("2018 DC Personal Property Tax Return");
inline const QString New = QStringLiteral("KORVA - 2018 NEW -- NOT SAVED!");
inline const QString NewChanged = QStringLiteral("KORVA - 2018 NEW -- NOT SAVED and HAS CHANGED");
inline const QString Closed = QStringLiteral("KORVA - 2018 EMPTY -- NOT SAVED!");
QString unchanged(const QString& path); // "KORVA - 2018 using " + path + " (Unchanged)"
QString changed(const QString& path);   // "KORVA - 2018 using " + path + " (Changed)"
// Follows the title of a file that another copy of the program has open.
inline const QString ReadOnlySuffix = QStringLiteral(" - READ-ONLY");
} // namespace title

inline const QString SchedulesTabCaption = QStringLiteral("Schedules");

// The one open return and its state, for the whole run of the program: reset in place by a new
// return, filled by the readers, written by the writer. Views bind to the record and learn of a
// reset or a load through the signals; they are emitted while change tracking is still off, so a
// view that fills its fields does not mark the return changed.
class ReturnDocument : public QObject
{
    Q_OBJECT
public:
    explicit ReturnDocument(Prompter& prompter, QObject* parent = nullptr);
    ~ReturnDocument() override;

    void setFileChooser(FileChooser* chooser) { m_files = chooser; }
    FileChooser* fileChooser() const { return m_files; }
    void setRecentFiles(RecentFiles* recent) { m_recent = recent; }
    void setDirectories(RememberedDirectories* directories) { m_directories = directories; }
    // Fills the letters of a new return (the default templates with their margins).
    void setLetterDefaults(std::function<void(Letters&)> loader) { m_letterDefaults = std::move(loader); }

    Return& record() { return m_return; }
    const Return& record() const { return m_return; }
    DocumentState& state() { return m_state; }
    const DocumentState& state() const { return m_state; }
    Prompter& prompter() { return m_prompter; }
    RecentFiles* recentFiles() const { return m_recent; }
    RememberedDirectories* directories() const { return m_directories; }
    // The lock on the open file, and the file as it was opened or last saved.
    FileGuard& fileGuard() { return m_guard; }

    // A second record the readers read a file into before its values reach the open return; kept
    // for the run so that every load reuses its storage.
    Return& scratch() { return m_scratch; }

    const QString& title() const { return m_title; }
    void setTitle(const QString& text);
    // The title of the return with its file: changed or unchanged, marked when the file is read-only.
    QString fileTitle(bool changed) const;
    // The third page tab's caption: "Schedules", or "Schedules - Loc. n" once a location was chosen.
    const QString& schedulesTabCaption() const { return m_schedulesTabCaption; }
    void setSchedulesTabCaption(const QString& caption);

    // Asks the save-before-clearing question and resets every field. Returns whether it did.
    bool NewReturn();
    // The reset without the question, keeping CurrentFilePath: the readers start with it.
    // Leaves change tracking off; endLoad() turns it back on.
    void beginLoad();
    // Ends a load: tells the views, then turns change tracking back on.
    void endLoad();
    // Sets Changed and shows the changed title, unless change tracking is off.
    void MarkChanged();
    // New, then the title of a closed return.
    bool Close();

    // "Tax Forms Changed -- Do you wish to Save before clearing to start again?" when the return is
    // changed. Returns whether the caller may go on.
    bool askSaveBeforeClearing();

    // Save, Save As and the writer. Each returns whether the file was written.
    bool Save();
    bool SaveAs();
    WriteOutcome writeFile(const QString& path);

    // Open: the question, the file dialog, then the open dispatcher.
    bool Open();
    // A recent-file entry: the question, then the open dispatcher on the entry's path.
    bool OpenRecent(const QString& path);
    // The open dispatcher on a path (callers have asked what they must ask).
    OpenResult openFile(const QString& path);
    // File, Import Prior Year, Single Client.
    bool ImportPriorYear();

    // The file name Save As proposes after an import: the base name of the imported file and ".D18".
    QString proposedSaveAsName() const;

signals:
    void returnReset();
    void returnLoaded();
    void titleChanged(const QString& title);
    void schedulesTabCaptionChanged(const QString& caption);
    // The entry pages watch their keys again for the first change (after a new return and a save).
    void watchingRearmed();
    // A company file is about to be written from the record: last moment to bring values up to date.
    void aboutToWrite();

private:
    enum class SaveQuestion { NotAsked, Saved, Discarded, Stop };
    SaveQuestion askSaveQuestion();
    // Before Save writes over the open file: empty to go on, else whether what was done instead saved.
    std::optional<bool> beforeWritingOver(const QString& path);
    void resetRecord();

    Prompter& m_prompter;
    FileChooser* m_files = nullptr;
    RecentFiles* m_recent = nullptr;
    RememberedDirectories* m_directories = nullptr;
    std::function<void(Letters&)> m_letterDefaults;
    FileGuard m_guard;

    Return m_return;
    Return m_scratch;
    DocumentState m_state;
    QString m_title = title::StartUp;
    QString m_schedulesTabCaption = SchedulesTabCaption;
};

} // namespace korva
