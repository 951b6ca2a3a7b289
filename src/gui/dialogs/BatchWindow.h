#pragma once

#include "core/jobs/BatchFiles.h"

#include <QDialog>
#include <QStringList>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QPushButton;

namespace korva {

class DriveList;
class FolderList;
class PrintDialog;
class PrintRunner;
class ReturnDocument;
struct DefaultDirectories;

// The progress of a batch import: which file of how many, and Cancel, which stops the batch before
// the next file.
class BatchProgressBox : public QDialog
{
    Q_OBJECT
public:
    explicit BatchProgressBox(QWidget* parent = nullptr);
    void setText(const QString& text);
    QString text() const;
    bool cancelled() const { return m_cancelled; }
    void start();

protected:
    void reject() override { m_cancelled = true; }

private:
    QLabel* m_text = nullptr;
    bool m_cancelled = false;
};

// Where a batch import puts the converted files ("Browse for Destination Directory").
class BatchDestinationDialog : public QDialog
{
    Q_OBJECT
public:
    BatchDestinationDialog(ReturnDocument& doc, QWidget* parent = nullptr);

    // Shows the dialog with its folder list at a folder.
    void openAt(const QString& folder);
    // The highlighted folder of the list, or the open one when none is highlighted.
    QString destination() const;
    FolderList* folderList() const { return m_folders; }

signals:
    void okPressed();

private:
    ReturnDocument& m_doc;
    DriveList* m_drives = nullptr;
    FolderList* m_folders = nullptr;
};

// The batch window ("Batch Processing"): company files picked from a folder or found by a search
// below it, then printed one by one (print mode) or imported into a destination folder (import
// mode). Clicking a file opens it as the open return and shows its client; Exit leaves a new, empty
// return.
class BatchWindow : public QDialog
{
    Q_OBJECT
public:
    BatchWindow(ReturnDocument& doc, PrintRunner& runner, PrintDialog& printDialog, const DefaultDirectories& defaults,
                QWidget* parent = nullptr);

    // Shows the window in a mode at its first folder.
    void openIn(BatchMode mode);
    BatchMode mode() const { return m_mode; }

    // The files a batch works on: after a search the selected found files, else the selected files
    // of the folder, in list order.
    QStringList selectedSources() const;
    bool searchMade() const;
    bool searching() const { return m_searching; }

    FolderList* folderList() const { return m_folders; }
    BatchDestinationDialog* destinationDialog() const { return m_destination; }
    BatchProgressBox* progressBox() const { return m_progress; }

protected:
    void reject() override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refreshFiles();
    void folderChanged();
    void openClient(const QString& path, SummaryOf list);
    void onSearch();
    void runSearch();
    void reset();
    void onSelectAll();
    void onPrint();
    void onImport();
    void runImport();
    void onExit();
    void setSearchCaptions(bool searchMade);

    ReturnDocument& m_doc;
    PrintRunner& m_runner;
    PrintDialog& m_printDialog;
    const DefaultDirectories& m_defaults;
    BatchMode m_mode = BatchMode::Print;
    bool m_searching = false;

    QLineEdit* m_spec = nullptr;
    QComboBox* m_fileType = nullptr;
    QWidget* m_folderPanel = nullptr;
    DriveList* m_drives = nullptr;
    FolderList* m_folders = nullptr;
    QListWidget* m_files = nullptr;
    QLabel* m_path = nullptr;
    QWidget* m_foundPanel = nullptr;
    QListWidget* m_found = nullptr;
    QLabel* m_count = nullptr;
    QLabel* m_summary = nullptr;
    QPushButton* m_search = nullptr;
    QPushButton* m_selectAll = nullptr;
    QPushButton* m_print = nullptr;
    QPushButton* m_import = nullptr;
    QPushButton* m_exit = nullptr;
    QPlainTextEdit* m_printInstructions = nullptr;
    QPlainTextEdit* m_importInstructions = nullptr;
    BatchDestinationDialog* m_destination = nullptr;
    BatchProgressBox* m_progress = nullptr;
};

} // namespace korva
