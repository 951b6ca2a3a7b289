#include "CliCommands.h"

#include "core/document/BatchConversion.h"
#include "core/document/OpenDispatcher.h"
#include "core/document/ReturnDocument.h"
#include "core/files/FileLock.h"
#include "core/jobs/PrintJob.h"
#include "core/platform/Prompter.h"
#include "core/print/PrintSurface.h"
#include "core/print/PrintTarget.h"

#include <QFileInfo>

namespace korva::cli {

const char* const Usage =
    "Usage: korva-cli <command> [arguments]\n"
    "\n"
    "Commands:\n"
    "  check FILE...                      Open each company file as a batch import would and print\n"
    "                                     its kind (current, prior-year, legacy) and OK, or the\n"
    "                                     message the program would show.\n"
    "  convert SRC... --to DIR [--overwrite]\n"
    "                                     Load each source (a prior-year file is imported and its\n"
    "                                     depreciation rolled over) and write it as DIR/<name>.D18.\n"
    "                                     An existing target is kept unless --overwrite is given;\n"
    "                                     one that the program has open elsewhere is never written.\n"
    "  print FILE --pdf OUT.pdf [--pages LIST] [--notes] [--copies N]\n"
    "                                     Print the return in FILE into a PDF: by default all pages\n"
    "                                     (page 1, page 2, schedules, payment voucher, and the notes\n"
    "                                     page with --notes); LIST is any of page1, page2, schedules,\n"
    "                                     notes, voucher, separated by commas, printed in that order.\n"
    "  --help                             Show this text.\n"
    "\n"
    "Exit status: 0 when every file succeeded, 1 when any failed, 2 for a usage error.\n";

namespace {

void printMessages(const QList<Message>& messages, QTextStream& to)
{
    for (const Message& m : messages) {
        QString text = m.text;
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        to << "  [" << m.title << "]\n";
        for (const QString& line : text.split(QLatin1Char('\n')))
            to << "    " << line << '\n';
    }
}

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
    }
    return "";
}

} // namespace

int check(const QStringList& files, QTextStream& out)
{
    int status = 0;
    CollectingPrompter prompter;
    ReturnDocument doc(prompter);
    doc.state().BatchImportMode = true;
    doc.fileGuard().setPolicy(LockPolicy::Off); // reads only
    for (const QString& file : files) {
        prompter.clear();
        const OpenResult r = OpenDispatcher(doc, file);
        const bool ok = r.status == OpenStatus::Loaded;
        if (!ok)
            status = 1;
        out << file << ": " << fileKindName(r.kind) << ": " << (ok ? "OK" : "FAILED") << '\n';
        printMessages(prompter.messages(), out);
    }
    out.flush();
    return status;
}

int convert(const QStringList& sources, const QString& destination, bool overwrite, QTextStream& out, QTextStream& err)
{
    int status = 0;
    CollectingPrompter prompter;
    ReturnDocument doc(prompter);
    doc.fileGuard().setPolicy(LockPolicy::Quiet);
    for (const QString& source : sources) {
        prompter.clear();
        const ConversionResult r =
            convertCompanyFile(doc, source, destination, overwrite ? OverwritePolicy::Always : OverwritePolicy::Never);
        if (r.outcome == ConversionOutcome::NotLoaded || r.outcome == ConversionOutcome::WriteFailed ||
            r.outcome == ConversionOutcome::KeptInUse)
            status = 1;
        if (!prompter.messages().isEmpty()) {
            err << source << ":\n";
            printMessages(prompter.messages(), err);
        }
        out << source << " -> " << r.target << ": " << outcomeText(r.outcome) << r.inUseBy << '\n';
    }
    out.flush();
    err.flush();
    return status;
}

int print(const QString& file, const QString& pdf, const QStringList& pages, bool notes, int copies, QTextStream& out,
          QTextStream& err)
{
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
    const QList<PrintStep> steps = pages.isEmpty() ? allPagesSteps(notes) : selectedPagesSteps(chosen);

    // A company file that another copy of the program has open is no place for a PDF.
    if (const std::optional<LockOwner> owner = liveLockOwner(pdf)) {
        err << "korva-cli print: " << pdf << " is open by " << lockOwnerText(*owner) << "; nothing printed\n";
        err.flush();
        return 1;
    }
    CollectingPrompter prompter;
    ReturnDocument doc(prompter);
    doc.state().BatchImportMode = true;
    doc.fileGuard().setPolicy(LockPolicy::Quiet); // a file open elsewhere prints as it was last saved
    const OpenResult opened = OpenDispatcher(doc, file);
    if (opened.status != OpenStatus::Loaded) {
        printMessages(prompter.messages(), err);
        err << "korva-cli print: " << file << " did not load; nothing printed\n";
        err.flush();
        return 1;
    }
    prompter.clear();

    PdfTarget target(pdf);
    int failed = 0;
    {
        PrintSurface surface(target);
        if (!surface.isActive()) {
            err << "korva-cli print: cannot write " << pdf << '\n';
            err.flush();
            return 1;
        }
        const int drawn = runPrintJob(surface, doc.record(), prompter, steps, copies);
        failed = int(steps.size()) * copies - drawn;
    }
    printMessages(prompter.messages(), err);
    out << pdf << ": " << steps.size() * copies - failed << " of " << steps.size() * copies << " pages printed\n";
    out.flush();
    err.flush();
    return failed ? 1 : 0;
}

int run(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    if (arguments.isEmpty()) {
        err << Usage;
        return 2;
    }
    if (arguments.contains(QStringLiteral("--help")) || arguments.contains(QStringLiteral("-h"))) {
        out << Usage;
        return 0;
    }
    const QString command = arguments.first();
    const QStringList rest = arguments.mid(1);
    if (command == QLatin1String("check")) {
        if (rest.isEmpty()) {
            err << "korva-cli check: no file given\n" << Usage;
            return 2;
        }
        return check(rest, out);
    }
    if (command == QLatin1String("convert")) {
        QStringList sources;
        QString destination;
        bool overwrite = false;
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
        if (!QFileInfo(destination).isDir()) {
            err << "korva-cli convert: the destination folder does not exist: " << destination << '\n';
            return 2;
        }
        return convert(sources, destination, overwrite, out, err);
    }
    if (command == QLatin1String("print")) {
        QString file, pdf;
        QStringList pages;
        bool notes = false;
        int copies = 1;
        for (qsizetype i = 0; i < rest.size(); ++i) {
            const QString& a = rest[i];
            const bool hasValue = i + 1 < rest.size();
            if (a == QLatin1String("--pdf") && hasValue) {
                pdf = rest[++i];
            } else if (a == QLatin1String("--pages") && hasValue) {
                pages = rest[++i].split(QLatin1Char(','), Qt::SkipEmptyParts);
            } else if (a == QLatin1String("--notes")) {
                notes = true;
            } else if (a == QLatin1String("--copies") && hasValue) {
                bool ok = false;
                copies = rest[++i].toInt(&ok);
                if (!ok || copies < 1) {
                    err << "korva-cli print: --copies needs a number of 1 or more\n";
                    return 2;
                }
            } else if (!a.startsWith(QLatin1String("--")) && file.isEmpty()) {
                file = a;
            } else {
                err << "korva-cli print: unexpected argument: " << a << '\n' << Usage;
                return 2;
            }
        }
        if (file.isEmpty() || pdf.isEmpty()) {
            err << "korva-cli print: give a company file and --pdf OUT.pdf\n" << Usage;
            return 2;
        }
        return print(file, pdf, pages, notes, copies, out, err);
    }
    err << "korva-cli: unknown command: " << command << '\n' << Usage;
    return 2;
}

} // namespace korva::cli
