#pragma once

#include <QDialog>

namespace korva {

class Settings;
struct DefaultDirectories;

// "Default Directories": this year's and last year's folders of company files. Widgets are named
// txtThisYear, txtLastYear, cmdThisYear, cmdLastYear, cmdSave, cmdCancel.
class DefaultDirectoriesDialog : public QDialog
{
    Q_OBJECT
public:
    DefaultDirectoriesDialog(Settings& settings, DefaultDirectories& directories, QWidget* parent = nullptr);

    // Fills the two fields from the in-memory directories.
    void showDirectories();
};

// "Select Default Directory": a directory chooser whose root is "/". Widgets: the tree
// (dirTree), cmdOK ("O.K."), cmdCancel.
class DirectoryBrowseDialog : public QDialog
{
    Q_OBJECT
public:
    explicit DirectoryBrowseDialog(QWidget* parent = nullptr);

    // The folder the tree opens at.
    void setDirectory(const QString& directory);
    // The highlighted folder as a full path (the open one when none is highlighted).
    QString selectedDirectory() const;
};

} // namespace korva
