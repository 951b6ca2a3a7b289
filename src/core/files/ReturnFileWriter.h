#pragma once

#include "core/files/FileErrors.h"
#include "core/record/Return.h"

#include <QByteArray>
#include <QString>

namespace korva {

enum class WriteOutcome {
    Written,
    RefusedPriorYear, // the file at the path is a prior-year company file: it is never overwritten
    Failed,
};

struct WriteResult
{
    WriteOutcome outcome = WriteOutcome::Failed;
    QString message; // the message to show when the write failed
    QString title;
    QByteArray bytes; // what was written, when it was
};

// Writes a return as a company file of this year: the magic and 20182 items in their fixed order,
// Windows-1252, CR LF after each item.
class ReturnFileWriter
{
public:
    static QByteArray serialize(const Return& ret, double elapsedDays);

    // Writes into a temporary file beside the target and puts it in place only when every byte was
    // written and the file closed, so that a failure leaves the old file exactly as it was.
    static WriteResult write(const QString& path, const Return& ret, double elapsedDays);

    // Whether a file exists at path whose first item is the prior-year magic.
    static bool holdsPriorYearMagic(const QString& path);
};

} // namespace korva
