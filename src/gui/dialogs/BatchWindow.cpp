/*
 * Builds the three dialogs of batch processing. The first is a progress box whose Cancel only sets
 * a flag that the import polls. The second is a destination-folder picker. The third is the batch
 * window, where files are picked from the open folder's listing or from a search run from that
 * folder. Print mode hands the selection to the print dialog through a callback registered in the
 * constructor. Import mode opens the destination dialog, whose okPressed signal runs the import.
 * The search button's caption doubles as the "search made" state, m_searching is polled while a
 * search runs, and every Exit ends by starting a new return on the document.
 */
#include "gui/dialogs/BatchWindow.h"

#include "core/document/OpenDispatcher.h"
#include "core/document/ReturnDocument.h"
#include "core/jobs/BatchRun.h"
#include "core/platform/ProgramPaths.h"
#include "core/platform/Prompter.h"
#include "core/settings/PreparerProfile.h"
#include "core/settings/RecentFiles.h"
#include "core/settings/RememberedDirectories.h"
#include "gui/dialogs/PrintDialog.h"
#include "gui/dialogs/PrintRunner.h"
#include "gui/widgets/FolderList.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace korva {

namespace {

// The search button's caption is the window's only record that a search was made: searchMade()
// compares it with ResetCaption, so these texts decide which list selectedSources() and Select All
// work on.
const QString SearchCaption = QStringLiteral("&Search");
const QString ResetCaption = QStringLiteral("&Reset");
const QString ExitCaption = QStringLiteral("E&xit");
const QString CancelCaption = QStringLiteral("Cancel");

// Buttons are not auto-default, so Enter in the dialog does not press whichever button last had
// focus.
QPushButton* button(const QString& caption, const QString& name, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

QLabel* label(const QString& text, QWidget* buddy, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setBuddy(buddy);
    return l;
}

// Walks the items by index rather than taking selectedItems(), so the result follows list order,
// not the order of clicking; path turns each item's text into the returned path.
QStringList selectedInOrder(const QListWidget* list, const std::function<QString(const QString&)>& path)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->isSelected())
            out.append(path(list->item(i)->text()));
    }
    return out;
}

// Uses the document's own directories object when it has one, else the program-wide default.
QString programFolder(const ReturnDocument& doc)
{
    return doc.directories() ? doc.directories()->programDirectory() : ProgramPaths::programDirectory();
}

} // namespace

BatchProgressBox::BatchProgressBox(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmBatchProgress"));
    setWindowTitle(QStringLiteral("Batch Processing"));
    // Only the title hint is kept, so the box has no close button; Cancel and Escape (through the
    // overridden reject) are the ways to stop.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // Application-modal, so while the import pumps events through processEvents only Cancel can
    // take input.
    setWindowModality(Qt::ApplicationModal);
    auto* layout = new QVBoxLayout(this);
    m_text = new QLabel(this);
    m_text->setObjectName(QStringLiteral("lblProgress"));
    m_text->setTextFormat(Qt::PlainText);
    m_text->setMinimumWidth(360);
    layout->addWidget(m_text);
    auto* cancel = button(QStringLiteral("Cancel"), QStringLiteral("cmdCancel"), this);
    layout->addWidget(cancel, 0, Qt::AlignHCenter);
    // Only sets the flag; the import sees it the next time it calls hooks.cancelled, between
    // files.
    connect(cancel, &QPushButton::clicked, this, [this] { m_cancelled = true; });
}

void BatchProgressBox::start()
{
    // A cancel left over from an earlier run must not stop the new one at once.
    m_cancelled = false;
    m_text->clear();
    show();
    raise();
}

void BatchProgressBox::setText(const QString& text)
{
    m_text->setText(text);
    // repaint() draws the new text immediately instead of at the next pass of the event loop.
    m_text->repaint();
}

QString BatchProgressBox::text() const
{
    return m_text->text();
}

BatchDestinationDialog::BatchDestinationDialog(ReturnDocument& doc, QWidget* parent) : QDialog(parent), m_doc(doc)
{
    setObjectName(QStringLiteral("frmBatchConvert"));
    setWindowTitle(QStringLiteral("Browse for Destination Directory"));
    auto* layout = new QVBoxLayout(this);
    auto* text = new QLabel(QStringLiteral("Please Select Directory where Converted Files will be Placed "), this);
    layout->addWidget(text);
    m_drives = new DriveList(this);
    m_drives->setObjectName(QStringLiteral("Drive1"));
    m_drives->setAccessibleName(QStringLiteral("Drive"));
    layout->addWidget(m_drives);
    m_folders = new FolderList(this);
    m_folders->setObjectName(QStringLiteral("Dir1"));
    m_folders->setAccessibleName(QStringLiteral("Destination folder"));
    text->setBuddy(m_folders);
    layout->addWidget(m_folders, 1);
    auto* buttons = new QHBoxLayout;
    auto* ok = button(QStringLiteral("O.K."), QStringLiteral("cmdOK"), this);
    auto* cancel = button(QStringLiteral("Cancel"), QStringLiteral("cmdCancel"), this);
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    resize(420, 360);

    // A drive whose root cannot be opened reports its error number and description, then the drive
    // list is moved back to the drive of the folder the list still shows, so the two never
    // disagree.
    connect(m_drives, &DriveList::driveChosen, this, [this](const QString& root) {
        if (m_folders->setFolder(root))
            return;
        const FileError e = folderReadError(root);
        m_doc.prompter().tell(QStringLiteral("Error = ") + QString::number(e.number) + QStringLiteral("\n\n") +
                              e.description);
        m_drives->showDriveOf(m_folders->folder());
    });
    connect(m_folders, &FolderList::folderChanged, this, [this](const QString& f) { m_drives->showDriveOf(f); });
    // OK only emits okPressed and leaves the dialog open; BatchWindow::runImport decides whether
    // it closes.
    connect(ok, &QPushButton::clicked, this, &BatchDestinationDialog::okPressed);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void BatchDestinationDialog::openAt(const QString& folder)
{
    // If the folder cannot be opened the list keeps its previous folder, and the drive list
    // follows whichever folder it ends up on.
    m_folders->setFolder(folder);
    m_drives->showDriveOf(m_folders->folder());
    show();
    raise();
    activateWindow();
    m_folders->setFocus();
}

QString BatchDestinationDialog::destination() const
{
    return m_folders->highlighted();
}

BatchWindow::BatchWindow(ReturnDocument& doc, PrintRunner& runner, PrintDialog& printDialog,
                         const DefaultDirectories& defaults, QWidget* parent)
    : QDialog(parent), m_doc(doc), m_runner(runner), m_printDialog(printDialog), m_defaults(defaults)
{
    setObjectName(QStringLiteral("WinSeek"));
    setWindowTitle(QStringLiteral("Batch Processing"));
    setModal(false);

    m_spec = new QLineEdit(this);
    m_spec->setObjectName(QStringLiteral("txtSearchSpec"));
    m_spec->installEventFilter(this);
    m_fileType = new QComboBox(this);
    m_fileType->setObjectName(QStringLiteral("cboFileType"));

    // The folder panel: drive, folders and the files of the open folder.
    m_folderPanel = new QWidget(this);
    m_folderPanel->setObjectName(QStringLiteral("picFolders"));
    m_drives = new DriveList(m_folderPanel);
    m_drives->setObjectName(QStringLiteral("drvList"));
    m_folders = new FolderList(m_folderPanel);
    m_folders->setObjectName(QStringLiteral("dirList"));
    m_files = new QListWidget(m_folderPanel);
    m_files->setObjectName(QStringLiteral("filList"));
    // Extended selection lets Shift and Ctrl pick the many files a batch works on.
    m_files->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_path = new QLabel(m_folderPanel);
    m_path->setObjectName(QStringLiteral("lbldirectorypath"));
    m_path->setTextFormat(Qt::PlainText);
    auto* folderLayout = new QGridLayout(m_folderPanel);
    folderLayout->setContentsMargins(0, 0, 0, 0);
    folderLayout->addWidget(label(QStringLiteral("Dri&ves:"), m_drives, m_folderPanel), 0, 0);
    folderLayout->addWidget(m_drives, 1, 0);
    folderLayout->addWidget(label(QStringLiteral("F&olders:"), m_folders, m_folderPanel), 2, 0);
    folderLayout->addWidget(m_folders, 3, 0);
    folderLayout->addWidget(label(QStringLiteral("F&iles:"), m_files, m_folderPanel), 2, 1);
    folderLayout->addWidget(m_files, 3, 1);
    folderLayout->addWidget(m_path, 4, 0, 1, 2);

    // The found-files panel, shown by a search in the folder panel's place.
    m_foundPanel = new QWidget(this);
    m_foundPanel->setObjectName(QStringLiteral("Picture2"));
    m_found = new QListWidget(m_foundPanel);
    m_found->setObjectName(QStringLiteral("lstFoundFiles"));
    m_found->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_count = new QLabel(QStringLiteral("0"), m_foundPanel);
    m_count->setObjectName(QStringLiteral("lblCount"));
    auto* foundLayout = new QGridLayout(m_foundPanel);
    foundLayout->setContentsMargins(0, 0, 0, 0);
    foundLayout->addWidget(label(QStringLiteral("Found &files:"), m_found, m_foundPanel), 0, 0);
    auto* countLabel = label(QStringLiteral("Files found:"), m_count, m_foundPanel);
    foundLayout->addWidget(countLabel, 0, 1, Qt::AlignRight);
    foundLayout->addWidget(m_count, 0, 2);
    foundLayout->addWidget(m_found, 1, 0, 1, 3);
    m_count->setAccessibleName(QStringLiteral("Files found"));
    m_foundPanel->hide();

    m_summary = new QLabel(this);
    m_summary->setObjectName(QStringLiteral("lblViewData"));
    m_summary->setTextFormat(Qt::PlainText);
    m_summary->setAccessibleName(QStringLiteral("Client"));
    m_summary->setFrameShape(QFrame::StyledPanel);
    m_summary->hide();

    m_search = button(SearchCaption, QStringLiteral("cmdSearch"), this);
    m_selectAll = button(QStringLiteral("Select All"), QStringLiteral("CmdSelectAll"), this);
    m_print = button(QStringLiteral("&Print"), QStringLiteral("CmdPrint"), this);
    m_import = button(QStringLiteral("Import"), QStringLiteral("CmdImport"), this);
    m_exit = button(ExitCaption, QStringLiteral("cmdExit"), this);

    // Both instruction texts always exist; openIn() shows only the one for the current mode.
    m_printInstructions = new QPlainTextEdit(batchInstructions(BatchMode::Print), this);
    m_printInstructions->setObjectName(QStringLiteral("txtBatchPrintInstructions"));
    m_importInstructions = new QPlainTextEdit(batchInstructions(BatchMode::Import), this);
    m_importInstructions->setObjectName(QStringLiteral("txtImportInstructions"));
    for (QPlainTextEdit* t : {m_printInstructions, m_importInstructions}) {
        t->setReadOnly(true);
        t->setAccessibleName(QStringLiteral("Instructions"));
        // Wide enough for about 72 characters of the current font, measured with the letter n.
        t->setMinimumWidth(t->fontMetrics().horizontalAdvance(QString(72, QLatin1Char('n'))));
    }

    auto* top = new QGridLayout;
    top->addWidget(label(QStringLiteral("File &name:"), m_spec, this), 0, 0);
    top->addWidget(m_spec, 1, 0);
    top->addWidget(label(QStringLiteral("List files of &type:"), m_fileType, this), 0, 1);
    top->addWidget(m_fileType, 1, 1);
    auto* left = new QVBoxLayout;
    left->addLayout(top);
    left->addWidget(m_folderPanel, 1);
    left->addWidget(m_foundPanel, 1);
    left->addWidget(m_summary);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {m_search, m_selectAll, m_print, m_import})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(m_exit);
    left->addLayout(buttons);
    auto* right = new QVBoxLayout;
    right->addWidget(m_printInstructions);
    right->addWidget(m_importInstructions);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 3);
    layout->addLayout(right, 2);
    resize(900, 520);

    m_destination = new BatchDestinationDialog(doc, this);
    m_progress = new BatchProgressBox(this);

    connect(m_spec, &QLineEdit::textChanged, this, &BatchWindow::refreshFiles);
    // Picking a file type writes its pattern into the name field, whose textChanged then relists
    // the files.
    connect(m_fileType, &QComboBox::activated, this,
            [this](int entry) { m_spec->setText(patternOfFileType(m_mode, entry)); });
    connect(m_drives, &DriveList::driveChosen, this, [this](const QString& root) {
        // A drive that cannot be read leaves the drive list where the folder list is.
        if (!m_folders->setFolder(root))
            m_drives->showDriveOf(m_folders->folder());
    });
    connect(m_folders, &FolderList::folderChanged, this, &BatchWindow::folderChanged);
    // Found-list items already hold full paths; folder-list items hold bare names and are joined
    // to the open folder.
    const auto clicked = [this](QListWidget* list, SummaryOf of) {
        return [this, list, of](QListWidgetItem* item) {
            if (!item)
                return;
            const QString path = list == m_found ? item->text() : joinPath(m_folders->folder(), item->text());
            openClient(path, of);
        };
    };
    connect(m_files, &QListWidget::itemClicked, this, clicked(m_files, SummaryOf::FileList));
    connect(m_found, &QListWidget::itemClicked, this, clicked(m_found, SummaryOf::FoundList));
    connect(m_search, &QPushButton::clicked, this, &BatchWindow::onSearch);
    connect(m_selectAll, &QPushButton::clicked, this, &BatchWindow::onSelectAll);
    connect(m_print, &QPushButton::clicked, this, &BatchWindow::onPrint);
    connect(m_import, &QPushButton::clicked, this, &BatchWindow::onImport);
    connect(m_exit, &QPushButton::clicked, this, &BatchWindow::onExit);
    // The window hid itself in onPrint(); it comes back when the print dialog reports the batch
    // finished.
    connect(&m_printDialog, &PrintDialog::batchDone, this, [this] {
        show();
        raise();
        activateWindow();
    });
    connect(m_destination, &BatchDestinationDialog::okPressed, this, &BatchWindow::runImport);
    // onImport() hid the window, so cancelling the destination must bring it back.
    connect(m_destination, &QDialog::rejected, this, [this] {
        show();
        raise();
    });
    // The print dialog pulls the selection through this callback when it needs it, so it gets
    // whatever is selected at that moment.
    m_printDialog.setBatchFiles([this] { return selectedSources(); });
}

void BatchWindow::openIn(BatchMode mode)
{
    m_mode = mode;
    const bool print = mode == BatchMode::Print;
    // The window left in the other mode takes that mode's flag with it.
    if (print)
        m_doc.state().BatchImportMode = false;
    else
        m_runner.setBatchMode(false);
    m_print->setVisible(print);
    m_printInstructions->setVisible(print);
    m_import->setVisible(!print);
    m_importInstructions->setVisible(!print);

    // This year's (or last year's) default folder, else the folder of the most recent file, else the
    // program's own.
    QStringList candidates{print ? m_defaults.thisYear : m_defaults.lastYear};
    if (const RecentFiles* recent = m_doc.recentFiles(); recent && !recent->entries().isEmpty())
        candidates.append(directoryOf(recent->entries().first()));
    m_folders->setFolder(firstExistingFolder(candidates, programFolder(m_doc)));
    // Fills the path label, drive list and file list for the folder just set.
    folderChanged();

    m_fileType->clear();
    m_fileType->addItems(fileTypeEntries(mode));
    // Setting the pattern relists the files through textChanged.
    m_spec->setText(companyFilePattern(mode));
    m_found->clear();
    m_count->setText(QStringLiteral("0"));
    m_foundPanel->hide();
    m_folderPanel->show();
    m_summary->hide();
    // Caption Search means no search made, so selections come from the folder's own files.
    setSearchCaptions(false);
    show();
    raise();
    activateWindow();
}

void BatchWindow::refreshFiles()
{
    // Called when the pattern changes, when the folder changes and after a search, always from the
    // open folder, not the found list.
    m_files->clear();
    m_files->addItems(matchingFiles(m_folders->folder(), patternsOf(m_spec->text())));
}

void BatchWindow::folderChanged()
{
    m_path->setText(m_folders->folder());
    m_drives->showDriveOf(m_folders->folder());
    refreshFiles();
}

void BatchWindow::openClient(const QString& path, SummaryOf list)
{
    // Opening a file replaces the document's open return; a file that does not load hides the
    // summary, so a previous client is not shown against it.
    const OpenResult r = openBatchFile(m_doc, path);
    if (r.status != OpenStatus::Loaded) {
        m_summary->hide();
        return;
    }
    m_summary->setText(clientSummary(m_doc.record(), list));
    m_summary->show();
    // Only a click in the found list raises and activates the window afterwards.
    if (list == SummaryOf::FoundList) {
        raise();
        activateWindow();
    }
}

bool BatchWindow::searchMade() const
{
    return m_search->text() == ResetCaption;
}

// Example: with no search made, open folder "D:/Returns" and selected item "a.ktx" give the two
// joined by joinPath; found-list items are returned unchanged.
QStringList BatchWindow::selectedSources() const
{
    if (searchMade())
        return selectedInOrder(m_found, [](const QString& text) { return text; });
    const QString folder = m_folders->folder();
    return selectedInOrder(m_files, [&folder](const QString& name) { return joinPath(folder, name); });
}

void BatchWindow::setSearchCaptions(bool made)
{
    m_search->setText(made ? ResetCaption : SearchCaption);
    // The search sets Exit's caption to Cancel, so it is put back here.
    m_exit->setText(ExitCaption);
}

void BatchWindow::onSearch()
{
    // One button, three jobs: Reset after a search, opening the highlighted folder, or searching
    // the open folder.
    if (searchMade()) {
        reset();
        return;
    }
    // The first press moves into the highlighted folder.
    if (m_folders->highlighted() != m_folders->folder()) {
        m_folders->openHighlighted();
        return;
    }
    runSearch();
}

void BatchWindow::runSearch()
{
    m_folderPanel->hide();
    m_foundPanel->show();
    m_exit->setText(CancelCaption);
    // Everything but Exit is disabled because keepGoing pumps events during the search; Exit,
    // captioned Cancel, is what clears m_searching.
    for (QPushButton* b : {m_search, m_selectAll, m_print, m_import})
        b->setEnabled(false);
    m_spec->setEnabled(false);
    m_fileType->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_searching = true;

    int count = 0;
    SearchHooks hooks;
    // Called by the search to ask whether to continue; events processed here are what let a Cancel
    // click land.
    hooks.keepGoing = [this] {
        QApplication::processEvents();
        return m_searching;
    };
    // Each path is listed and counted as soon as it is found, so the list fills while the search
    // runs.
    hooks.found = [&](const QString& path) {
        m_found->addItem(path);
        m_count->setText(QString::number(++count));
    };
    const SearchResult result = searchFolders(m_folders->folder(), patternsOf(m_spec->text()), hooks);
    m_searching = false;
    QApplication::restoreOverrideCursor();
    for (QPushButton* b : {m_search, m_selectAll, m_print, m_import})
        b->setEnabled(true);
    m_spec->setEnabled(true);
    m_fileType->setEnabled(true);
    if (result.overflowed)
        m_doc.prompter().tell(ListFullText);
    // A folder that cannot be read ends the search, not the program: what was found stays listed.
    if (!result.failedFolder.isEmpty())
        m_doc.prompter().tell(searchErrorText(result));
    // The folder's own listing is refreshed before the caption turns to Reset and the found list
    // takes over selections.
    refreshFiles();
    setSearchCaptions(true);
    m_search->setFocus();
}

void BatchWindow::reset()
{
    m_found->clear();
    m_count->setText(QStringLiteral("0"));
    m_foundPanel->hide();
    m_summary->hide();
    setSearchCaptions(false);
    m_folderPanel->show();
    // Returns the folder list to the process's current directory, not to the folder the search
    // started from.
    m_folders->setFolder(QDir::currentPath());
    m_spec->setFocus();
}

void BatchWindow::onSelectAll()
{
    // Selects in whichever list selectedSources() will read.
    m_summary->hide();
    (searchMade() ? m_found : m_files)->selectAll();
}

void BatchWindow::onPrint()
{
    // The runner's batch mode is set before the print dialog opens, and onExit() clears it again.
    m_runner.setBatchMode(true);
    hide();
    m_printDialog.openDialog();
}

void BatchWindow::onImport()
{
    hide();
    m_doc.state().MustSaveAs = false;
    // Example: a thisYear of only spaces trims to empty and opens the program folder; a path that
    // is not an existing folder does the same.
    m_destination->openAt(m_defaults.thisYear.trimmed().isEmpty() || !QFileInfo(m_defaults.thisYear).isDir()
                              ? programFolder(m_doc)
                              : m_defaults.thisYear);
}

void BatchWindow::runImport()
{
    const QString destination = m_destination->destination();
    // The sources are read when OK is pressed, from the selection as it stands then.
    const QStringList sources = selectedSources();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_progress->start();
    BatchHooks hooks;
    // Each file's number, total and path are shown, and events are processed so a Cancel click can
    // reach the box.
    hooks.fileStarted = [this](int index, int count, const QString& path) {
        m_progress->setText(QStringLiteral("Importing file %1 of %2:\n%3").arg(index).arg(count).arg(path));
        QApplication::processEvents();
    };
    hooks.cancelled = [this] {
        QApplication::processEvents();
        return m_progress->cancelled();
    };
    const BatchImportResult result = runBatchImport(m_doc, sources, destination, hooks);
    m_progress->hide();
    QApplication::restoreOverrideCursor();

    if (result.failed) {
        // Both windows stay open; files already written stay written. A target that could not be
        // written has told its own message.
        if (result.error.isError())
            m_doc.prompter().tell(batchImportErrorText(result.error));
        show();
        // The destination dialog stays above the batch window after a failure.
        m_destination->raise();
        return;
    }
    const QString report = batchImportReport(result);
    if (!report.isEmpty())
        m_doc.prompter().tell(report);
    // A cancelled batch closes the destination dialog and returns to the batch window with import
    // mode still on.
    if (result.cancelled) {
        m_destination->hide();
        show();
        raise();
        return;
    }
    // A completed batch closes both windows, starts a new return and turns import mode off.
    hide();
    m_doc.NewReturn();
    m_destination->hide();
    m_doc.state().BatchImportMode = false;
}

void BatchWindow::onExit()
{
    // During a search Exit acts as Cancel: the search stops at its next keepGoing call and the
    // window stays open.
    if (m_searching) {
        m_searching = false;
    } else {
        if (m_mode == BatchMode::Print)
            m_runner.setBatchMode(false);
        else
            m_doc.state().BatchImportMode = false; // files opened one by one are asked about again
        hide();
    }
    // Runs in both branches, so even a cancelled search leaves a new, empty return.
    m_doc.NewReturn();
}

void BatchWindow::reject()
{
    // Escape goes through Exit rather than QDialog's plain hide, so the mode flags and the return
    // are reset too.
    onExit();
}

void BatchWindow::closeEvent(QCloseEvent* event)
{
    // The window's close button is Exit; during a search it cancels the search first.
    event->ignore();
    // Ignoring the event keeps Qt from closing the window itself; onExit() hides it when no search
    // is running.
    if (isVisible())
        onExit();
}

bool BatchWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_spec && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, m_spec, [this] { m_spec->selectAll(); });
    return QDialog::eventFilter(watched, event);
}

} // namespace korva
