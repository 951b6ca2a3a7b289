/*
 * Supports the batch window: it builds the file-type patterns and instruction text, lists matching
 * files and subfolders, and searches a folder tree for company files. searchFolders drives a
 * Search whose recursive folder() goes depth-first through the subfolders, last to first, and then
 * adds the folder's own files. One SearchResult and one stopped flag are shared across the whole
 * walk. A cancel, an unreadable folder or a full list sets stopped, so no further subfolder is
 * entered. clientSummary formats the name and address lines of a loaded return.
 */
#include "core/jobs/BatchFiles.h"

#include "core/files/FileLock.h"
#include "core/platform/ProgramPaths.h"
#include "core/record/Return.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace korva {

namespace {

// These are the extension suffixes: a FormYear of 2018 would give "18" for printing and "17" for
// importing last year's files.
const QString YearDigits = QString::number(FormYear % 100);
const QString PriorYearDigits = QString::number((FormYear - 1) % 100);

QString digitsOf(BatchMode mode)
{
    return mode == BatchMode::Print ? YearDigits : PriorYearDigits;
}

const QStringList PrintInstructions = {
    "*** Batch Print Instructions ***",
    "To perform an batch print of more than one client follow the steps ",
    "below.",
    "1.  Select the drive that contains your data files.",
    "2.  Select the folder that contains the your data files.",
    "NOTE: You may also click on the search button and a search ",
    "mechanism is initiated to find your data files.  The search will ",
    "begin at the directory shown and then search all the ",
    "subdirectories.  ",
    "Therefore, if you use the search feature, you may want to go to ",
    "the highest directory such as the root directory to begin your ",
    "search.  This will increase your chances of finding your data files.",
    "3.  If there are data files present then their file names will appear ",
    "in the files list.  If no files appear than repeat steps 1 and 2.  ",
    "4.  Highlight the files you wish to batch print by clicking on them or ",
    "click on the select all button.",
    "5.  Click on the print button.",
    "6.  The print screen will come up and you may print as you would a ",
    "single return.  ",
    "*** End of Instructions ***",
};

const QStringList ImportInstructions = {
    "*** Import Instructions ***",
    "To perform an import of more than one client from the previous ",
    "year follow the steps below.",
    "1.  Select the drive that contains your data files from the previous ",
    "year.",
    "2.  Select the folder that contains  your data files from the ",
    "previous year.",
    "NOTE: You may also click on the search button and a search ",
    "mechanism is initiated to find your data files.  The search will ",
    "begin at the directory shown and then search all the ",
    "subdirectories.  ",
    "Therefore, if you use the search feature, you may want to go to ",
    "the highest directory such as the root directory to begin your ",
    "search.  ",
    "This will increase your chances of finding your data files.",
    "3.  If there are previous year's data files present then their file ",
    "names will appear in the files list.  If no files appear then repeat",
    "steps 1 and 2. ",
    "4.  Highlight the files you wish to import by clicking on them or ",
    "click on the select all button.",
    "5.  Click on the import button.",
    "6.  Select the destination drive and folder and click on OK.  Your ",
    "data files will be converted and placed in the destination folder ",
    "specified.",
    "*** End of Instructions ***",
};

// A paragraph of the instructions begins with the stars of the heading and the end, the first
// sentence, a numbered step, the note or its second half.
bool startsParagraph(const QString& line)
{
    // The pattern is anchored at the start of the line. The numbered-step alternative needs a
    // single digit, a dot and two blanks.
    static const QRegularExpression start(QStringLiteral("^(\\*\\*\\* |To perform |\\d\\.  |NOTE: |Therefore, )"));
    return start.match(line).hasMatch();
}

} // namespace

// The checks run in order. A missing path gives error 76 "Path not found". An existing non-folder
// gives the path-access error. A folder that exists but failed the read test is reported as
// permission denied.
FileError folderReadError(const QString& folder)
{
    const QFileInfo info(folder);
    if (!info.exists())
        return {76, QStringLiteral("Path not found")};
    if (!info.isDir())
        return fileerror::pathAccess();
    return fileerror::permissionDenied();
}

namespace {

bool readable(const QString& folder)
{
    const QFileInfo info(folder);
    // Listing a folder needs read permission and entering it needs execute permission; if any of
    // the three checks fails, the search ends there.
    return info.isDir() && info.isReadable() && info.isExecutable();
}

struct Search
{
    const QStringList& patterns;
    const SearchHooks& hooks;
    int maxFound;
    SearchResult result;
    // Set by a full list, a cancel or an unreadable folder; it is checked before each further
    // subfolder so that the descent ends.
    bool stopped = false;

    void add(const QString& path)
    {
        // The list is already full, so this path is dropped and the whole search stops. With
        // maxFound 2 and three matches, two are kept and the third sets overflowed.
        if (result.found.size() >= maxFound) {
            result.overflowed = true;
            stopped = true;
            return;
        }
        result.found.append(path);
        if (hooks.found)
            hooks.found(path);
    }

    void folder(const QString& path)
    {
        // Asked once per folder, before anything in it is read; a refusal marks the result
        // cancelled.
        if (hooks.keepGoing && !hooks.keepGoing()) {
            result.cancelled = true;
            stopped = true;
            return;
        }
        if (!readable(path)) {
            result.failedFolder = path;
            result.error = folderReadError(path);
            stopped = true;
            return;
        }
        const QStringList subs = subfolders(path);
        // The loop ends early as soon as any deeper call sets stopped.
        for (qsizetype i = subs.size() - 1; i >= 0 && !stopped; --i)
            folder(joinPath(path, subs[i]));
        // A full list would refuse every file here, so the function returns. After a cancel or a
        // read error in a subfolder, this folder's files are still added.
        if (result.overflowed)
            return;
        for (const QString& name : matchingFiles(path, patterns)) {
            add(joinPath(path, name));
            if (result.overflowed)
                return;
        }
    }
};

} // namespace

QString companyFilePattern(BatchMode mode)
{
    return QStringLiteral("*.D") + digitsOf(mode);
}

QStringList fileTypeEntries(BatchMode mode)
{
    return {QStringLiteral("Corporation(*.D") + digitsOf(mode) + QLatin1Char(')'), QStringLiteral("All Files(*.*)")};
}

QString patternOfFileType(BatchMode mode, int entry)
{
    // Entry 1 is "All Files". Any other index, including 0 and out-of-range ones, gives the
    // company pattern.
    return entry == 1 ? QStringLiteral("*.*") : companyFilePattern(mode);
}

QString batchInstructions(BatchMode mode)
{
    const QStringList& lines = mode == BatchMode::Print ? PrintInstructions : ImportInstructions;
    QString text;
    // The first line gets no separator, and a paragraph start gets a blank line before it. For
    // example "below." follows with one CR LF, while "1.  Select..." gets two.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            text += startsParagraph(lines[i]) ? QStringLiteral("\r\n\r\n") : QStringLiteral("\r\n");
        text += lines[i];
    }
    return text;
}

QStringList patternsOf(const QString& spec)
{
    QStringList out;
    // Empty and whitespace-only parts are dropped, so " *.D18 ; ;*.D17" gives two trimmed
    // patterns.
    for (const QString& p : spec.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        if (!p.trimmed().isEmpty())
            out.append(p.trimmed());
    }
    return out;
}

QStringList matchingFiles(const QString& folder, const QStringList& patterns)
{
    QStringList out;
    // Name filters match in any case unless told otherwise.
    const QDir dir(folder);
    // Only files are listed, sorted by name ignoring case; lock-file names are removed after
    // listing.
    for (const QString& name : dir.entryList(patterns, QDir::Files, QDir::Name | QDir::IgnoreCase)) {
        if (!isLockFileName(name))
            out.append(name);
    }
    return out;
}

QStringList subfolders(const QString& folder)
{
    // Dot entries are excluded, so the search never re-enters the folder itself or its parent.
    return QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name | QDir::IgnoreCase);
}

QString firstExistingFolder(const QStringList& candidates, const QString& programFolder)
{
    for (const QString& c : candidates) {
        // Blank candidates are skipped, and the folder found is returned absolute and cleaned. The
        // program folder is used without any existence check.
        if (!c.trimmed().isEmpty() && QFileInfo(c).isDir())
            return QDir::cleanPath(QFileInfo(c).absoluteFilePath());
    }
    return QDir::cleanPath(QFileInfo(programFolder).absoluteFilePath());
}

SearchResult searchFolders(const QString& start, const QStringList& patterns, const SearchHooks& hooks, int maxFound)
{
    Search s{patterns, hooks, maxFound, {}};
    s.folder(start);
    return s.result;
}

QString searchErrorText(const SearchResult& result)
{
    return fileErrorText(QStringLiteral("The folder ") + result.failedFolder +
                             QStringLiteral(" could not be searched."),
                         result.error, QStringLiteral("The search has ended; the files found until then stay listed."));
}

QString clientSummary(const Return& ret, SummaryOf list)
{
    const Page1& p = ret.frmPage1;
    const QString crlf = QStringLiteral("\r\n");
    if (list == SummaryOf::FoundList)
        return p.txtName + crlf + p.txtMailingAddress + crlf + p.txtCity + QStringLiteral(", ") + p.txtState +
               QLatin1Char(' ') + p.txtZipCode1 + crlf;
    // The identification number tells apart two clients of one name; an untyped one is no line of text.
    const bool typed = std::any_of(p.TaxpayerIDNo.begin(), p.TaxpayerIDNo.end(), [](QChar c) { return c.isDigit(); });
    return p.txtName + crlf + (typed ? p.TaxpayerIDNo : QString()) + crlf + p.txtPrincipalDCBusinessAddress + crlf +
           p.txtBusinessCity + QStringLiteral(", ") + p.txtBusinessState + QLatin1Char(' ') + p.txtZipCode2 + crlf;
}

} // namespace korva
