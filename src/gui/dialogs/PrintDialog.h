#pragma once

#include "core/jobs/PrintJob.h"

#include <QDialog>
#include <QList>
#include <QStringList>

#include <functional>

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace korva {

class PrintRunner;

// The print dialog ("Print DC Personal Property Tax"): what to print of the open return and how many
// copies. Modeless; every opening starts from the same state (no option, page boxes disabled, one
// copy). While the batch-mode flag is set it prints the batch window's files instead of the open
// return, and "Print Current Page" cannot be chosen.
class PrintDialog : public QDialog
{
    Q_OBJECT
public:
    PrintDialog(PrintRunner& runner, QWidget* parent = nullptr);

    // The tag of the main window's active entry page, for "Print Current Page".
    void setActivePageTag(std::function<QString()> tag) { m_activePageTag = std::move(tag); }
    // The files a batch prints, from the batch window.
    void setBatchFiles(std::function<QStringList()> files) { m_batchFiles = std::move(files); }

    // Shows the dialog in its initial state.
    void openDialog();
    // What is chosen now.
    PrintChoice choice() const;
    QString copiesText() const;

    // The page check boxes, in the job's fixed order, with the name of the step each prints.
    struct PageBox
    {
        QCheckBox* box;
        QString step;
    };
    const QList<PageBox>& pageBoxes() const { return m_pageBoxes; }

signals:
    // The dialog closed while in batch mode (after its batch, or cancelled): the batch window shows again.
    void batchDone();

protected:
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onPrint();
    void onPreview();
    void setPageBoxes(bool enabled, bool clear);
    bool copiesAllowed();

    PrintRunner& m_runner;
    std::function<QString()> m_activePageTag;
    std::function<QStringList()> m_batchFiles;
    QButtonGroup* m_options = nullptr;
    QRadioButton* m_all = nullptr;
    QRadioButton* m_current = nullptr;
    QRadioButton* m_selected = nullptr;
    QCheckBox* m_includeNotes = nullptr;
    QList<PageBox> m_pageBoxes;
    QLineEdit* m_copies = nullptr;
    QToolButton* m_up = nullptr;
    QToolButton* m_down = nullptr;
    bool m_batch = false;
};

} // namespace korva
