#include "CliCommands.h"

#include "document/BatchConversion.h"
#include "document/OpenDispatcher.h"
#include "document/ReturnDocument.h"
#include "platform/Prompter.h"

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
    "                                     An existing target is kept unless --overwrite is given.\n"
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
    for (const QString& source : sources) {
        prompter.clear();
        const ConversionResult r =
            convertCompanyFile(doc, source, destination, overwrite ? OverwritePolicy::Always : OverwritePolicy::Never);
        if (r.outcome == ConversionOutcome::NotLoaded || r.outcome == ConversionOutcome::WriteFailed)
            status = 1;
        if (!prompter.messages().isEmpty()) {
            err << source << ":\n";
            printMessages(prompter.messages(), err);
        }
        out << source << " -> " << r.target << ": " << outcomeText(r.outcome) << '\n';
    }
    out.flush();
    err.flush();
    return status;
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
    err << "korva-cli: unknown command: " << command << '\n' << Usage;
    return 2;
}

} // namespace korva::cli
