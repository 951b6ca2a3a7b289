/*
 * Two dialogs for choosing this year's and last year's folders. DefaultDirectoriesDialog edits a
 * caller-owned DefaultDirectories through two line edits, and each edit is written straight into
 * it. Save stores it to Settings, and Cancel reloads the stored values. The Browse buttons reuse
 * one DirectoryBrowseDialog that is opened without waiting. Its accepted signal brings the chosen
 * folder back, and m_browsingThisYear says which field receives it. The browse dialog shows a
 * directory tree rooted at "/", tests each folder the user moves to or expands, and steps back to
 * the last readable folder when one cannot be listed.
 */
#include "gui/dialogs/DefaultDirectoriesDialog.h"

#include "core/settings/PreparerProfile.h"
#include "core/settings/Settings.h"
#include "gui/widgets/QtPrompter.h"
#include "gui/widgets/StorableText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

#include <cerrno>
#include <cstring>
#include <dirent.h>

namespace korva {

namespace {

void centreOnScreen(QWidget* window)
{
    // The size must be settled first, because the centre of the window's rect is what gets placed
    // on the centre of the available area.
    if (QScreen* s = window->screen())
        window->move(s->availableGeometry().center() - window->rect().center());
}

// Windows without a window menu or close box.
constexpr Qt::WindowFlags TitleOnly = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;

QTextEdit* makeNote(QWidget* parent)
{
    auto* note = new QTextEdit(parent);
    note->setObjectName(QStringLiteral("txtNote"));
    note->setReadOnly(true);
    // Tab moves the focus out of the note instead of staying in it, so the note can end the tab
    // order.
    note->setTabChangesFocus(true);
    note->setAccessibleName(QStringLiteral("Note"));
    QTextCursor cursor(note->document());
    QTextCharFormat plain;
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    cursor.insertText(QStringLiteral("NOTE:"), bold);
    cursor.insertText(QStringLiteral("  Microsoft recommends that you do NOT store your data files in the program "
                                     "directory or program sub directories.\n\n"),
                      plain);
    cursor.insertText(QStringLiteral("PLEASE READ:"), bold);
    cursor.insertText(
        QStringLiteral("  Please do not save your data files under the C:\\Program Files directory.  This is "
                       "especially important if you are running Windows Vista or Windows 7.  Microsoft is now using "
                       "the C:\\Program File directory as a system directory for software only.  Our software at this "
                       "time will default to the C:\\Program Directory.  Please go into the \"Default Directories\" "
                       "from within our software and change this directory to some other directory.  Ex:  My "
                       "Documents"),
        plain);
    // Inserting leaves the cursor at the end; moving it to the start keeps the view at the top of
    // the note.
    note->moveCursor(QTextCursor::Start);
    return note;
}

} // namespace

DefaultDirectoriesDialog::DefaultDirectoriesDialog(Settings& settings, DefaultDirectories& directories, QWidget* parent)
    : QDialog(parent, TitleOnly), m_settings(settings), m_directories(directories)
{
    setWindowTitle(QStringLiteral("Default Directories"));

    auto* heading =
        new QLabel(QStringLiteral("Specify Default Directories For District Personal Property Tax Files:"), this);
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    heading->setFont(headingFont);

    auto* grid = new QGridLayout;
    auto addFolderRow = [&](int row, const QString& caption, const QString& fieldName, const QString& buttonName) {
        auto* label = new QLabel(caption, this);
        auto* field = new QLineEdit(this);
        field->setObjectName(fieldName);
        field->setMinimumWidth(380);
        label->setBuddy(field);
        keepTextStorable(field);
        // Each edit goes straight into m_directories; this is how the in-memory directories track
        // the fields.
        connect(field, &QLineEdit::textChanged, this, &DefaultDirectoriesDialog::takeFieldsIntoDirectories);
        auto* button = new QPushButton(QStringLiteral("Browse..."), this);
        button->setObjectName(buttonName);
        button->setAccessibleDescription(caption);
        // Each folder takes two grid rows: the caption spans both columns on row 2r, and the field
        // and its button sit on row 2r+1. So row 1 uses grid rows 2 and 3.
        grid->addWidget(label, 2 * row, 0, 1, 2);
        grid->addWidget(field, 2 * row + 1, 0);
        grid->addWidget(button, 2 * row + 1, 1);
        return std::pair{field, button};
    };
    auto [thisYear, browseThisYear] = addFolderRow(0, QStringLiteral("Location of This Year's Files:"),
                                                   QStringLiteral("txtThisYear"), QStringLiteral("cmdThisYear"));
    auto [lastYear, browseLastYear] = addFolderRow(1, QStringLiteral("Location of Last Years Files:"),
                                                   QStringLiteral("txtLastYear"), QStringLiteral("cmdLastYear"));
    m_thisYear = thisYear;
    m_lastYear = lastYear;
    connect(browseThisYear, &QPushButton::clicked, this, [this] { browse(true); });
    connect(browseLastYear, &QPushButton::clicked, this, [this] { browse(false); });

    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    auto* saveButton = new QPushButton(QStringLiteral("Save"), this);
    saveButton->setObjectName(QStringLiteral("cmdSave"));
    connect(cancel, &QPushButton::clicked, this, &DefaultDirectoriesDialog::reject);
    connect(saveButton, &QPushButton::clicked, this, &DefaultDirectoriesDialog::save);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addWidget(saveButton);

    QTextEdit* note = makeNote(this);
    note->setFixedHeight(170);

    auto* outer = new QVBoxLayout(this);
    outer->addWidget(heading);
    outer->addLayout(grid);
    outer->addLayout(buttons);
    outer->addWidget(note);

    setTabOrder(m_thisYear, browseThisYear);
    setTabOrder(browseThisYear, m_lastYear);
    setTabOrder(m_lastYear, browseLastYear);
    setTabOrder(browseLastYear, cancel);
    setTabOrder(cancel, saveButton);
    setTabOrder(saveButton, note);

    m_browse = new DirectoryBrowseDialog(this);
    // The browse dialog is created once and reused. Its outcome comes back only through these
    // signals, because browse() does not wait for it.
    connect(m_browse, &QDialog::accepted, this, &DefaultDirectoriesDialog::browseAccepted);
    // A cancelled browse leaves both fields as they were.
    connect(m_browse, &QDialog::rejected, this, [this] { m_browsingThisYear = false; });

    setFixedSize(sizeHint());
    centreOnScreen(this);
    // Filling the fields last makes them and m_directories agree from the start.
    showDirectories();
}

DefaultDirectoriesDialog::~DefaultDirectoriesDialog() = default;

void DefaultDirectoriesDialog::showDirectories()
{
    const DefaultDirectories d = m_directories;
    // With the flag set, the first setText does not store the new this-year text alongside the old
    // last-year text. The single write-back after both fields are filled stores them together.
    m_filling = true;
    m_thisYear->setText(d.thisYear);
    m_lastYear->setText(d.lastYear);
    m_filling = false;
    takeFieldsIntoDirectories();
}

void DefaultDirectoriesDialog::takeFieldsIntoDirectories()
{
    if (m_filling)
        return;
    m_directories.thisYear = m_thisYear->text();
    m_directories.lastYear = m_lastYear->text();
}

void DefaultDirectoriesDialog::save()
{
    // Taken again so that exactly what the fields hold now is saved.
    takeFieldsIntoDirectories();
    saveDefaultDirectories(m_settings, m_directories);
    accept();
}

void DefaultDirectoriesDialog::reject()
{
    // The dialog hides first. The refill below then fires textChanged with m_filling clear, so
    // m_directories goes back to the stored values as well as the fields.
    QDialog::reject();
    // Both fields start empty: a field whose key was never written stays so.
    DefaultDirectories stored;
    loadDefaultDirectories(m_settings, stored);
    m_thisYear->setText(stored.thisYear);
    m_lastYear->setText(stored.lastYear);
}

void DefaultDirectoriesDialog::browse(bool thisYear)
{
    m_browsingThisYear = thisYear;
    // The trimmed field text is the starting folder only when it names an existing directory.
    // Empty or missing text starts at the process's current directory.
    const QString current = (thisYear ? m_thisYear : m_lastYear)->text().trimmed();
    m_browse->setDirectory(!current.isEmpty() && QFileInfo(current).isDir() ? current : QDir::currentPath());
    // open() shows the dialog window-modal and returns at once; browseAccepted or the rejected
    // handler finishes the job.
    m_browse->open();
}

void DefaultDirectoriesDialog::browseAccepted()
{
    (m_browsingThisYear ? m_thisYear : m_lastYear)->setText(m_browse->selectedDirectory());
    m_browsingThisYear = false;
}

DirectoryBrowseDialog::DirectoryBrowseDialog(QWidget* parent) : QDialog(parent, TitleOnly)
{
    setWindowTitle(QStringLiteral("Select Default Directory"));

    auto* prompt = new QLabel(QStringLiteral("Please Select Your Default Directory "), this);

    m_model = new QFileSystemModel(this);
    // Only directories are listed, and the "." and ".." entries are left out.
    m_model->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    m_model->setRootPath(QStringLiteral("/"));

    m_tree = new QTreeView(this);
    m_tree->setObjectName(QStringLiteral("dirTree"));
    m_tree->setModel(m_model);
    m_tree->setHeaderHidden(true);
    // Column 0 holds the names; the model's other columns are hidden.
    for (int column = 1; column < m_model->columnCount(); ++column)
        m_tree->hideColumn(column);
    m_tree->setSelectionMode(QAbstractItemView::SingleSelection);
    prompt->setBuddy(m_tree);
    connect(m_tree->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& current) {
        // Checked once the click or key that chose it is over, so that going back holds.
        const QString path = m_model->filePath(current);
        QTimer::singleShot(0, this, [this, path] { checkReadable(path); });
    });
    connect(m_tree, &QTreeView::expanded, this, [this](const QModelIndex& index) {
        const QString path = m_model->filePath(index);
        // Expanding a folder lists it, so it gets the same deferred readability check as a newly
        // current folder.
        QTimer::singleShot(0, this, [this, path] { checkReadable(path); });
    });

    auto* ok = new QPushButton(QStringLiteral("O.K."), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* outer = new QVBoxLayout(this);
    outer->addWidget(prompt);
    outer->addWidget(m_tree, 1);
    outer->addLayout(buttons);

    // The dialog owns a default prompter. setPrompter can point m_prompter elsewhere while this
    // one stays alive.
    m_ownPrompter = std::make_unique<QtPrompter>(this);
    m_prompter = m_ownPrompter.get();

    resize(420, 400);
    centreOnScreen(this);
    setDirectory(QDir::currentPath());
}

// Defined here because destroying the std::unique_ptr needs the prompter type to be complete.
DirectoryBrowseDialog::~DirectoryBrowseDialog() = default;

void DirectoryBrowseDialog::setDirectory(const QString& directory)
{
    // A relative path is resolved against "/", not the current directory, and ".." parts are
    // folded: "home/x/../y" becomes "/home/y".
    QDir dir(QDir::cleanPath(QDir(QStringLiteral("/")).absoluteFilePath(directory)));
    // Climbs until a folder exists, for example "/home/y/gone/deeper" to "/home/y/gone" to
    // "/home/y"; the root ends the loop.
    while (!dir.exists() && !dir.isRoot())
        dir.setPath(QDir::cleanPath(dir.absoluteFilePath(QStringLiteral(".."))));
    m_open = dir.absolutePath();
    // The starting folder counts as readable, so a failed check always has somewhere to return to.
    m_lastReadable = m_open;
    highlight(m_open);
}

QString DirectoryBrowseDialog::selectedDirectory() const
{
    const QModelIndexList chosen = m_tree->selectionModel()->selectedRows();
    // When nothing is highlighted, the folder set by setDirectory is returned.
    return chosen.isEmpty() ? m_open : m_model->filePath(chosen.first());
}

void DirectoryBrowseDialog::highlight(const QString& path)
{
    const QModelIndex index = m_model->index(path);
    if (!index.isValid())
        return;
    // Every ancestor is expanded so the target row is visible before it becomes current.
    for (QModelIndex up = index.parent(); up.isValid(); up = up.parent())
        m_tree->expand(up);
    // Making the row current emits currentChanged, so highlighting a folder also queues its
    // readability check.
    m_tree->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_tree->scrollTo(index, QAbstractItemView::PositionAtCenter);
}

void DirectoryBrowseDialog::checkReadable(const QString& path)
{
    if (path.isEmpty())
        return;
    // Readability means the directory can be opened for listing; it is closed again at once
    // without reading entries.
    DIR* listing = ::opendir(QFile::encodeName(path).constData());
    if (listing) {
        ::closedir(listing);
        m_lastReadable = path;
        return;
    }
    // errno is copied before any later call can overwrite it.
    const int error = errno;
    m_prompter->tell(QStringLiteral("Error = ") + QString::number(error) + QStringLiteral("\n\n") +
                     QString::fromLocal8Bit(std::strerror(error)));
    // Going back fires another check, and that check passes. When the failing path already is the
    // last readable folder, nothing more happens, so this cannot loop.
    if (path != m_lastReadable)
        highlight(m_lastReadable);
}

} // namespace korva
