#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace korva {

// error: the return cannot be filed as it stands; warning: probably wrong, the preparer decides;
// reminder: attachments, mailing and deadlines.
enum class Severity { Error, Warning, Reminder };

// "error", "warning", "reminder".
QString severityName(Severity severity);

enum class ScheduleKind { A, B, C, D1, D2 };

// Where a finding points: a field of a page, a schedule cell of a location, a schedule total, a
// line of page 2's computation, a location's address, or the return as a whole (attachments,
// deadlines and mailing).
struct Place
{
    enum class Kind { Field, ScheduleCell, ScheduleTotal, Page2Line, LocationAddress, Attachments, Deadlines };

    Kind kind = Kind::Field;
    // Field: the form and the record's field name ("frmPage1", "TaxpayerIDNo"). A worksheet cell of
    // the extension also carries its row and column ("grdEstimatedCost", row 3, column 3).
    QString form;
    QString field;
    ScheduleKind schedule = ScheduleKind::A;
    int location = 0; // 1 to 10
    int row = 0;      // schedule row of the location (from 1), or worksheet row
    int column = 0;   // schedule column; page 2: 2 = Column A, 3 = Column B; a total: its value
    int line = 0;     // page 2 line, 1 to 18

    static Place fieldOf(const QString& form, const QString& name);
    static Place scheduleCell(ScheduleKind schedule, int location, int row, int column);
    // Schedule A: column 1 = total original cost, 2 = total remaining cost; Schedule B: column 1.
    static Place scheduleTotal(ScheduleKind schedule, int location, int column);
    static Place page2Line(int line, int column);
    static Place locationAddress(int location);
    static Place attachments();
    static Place deadlines();

    // One short text that names the place for people and scripts alike: "frmPage1.TaxpayerIDNo",
    // "Schedule A L3 row 17 col 3", "frmPage2 line 9 col B", "attachments".
    QString text() const;

    // The part of the return the place is in, in review order: page 1, page 2, schedules and
    // locations, extension, notes, the return as a whole.
    enum Group { Page1Group, Page2Group, SchedulesGroup, ExtensionGroup, NotesGroup, ReturnGroup };
    Group group() const;

    bool operator==(const Place&) const = default;
};

// "A", "B", "C", "D-1", "D-2".
QString scheduleName(ScheduleKind schedule);

struct Finding
{
    Severity severity = Severity::Error;
    QString code; // "ID1", "T2", "A5"...
    Place place;
    QString message; // what is wrong and why, one sentence
};

// What the print dialog and a batch summary need of a review.
struct ReviewSummary
{
    int errors = 0;
    int warnings = 0;
    int reminders = 0;
    QList<Finding> errorFindings;
    // The attachments to put in the envelope, one text each, as a checklist.
    QStringList attachments;
};
ReviewSummary SummarizeReview(const QList<Finding>& findings);
// "2 errors, 1 warning, 3 reminders".
QString summaryText(const ReviewSummary& summary);

} // namespace korva
