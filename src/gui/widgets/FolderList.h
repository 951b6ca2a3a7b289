#pragma once

#include <QComboBox>
#include <QListWidget>
#include <QString>

namespace korva {

// A folder list: the folders from the root down to the open folder, then the open folder's
// subfolders. A click highlights an entry; a double click or Enter opens it.
class FolderList : public QListWidget
{
    Q_OBJECT
public:
    explicit FolderList(QWidget* parent = nullptr);

    // The open folder, as an absolute path without a trailing separator (the root is "/").
    const QString& folder() const { return m_folder; }
    // Opens a folder; false, and nothing changed, when it is no folder that can be read.
    bool setFolder(const QString& path);
    // The highlighted entry's folder; the open folder when none is highlighted.
    QString highlighted() const;
    // Opens the highlighted entry.
    void openHighlighted();

signals:
    void folderChanged(const QString& folder);

private:
    QString m_folder;
};

// A drive list: the roots of the mounted volumes, "/" first.
class DriveList : public QComboBox
{
    Q_OBJECT
public:
    explicit DriveList(QWidget* parent = nullptr);

    // The root of the volume a path lies on.
    QString driveOf(const QString& path) const;
    // Shows the drive of a path without telling of a change.
    void showDriveOf(const QString& path);
    QString drive() const { return currentText(); }

signals:
    // The user chose a drive.
    void driveChosen(const QString& root);
};

} // namespace korva
