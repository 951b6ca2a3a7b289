/*
 * Provides two folder-browsing widgets. FolderList shows the chain of folders from the root down
 * to the open folder, then that folder's subfolders; each item carries its full path under
 * PathRole, and activating an item reopens the list on it. DriveList lists the roots of mounted
 * volumes and maps a path to the root it lies under. Both pass paths through cleanFolder, so paths
 * compare in one absolute, cleaned form.
 */
#include "gui/widgets/FolderList.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

namespace korva {

namespace {

constexpr int PathRole = Qt::UserRole;

QString cleanFolder(const QString& path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

} // namespace

FolderList::FolderList(QWidget* parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QListWidget::itemActivated, this, [this](QListWidgetItem*) { openHighlighted(); });
}

bool FolderList::setFolder(const QString& path)
{
    const QString folder = cleanFolder(path);
    const QFileInfo info(folder);
    // The checks run before clear(), so a refused path leaves both the list and m_folder as they
    // were.
    if (path.trimmed().isEmpty() || !info.isDir() || !info.isReadable() || !info.isExecutable())
        return false;

    clear();
    // The way down from the root, each folder indented one step more than the one above it.
    QStringList chain;
    // cdUp fails at the root, which ends the loop; for /home/a the chain is /, /home, /home/a.
    for (QDir d(folder);;) {
        chain.prepend(d.absolutePath());
        if (d.isRoot() || !d.cdUp())
            break;
    }
    int depth = 0;
    QListWidgetItem* open = nullptr;
    for (const QString& p : chain) {
        const QString name = QDir(p).isRoot() ? p : QFileInfo(p).fileName();
        auto* item = new QListWidgetItem(QString(depth * 2, QLatin1Char(' ')) + name, this);
        item->setData(PathRole, p);
        open = item;
        ++depth;
    }
    const QStringList subs = QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString& s : subs) {
        // Subfolders sit one step below the open folder: under /home/a, where depth is 3 after the
        // chain, they get six spaces.
        auto* item = new QListWidgetItem(QString(depth * 2, QLatin1Char(' ')) + s, this);
        item->setData(PathRole, QDir(folder).filePath(s));
    }
    setCurrentItem(open);
    // Reopening the same folder rebuilds the list but emits nothing.
    const bool changed = folder != m_folder;
    m_folder = folder;
    if (changed)
        emit folderChanged(m_folder);
    return true;
}

QString FolderList::highlighted() const
{
    const QListWidgetItem* item = currentItem();
    return item ? item->data(PathRole).toString() : m_folder;
}

void FolderList::openHighlighted()
{
    setFolder(highlighted());
}

DriveList::DriveList(QWidget* parent) : QComboBox(parent)
{
    QStringList roots{QStringLiteral("/")};
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (volume.isValid() && volume.isReady() && !roots.contains(volume.rootPath()))
            roots.append(volume.rootPath());
    }
    addItems(roots);
    connect(this, &QComboBox::activated, this, [this](int index) { emit driveChosen(itemText(index)); });
}

QString DriveList::driveOf(const QString& path) const
{
    const QString p = cleanFolder(path);
    QString best = QStringLiteral("/");
    for (int i = 0; i < count(); ++i) {
        const QString root = itemText(i);
        // The added slash keeps /mnt/usb from matching /mnt/usbx, and the longest matching root
        // wins.
        const bool under = p == root || p.startsWith(root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/'));
        if (under && root.size() > best.size())
            best = root;
    }
    return best;
}

void DriveList::showDriveOf(const QString& path)
{
    const QSignalBlocker block(this);
    setCurrentIndex(findText(driveOf(path)));
}

} // namespace korva
