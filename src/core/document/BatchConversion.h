#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace korva {

class ReturnDocument;

enum class OverwritePolicy {
    Ask, // "File ... already exists. Do you wish to overwrite it?"
    Always,
    Never,
};

enum class ConversionOutcome {
    Written,
    KeptExisting,  // the target exists and was not to be overwritten
    KeptPriorYear, // the target is a prior-year company file, which is never overwritten
    KeptInUse,     // another copy of the program has the target open: inUseBy tells who
    NotLoaded,     // the source did not load: nothing is written under its name
    WriteFailed,
    Conflict, // another source of the same run has the same target: neither is converted
    Repeated, // the same file was given earlier in the run and converted (or not) there
};

struct ConversionResult
{
    QString target;
    ConversionOutcome outcome = ConversionOutcome::NotLoaded;
    QString inUseBy;
    QStringList conflictsWith; // Conflict: the other sources of the run with the same target
};

// The target of a source in a destination folder: the source's base name with ".D18".
QString conversionTarget(const QString& source, const QString& destination);

// Loads one source in batch-import mode (a prior-year file is imported and rolled over) and writes
// it as a company file of this year into the destination folder.
ConversionResult convertCompanyFile(ReturnDocument& doc, const QString& source, const QString& destination,
                                    OverwritePolicy policy);

// Converts the sources of one run in order, one result for each. Sources whose targets coincide
// (x.D17 and x.D18 from two folders; names compared without regard to case, as on the disks client
// files come from) are a conflict: none of them is loaded or written, so that none replaces another's
// output or an existing target. The same file given again is converted once. done, when given, is
// called after each source, before the next is loaded.
QList<ConversionResult>
convertCompanyFiles(ReturnDocument& doc, const QStringList& sources, const QString& destination, OverwritePolicy policy,
                    const std::function<void(const QString& source, const ConversionResult& result)>& done = {});

} // namespace korva
