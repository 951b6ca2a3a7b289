/*
 * Converts company files into this year's kind in a destination folder. convertCompanyFiles first
 * walks the run's sources, marking files named again and grouping the rest by case-folded target;
 * only a source with a target to itself reaches convertCompanyFile. That function loads the source
 * through OpenDispatcher with batch-import mode forced on, then checks the target's lock and
 * whether it exists before asking the document to write it. One document is reused for every load,
 * and each source gets one ConversionResult in the order given.
 */
#include "core/document/BatchConversion.h"

#include "core/document/FileGuard.h"
#include "core/document/OpenDispatcher.h"
#include "core/document/ReturnDocument.h"
#include "core/files/FileLock.h"
#include "core/files/ReturnFileWriter.h"
#include "core/platform/ProgramPaths.h"
#include "core/platform/Prompter.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

namespace korva {

// The source's folder plays no part: x.D17 from one folder and x.D18 from another, converted into
// /out, both give /out/x.D18.
QString conversionTarget(const QString& source, const QString& destination)
{
    return joinPath(destination, baseNameOf(source) + QStringLiteral(".D18"));
}

ConversionResult convertCompanyFile(ReturnDocument& doc, const QString& source, const QString& destination,
                                    OverwritePolicy policy)
{
    ConversionResult result;
    // The target is set before loading, so every outcome, NotLoaded included, reports where the
    // file would have gone.
    result.target = conversionTarget(source, destination);
    const bool batch = doc.state().BatchImportMode;
    doc.state().BatchImportMode = true;
    const OpenResult opened = OpenDispatcher(doc, source);
    // The caller's flag is put back right after the open, so forced batch mode covers only the
    // load, not the write or the overwrite question.
    doc.state().BatchImportMode = batch;
    // A source that did not load leaves the previous return open, which must not go out under this name.
    if (opened.status != OpenStatus::Loaded) {
        result.outcome = ConversionOutcome::NotLoaded;
        return result;
    }

    // A target that another copy of the program has open is locked for the write, so that neither
    // overwrites the other; one this document has open itself is its own to write.
    FileGuard& guard = doc.fileGuard();
    // The lock object lives until the function returns, so a lock taken here spans the existence
    // check and the write.
    FileLock targetLock(result.target);
    // Only a Held status stops the conversion; with locking off, a target this document already
    // holds, or a lock that could not be created, the write goes ahead.
    if (guard.policy() != LockPolicy::Off && !guard.holds(result.target) &&
        targetLock.tryLock(guard.me()) == FileLock::Status::Held) {
        result.outcome = ConversionOutcome::KeptInUse;
        // With no readable owner, an empty LockOwner is passed, so inUseBy still gets
        // lockOwnerText's text for it.
        result.inUseBy = lockOwnerText(targetLock.owner().value_or(LockOwner{}));
        return result;
    }

    QFile existing(result.target);
    // Existence is judged by opening for reading: a target that exists but cannot be read is
    // treated as absent and goes to writeFile.
    if (existing.open(QIODevice::ReadOnly)) {
        existing.close();
        bool overwrite = policy == OverwritePolicy::Always;
        // Ask defaults to No and Never leaves overwrite false, so the existing file is kept unless
        // Always is set or Yes is chosen.
        if (policy == OverwritePolicy::Ask) {
            overwrite = doc.prompter().question(QStringLiteral("File ") + result.target +
                                                    QStringLiteral(" already exists.\r\nDo you wish to overwrite it?"),
                                                ProgramTitle, Buttons::YesNo, Answer::No) == Answer::Yes;
        }
        if (!overwrite) {
            result.outcome = ConversionOutcome::KeptExisting;
            return result;
        }
    }
    switch (doc.writeFile(result.target)) {
    case WriteOutcome::Written:
        result.outcome = ConversionOutcome::Written;
        break;
    case WriteOutcome::RefusedPriorYear:
        result.outcome = ConversionOutcome::KeptPriorYear;
        break;
    case WriteOutcome::Failed:
        result.outcome = ConversionOutcome::WriteFailed;
        break;
    }
    return result;
}

QList<ConversionResult>
convertCompanyFiles(ReturnDocument& doc, const QStringList& sources, const QString& destination, OverwritePolicy policy,
                    const std::function<void(const QString& source, const ConversionResult& result)>& done)
{
    // One file named twice is the same source, not a conflict.
    const auto identity = [](const QString& source) {
        const QFileInfo info(source);
        const QString canonical = info.canonicalFilePath();
        // canonicalFilePath is empty for a file that does not exist, so such a source falls back
        // to its absolute path and is still compared.
        return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
    };
    QHash<QString, QStringList> byTarget; // target key -> the distinct sources, in order
    QHash<QString, QString> firstGiven;   // identity -> the source as first given
    QList<bool> repeated;
    // First pass: only the first mention of each file enters byTarget, so a file named twice never
    // conflicts with itself.
    for (const QString& source : sources) {
        const QString id = identity(source);
        repeated.append(firstGiven.contains(id));
        if (repeated.last())
            continue;
        firstGiven.insert(id, source);
        // Case folding makes X.D17 and x.d18 share one key and so one target.
        byTarget[conversionTarget(source, destination).toCaseFolded()].append(source);
    }

    QList<ConversionResult> results;
    for (qsizetype i = 0; i < sources.size(); ++i) {
        const QString& source = sources[i];
        const QString target = conversionTarget(source, destination);
        const QStringList& sharing = byTarget.value(target.toCaseFolded());
        if (repeated[i]) {
            results.append({target, ConversionOutcome::Repeated, {}, {}});
        } else if (sharing.size() > 1) {
            QStringList others = sharing;
            others.removeOne(source);
            results.append({target, ConversionOutcome::Conflict, {}, others});
        } else {
            results.append(convertCompanyFile(doc, source, destination, policy));
        }
        // done also sees Repeated and Conflict results, one call per source in order.
        if (done)
            done(source, results.last());
    }
    return results;
}

} // namespace korva
