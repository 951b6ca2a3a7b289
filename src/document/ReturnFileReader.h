#pragma once

#include "document/FileErrors.h"
#include "document/ItemReader.h"
#include "document/Return.h"

namespace korva {

class ReturnDocument;

enum class LoadStatus {
    Loaded,
    ReadFailed,  // an item could not be read: short, damaged or foreign file
    PlaceFailed, // a value read does not fit its field; the values placed before it stay
};

struct LoadResult
{
    LoadStatus status = LoadStatus::Loaded;
    FileError error;
};

// The readers of the three kinds of company file. The open dispatcher calls them with the file's
// first item consumed; each starts a new return (keeping CurrentFilePath), reads every item before
// it changes anything but the reset, and leaves change tracking off for the dispatcher to end the load.
LoadResult ReturnFileReader(ReturnDocument& doc, ItemReader& in);
LoadResult LegacyReader(ReturnDocument& doc, ItemReader& in);
LoadResult PriorYearReader(ReturnDocument& doc, ItemReader& in);

// Reads items into fields of a return (see visitReturnLayout).
struct ReadIO
{
    ItemReader& in;
    void string(QString& s) { in.readString(s); }
    void richText(QString& s) { in.readString(s); }
    void integer(int& i) { in.readInteger(i); }
    void boolean(bool& b) { in.readBoolean(b); }
    void number(double& d) { in.readNumber(d); }
    void single(float& f) { in.readSingle(f); }
    void ignored() { in.skip(); }
};

namespace detail {
// The location page shows location 1 and no location is chosen; the schedules tab is named after
// location 1 when any location has an address.
void showFirstLocation(ReturnDocument& doc);
// Title, Changed and the remembered directory after a file was read.
void finishLoad(ReturnDocument& doc);
} // namespace detail

} // namespace korva
