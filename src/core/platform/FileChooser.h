#pragma once

#include <QString>

#include <optional>

namespace korva {

struct FileDialogOptions
{
    QString directory;    // initial directory
    QString proposedName; // file name shown in the name field
    QString filter;       // "Caption|pattern|Caption|pattern", the first pair selected
    QString defaultSuffix;
    bool overwritePrompt = false;
    bool mustExist = false;       // open: the chosen file must exist
    bool folderMustExist = false; // save: the chosen folder must exist
    bool refuseReadOnly = false;  // save: a read-only file may not be chosen
};

// The file open and save dialogs, behind an interface so that tests can answer them.
class FileChooser
{
public:
    virtual ~FileChooser() = default;
    // Empty when the user cancelled.
    virtual std::optional<QString> openFile(const FileDialogOptions& options) = 0;
    virtual std::optional<QString> saveFile(const FileDialogOptions& options) = 0;
    // A folder (options.directory is where the dialog starts).
    virtual std::optional<QString> chooseFolder(const FileDialogOptions& options) = 0;
};

} // namespace korva
