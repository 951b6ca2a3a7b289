#pragma once

#include <QStringList>
#include <QTextStream>

#include <optional>

namespace korva {
class Clock;
}

namespace korva::cli {

extern const char* const Usage;

// korva-cli check FILE...: each file opened as a batch import opens it; prints its kind and OK, or
// the message the program would show. Returns 1 when any file failed.
int check(const QStringList& files, QTextStream& out);

// korva-cli check --review FILE...: each file loaded as check loads it, then reviewed. One line per
// finding, path, severity, code, place and message separated by tabs, then one summary line per file
// (path, "summary", the counts, or why the file did not load). Returns 1 when any file did not load
// or has an error; warnings and reminders do not count.
int checkReview(const QStringList& files, const Clock& clock, QTextStream& out);

// korva-cli convert SRC... --to DIR [--overwrite]: each source loaded as a batch import loads it and
// written as DIR/<base name>.D18. An existing target is kept unless overwrite is set. Messages the
// program would show go to err. Returns 1 when any source failed.
int convert(const QStringList& sources, const QString& destination, bool overwrite, QTextStream& out, QTextStream& err);

// korva-cli print FILE (--pdf OUT.pdf | --printer [NAME]) [--pages LIST] [--notes] [--copies N]: the
// print job's pages for the return in FILE (loaded as a batch print loads it) drawn into a PDF, or
// onto a system printer (a CUPS queue by name; without a name the default printer) when printer is
// given. A renderer's message goes to err and the job goes on. Returns 1 when the file did not load,
// there is no such printer, the document could not be started or a page failed.
int print(const QString& file, const QString& pdf, const QStringList& pages, bool notes, int copies, QTextStream& out,
          QTextStream& err, const std::optional<QString>& printer = std::nullopt);

// Ctrl+C, a hangup or a termination while a PDF is printed stops the job before its next step and
// leaves the earlier PDF in place; at any other time it ends the program as usual.
void installStopHandlers();

// Parses the arguments (without the program name) and runs the command.
int run(const QStringList& arguments, QTextStream& out, QTextStream& err);

} // namespace korva::cli
