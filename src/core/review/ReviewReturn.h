#pragma once

#include "core/review/Finding.h"

#include <QDate>
#include <QList>
#include <QtGlobal>

namespace korva {

class Clock;
class LocationTable;
struct Extension;
struct Return;

// The dates of the 2018 return that the review measures against.
namespace review {
inline const QDate TaxYearStart(2017, 7, 1);
inline const QDate DueDate(2017, 7, 31);
inline const QDate ExtendedDueDate(2017, 10, 31);
inline const QDate PriorTaxYearStart(2016, 7, 1);
inline const QDate PriorTaxYearEnd(2017, 6, 30);
} // namespace review

// Reviews a return before it is filed: the record's pages, the schedules of the ten locations and
// the extension request. The findings come in a fixed order: page 1, page 2, the schedules by
// location and row, the extension, the notes, then the reminders for the return as a whole. The
// clock gives today, the filing date assumed when the notes give none. Never throws, whatever the
// cells hold.
QList<Finding> ReviewReturn(const Return& record, const LocationTable& locations, const Extension& extension,
                            const Clock& clock);
// The same over the open return's own schedules and extension.
QList<Finding> ReviewReturn(const Return& record, const Clock& clock);

// Lateness of an unpaid tax, in whole dollars: 5 % for each month or part month after the due date
// (at most 5 months, 25 %), and interest at 10 % a year compounded daily from the due date. Both 0
// when nothing is unpaid or the return was filed by the due date.
qint64 LatePenaltyDollars(qint64 unpaidDollars, const QDate& filed);
qint64 LateInterestDollars(qint64 unpaidDollars, const QDate& filed);
// Months late as the penalty counts them: 12 x (year - 2017) + (month - 7), kept within 1 to 5.
int MonthsLate(const QDate& filed);

} // namespace korva
