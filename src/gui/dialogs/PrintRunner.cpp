/*
 * Decides where print jobs go and runs them with the status box. A printer accepted in Setup is
 * kept in m_chosen; without one, defaultPrinter selects the system printer named by a callback;
 * failing both, the open return goes to a PDF file and a batch goes to a folder of PDFs. runJob
 * wraps each document in a PrintSurface scope and routes progress and Cancel through
 * PrintStatusBox, while m_inBatch keeps the box and its cancel flag alive across the clients of a
 * batch. preview draws through drawOn, the same job code that prints.
 */
#include "gui/dialogs/PrintRunner.h"

#include "core/document/ReturnDocument.h"
#include "core/platform/FileChooser.h"
#include "core/platform/ProgramPaths.h"
#include "core/platform/Prompter.h"
#include "core/print/PrintSurface.h"
#include "core/print/PrinterTarget.h"
#include "core/settings/RememberedDirectories.h"
#include "gui/dialogs/PrintStatusBox.h"

#include <QApplication>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace korva {

namespace {

const QString PrintErrorTitle = QStringLiteral("Print Error");

// A printer that writes PDF files, as Qt's preview and Setup's "Print to File" give: a whole sheet
// without margins, as the PDF of a system without printers.
void withoutMargins(QPrinter& printer)
{
    // Only PDF output loses its margins; a real printer keeps the margins it reports.
    if (printer.outputFormat() == QPrinter::PdfFormat)
        printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

} // namespace

// Offers Print to File and the page size; true only when the dialog is accepted.
bool QtPrinterSetup::choose(QPrinter& printer, QWidget* parent)
{
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Print Setup"));
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    return dialog.exec() == QDialog::Accepted;
}

// The default-printer lookup starts as defaultPrinterName and can be replaced for tests; the
// status box is parented to the main window.
PrintRunner::PrintRunner(ReturnDocument& doc, QWidget* window) : m_doc(doc), m_defaultPrinter(defaultPrinterName)
{
    m_status = new PrintStatusBox(window);
}

PrintRunner::~PrintRunner() = default;

Prompter& PrintRunner::prompter() const
{
    return m_doc.prompter();
}

// A test's PrinterSetup takes precedence; otherwise one QtPrinterSetup is created on first use and
// reused.
void PrintRunner::setup(QWidget* parent)
{
    PrinterSetup* setup = m_setup;
    if (!setup) {
        if (!m_qtSetup)
            m_qtSetup = std::make_unique<QtPrinterSetup>();
        setup = m_qtSetup.get();
    }
    // The dialog changes the printer only when it is accepted.
    if (m_chosen) {
        // An existing choice is edited in place; after an accept its copy count goes back to 1,
        // because the job draws the copies itself.
        if (setup->choose(*m_chosen, parent))
            m_chosen->setCopyCount(1);
        return;
    }
    // A first Setup starts from the system default printer, or from a fresh high-resolution
    // printer when there is none, and keeps it only if accepted.
    std::unique_ptr<QPrinter> printer = defaultPrinter();
    if (!printer)
        printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // A cancel, or anything the dialog could not do, leaves the printer as it was.
    if (!setup->choose(*printer, parent))
        return;
    printer->setCopyCount(1);
    m_chosen = std::move(printer);
}

MergeSources PrintRunner::letterSources() const
{
    // Without a sources callback, letters merge the open record with no profile and today's date.
    return m_letterSources ? m_letterSources() : MergeSources{&m_doc.record(), nullptr, QDate::currentDate()};
}

// Null when the lookup gives an empty name or the system printer of that name cannot be selected.
std::unique_ptr<QPrinter> PrintRunner::defaultPrinter() const
{
    const QString name = m_defaultPrinter ? m_defaultPrinter() : QString();
    if (name.isEmpty())
        return nullptr;
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (!selectSystemPrinter(*printer, name))
        return nullptr;
    return printer;
}

int PrintRunner::runJob(PrintTarget& target, const Return& ret, const QList<PrintStep>& steps, int copies,
                        const QString& where)
{
    // The inner scope ends the PrintSurface, and so the document, before the status box is hidden.
    int drawn = -1;
    {
        PrintSurface surface(target);
        if (!surface.isActive()) {
            m_doc.prompter().tell(QStringLiteral("Nothing could be printed on ") + where + QLatin1Char('.'),
                                  PrintErrorTitle);
            return -1;
        }
        // Inside a batch the cancel flag is not cleared per client, so one Cancel press stops the
        // whole batch.
        if (!m_inBatch)
            m_status->clearCancel();
        PrintJobHooks hooks;
        hooks.copyStarted = [&](int copy) { m_status->startCopy(ret.frmPage1.txtName, copy); };
        hooks.step = [&](const QString& status) { m_status->addLine(status); };
        // Events are processed before each cancel check so that a Cancel click reaches the status
        // box during drawing.
        hooks.cancelled = [&] {
            QApplication::processEvents();
            return m_status->cancelled();
        };
        drawn = runPrintJob(surface, ret, m_doc.prompter(), steps, copies, hooks, letterSources());
    } // the end of the document: the printer prints what was drawn
    if (!m_inBatch)
        m_status->hide();
    return drawn;
}

// Tries, in order, the chosen printer, the default printer, then a PDF file asked for by name.
// Returns true whenever runJob starts a document, even one with no pages drawn.
bool PrintRunner::printOpenReturn(const PrintChoice& choice)
{
    const QList<PrintStep> steps = stepsFor(choice);
    // Nothing to print: no document, no status box, no file name asked for.
    if (steps.isEmpty() || choice.copies <= 0)
        return false;
    const Return& ret = m_doc.record();
    if (m_beforePrinting && !m_beforePrinting(ret))
        return false;

    if (m_chosen) {
        PrinterTarget target(*m_chosen);
        // Margins are removed only on the chosen printer, which may be Setup's Print to File PDF.
        withoutMargins(*m_chosen);
        return runJob(target, ret, steps, choice.copies, m_chosen->printerName()) >= 0;
    }
    if (std::unique_ptr<QPrinter> printer = defaultPrinter()) {
        PrinterTarget target(*printer);
        return runJob(target, ret, steps, choice.copies, printer->printerName()) >= 0;
    }
    FileChooser* files = m_doc.fileChooser();
    if (!files)
        return false;
    const DocumentState& st = m_doc.state();
    FileDialogOptions options;
    options.filter = QStringLiteral("PDF Files|*.pdf");
    options.defaultSuffix = QStringLiteral("pdf");
    options.overwritePrompt = true;
    options.folderMustExist = true;
    options.refuseReadOnly = true;
    // The proposed name comes from the current file path and the client name; the folder is the
    // current file's, else the remembered open/save folder.
    options.proposedName = proposedPdfName(st.CurrentFilePath, ret.frmPage1.txtName);
    if (!st.CurrentFilePath.isEmpty())
        options.directory = directoryOf(st.CurrentFilePath);
    else if (m_doc.directories())
        options.directory = m_doc.directories()->openSave();
    const std::optional<QString> pdf = files->saveFile(options);
    if (!pdf)
        return false;
    PdfTarget target(*pdf);
    return runJob(target, ret, steps, choice.copies, *pdf) >= 0;
}

BatchPrintResult PrintRunner::printBatch(const QStringList& paths, const PrintChoice& choice)
{
    const QList<PrintStep> steps = stepsFor(choice);
    // An empty path list, no steps or a zero count returns an empty result before any destination
    // is asked for.
    if (steps.isEmpty() || choice.copies <= 0 || paths.isEmpty())
        return {};

    // Where every client goes, decided once: a printer, or a folder of PDF files.
    QPrinter* printer = nullptr;
    std::unique_ptr<QPrinter> systemDefault;
    QString pdfFolder;
    // Where output goes is decided once for all clients: a chosen real printer; with no choice,
    // the default printer; a chosen PDF printer with a file name, that file's folder; otherwise a
    // folder chosen by the user, starting at the first client's folder.
    if (m_chosen && m_chosen->outputFormat() != QPrinter::PdfFormat) {
        printer = m_chosen.get();
    } else if (!m_chosen && (systemDefault = defaultPrinter())) {
        printer = systemDefault.get();
    } else if (m_chosen && !m_chosen->outputFileName().isEmpty()) {
        // Setup's "Print to File": one PDF per client beside the file named there.
        pdfFolder = directoryOf(m_chosen->outputFileName());
    } else {
        FileChooser* files = m_doc.fileChooser();
        if (!files)
            return {};
        FileDialogOptions options;
        options.directory = directoryOf(paths.first());
        const std::optional<QString> folder = files->chooseFolder(options);
        if (!folder)
            return {};
        pdfFolder = *folder;
    }

    // m_inBatch makes runJob leave the status box open and the cancel flag alone until the batch
    // ends.
    m_inBatch = true;
    m_status->clearCancel();
    BatchHooks hooks;
    // For example, the second of five files shows "File 2 of 5".
    hooks.fileStarted = [&](int index, int count, const QString&) {
        m_status->setBatchLine(QStringLiteral("File %1 of %2").arg(index).arg(count));
    };
    hooks.cancelled = [&] {
        QApplication::processEvents();
        return m_status->cancelled();
    };
    const BatchPrintResult result = runBatchPrint(
        m_doc, paths,
        [&](const Return& ret, const QString& path) {
            if (printer) {
                PrinterTarget target(*printer);
                if (runJob(target, ret, steps, choice.copies, printer->printerName()) < 0)
                    return false; // the printer takes no document: the next client would fail alike
            } else {
                const QString pdf = batchPdfPath(pdfFolder, path);
                PdfTarget target(pdf);
                if (runJob(target, ret, steps, choice.copies, pdf) < 0)
                    return false; // the folder takes no files: the next client would fail alike
            }
            // Returning false stops the batch, so a Cancel takes effect after the current client
            // finishes.
            return !m_status->cancelled();
        },
        hooks, m_reviewClock);
    // The batch state is cleared before any report, and the report is shown only when
    // batchPrintReport gives text.
    m_inBatch = false;
    m_status->setBatchLine(QString());
    m_status->hide();
    const QString report = batchPrintReport(result);
    if (!report.isEmpty())
        m_doc.prompter().tell(report);
    return result;
}

// No hooks are passed, so no status lines or cancel checks; if the surface cannot start, nothing
// is drawn and nothing is reported.
void PrintRunner::drawOn(QPrinter& printer, const PrintChoice& choice)
{
    PrinterTarget target(printer);
    withoutMargins(printer);
    PrintSurface surface(target);
    if (surface.isActive())
        runPrintJob(surface, m_doc.record(), m_doc.prompter(), stepsFor(choice), choice.copies, {}, letterSources());
}

QPrintPreviewDialog* PrintRunner::preview(const PrintChoice& choice, const QStringList& batchPaths, QWidget* parent)
{
    // The batch case runs runBatchPrint on only the first path with a callback that only records
    // that it was reached; if it never runs, no preview is made and null is returned.
    if (!batchPaths.isEmpty()) {
        // The first client of the batch, opened as the batch opens it.
        bool opened = false;
        runBatchPrint(m_doc, batchPaths.mid(0, 1), [&](const Return&, const QString&) { return opened = true; });
        if (!opened)
            return nullptr;
    }
    // With a chosen printer the runner's own printer is used; otherwise the default printer, or a
    // fresh PDF printer when the system has none, is held in a shared pointer.
    std::shared_ptr<QPrinter> printer(m_chosen ? nullptr : defaultPrinter().release());
    if (!m_chosen && !printer) {
        printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
    }
    QPrinter* device = m_chosen ? m_chosen.get() : printer.get();
    auto* dialog = new QPrintPreviewDialog(device, parent);
    dialog->setObjectName(QStringLiteral("dlgPrintPreview"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::ApplicationModal);
    // The printer lives as long as the preview that draws on it.
    connect(dialog, &QPrintPreviewDialog::paintRequested, dialog,
            [this, choice, printer](QPrinter* p) { drawOn(*p, choice); });
    dialog->show();
    return dialog;
}

} // namespace korva
