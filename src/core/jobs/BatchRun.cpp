/*
 * Runs the batch print and batch import jobs over a list of files and turns their outcomes into
 * report text. Both loops ask BatchHooks through cancelledBefore between files and work each file
 * through the one ReturnDocument. They collect per-file outcomes in parallel lists that the report
 * functions later walk by index. Two helpers choose PDF names for returns printed without a
 * printer.
 */
#include "core/jobs/BatchRun.h"

#include "core/document/OpenDispatcher.h"
#include "core/document/ReturnDocument.h"
#include "core/platform/ProgramPaths.h"
#include "core/review/Finding.h"
#include "core/review/ReviewReturn.h"

#include <QFileInfo>

namespace korva {

namespace {

bool cancelledBefore(const BatchHooks& hooks, int index, int count, const QString& path)
{
    // The cancel question comes first, so a cancelled file is never announced through fileStarted.
    if (hooks.cancelled && hooks.cancelled())
        return true;
    if (hooks.fileStarted)
        hooks.fileStarted(index, count, path);
    return false;
}

} // namespace

OpenResult openBatchFile(ReturnDocument& doc, const QString& path)
{
    bool& batch = doc.state().BatchImportMode;
    const bool was = batch;
    // The previous value is restored rather than cleared, so a caller that had already set the
    // batch flag keeps it.
    batch = true;
    const OpenResult r = OpenDispatcher(doc, path);
    batch = was;
    return r;
}

BatchPrintResult runBatchPrint(ReturnDocument& doc, const QStringList& paths,
                               const std::function<bool(const Return& ret, const QString& path)>& printOne,
                               const BatchHooks& hooks, const Clock* review)
{
    BatchPrintResult result;
    const int count = int(paths.size());
    for (int i = 0; i < count; ++i) {
        const QString& path = paths[i];
        if (cancelledBefore(hooks, i + 1, count, path)) {
            result.stopped = true;
            break;
        }
        const OpenResult opened = openBatchFile(doc, path);
        if (opened.status == OpenStatus::Declined) {
            // The save question before the first file was cancelled: the open return stays as it is.
            result.stopped = true;
            break;
        }
        // Any other status that is not Loaded skips just this file, and the loop goes on with the
        // next path.
        if (opened.status != OpenStatus::Loaded) {
            result.notLoaded.append(path);
            continue;
        }
        if (!printOne(doc.record(), path)) {
            result.stopped = true;
            break;
        }
        result.printed.append(path);
        // Counts are appended only when reviewing, one per printed file, so errors[i] belongs to
        // printed[i].
        if (review)
            result.errors.append(SummarizeReview(ReviewReturn(doc.record(), *review)).errors);
    }
    return result;
}

QString batchPrintReport(const BatchPrintResult& result)
{
    QString text;
    // Without a review the errors list is empty, and no printed count is reported at all.
    if (!result.errors.isEmpty()) {
        const qsizetype n = result.printed.size();
        text = (n == 1 ? QStringLiteral("1 file was printed.") : QStringLiteral("%1 files were printed.").arg(n)) +
               QStringLiteral(" Errors the review found in each:\n");
        // Printed files and error counts are paired by index up to the shorter list. For example,
        // files a and b with counts 0 and 3 give "2 files were printed.", then "a: no errors" and
        // "b: 3 errors".
        for (qsizetype i = 0; i < n && i < result.errors.size(); ++i) {
            const int e = result.errors[i];
            text += QLatin1Char('\n') + result.printed[i] + QStringLiteral(": ") +
                    (e == 0   ? QStringLiteral("no errors")
                     : e == 1 ? QStringLiteral("1 error")
                              : QStringLiteral("%1 errors").arg(e));
        }
    }
    if (!result.notLoaded.isEmpty()) {
        if (!text.isEmpty())
            text += QStringLiteral("\n\n");
        text += QStringLiteral("These files did not open and were not printed:\n\n") +
                result.notLoaded.join(QLatin1Char('\n'));
    }
    return text;
}

QString batchPdfPath(const QString& folder, const QString& clientFile)
{
    QString base = baseNameOf(clientFile);
    if (base.isEmpty())
        base = QStringLiteral("Return");
    QString path = joinPath(folder, base + QStringLiteral(".pdf"));
    // Names are tried until one is free: if "client.pdf" and "client (2).pdf" exist, "client
    // (3).pdf" is returned.
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = joinPath(folder, base + QStringLiteral(" (%1).pdf").arg(n));
    return path;
}

QString proposedPdfName(const QString& clientFile, const QString& businessName)
{
    QString base = baseNameOf(clientFile);
    if (base.isEmpty()) {
        // Only letters, digits, blanks, hyphens and underscores are kept, then blanks are
        // collapsed, so "A/B & Co." becomes "AB Co".
        for (const QChar c : businessName.simplified()) {
            if (c.isLetterOrNumber() || c == QLatin1Char(' ') || c == QLatin1Char('-') || c == QLatin1Char('_'))
                base += c;
        }
        base = base.simplified();
    }
    return (base.isEmpty() ? QStringLiteral("Return") : base) + QStringLiteral(".pdf");
}

BatchImportResult runBatchImport(ReturnDocument& doc, const QStringList& sources, const QString& destination,
                                 const BatchHooks& hooks)
{
    BatchImportResult result;
    const QFileInfo dest(destination);
    // The destination is checked once, before any source is touched: missing, then not a folder,
    // then not writable.
    if (!dest.exists())
        result.error = {76, QStringLiteral("Path not found")};
    else if (!dest.isDir())
        result.error = fileerror::pathAccess();
    else if (!dest.isWritable())
        result.error = fileerror::permissionDenied();
    if (result.error.isError()) {
        result.failed = true;
        return result;
    }
    const int count = int(sources.size());
    for (int i = 0; i < count; ++i) {
        if (cancelledBefore(hooks, i + 1, count, sources[i])) {
            result.cancelled = true;
            break;
        }
        const ConversionResult r = convertCompanyFile(doc, sources[i], destination, OverwritePolicy::Ask);
        result.files.append(r);
        // The source is stored beside each result so the report can name a file that produced no
        // target.
        result.sources.append(sources[i]);
        // Only a failed write stops the loop. Files that did not load or were left in use are
        // recorded, and the batch goes on.
        if (r.outcome == ConversionOutcome::WriteFailed) {
            result.failed = true;
            break;
        }
    }
    return result;
}

QString batchImportErrorText(const FileError& error)
{
    // Only the error number goes into the text, not its description.
    return QStringLiteral("The Directory selected does not contain valid DC 2017 data.\n\nError = ") +
           QString::number(error.number) +
           QStringLiteral("\n\nPlease select a Directory where valid data exists.\nA valid Directory contains a "
                          "dataset with the extension D17");
}

QString batchImportReport(const BatchImportResult& result)
{
    QStringList lines;
    for (qsizetype i = 0; i < result.files.size(); ++i) {
        const ConversionResult& r = result.files[i];
        // Other outcomes add nothing, so a batch where every file converted gives an empty report.
        if (r.outcome == ConversionOutcome::NotLoaded)
            lines.append(result.sources[i] + QStringLiteral(": did not open; nothing was written for it"));
        else if (r.outcome == ConversionOutcome::KeptInUse)
            lines.append(r.target + QStringLiteral(": open by ") + r.inUseBy + QStringLiteral("; left unchanged"));
    }
    if (lines.isEmpty())
        return {};
    return QStringLiteral("Not every file was imported:\n\n") + lines.join(QLatin1Char('\n'));
}

} // namespace korva
