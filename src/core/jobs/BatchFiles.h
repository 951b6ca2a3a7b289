#pragma once

#include "core/files/FileErrors.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace korva {

struct Return;

// The batch window's two modes: printing this year's returns, importing last year's files.
enum class BatchMode { Print, Import };

// The company-file pattern of a mode ("*.D18" to print, "*.D17" to import) and the file-type
// entries of the window: "Corporation(*.D18)" (or D17) and "All Files(*.*)".
QString companyFilePattern(BatchMode mode);
QStringList fileTypeEntries(BatchMode mode);
// The pattern a file-type entry stands for.
QString patternOfFileType(BatchMode mode, int entry);

// The instructions shown in the window, lines separated by CR LF.
QString batchInstructions(BatchMode mode);

// The patterns of a pattern text: "*.D18;*.D17" is two; blanks around each are dropped; an empty
// text matches every file.
QStringList patternsOf(const QString& spec);
// The files of a folder whose names match one of the patterns (any case), by name; lock files and
// their helpers are left out.
QStringList matchingFiles(const QString& folder, const QStringList& patterns);
// The subfolders of a folder by name (any case), symbolic links left out so that a search ends.
QStringList subfolders(const QString& folder);

// Why a folder cannot be opened: "Path not found" when it is gone, else no access.
FileError folderReadError(const QString& folder);

// The folder the window opens in: the first of the candidates that is an existing folder, else the
// program's own folder.
QString firstExistingFolder(const QStringList& candidates, const QString& programFolder);

// The search of a folder and all below it: each folder yields to the window system first, then its
// subfolders are searched from the last to the first, then its matching files are found (full
// paths). Cancelling stops the descent; the folders already entered still add their files on the way
// back. A folder that cannot be read ends the search in the same way, with its error.
struct SearchHooks
{
    // Called once per folder before it is searched; false stops the search (Cancel).
    std::function<bool()> keepGoing;
    // Each file found, in the order found.
    std::function<void(const QString& path)> found;
};
struct SearchResult
{
    QStringList found;
    bool cancelled = false;
    bool overflowed = false; // stopped at the most files the found list holds
    QString failedFolder;    // a folder that could not be read ended the search
    FileError error;
};
// As many entries as the found list holds.
constexpr int MaxFoundFiles = 32767;
SearchResult searchFolders(const QString& start, const QStringList& patterns, const SearchHooks& hooks = {},
                           int maxFound = MaxFoundFiles);

// The message of a search ended by an unreadable folder.
QString searchErrorText(const SearchResult& result);
inline const QString ListFullText = QStringLiteral("You've filled the listbox. Search being abandoned...");

// The summary of a clicked client, each line ending in CR LF: from the found list, the name and the
// mailing address; from the file list, the name, the taxpayer identification number and the
// principal business address in the District.
enum class SummaryOf { FoundList, FileList };
QString clientSummary(const Return& ret, SummaryOf list);

} // namespace korva
