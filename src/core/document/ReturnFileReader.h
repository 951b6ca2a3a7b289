#pragma once

#include "core/files/FileErrors.h"
#include "core/files/ItemReader.h"
#include "core/record/Return.h"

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

enum class LayoutVersion;

namespace detail {
// Starts a new return and reads a file of this year's or last year's layout into the document's
// scratch record, with the preparer identification fallback applied; the schedules go straight
// into the open return. False when an item could not be read.
bool readIntoScratch(ReturnDocument& doc, ItemReader& in, LayoutVersion version, double& elapsed);
// The location page shows location 1 and no location is chosen; the schedules tab is named after
// location 1 when any location has an address.
void showFirstLocation(ReturnDocument& doc);
// Title, Changed and the remembered directory after a file was read.
void finishLoad(ReturnDocument& doc);
} // namespace detail

} // namespace korva
