/*
 * Names the places and severities of review findings and totals a finished review. Each Place
 * factory sets its kind and just the fields that kind uses, leaving the rest at their defaults so
 * that two places for the same spot compare equal; text() and group() both switch on that kind.
 * SummarizeReview reads a list of findings once into the counts and lists the print dialog shows,
 * and summaryText words those counts.
 */
#include "core/review/Finding.h"

namespace korva {

QString severityName(Severity severity)
{
    switch (severity) {
    case Severity::Error:
        return QStringLiteral("error");
    case Severity::Warning:
        return QStringLiteral("warning");
    case Severity::Reminder:
        return QStringLiteral("reminder");
    }
    // Reached only by a value outside the three enumerators, which gets an empty name.
    return QString();
}

QString scheduleName(ScheduleKind schedule)
{
    switch (schedule) {
    case ScheduleKind::A:
        return QStringLiteral("A");
    case ScheduleKind::B:
        return QStringLiteral("B");
    case ScheduleKind::C:
        return QStringLiteral("C");
    case ScheduleKind::D1:
        return QStringLiteral("D-1");
    case ScheduleKind::D2:
        return QStringLiteral("D-2");
    }
    return QString();
}

Place Place::fieldOf(const QString& form, const QString& name)
{
    Place p;
    p.kind = Kind::Field;
    p.form = form;
    p.field = name;
    return p;
}

Place Place::scheduleCell(ScheduleKind schedule, int location, int row, int column)
{
    Place p;
    p.kind = Kind::ScheduleCell;
    // Cells and totals of every schedule are placed on the one schedules form, whatever the
    // schedule.
    p.form = QStringLiteral("frmSchedules");
    p.schedule = schedule;
    p.location = location;
    p.row = row;
    p.column = column;
    return p;
}

Place Place::scheduleTotal(ScheduleKind schedule, int location, int column)
{
    Place p;
    p.kind = Kind::ScheduleTotal;
    p.form = QStringLiteral("frmSchedules");
    p.schedule = schedule;
    p.location = location;
    p.column = column;
    return p;
}

Place Place::page2Line(int line, int column)
{
    Place p;
    p.kind = Kind::Page2Line;
    p.form = QStringLiteral("frmPage2");
    p.field = QStringLiteral("grdComputationOfPPT");
    p.line = line;
    p.column = column;
    return p;
}

Place Place::locationAddress(int location)
{
    Place p;
    p.kind = Kind::LocationAddress;
    p.form = QStringLiteral("frmLocation");
    p.field = QStringLiteral("txtLocationAddress1");
    p.location = location;
    return p;
}

Place Place::attachments()
{
    Place p;
    p.kind = Kind::Attachments;
    return p;
}

Place Place::deadlines()
{
    Place p;
    p.kind = Kind::Deadlines;
    return p;
}

QString Place::text() const
{
    switch (kind) {
    case Kind::Field:
        if (row > 0)
            return form + QLatin1Char('.') + field + QStringLiteral(" line ") + QString::number(row);
        return form + QLatin1Char('.') + field;
    case Kind::ScheduleCell:
        return QStringLiteral("Schedule %1 L%2 row %3 col %4")
            .arg(scheduleName(schedule))
            .arg(location)
            .arg(row)
            .arg(column);
    case Kind::ScheduleTotal:
        // Only Schedule A keeps two totals, so only it says which: column 1 is original cost and
        // any other value remaining cost.
        if (schedule == ScheduleKind::A)
            return QStringLiteral("Schedule A L%1 total %2")
                .arg(location)
                .arg(column == 1 ? QStringLiteral("original cost") : QStringLiteral("remaining cost"));
        return QStringLiteral("Schedule %1 L%2 total").arg(scheduleName(schedule)).arg(location);
    case Kind::Page2Line:
        // Column 2 prints as A and every other column, not only 3, as B.
        return QStringLiteral("frmPage2 line %1 col %2")
            .arg(line)
            .arg(column == 2 ? QLatin1Char('A') : QLatin1Char('B'));
    case Kind::LocationAddress:
        return QStringLiteral("frmLocation L%1 address").arg(location);
    case Kind::Attachments:
        return QStringLiteral("attachments");
    case Kind::Deadlines:
        return QStringLiteral("deadlines");
    }
    return QString();
}

Place::Group Place::group() const
{
    switch (kind) {
    case Kind::Field:
        // Form names are compared exactly, so a Field of any other form falls through to
        // ReturnGroup and sorts with the return as a whole.
        if (form == QLatin1String("frmPage1"))
            return Page1Group;
        if (form == QLatin1String("frmPage2"))
            return Page2Group;
        if (form == QLatin1String("frmExtension"))
            return ExtensionGroup;
        if (form == QLatin1String("frmNoteGeneral"))
            return NotesGroup;
        return ReturnGroup;
    case Kind::Page2Line:
        return Page2Group;
    case Kind::ScheduleCell:
    case Kind::ScheduleTotal:
    case Kind::LocationAddress:
        return SchedulesGroup;
    case Kind::Attachments:
    case Kind::Deadlines:
        return ReturnGroup;
    }
    return ReturnGroup;
}

ReviewSummary SummarizeReview(const QList<Finding>& findings)
{
    ReviewSummary s;
    for (const Finding& f : findings) {
        switch (f.severity) {
        case Severity::Error:
            ++s.errors;
            // Errors are the only findings kept whole; warnings add to their count and nothing
            // more.
            s.errorFindings.append(f);
            break;
        case Severity::Warning:
            ++s.warnings;
            break;
        case Severity::Reminder:
            ++s.reminders;
            // A reminder reaches the attachments checklist only when its place is Attachments;
            // deadline and mailing reminders are counted alone.
            if (f.place.kind == Place::Kind::Attachments)
                s.attachments.append(f.message);
            break;
        }
    }
    return s;
}

QString summaryText(const ReviewSummary& s)
{
    const auto count = [](int n, const char* one) {
        // Every count but 1 takes the plural, zero included: 0 gives "0 errors" and 1 gives "1
        // warning".
        return QString::number(n) + QLatin1Char(' ') + QLatin1String(one) + (n == 1 ? "" : "s");
    };
    return count(s.errors, "error") + QStringLiteral(", ") + count(s.warnings, "warning") + QStringLiteral(", ") +
           count(s.reminders, "reminder");
}

} // namespace korva
