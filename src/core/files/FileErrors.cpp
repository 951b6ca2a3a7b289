/*
 * Makes the numbered file errors the user is told about, maps errno values of failed file calls
 * onto them and lays out the message text.
 */
#include "core/files/FileErrors.h"

#include <cerrno>

namespace korva {

namespace fileerror {

FileError fileNotFound()
{
    return {53, QStringLiteral("File not found")};
}
FileError permissionDenied()
{
    return {70, QStringLiteral("Permission denied")};
}
FileError pathAccess()
{
    return {75, QStringLiteral("Path/File access error")};
}
FileError inputPastEnd()
{
    return {62, QStringLiteral("Input past end of file")};
}
FileError typeMismatch()
{
    return {13, QStringLiteral("Type mismatch")};
}
FileError overflow()
{
    return {6, QStringLiteral("Overflow")};
}
FileError badFileFormat()
{
    return {321, QStringLiteral("Invalid file format")};
}
FileError deviceIo()
{
    return {57, QStringLiteral("Device I/O error")};
}
FileError diskFull()
{
    return {61, QStringLiteral("Disk full")};
}
FileError outOfMemory()
{
    return {7, QStringLiteral("Out of memory")};
}

FileError invalidValue()
{
    return {380, QStringLiteral("Invalid property value")};
}

// Only the listed errno values are mapped; each returns one of five errors. Example: EROFS gives
// 70, "Permission denied", and ENOSPC gives 61, "Disk full". Any other value, such as EINTR,
// returns the fallback the caller passed, unchanged.
FileError fromErrno(int errnoValue, const FileError& fallback)
{
    switch (errnoValue) {
    case ENOENT:
        return fileNotFound();
    case EACCES:
    case EPERM:
    case EROFS:
        return permissionDenied();
    case EISDIR:
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        return pathAccess();
    case ENOSPC:
    case EFBIG:
    case EDQUOT:
        return diskFull();
    case EIO:
        return deviceIo();
    default:
        return fallback;
    }
}

} // namespace fileerror

QString fileErrorText(const QString& firstLine, const FileError& error, const QString& closing)
{
    // Example: firstLine "Cannot open" with fileNotFound gives "Cannot open\nError = 53\nFile not
    // found\n\n" followed by the closing sentence.
    return firstLine + QStringLiteral("\nError = ") + QString::number(error.number) + QLatin1Char('\n') +
           error.description + QStringLiteral("\n\n") + closing;
}

} // namespace korva
