#pragma once

#include <QDialog>
#include <QString>

#include <memory>

class QFileSystemModel;
class QLineEdit;
class QTreeView;

namespace korva {

class Prompter;
class Settings;
struct DefaultDirectories;
class DirectoryBrowseDialog;

// "Default Directories": this year's and last year's folders of company files. Widgets are named
// txtThisYear, txtLastYear, cmdThisYear, cmdLastYear, cmdSave, cmdCancel.
//
// The in-memory directories follow the two fields at all times, as readers would see the fields.
class DefaultDirectoriesDialog : public QDialog
{
    Q_OBJECT
public:
    DefaultDirectoriesDialog(Settings& settings, DefaultDirectories& directories, QWidget* parent = nullptr);
    ~DefaultDirectoriesDialog() override;

    // Fills the two fields from the in-memory directories.
    void showDirectories();

    // The browse dialog the two "Browse..." buttons open (window-modal, without waiting for it).
    DirectoryBrowseDialog* browseDialog() const { return m_browse; }

    // Cancel (the button or Escape): both fields emptied, hidden, then each filled again from its key
    // when the key is present.
    void reject() override;

private:
    void save();
    void browse(bool thisYear);
    void browseAccepted();
    void takeFieldsIntoDirectories();

    Settings& m_settings;
    DefaultDirectories& m_directories;
    QLineEdit* m_thisYear = nullptr;
    QLineEdit* m_lastYear = nullptr;
    DirectoryBrowseDialog* m_browse = nullptr;
    // Which field the browse dialog fills: this year's when set, else last year's.
    bool m_browsingThisYear = false;
    bool m_filling = false;
};

// "Select Default Directory": a directory chooser whose root is "/". Widgets: the tree
// (dirTree), cmdOK ("O.K."), cmdCancel.
class DirectoryBrowseDialog : public QDialog
{
    Q_OBJECT
public:
    explicit DirectoryBrowseDialog(QWidget* parent = nullptr);
    ~DirectoryBrowseDialog() override;

    // The folder the tree opens at; a folder that does not exist opens its nearest existing parent.
    void setDirectory(const QString& directory);
    // The highlighted folder as a full path (the open one when none is highlighted).
    QString selectedDirectory() const;

    // Where the message about a folder that cannot be read goes; message boxes unless set.
    void setPrompter(Prompter* prompter) { m_prompter = prompter; }

private:
    void highlight(const QString& path);
    // A folder the preparer chose: one that cannot be read shows the system's error and the
    // highlight goes back to the folder before it.
    void checkReadable(const QString& path);

    QFileSystemModel* m_model = nullptr;
    QTreeView* m_tree = nullptr;
    QString m_open;
    QString m_lastReadable;
    std::unique_ptr<Prompter> m_ownPrompter;
    Prompter* m_prompter = nullptr;
};

} // namespace korva
