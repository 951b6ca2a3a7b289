#pragma once

#include <QString>

namespace korva {

// The error of a file operation as the user is told it: a stable number and a short description.
struct FileError
{
    int number = 0;
    QString description;

    bool isError() const { return number != 0; }
};

namespace fileerror {
FileError fileNotFound();
FileError permissionDenied();
FileError pathAccess();
FileError inputPastEnd();
FileError typeMismatch();
FileError overflow();
FileError badFileFormat();
FileError deviceIo();
FileError diskFull();
FileError invalidValue();
FileError outOfMemory();
// The error of the last failed system call (errno) when a file was opened, written or closed.
FileError fromErrno(int errnoValue, const FileError& fallback);
} // namespace fileerror

// The messages of the company file commands: first line, "Error = " number, description, closing
// sentence, each on a line of its own with an empty line before the closing sentence.
QString fileErrorText(const QString& firstLine, const FileError& error, const QString& closing);

} // namespace korva
