#pragma once

#include <QtGlobal>

namespace korva {

class LocationTable;

// The Schedule B total of a location: column 3 over its 30 rows (blank = 0), truncated toward zero
// to whole dollars.
qint64 ScheduleBTotalDollars(const LocationTable& table, int location);

// Page 2 line 4 (both columns): the stored Schedule B totals of the ten locations added up, blank = 0.
qint64 SuppliesLineDollars(const LocationTable& table);

} // namespace korva
