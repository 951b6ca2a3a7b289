#pragma once

#include <QByteArray>
#include <QString>

namespace korva {

class ReturnDocument;

enum class FileKind {
    Unknown,      // the file could not be opened or its first item not read
    Current,      // this year's magic
    PriorYear,    // last year's magic: imported and rolled over
    Legacy,       // an empty first item: the unversioned layout
    Unrecognized, // any other first item
};

enum class OpenStatus {
    Loaded,
    Declined,     // a question was answered No or Cancel: nothing changed
    Failed,       // a message was shown; see the failure table for the state
    PartlyLoaded, // some values did not fit their fields; the rest of the file stays unread
};

struct OpenResult
{
    FileKind kind = FileKind::Unknown;
    OpenStatus status = OpenStatus::Failed;
};

const char* fileKindName(FileKind kind);

// Opens any company file and loads it into the open return by its first item.
OpenResult OpenDispatcher(ReturnDocument& doc, const QString& path);
// The part of the dispatcher that works on the file's bytes once they were read.
OpenResult OpenDispatcherOnBytes(ReturnDocument& doc, const QString& path, const QByteArray& bytes);

} // namespace korva
