#pragma once

#include "core/jobs/BatchRun.h"
#include "core/jobs/PrintJob.h"
#include "core/letters/MergeFields.h"
#include "gui/dialogs/PrintStatusBox.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class QPrinter;
class QPrintPreviewDialog;
class QWidget;

namespace korva {

class Clock;
class PrintStatusBox;
class PrintTarget;
class Prompter;
class ReturnDocument;

// The system's printer-setup dialog, behind an interface so that tests can answer it.
class PrinterSetup
{
public:
    virtual ~PrinterSetup() = default;
    // Lets the user choose a printer and its settings; false when cancelled.
    virtual bool choose(QPrinter& printer, QWidget* parent) = 0;
};

// QPrintDialog in its setup form: no page range, no copies of its own (the job makes the copies).
class QtPrinterSetup : public PrinterSetup
{
public:
    bool choose(QPrinter& printer, QWidget* parent) override;
};

// Runs print jobs for the print dialog and the batch window, and keeps what they share: the printer
// chosen in Setup, the status box with its Cancel, and the batch-mode flag.
//
// Where the pages go: to the printer chosen in Setup, else to the system's default printer, else
// (a system without printers) to a PDF file whose name is proposed from the client's file; a batch
// then writes one PDF per client into a folder chosen once.
class PrintRunner : public QObject
{
    Q_OBJECT
public:
    // window: the main window, over which the status box shows.
    PrintRunner(ReturnDocument& doc, QWidget* window);
    ~PrintRunner() override;

    // Replacements for tests: the setup dialog, and the name of the system's default printer (empty:
    // the system has none).
    void setPrinterSetup(PrinterSetup* setup) { m_setup = setup; }
    void setDefaultPrinter(std::function<QString()> name) { m_defaultPrinter = std::move(name); }
    // What the letters' merge fields draw on besides the return (the preparer's profile, today's date).
    void setLetterSources(std::function<MergeSources()> sources) { m_letterSources = std::move(sources); }
    // Asked before the open return prints (a review of the return, say); false: nothing is printed.
    void setBeforePrinting(std::function<bool(const Return&)> gate) { m_beforePrinting = std::move(gate); }
    // Today for the review of each file of a batch print, whose summary gives every file's error count;
    // without one the batch is not reviewed.
    void setReviewClock(const Clock* clock) { m_reviewClock = clock; }

    // "Setup...": the choice becomes the printer of the next jobs; a cancel changes nothing.
    void setup(QWidget* parent);
    QPrinter* chosenPrinter() const { return m_chosen.get(); }

    // "Y" while a batch print is under way: set by the batch window's Print, cleared by its Exit.
    bool batchMode() const { return m_batchMode; }
    void setBatchMode(bool on) { m_batchMode = on; }

    // One print document for the open return. Returns whether a document was printed.
    bool printOpenReturn(const PrintChoice& choice);
    // Each file opened in turn and printed as a document of its own, with the same choice. The
    // status box tells which file of how many; its Cancel stops the batch.
    BatchPrintResult printBatch(const QStringList& paths, const PrintChoice& choice);

    // Qt's print preview of what the choice prints: for the open return, or in a batch for the first
    // file (opened as the batch opens it). Drawn by the job itself, so what shows is what prints.
    QPrintPreviewDialog* preview(const PrintChoice& choice, const QStringList& batchPaths, QWidget* parent);
    // Draws the choice's pages for the open return on a printer (or a preview of one).
    void drawOn(QPrinter& printer, const PrintChoice& choice);

    PrintStatusBox* statusBox() const { return m_status; }
    Prompter& prompter() const;

private:
    // Where a job's pages go when no printer was chosen: the default printer, else nothing.
    std::unique_ptr<QPrinter> defaultPrinter() const;
    MergeSources letterSources() const;
    // One document on a target, with the status box; -1 when the document could not be started.
    int runJob(PrintTarget& target, const Return& ret, const QList<PrintStep>& steps, int copies, const QString& where);

    ReturnDocument& m_doc;
    PrinterSetup* m_setup = nullptr;
    std::unique_ptr<QtPrinterSetup> m_qtSetup;
    std::function<QString()> m_defaultPrinter;
    std::function<bool(const Return&)> m_beforePrinting;
    const Clock* m_reviewClock = nullptr;
    std::function<MergeSources()> m_letterSources;
    std::unique_ptr<QPrinter> m_chosen;
    QPointer<PrintStatusBox> m_status;
    bool m_batchMode = false;
    bool m_inBatch = false;
};

} // namespace korva
