#pragma once

#include <QString>
#include <QStringList>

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
};

struct ConversionResult
{
    QString target;
    ConversionOutcome outcome = ConversionOutcome::NotLoaded;
    QString inUseBy;
};

// The target of a source in a destination folder: the source's base name with ".D18".
QString conversionTarget(const QString& source, const QString& destination);

// Loads one source in batch-import mode (a prior-year file is imported and rolled over) and writes
// it as a company file of this year into the destination folder.
ConversionResult convertCompanyFile(ReturnDocument& doc, const QString& source, const QString& destination,
                                    OverwritePolicy policy);

} // namespace korva
