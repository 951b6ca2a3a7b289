/*
 * Implements the korva-cli commands, with run parsing the arguments and passing control to check,
 * checkReview, convert or print; each returns the exit status: 0 on success, 1 on failure, 2 for a
 * usage error. Check and review read every file through readEach, which uses one document in batch
 * import mode with locking off and collects the prompter's messages for each file. Convert gives a
 * document with quiet locking to convertCompanyFiles and reports each source through a callback.
 * Print loads the file and draws the chosen steps into a PDF written through a QSaveFile, or on a
 * system printer. A stop signal during printing only sets a flag that the job polls; at any other
 * time the signal's default action runs.
 */
#include "CliCommands.h"

#include "core/document/BatchConversion.h"
#include "core/document/OpenDispatcher.h"
#include "core/document/ReturnDocument.h"
#include "core/files/FileLock.h"
#include "core/jobs/PrintJob.h"
#include "core/letters/LetterTemplate.h"
#include "core/letters/MergeFields.h"
#include "core/platform/Clock.h"
#include "core/platform/Prompter.h"
#include "core/print/PrintSurface.h"
#include "core/print/PrintTarget.h"
#include "core/print/PrinterTarget.h"
#include "core/review/ReviewReturn.h"
#include "core/settings/PreparerProfile.h"
#include "core/settings/Settings.h"

#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QSaveFile>

#include <csignal>
#include <functional>

namespace korva::cli {

const char* const Usage =
    "Usage: korva-cli <command> [arguments]\n"
    "\n"
    "Commands:\n"
    "  check FILE...                      Open each company file as a batch import would and print\n"
    "                                     its kind (current, prior-year, legacy) and OK, or the\n"
    "                                     message the program would show.\n"
    "  check --review FILE...             Load each file as check does and review the return: one\n"
    "                                     line per finding (path, severity, code, place and message,\n"
    "                                     separated by tabs), then a summary line per file. Exit\n"
    "                                     status 1 when a file did not load or has an error;\n"
    "                                     warnings and reminders do not count.\n"
    "  convert SRC... --to DIR [--overwrite]\n"
    "                                     Load each source (a prior-year file is imported and its\n"
    "                                     depreciation rolled over) and write it as DIR/<name>.D18.\n"
    "                                     An existing target is kept unless --overwrite is given;\n"
    "                                     one that the program has open elsewhere is never written.\n"
    "                                     Sources that would share a target (a/x.D17, b/x.D18) are a\n"
    "                                     conflict: none of them is written.\n"
    "  print FILE (--pdf OUT.pdf | --printer [NAME]) [--pages LIST] [--notes] [--copies N]\n"
    "                                     Print the return in FILE into a PDF, or on the printer NAME\n"
    "                                     (a CUPS queue; --printer alone: the default printer): by\n"
    "                                     default all pages (page 1, page 2, schedules, payment\n"
    "                                     voucher, and the notes page with --notes); LIST is any of\n"
    "                                     page1, page2, schedules, extension, notes, letter, billing,\n"
    "                                     voucher, separated by commas, printed in that order\n"
    "                                     (extension: the request FP-129A and its instructions; letter\n"
    "                                     and billing: the preparer and billing letters, merge fields\n"
    "                                     filled from the return, the preparer's profile in the\n"
    "                                     settings file and today's date). N is 1 to 99. OUT.pdf may\n"
    "                                     replace an earlier PDF, never a file of another kind; it\n"
    "                                     appears once it is complete.\n"
    "  --help                             Show this text.\n"
    "\n"
    "Exit status: 0 when every file succeeded, 1 when any failed, 2 for a usage error.\n"
    "Qt's own diagnostics are shown only when the environment variable KORVA_CLI_QT_MESSAGES is 1.\n";

// Ties the "1 to 99" in the help text to MaxCopies: changing the constant fails to compile until
// the text and this check are changed together.
static_assert(MaxCopies == 99, "the help text names the most copies");

namespace {

// Both flags are volatile sig_atomic_t because stopSignal reads or writes them from inside a
// signal handler.
volatile std::sig_atomic_t s_printing = 0;
volatile std::sig_atomic_t s_stopRequested = 0;

// Outside a print job, the default action is restored and the signal raised again, so the program
// ends as if no handler were installed. During a job, only the flag is set; the job polls it
// between steps, and print and printOnPrinter check it after the job.
extern "C" void stopSignal(int signal)
{
    if (!s_printing) {
        std::signal(signal, SIG_DFL);
        std::raise(signal);
        return;
    }
    s_stopRequested = 1;
}

// Marks the stretch in which a stop signal ends the print job instead of the program.
struct Printing
{
    Printing() { s_printing = 1; }
    ~Printing() { s_printing = 0; }
};

// A message that is about one place of the file (a Schedule A row) names the file and the place.
void printMessages(const QList<Message>& messages, QTextStream& to, const QString& file = QString())
{
    // Line breaks are normalised to '\n' before splitting, so each line of a message is indented
    // by four spaces. A message with a place gets a header such as "  [Warning] a.D18, row 3:";
    // without one, the header is only the title.
    for (const Message& m : messages) {
        QString text = m.text;
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        to << "  [" << m.title << "]";
        if (!m.where.isEmpty())
            to << ' ' << file << ", " << m.where << ':';
        to << '\n';
        for (const QString& line : text.split(QLatin1Char('\n')))
            to << "    " << line << '\n';
    }
}

// The KeptInUse text ends in "by " and the Conflict text in "as" because convert appends
// r.inUseBy, and for a conflict the other sources, straight after it. A value outside the listed
// cases gives an empty text.
const char* outcomeText(ConversionOutcome outcome)
{
    switch (outcome) {
    case ConversionOutcome::Written:
        return "written";
    case ConversionOutcome::KeptExisting:
        return "kept: the target exists (use --overwrite to replace it)";
    case ConversionOutcome::KeptPriorYear:
        return "kept: the target is a prior-year company file, which is never overwritten";
    case ConversionOutcome::KeptInUse:
        return "kept: the target is open by ";
    case ConversionOutcome::NotLoaded:
        return "FAILED: the source did not load";
    case ConversionOutcome::WriteFailed:
        return "FAILED: the target could not be written";
    case ConversionOutcome::Conflict:
        return "FAILED: conflict, the same target as";
    case ConversionOutcome::Repeated:
        return "skipped: the same file was given before";
    }
    return "";
}

// Why the PDF may not go to this path: it may replace an earlier PDF or an empty file, nothing else
// (a company file given as the PDF by mistake stays as it is). Empty when it may.
QString pdfTargetRefusal(const QString& pdf)
{
    // A path that does not exist yet is always allowed.
    const QFileInfo info(pdf);
    if (!info.exists())
        return {};
    if (info.isDir())
        return QStringLiteral("is a folder");
    QFile existing(pdf);
    // A file that cannot be read is refused, because its first bytes cannot be checked.
    if (!existing.open(QIODevice::ReadOnly))
        return QStringLiteral("exists and cannot be read, so it cannot be told to be a PDF");
    // An empty file, or one starting with "%PDF-", may be replaced. A file shorter than five bytes
    // returns fewer bytes here, so it never matches and is refused.
    if (existing.size() == 0 || existing.read(5) == "%PDF-")
        return {};
    return QStringLiteral("exists and is not a PDF");
}

// A return built afresh (an imported prior-year file among them) gets the default letters among
// the program's resources, as in the desktop program.
void giveDefaultLetters(ReturnDocument& doc, Prompter& prompter)
{
    // The lambda holds the prompter by reference, so the prompter must outlive the document's use
    // of this callback; in both callers the prompter is declared before the document in the same
    // scope.
    doc.setLetterDefaults([&prompter](Letters& letters) { loadDefaultLetters(letters, QString(), prompter); });
}

// One field of a tab-separated line: its own tabs and line breaks become blanks.
QString field(QString text)
{
    // Each tab, CR or LF becomes one space, so a finding cannot add columns or lines to the
    // tab-separated output; for example, "a\tb\r\nc" becomes "a b  c".
    for (QChar& c : text) {
        if (c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            c = QLatin1Char(' ');
    }
    return text;
}

// Reads each file in turn as a batch import reads it, without locking it, and hands on what came of
// it with the messages told while reading it.
void readEach(const QStringList& files,
              const std::function<void(const QString& file, const OpenResult& result, const ReturnDocument& doc,
                                       const QList<Message>& told)>& each)
{
    // One document and one prompter serve every file in turn.
    CollectingPrompter prompter;
    ReturnDocument doc(prompter);
    doc.state().BatchImportMode = true;
    doc.fileGuard().setPolicy(LockPolicy::Off); // reads only
    for (const QString& file : files) {
        // Clearing the prompter before each open means the messages passed on belong to this file
        // alone.
        prompter.clear();
        const OpenResult r = OpenDispatcher(doc, file);
        each(file, r, doc, prompter.messages());
    }
}

} // namespace

void installStopHandlers()
{
    // The same handler serves all three stop signals; it does nothing more than the default until
    // a Printing guard is alive.
    for (int signal : {SIGINT, SIGTERM, SIGHUP})
        std::signal(signal, stopSignal);
}

int check(const QStringList& files, QTextStream& out)
{
    // A failed file sets the status to 1, but the remaining files are still checked.
    int status = 0;
    readEach(files, [&](const QString& file, const OpenResult& r, const ReturnDocument&, const QList<Message>& told) {
        const bool ok = r.status == OpenStatus::Loaded;
        if (!ok)
            status = 1;
        out << file << ": " << fileKindName(r.kind) << ": " << (ok ? "OK" : "FAILED") << '\n';
        printMessages(told, out, file);
    });
    out.flush();
    return status;
}

// A file that did not load gives a single summary line made of its messages, each with runs of
// spaces collapsed, or "FAILED" when there are none. Otherwise each finding gets one line, and
// only errors in the summary set the status to 1.
int checkReview(const QStringList& files, const Clock& clock, QTextStream& out)
{
    int status = 0;
    readEach(
        files, [&](const QString& file, const OpenResult& r, const ReturnDocument& doc, const QList<Message>& told) {
            if (r.status != OpenStatus::Loaded) {
                status = 1;
                QStringList why;
                for (const Message& m : told)
                    why.append(field(m.text).simplified());
                out << file << "\tsummary\tnot loaded: " << (why.isEmpty() ? QStringLiteral("FAILED") : why.join(' '))
                    << '\n';
                return;
            }
            const QList<Finding> findings = ReviewReturn(doc.record(), clock);
            for (const Finding& f : findings)
                out << file << '\t' << severityName(f.severity) << '\t' << f.code << '\t' << field(f.place.text())
                    << '\t' << field(f.message) << '\n';
            const ReviewSummary summary = SummarizeReview(findings);
            if (summary.errors > 0)
                status = 1;
            out << file << "\tsummary\t" << summaryText(summary) << '\n';
        });
    out.flush();
    return status;
}

// Status 1 comes from NotLoaded, WriteFailed, KeptInUse and Conflict. KeptExisting, KeptPriorYear,
// Repeated and Written leave it at 0. Each source's messages go to err before its outcome line
// goes to out, and are then cleared so the next source starts empty.
int convert(const QStringList& sources, const QString& destination, bool overwrite, QTextStream& out, QTextStream& err)
{
    int status = 0;
    CollectingPrompter prompter;
    ReturnDocument doc(prompter);
    doc.fileGuard().setPolicy(LockPolicy::Quiet);
    giveDefaultLetters(doc, prompter);
    const auto done = [&](const QString& source, const ConversionResult& r) {
        if (r.outcome == ConversionOutcome::NotLoaded || r.outcome == ConversionOutcome::WriteFailed ||
            r.outcome == ConversionOutcome::KeptInUse || r.outcome == ConversionOutcome::Conflict)
            status = 1;
        if (!prompter.messages().isEmpty()) {
            err << source << ":\n";
            printMessages(prompter.messages(), err, source);
            prompter.clear();
        }
        out << source << " -> " << r.target << ": " << outcomeText(r.outcome) << r.inUseBy;
        if (r.outcome == ConversionOutcome::Conflict)
            out << ' ' << r.conflictsWith.join(QStringLiteral(", ")) << "; none of them is written";
        out << '\n';
    };
    // The --overwrite flag becomes OverwritePolicy::Always; without it, OverwritePolicy::Never.
    convertCompanyFiles(doc, sources, destination, overwrite ? OverwritePolicy::Always : OverwritePolicy::Never, done);
    out.flush();
    err.flush();
    return status;
}

namespace {

// Loads FILE as a batch print loads it: no questions, a file open elsewhere as it was last saved.
// False, with the messages told, when it did not load.
bool loadForPrint(ReturnDocument& doc, CollectingPrompter& prompter, const QString& file, QTextStream& err)
{
    doc.state().BatchImportMode = true;
    doc.fileGuard().setPolicy(LockPolicy::Quiet); // a file open elsewhere prints as it was last saved
    giveDefaultLetters(doc, prompter);
    const OpenResult opened = OpenDispatcher(doc, file);
    // If the file fails to load, the messages from loading it are shown.
    if (opened.status != OpenStatus::Loaded) {
        printMessages(prompter.messages(), err, file);
        err << "korva-cli print: " << file << " did not load; nothing printed\n";
        err.flush();
        return false;
    }
    // If it loads, they are dropped, so finishPrint reports only the print job's messages.
    prompter.clear();
    return true;
}

// Runs the print steps on the surface with the preparer's profile of this run for the letters; a
// stop signal cancels the job between steps. Returns the steps drawn.
int runJob(PrintSurface& surface, ReturnDocument& doc, Prompter& prompter, const QList<PrintStep>& steps, int copies)
{
    // The cancel hook polls the flag that stopSignal sets; that flag is how a signal ends the job
    // between steps.
    PrintJobHooks hooks;
    hooks.cancelled = [] { return s_stopRequested != 0; };
    PreparerProfile profile;
    // The preparer's profile is read from this run's settings file on every job.
    loadProfile(Settings(Settings::filePathOfThisRun()), section::Profile, profile);
    // The merge sources point to the loaded record, the local profile and today's date, so the
    // profile must live until runPrintJob returns.
    return runPrintJob(surface, doc.record(), prompter, steps, copies, hooks,
                       MergeSources{&doc.record(), &profile, QDate::currentDate()});
}

// The end of a print run: the job's messages, then where the sheets went and how many of the print
// steps were done. Returns the exit status: 0 when every step was drawn.
int finishPrint(const CollectingPrompter& prompter, const QString& file, const QString& target, const char* verb,
                int sheets, int drawn, int stepCount, QTextStream& out, QTextStream& err)
{
    // stepCount counts steps times copies. For example, 4 steps and 2 copies make 8, and if only 7
    // are drawn the status is 1. The word "sheet" is singular only for exactly one sheet.
    printMessages(prompter.messages(), err, file);
    out << target << ": " << sheets << (sheets == 1 ? " sheet" : " sheets") << ' ' << verb << " (" << drawn << " of "
        << stepCount << " print steps done)\n";
    out.flush();
    err.flush();
    return drawn == stepCount ? 0 : 1;
}

// The job on a system printer: the queue is checked before the file is read.
int printOnPrinter(const QString& file, const QString& name, const QList<PrintStep>& steps, int copies,
                   QTextStream& out, QTextStream& err)
{
    // The printer is resolved before the company file is read, so a wrong queue name fails without
    // loading anything and lists the printers there are.
    QPrinter device(QPrinter::HighResolution);
    if (!selectSystemPrinter(device, name)) {
        if (name.isEmpty())
            err << "korva-cli print: the system has no default printer\n";
        else
            err << "korva-cli print: there is no printer named " << name << '\n';
        const QStringList names = systemPrinterNames();
        err << "  printers: " << (names.isEmpty() ? QStringLiteral("none") : names.join(QStringLiteral(", "))) << '\n';
        err.flush();
        return 1;
    }
    CollectingPrompter prompter;
    ReturnDocument doc(prompter);
    if (!loadForPrint(doc, prompter, file, err))
        return 1;

    // The guard is set only after loading, so a signal during the load still ends the program.
    const Printing printing;
    const int stepCount = int(steps.size()) * copies;
    int drawn = 0;
    int sheets = 0;
    PrinterTarget target(device);
    {
        PrintSurface surface(target);
        if (!surface.isActive()) {
            err << "korva-cli print: cannot print on " << device.printerName() << '\n';
            err.flush();
            return 1;
        }
        drawn = runJob(surface, doc, prompter, steps, copies);
        sheets = surface.sheetsInDocument();
        // Interrupted: the print job is withdrawn rather than half printed.
        if (s_stopRequested)
            device.abort();
    }
    if (s_stopRequested) {
        err << "korva-cli print: interrupted; nothing was sent to " << device.printerName() << '\n';
        err.flush();
        return 1;
    }
    return finishPrint(prompter, file, device.printerName(), "sent", sheets, drawn, stepCount, out, err);
}

} // namespace

int print(const QString& file, const QString& pdf, const QStringList& pages, bool notes, int copies, QTextStream& out,
          QTextStream& err, const std::optional<QString>& printer)
{
    // Each page name is turned into a print step; an unknown name is a usage error, status 2.
    QList<PrintStep> chosen;
    for (const QString& name : pages) {
        PrintStep step;
        if (!stepFromName(name, step)) {
            err << "korva-cli print: unknown page: " << name << '\n';
            return 2;
        }
        chosen.append(step);
    }
    if (notes)
        chosen.append(PrintStep::PrepNotes);
    // Without --pages, the chosen list is ignored and all pages are printed, with the notes page
    // added when --notes is given.
    const QList<PrintStep> steps = pages.isEmpty() ? allPagesSteps(notes) : selectedPagesSteps(chosen);
    // The printer path skips both checks of the PDF target.
    if (printer)
        return printOnPrinter(file, *printer, steps, copies, out, err);

    // A company file that another copy of the program has open is no place for a PDF.
    if (const std::optional<LockOwner> owner = liveLockOwner(pdf)) {
        err << "korva-cli print: " << pdf << " is open by " << lockOwnerText(*owner) << "; nothing printed\n";
        err.flush();
        return 1;
    }
    // A refused target counts as a usage error, status 2, not 1. It is checked before the company
    // file is loaded.
    if (const QString why = pdfTargetRefusal(pdf); !why.isEmpty()) {
        err << "korva-cli print: " << pdf << ' ' << why << "; it is left as it is (choose another --pdf name)\n";
        err.flush();
        return 2;
    }

    CollectingPrompter prompter;
    ReturnDocument doc(prompter);
    if (!loadForPrint(doc, prompter, file, err))
        return 1;

    // Written beside the target and renamed over it once complete: an interrupted run leaves the
    // earlier PDF, or nothing, never half a document.
    const Printing printing;
    QSaveFile saved(pdf);
    if (!saved.open(QIODevice::WriteOnly)) {
        err << "korva-cli print: cannot write " << pdf << ": " << saved.errorString() << '\n';
        err.flush();
        return 1;
    }
    const int stepCount = int(steps.size()) * copies;
    int drawn = 0;
    int sheets = 0;
    {
        PdfTarget target(&saved);
        PrintSurface surface(target);
        if (!surface.isActive()) {
            // Cancelling discards what was written so far, so the existing file at the path stays
            // as it was.
            saved.cancelWriting();
            err << "korva-cli print: cannot write " << pdf << '\n';
            err.flush();
            return 1;
        }
        drawn = runJob(surface, doc, prompter, steps, copies);
        sheets = surface.sheetsInDocument();
    }
    // This is checked after the surface is destroyed, so an interrupted job is discarded instead
    // of committed.
    if (s_stopRequested) {
        saved.cancelWriting();
        err << "korva-cli print: interrupted; " << pdf << " is left as it was\n";
        err.flush();
        return 1;
    }
    // commit replaces the target only now, when the whole document is complete.
    if (!saved.commit()) {
        err << "korva-cli print: cannot write " << pdf << ": " << saved.errorString() << '\n';
        err.flush();
        return 1;
    }
    return finishPrint(prompter, file, pdf, "written", sheets, drawn, stepCount, out, err);
}

int run(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    if (arguments.isEmpty()) {
        err << Usage;
        return 2;
    }
    // --help or -h anywhere among the arguments shows the help, even after a command or in place
    // of a file name.
    if (arguments.contains(QStringLiteral("--help")) || arguments.contains(QStringLiteral("-h"))) {
        out << Usage;
        return 0;
    }
    const QString command = arguments.first();
    const QStringList rest = arguments.mid(1);
    if (command == QLatin1String("check")) {
        QStringList files = rest;
        // --review may appear anywhere among the files; every copy of it is removed from the list.
        const bool review = files.removeAll(QStringLiteral("--review")) > 0;
        if (files.isEmpty()) {
            err << "korva-cli check: no file given\n" << Usage;
            return 2;
        }
        if (review) {
            const SystemClock clock;
            return checkReview(files, clock, out);
        }
        return check(files, out);
    }
    if (command == QLatin1String("convert")) {
        QStringList sources;
        QString destination;
        bool overwrite = false;
        // Apart from --overwrite and --to, every argument is taken as a source, even one starting
        // with "--". A later --to replaces an earlier one.
        for (qsizetype i = 0; i < rest.size(); ++i) {
            if (rest[i] == QLatin1String("--overwrite")) {
                overwrite = true;
            } else if (rest[i] == QLatin1String("--to")) {
                if (++i >= rest.size()) {
                    err << "korva-cli convert: --to needs a folder\n";
                    return 2;
                }
                destination = rest[i];
            } else {
                sources.append(rest[i]);
            }
        }
        if (sources.isEmpty() || destination.isEmpty()) {
            err << "korva-cli convert: give one or more sources and --to DIR\n" << Usage;
            return 2;
        }
        // The destination must already exist as a folder; convert never creates it.
        if (!QFileInfo(destination).isDir()) {
            err << "korva-cli convert: the destination folder does not exist: " << destination << '\n';
            return 2;
        }
        return convert(sources, destination, overwrite, out, err);
    }
    if (command == QLatin1String("print")) {
        QString file, pdf;
        std::optional<QString> printer;
        QStringList pages;
        bool notes = false;
        int copies = 1;
        for (qsizetype i = 0; i < rest.size(); ++i) {
            const QString& a = rest[i];
            // An option that needs a value matches only when another argument follows it. A
            // trailing --pdf, --pages or --copies falls through to "unexpected argument".
            const bool hasValue = i + 1 < rest.size();
            if (a == QLatin1String("--pdf") && hasValue) {
                pdf = rest[++i];
            } else if (a == QLatin1String("--pages") && hasValue) {
                // Empty parts are skipped, so "page1,,page2" gives two names and "," alone gives
                // none, which is an error. A later --pages replaces an earlier one.
                pages = rest[++i].split(QLatin1Char(','), Qt::SkipEmptyParts);
                if (pages.isEmpty()) {
                    err << "korva-cli print: --pages needs one or more of page1, page2, schedules, notes, letter, "
                           "billing, voucher\n";
                    return 2;
                }
            } else if (a == QLatin1String("--printer")) {
                // The queue's name follows unless the next argument is another option (or none does).
                printer = hasValue && !rest[i + 1].startsWith(QLatin1String("--")) ? rest[++i] : QString();
            } else if (a.startsWith(QLatin1String("--printer="))) {
                // mid(10) skips the 10 characters of "--printer=". "--printer=" alone leaves an
                // empty name, which printOnPrinter treats as the default printer.
                printer = a.mid(10);
            } else if (a == QLatin1String("--notes")) {
                notes = true;
            } else if (a == QLatin1String("--copies") && hasValue) {
                bool ok = false;
                // Anything that is not a number, or is outside 1 to MaxCopies (for example "0" or
                // "100"), is a usage error.
                copies = rest[++i].toInt(&ok);
                if (!ok || copies < 1 || copies > MaxCopies) {
                    err << "korva-cli print: --copies needs a number from 1 to " << MaxCopies << '\n';
                    return 2;
                }
            } else if (!a.startsWith(QLatin1String("--")) && file.isEmpty()) {
                file = a;
            } else {
                err << "korva-cli print: unexpected argument: " << a << '\n' << Usage;
                return 2;
            }
        }
        // Exactly one of --pdf and --printer is required. With both, false == false is an error;
        // with neither, true == true is an error.
        if (file.isEmpty() || pdf.isEmpty() == !printer) {
            err << "korva-cli print: give a company file and either --pdf OUT.pdf or --printer [NAME]\n" << Usage;
            return 2;
        }
        return print(file, pdf, pages, notes, copies, out, err, printer);
    }
    err << "korva-cli: unknown command: " << command << '\n' << Usage;
    return 2;
}

} // namespace korva::cli
