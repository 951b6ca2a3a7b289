/*
 * Turns a return into the bytes of a company file and stores them at a path. serialize writes the
 * current magic first, then has the layout visitor push every field through an ItemWriter into a
 * byte array. write checks the path, serializes, and hands the bytes to QSaveFile, turning each
 * failure into a WriteResult with a message, an error and a title. holdsPriorYearMagic only looks
 * at the first item of an existing file, and write never calls it.
 */
#include "core/files/ReturnFileWriter.h"

#include "core/files/ItemReader.h"
#include "core/files/ItemWriter.h"
#include "core/files/ReturnFileLayout.h"
#include "core/platform/Prompter.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>

namespace korva {

namespace {

// The bytes field stays empty, so a failed result never carries data as though it had been
// written.
WriteResult failure(const QString& firstLine, const FileError& error, const QString& closing, const QString& title)
{
    return {WriteOutcome::Failed, fileErrorText(firstLine, error, closing), title, {}};
}

const QString NotSaved = QStringLiteral("Because of this error, no data was saved.");

} // namespace

QByteArray ReturnFileWriter::serialize(const Return& ret, double elapsedDays)
{
    QByteArray out;
    {
        ItemWriter w(out);
        w.writeString(CurrentMagic);
        // The layout visitor takes fields by reference; writing only reads them.
        double elapsed = elapsedDays;
        WriteIO io{w};
        visitReturnLayout(const_cast<Return&>(ret), elapsed, LayoutVersion::Current, io);
    }
    return out;
}

bool ReturnFileWriter::holdsPriorYearMagic(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Only the first 4096 bytes are parsed. A file that cannot be opened, or whose first item
    // cannot be read from them, counts as not prior-year.
    ItemReader reader(file.read(4096));
    QString first;
    return reader.readString(first) && first == PriorYearMagic;
}

WriteResult ReturnFileWriter::write(const QString& path, const Return& ret, double elapsedDays)
{
    const QString notOpened = QStringLiteral("The file could not be opened for output.");
    const QString notOpenedTitle = QStringLiteral("File NOT Opened");
    const QFileInfo info(path);
    if (info.isDir())
        return failure(notOpened, fileerror::pathAccess(), NotSaved, notOpenedTitle);
    if (info.exists() && !info.isWritable())
        return failure(notOpened, fileerror::permissionDenied(), NotSaved, notOpenedTitle);

    // Serializing before opening means the temporary file is created only once the bytes are
    // ready.
    const QByteArray bytes = serialize(ret, elapsedDays);
    QSaveFile file(path);
    // errno is cleared before each step so that fromErrno reads only what that step left, not an
    // older value.
    errno = 0;
    if (!file.open(QIODevice::WriteOnly))
        return failure(notOpened, fileerror::fromErrno(errno, fileerror::pathAccess()), NotSaved, notOpenedTitle);

    errno = 0;
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        const FileError error = fileerror::fromErrno(errno, fileerror::deviceIo());
        // Dropping the temporary file here keeps the old file at path exactly as it was.
        file.cancelWriting();
        return failure(QStringLiteral("An error occurred while writing to the output file."), error, NotSaved,
                       QStringLiteral("File Output Error"));
    }
    errno = 0;
    if (!file.commit()) {
        return failure(QStringLiteral("An error occurred while closing the output file."),
                       fileerror::fromErrno(errno, fileerror::deviceIo()), QStringLiteral("Your data was NOT saved."),
                       ProgramTitle);
    }
    return {WriteOutcome::Written, {}, {}, bytes};
}

} // namespace korva
