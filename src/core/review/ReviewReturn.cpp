/*
 * Checks a return before filing and lists what it finds, each finding with a severity, a code, a
 * place and one message. ReviewReturn builds a Reviewer over the return's pages, a location table
 * and an extension. Its run calls prepare first, which computes page 2's lines, the filing and
 * extension dates and which locations are in use; the page, schedule, extension, notes and
 * reminder checks then read those members and append findings in check order. A stable sort by
 * Place::group ends the run, so each part of the return keeps its checks' order. The late penalty
 * and interest functions do the lateness arithmetic.
 */
#include "core/review/ReviewReturn.h"

#include "core/platform/Clock.h"
#include "core/record/Return.h"
#include "core/tax/Amounts.h"
#include "core/tax/ExtensionWorksheet.h"
#include "core/tax/ScheduleA.h"
#include "core/tax/ScheduleB.h"
#include "core/tax/TaxComputation.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace korva {

namespace {

// Short names for the grid columns, so a lookup reads stored(5, A).
constexpr int A = ComputationGrid::ColumnA;
constexpr int B = ComputationGrid::ColumnB;
// Ten percent a year as a daily rate; LateInterestDollars compounds it once for each day late.
constexpr double DailyInterest = 0.10 / 365;

// These strings must equal the form names Place::group tests, or findings on their fields sort
// with the return as a whole.
const QString P1 = QStringLiteral("frmPage1");
const QString P2 = QStringLiteral("frmPage2");
const QString Ext = QStringLiteral("frmExtension");
const QString Notes = QStringLiteral("frmNoteGeneral");

QString dateText(const QDate& d)
{
    return d.toString(QStringLiteral("MM/dd/yyyy"));
}

QString dollars(qint64 amount)
{
    return formatWholeDollars(amount);
}

// An amount of a cell for a message: whole dollars as the page shows them, cents only when there are.
QString amountText(qint64 cents)
{
    // 123400 cents prints as 1234 whole dollars, while 123450 cents keeps its cents.
    return cents % 100 == 0 ? formatWholeDollars(cents / 100) : formatMoney2Cents(cents);
}

QString quoted(const QString& text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// A cell with nothing typed in it: empty, or only blanks and the untyped places of a picture.
bool blankCell(const QString& text)
{
    // Dash and slash are mask literals and "_" an untyped place, so "__/__/____" and "   -  -    "
    // count as blank while a lone "0" does not.
    for (const QChar c : text) {
        if (c != QLatin1Char(' ') && c != QLatin1Char('_') && c != QLatin1Char('-') && c != QLatin1Char('/'))
            return false;
    }
    return true;
}

bool blankText(const QString& text)
{
    return text.trimmed().isEmpty();
}

// Keeps digits only, so a masked number's dashes and untyped "_" places fall away: "12-345_789"
// gives eight digits.
QString digitsOf(const QString& text)
{
    QString out;
    for (const QChar c : text) {
        if (c.isDigit())
            out += c;
    }
    return out;
}

bool allDigits(QStringView text, qsizetype count)
{
    // The count must match exactly: "1234" passes for 4 but not for 5, and a sign or blank fails.
    if (text.size() != count)
        return false;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

// Whether a cell reads as an amount: a sign, digits with thousands separators, decimals.
bool isAmountText(const QString& text)
{
    // "1,234.50" and "-12" read as amounts; "1.2.3" fails at the second dot, "12.3,4" at a comma
    // after the dot, and "-" or "," alone have no digit.
    const QString t = text.trimmed();
    qsizetype i = 0;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+')))
        ++i;
    bool digits = false, dot = false;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c.isDigit())
            digits = true;
        else if (c == QLatin1Char('.') && !dot)
            dot = true;
        else if (c != QLatin1Char(',') || dot)
            return false;
    }
    return digits;
}

// What a masked field holds: nothing typed, some digit places typed, all typed, or a text the mask
// cannot show (from a damaged file).
enum class Fill { Empty, Partial, Full, Malformed };

Fill fillOf(const QString& mask, const QString& text)
{
    // An empty text is taken as Empty before the mask is tried, so a field the file left empty is
    // never Malformed.
    if (text.isEmpty())
        return Fill::Empty;
    if (!FitsMask(mask, text))
        return Fill::Malformed;
    int typed = 0, untyped = 0;
    for (qsizetype i = 0; i < mask.size(); ++i) {
        if (mask[i] != QLatin1Char('#'))
            continue;
        if (text[i] == QLatin1Char('_'))
            ++untyped;
        else
            ++typed;
    }
    // Only digit places count: "0_/__/____" has one typed and seven untyped, so it is Partial, and
    // a text of nothing but "_" is Empty.
    if (typed == 0)
        return Fill::Empty;
    return untyped == 0 ? Fill::Full : Fill::Partial;
}

// A fully typed "MM/DD/YYYY" that names a calendar day.
std::optional<QDate> maskDate(const QString& text)
{
    // Empty, Partial and Malformed texts give no date; a full text must also name a day that
    // exists.
    if (fillOf(mask::Date, text) != Fill::Full)
        return std::nullopt;
    const QDate d(text.mid(6, 4).toInt(), text.left(2).toInt(), text.mid(3, 2).toInt());
    if (!d.isValid())
        return std::nullopt;
    return d;
}

// A schedule date "MM-DD-YYYY" read leniently: "-" or "/" between the parts, blanks ignored, the
// year in full.
std::optional<QDate> scheduleDate(const QString& text)
{
    // Slashes become dashes, so "3/9/yyyy" and "3-9-yyyy" read alike as month 3, day 9. A
    // two-digit year, a missing or extra part, or an empty part gives no date.
    QString t = text;
    t.replace(QLatin1Char('/'), QLatin1Char('-'));
    const QStringList parts = t.split(QLatin1Char('-'));
    if (parts.size() != 3)
        return std::nullopt;
    int v[3];
    for (int i = 0; i < 3; ++i) {
        const QString p = parts[i].trimmed();
        bool ok = false;
        v[i] = p.toInt(&ok);
        if (!ok || p.isEmpty())
            return std::nullopt;
        if (i == 2 && p.size() != 4)
            return std::nullopt;
    }
    const QDate d(v[2], v[0], v[1]);
    if (!d.isValid())
        return std::nullopt;
    return d;
}

qint64 cellCents(const QString& text)
{
    return amountCents(text);
}

// An amount of dollars with a fraction, to whole dollars: its whole cents (what an exact figure
// shows), then the tax office's half-up rule on the dollars.
qint64 wholeDollarsOf(double amount)
{
    // The cap keeps amount × 100 inside qint64; infinities, NaN and larger amounts give 0. The
    // cast drops fractions of a cent before wholeDollarsFromCents turns cents into dollars.
    if (!std::isfinite(amount) || std::fabs(amount) > 1e15)
        return 0;
    return wholeDollarsFromCents(qint64(amount * 100.0));
}

// The place of a page 2 line in Column B (Column A for line 5).
Place line(int number, int column = B)
{
    // Column B is the default because most checked lines are in Column B.
    return Place::page2Line(number, column);
}

// One review of one return: the members below are filled by prepare and read by every check after
// it.
class Reviewer
{
public:
    // The Reviewer keeps references to the return's parts, so it must not outlive them;
    // ReviewReturn uses it as a temporary.
    Reviewer(const Return& record, const LocationTable& locations, const Extension& extension, const Clock& clock)
        : p1(record.frmPage1), p2(record.frmPage2), t(locations), x(extension), n(record.frmNoteGeneral)
    {
        const QDate now = clock.now().date();
        // An invalid clock date falls back to the due date, so filing and deadline texts always
        // have a day to count from.
        today = now.isValid() ? now : review::DueDate;
    }

    QList<Finding> run()
    {
        // prepare must come first: page1, page2, the location checks and reminders read the
        // totals, dates and location flags it fills.
        prepare();
        page1();
        page2();
        for (int l = 1; l <= LocationCount; ++l)
            location(l);
        extension();
        notes();
        reminders();
        // The sort is stable, so findings of one group stay in the order the checks made them.
        // Findings that page1 raises on page 2 or extension fields move into those groups; an ID3
        // on the extension name sorts after every schedule finding.
        std::stable_sort(out.begin(), out.end(),
                         [](const Finding& a, const Finding& b) { return a.place.group() < b.place.group(); });
        return std::move(out);
    }

private:
    const Page1& p1;
    const Page2& p2;
    const LocationTable& t;
    const Extension& x;
    const GeneralNotes& n;
    QDate today;
    QList<Finding> out;

    // Page 2 as the computation gives it from the lines 1 to 4 on the page.
    ComputationGrid expected;
    // Computed lines in whole dollars, taken from expected and not from what the page shows.
    qint64 line6 = 0, line12 = 0, line15 = 0, line18 = 0;
    qint64 unpaid = 0; // U: line 12 when above 0
    // The notes' filing date, or today when that field is not a full calendar date; filedAssumed
    // marks the second case for messages and for the early-filing check.
    QDate filed;
    bool filedAssumed = false;
    std::optional<QDate> extensionDate;
    bool extended = false;      // requested by the due date: filing may wait until October 31
    bool worksheetUsed = false; // the FP-129A worksheet holds amounts
    // Indexed by location number, 1 to 10; slot 0 is unused.
    bool locationHasRows[LocationCount + 1] = {};
    bool anyLeaseRows = false;
    int locationsInUse = 0;

    void add(Severity s, const char* code, const Place& place, const QString& message)
    {
        out.append(Finding{s, QString::fromLatin1(code), place, message});
    }
    void error(const char* code, const Place& place, const QString& m) { add(Severity::Error, code, place, m); }
    void warning(const char* code, const Place& place, const QString& m) { add(Severity::Warning, code, place, m); }
    void reminder(const char* code, const Place& place, const QString& m) { add(Severity::Reminder, code, place, m); }

    // What page 2 shows as typed or saved, as opposed to expected.
    const QString& stored(int lineNumber, int column = B) const
    {
        return p2.grdComputationOfPPT.cell(ComputationGrid::rowOfLine(lineNumber), column);
    }
    // Reads the computed cell as cents, then turns them into whole dollars.
    qint64 expectedDollars(int lineNumber, int column = B) const
    {
        return wholeDollarsFromCents(amountCents(expected.cell(ComputationGrid::rowOfLine(lineNumber), column)));
    }
    QString filedText() const
    {
        return filedAssumed ? dateText(filed) + QStringLiteral(" (assumed filed today)") : dateText(filed);
    }

    // A schedule's cells in the location table.
    using CellOf = const QString& (LocationTable::*)(int, int) const;

    // A row is used as soon as one column is not blankCell; the member pointer lets this one loop
    // serve every schedule.
    static bool rowUsed(const LocationTable& t, CellOf cell, int row, int columns)
    {
        for (int c = 1; c <= columns; ++c) {
            if (!blankCell((t.*cell)(row, c)))
                return true;
        }
        return false;
    }
    bool aRowUsed(int l, int row) const
    {
        return rowUsed(t, &LocationTable::ScheduleARows, LocationTable::aRow(l, row), LocationTable::AColumns);
    }

    void prepare()
    {
        // The lines 5 to 18 that lines 1 to 4 give; a scratch return kept per thread so that a review
        // does not build the 2000-row tables anew.
        static thread_local Return scratch;
        scratch.frmPage2.grdComputationOfPPT = p2.grdComputationOfPPT;
        RecalculateTaxLines(scratch);
        expected = scratch.frmPage2.grdComputationOfPPT;
        line6 = expectedDollars(6);
        line12 = expectedDollars(12);
        line15 = expectedDollars(15);
        line18 = expectedDollars(18);
        unpaid = std::max<qint64>(line12, 0);

        if (const auto f = maskDate(n.mskDateReturnFiled)) {
            filed = *f;
        } else {
            filed = today;
            filedAssumed = true;
        }
        extensionDate = maskDate(n.mskDateOfExtensionRequest);
        // An extension counts only when its date is typed and falls on or before the due date; a
        // later request stays under the normal deadline and is the X1 error in notes.
        extended = extensionDate && *extensionDate <= review::DueDate;
        worksheetUsed = !blankCell(x.grdEstimatedCost.line1) || !blankCell(x.grdEstimatedCost.line3);

        for (int l = 1; l <= LocationCount; ++l) {
            bool rows = false;
            // Schedule A's scan stops at the first used row, since one is enough; the other
            // schedules are scanned in full because each lease row must reach anyLeaseRows.
            for (int row = 1; row <= ScheduleARowsPerLocation && !rows; ++row)
                rows = aRowUsed(l, row);
            for (int row = 1; row <= ScheduleRowsPerLocation; ++row) {
                const int tr = LocationTable::row(l, row);
                const bool lease = rowUsed(t, &LocationTable::ScheduleD1Rows, tr, LocationTable::DColumns) ||
                                   rowUsed(t, &LocationTable::ScheduleD2Rows, tr, LocationTable::DColumns);
                anyLeaseRows = anyLeaseRows || lease;
                rows = rows || lease || rowUsed(t, &LocationTable::ScheduleBRows, tr, LocationTable::BColumns) ||
                       rowUsed(t, &LocationTable::ScheduleCRows, tr, LocationTable::CColumns);
            }
            locationHasRows[l] = rows;
            // A location counts as in use with rows or an address, so on a new return location 1
            // counts through its default address line.
            if (rows || t.locationHasAddress(l))
                ++locationsInUse;
        }
    }

    // A masked telephone or date that cannot be printed as it stands.
    void maskCheck(const QString& form, const char* field, const QString& mask, const QString& text,
                   const QString& caption)
    {
        const Place place = Place::fieldOf(form, QString::fromLatin1(field));
        // An empty field passes; a full date must still be a calendar day, while a full telephone
        // number needs nothing more.
        switch (fillOf(mask, text)) {
        case Fill::Empty:
            return;
        case Fill::Partial:
            error("M1", place,
                  QStringLiteral("The %1 %2 is only partly typed; a partial value cannot be printed.")
                      .arg(caption, quoted(text)));
            return;
        case Fill::Malformed:
            error("M1", place,
                  QStringLiteral("The %1 %2 does not fit its mask; a damaged value cannot be printed.")
                      .arg(caption, quoted(text)));
            return;
        case Fill::Full:
            if (mask == mask::Date && !maskDate(text))
                error("M1", place,
                      QStringLiteral("The %1 %2 is not a calendar date; an invalid date cannot be printed.")
                          .arg(caption, text));
            return;
        }
    }

    void page1()
    {
        // ID1: a number of nine digits and its kind.
        const QString tin = digitsOf(p1.TaxpayerIDNo);
        // Only digits count: "12-345_789" has eight, and the message names that count. Neither box
        // checked is a further ID1 on chkFEIN.
        if (tin.isEmpty())
            error("ID1", Place::fieldOf(P1, QStringLiteral("TaxpayerIDNo")),
                  QStringLiteral("The taxpayer identification number is empty; a TIN (FEIN or SSN) is required."));
        else if (tin.size() < 9)
            error("ID1", Place::fieldOf(P1, QStringLiteral("TaxpayerIDNo")),
                  QStringLiteral("The taxpayer identification number has %1 of 9 digits; a TIN (FEIN or SSN) of 9 "
                                 "digits is required.")
                      .arg(tin.size()));
        if (!p1.chkFEIN && !p1.chkSSN)
            error("ID1", Place::fieldOf(P1, QStringLiteral("chkFEIN")),
                  QStringLiteral("Neither FEIN nor SSN is marked; the form asks which kind of number the TIN is."));

        // ID2: an SSN that can have been issued; the hidden number of the chosen kind.
        if (p1.chkSSN && tin.size() == 9) {
            // Runs only for nine digits under the SSN box; the first rule that matches names the
            // reason, so "000123456" reports area 000 and "123000000" group 00.
            QString why;
            const QString area = tin.left(3);
            if (area == QLatin1String("000") || area == QLatin1String("666"))
                why = QStringLiteral("area ") + area;
            else if (area[0] == QLatin1Char('9'))
                why = QStringLiteral("area 9xx");
            else if (tin.mid(3, 2) == QLatin1String("00"))
                why = QStringLiteral("group 00");
            else if (tin.mid(5) == QLatin1String("0000"))
                why = QStringLiteral("serial 0000");
            if (!why.isEmpty())
                error("ID2", Place::fieldOf(P1, QStringLiteral("TaxpayerIDNo")),
                      QStringLiteral("The SSN %1 has %2, which is never issued; an SSN must be one SSA can issue.")
                          .arg(tin, why));
        }
        if (p1.chkFEIN || p1.chkSSN) {
            // With both boxes checked the FEIN field is the one compared. An untyped mask yields
            // no digits, so it never raises this warning.
            const QString hidden = digitsOf(p1.chkFEIN ? p1.mskFedEmployerIDNo : p1.mskSSN);
            if (!hidden.isEmpty() && hidden != tin)
                warning("ID2", Place::fieldOf(P1, QStringLiteral("TaxpayerIDNo")),
                        QStringLiteral("The %1 kept with the return (%2) differs from the taxpayer identification "
                                       "number %3; the number and its kind disagree.")
                            .arg(p1.chkFEIN ? QStringLiteral("FEIN") : QStringLiteral("SSN"), hidden,
                                 tin.isEmpty() ? QStringLiteral("(empty)") : tin));
        }

        // ID3: name and principal DC business address.
        const struct
        {
            const char* field;
            const QString& value;
            const char* caption;
        } required[] = {
            {"txtName", p1.txtName, "business name"},
            {"txtPrincipalDCBusinessAddress", p1.txtPrincipalDCBusinessAddress, "principal DC business address"},
            {"txtBusinessCity", p1.txtBusinessCity, "business city"},
            {"txtBusinessState", p1.txtBusinessState, "business state"},
            {"txtZipCode2", p1.txtZipCode2, "business ZIP code"},
        };
        // The address comparison gives the name its own reason; every address field shares the
        // other.
        for (const auto& f : required) {
            if (blankText(f.value))
                error("ID3", Place::fieldOf(P1, QString::fromLatin1(f.field)),
                      QStringLiteral("The %1 is empty; %2.")
                          .arg(QLatin1String(f.caption),
                               &f.value == &p1.txtName
                                   ? QStringLiteral("OTR matches the return to the registered name")
                                   : QStringLiteral("a principal DC business address is required")));
        }
        const QString zip = p1.txtZipCode2.trimmed();
        // allDigits needs exactly five digits, so "1234" and "12345-6789" both warn; an empty ZIP
        // is left to the required-field check.
        if (!zip.isEmpty() && !allDigits(zip, 5))
            warning("ID3", Place::fieldOf(P1, QStringLiteral("txtZipCode2")),
                    QStringLiteral("The business ZIP code %1 is not 5 digits; OTR mails to this address.")
                        .arg(quoted(zip)));
        const QString plus4 = p1.txtZipCode2plus4.trimmed();
        if (!plus4.isEmpty() && !allDigits(plus4, 4))
            warning("ID3", Place::fieldOf(P1, QStringLiteral("txtZipCode2plus4")),
                    QStringLiteral("The ZIP+4 extension %1 is not 4 digits; OTR mails to this address.")
                        .arg(quoted(plus4)));
        const QString state = p1.txtBusinessState.trimmed();
        // The state is compared without regard to case, so "dc" passes; an empty state is left to
        // the required-field check.
        if (!state.isEmpty() && state.compare(QLatin1String("DC"), Qt::CaseInsensitive) != 0)
            warning("ID3", Place::fieldOf(P1, QStringLiteral("txtBusinessState")),
                    QStringLiteral("The business state is %1, not DC; the principal business address must be in "
                                   "the District.")
                        .arg(quoted(state)));
        const QString name = p1.txtName.trimmed();
        const QString name2 = p2.txtTaxPayerName.trimmed();
        // A page 2 name equal to page 1's first 29 characters, trimmed, passes, so a 40-character
        // name cut at 29 raises nothing; two empty names also agree.
        if (name2 != name && name2 != name.left(29).trimmed())
            warning("ID3", Place::fieldOf(P2, QStringLiteral("txtTaxPayerName")),
                    QStringLiteral("The business name on page 2 (%1) differs from page 1 (%2); OTR matches the "
                                   "registered name.")
                        .arg(quoted(name2), quoted(name)));
        // The extension's name is compared only when one is typed, and the same holds for its
        // number below.
        if (!blankText(x.txtName) && x.txtName.trimmed() != name)
            warning("ID3", Place::fieldOf(Ext, QStringLiteral("txtName")),
                    QStringLiteral("The business name on the extension request (%1) differs from page 1 (%2); OTR "
                                   "matches the registered name.")
                        .arg(quoted(x.txtName.trimmed()), quoted(name)));
        const QString extTin = digitsOf(x.TaxpayerIDNo);
        if (!extTin.isEmpty() && extTin != tin)
            warning("ID3", Place::fieldOf(Ext, QStringLiteral("TaxpayerIDNo")),
                    QStringLiteral("The identification number on the extension request (%1) differs from page 1 "
                                   "(%2); OTR matches the request to the return by it.")
                        .arg(extTin, tin.isEmpty() ? QStringLiteral("empty") : tin));

        // Q1: the questions.
        if (blankText(p1.txtKindofBusiness))
            warning("Q1", Place::fieldOf(P1, QStringLiteral("txtKindofBusiness")),
                    QStringLiteral("Question A (kind of business or profession) is not answered; every taxpayer "
                                   "answers it."));
        const QString b = p1.txtNoDCLocation.trimmed();
        bool numeric = false;
        // Question B is read as an integer after trimming: " 3 " with three locations in use
        // passes, while "three" or "3a" is not numeric and warns like a wrong count.
        const int stated = b.toInt(&numeric);
        const QString inUse =
            locationsInUse == 1 ? QStringLiteral("1 location") : QStringLiteral("%1 locations").arg(locationsInUse);
        if (b.isEmpty())
            warning(
                "Q1", Place::fieldOf(P1, QStringLiteral("txtNoDCLocation")),
                QStringLiteral("Question B (number of DC locations) is not answered; the return uses %1.").arg(inUse));
        else if (!numeric || stated != locationsInUse)
            warning("Q1", Place::fieldOf(P1, QStringLiteral("txtNoDCLocation")),
                    QStringLiteral("Question B gives %1 DC locations but the return uses %2 (with an address or "
                                   "schedule rows); all DC locations are reported on this one return.")
                        .arg(quoted(b), inUse));
        // A Yes with no lease rows is let through for a certified QHTC, which the QHTC check below
        // sends elsewhere; each branch of this chain reports at most once.
        if (!p1.chkBox1 && !p1.chkBox2)
            warning("Q1", Place::fieldOf(P1, QStringLiteral("chkBox1")),
                    QStringLiteral("Question D (lessee or lessor of property not in Schedule A) is not answered; a "
                                   "Yes sends the taxpayer to Schedule D-1 or D-2."));
        else if (p1.chkBox1 && !anyLeaseRows && !p1.chkQHTC)
            warning("Q1", Place::fieldOf(P1, QStringLiteral("chkBox1")),
                    QStringLiteral("Question D is answered Yes but no location has a Schedule D-1 or D-2 row; "
                                   "lessees and lessors list the leased property there."));
        else if (p1.chkBox2 && anyLeaseRows)
            warning("Q1", Place::fieldOf(P1, QStringLiteral("chkBox2")),
                    QStringLiteral("Question D is answered No but Schedule D-1 or D-2 holds rows; question D sends "
                                   "lessees and lessors to those schedules."));
        if (!p1.chkBox2Yes && !p1.chkBox2No)
            warning("Q1", Place::fieldOf(P1, QStringLiteral("chkBox2Yes")),
                    QStringLiteral("Question E (other companies doing business from the address) is not answered; "
                                   "a Yes needs a list of the companies or tenants."));
        if (p1.chkQHTC && anyLeaseRows)
            warning("Q1", Place::fieldOf(P1, QStringLiteral("chkQHTC")),
                    QStringLiteral("The return is marked Certified QHTC but Schedule D-1 or D-2 holds rows; a QHTC "
                                   "reports leased property on FR-399 Schedule D-3 or D-4."));

        // T1: the "$225,000 or less" box against line 6.
        if (p1.chkUnder50000 && line6 > ExclusionAmount)
            error("T1", Place::fieldOf(P1, QStringLiteral("chkUnder50000")),
                  QStringLiteral("The box \"Remaining cost is $225,000 or less\" is marked but line 6 is %1; the box "
                                 "must agree with the computed line 6.")
                      .arg(dollars(line6)));
        else if (!p1.chkUnder50000 && line6 > 0 && line6 <= ExclusionAmount)
            warning("T1", Place::fieldOf(P1, QStringLiteral("chkUnder50000")),
                    QStringLiteral("Line 6 is %1, not over 225,000, but the box \"Remaining cost is $225,000 or "
                                   "less\" is clear; the box must agree with the computed line 6.")
                        .arg(dollars(line6)));
    }

    void page2()
    {
        // T3: lines 1 to 4 against the schedules of all locations.
        const ScheduleALineSums sums = SumScheduleAByLine(t);
        const qint64 supplies = SuppliesLineDollars(t);
        for (int l = 1; l <= 4; ++l) {
            for (const int column : {A, B}) {
                const qint64 want =
                    l == 4 ? supplies : wholeDollarsFromCents(column == A ? sums.original[l] : sums.remaining[l]);
                const qint64 have = cellCents(stored(l, column));
                if (have != want * 100)
                    warning("T3", line(l, column),
                            QStringLiteral("Line %1 Column %2 shows %3 but the %4 give %5; a typed-over amount is "
                                           "replaced at the next schedule edit.")
                                .arg(l)
                                .arg(column == A ? QLatin1Char('A') : QLatin1Char('B'))
                                .arg(blankCell(stored(l, column)) ? QStringLiteral("nothing") : amountText(have))
                                .arg(l == 4 ? QStringLiteral("Schedule B totals of all locations")
                                            : QStringLiteral("Schedule A rows of all locations"))
                                .arg(dollars(want)));
            }
        }

        // T2: the computed lines as the computation gives them, a blank counting as 0.
        const struct
        {
            int line, column;
        } computed[] = {{5, A}, {6, B}, {8, B}, {9, B}, {12, B}, {15, B}, {17, B}, {18, B}};
        // Each computed line must match the cent: 1,234.00 matches a computed 1234, 1,234.40 does
        // not.
        for (const auto& c : computed) {
            const qint64 have = cellCents(stored(c.line, c.column));
            const qint64 want = expectedDollars(c.line, c.column);
            if (have != want * 100)
                error("T2", line(c.line, c.column),
                      QStringLiteral("Line %1 shows %2 but the computation gives %3; the file is stale or the line "
                                     "was edited.")
                          .arg(c.line)
                          .arg(amountText(have), dollars(want)));
        }

        // T4: entry lines hold payments and charges.
        for (const int l : {10, 11, 13, 14, 16}) {
            const qint64 v = cellCents(stored(l));
            if (v < 0)
                error("T4", line(l),
                      QStringLiteral("Line %1 is negative (%2); it holds payments or charges, which are never "
                                     "negative.")
                          .arg(l)
                          .arg(amountText(v)));
        }
        const qint64 line11 = cellCents(stored(11));
        if (line11 > 0 && !p1.chkAmendedReturn)
            error("T4", line(11),
                  QStringLiteral("Line 11 shows %1 but the return is not marked Amended Return; line 11 is only for "
                                 "an amended 2018 return.")
                      .arg(amountText(line11)));
        else if (p1.chkAmendedReturn && blankCell(stored(11)))
            warning("T4", line(11),
                    QStringLiteral("The return is marked Amended Return but line 11 is blank; enter the payments made "
                                   "with the original 2018 FP-31, or 0."));

        // T5: line 10 is the tax paid with the FP-129A.
        const qint64 line10 = cellCents(stored(10));
        if (line10 > 0 && !extensionDate && !worksheetUsed)
            warning("T5", line(10),
                    QStringLiteral("Line 10 shows %1 but the return has no extension request date or worksheet; line "
                                   "10 is the tax paid with the FP-129A.")
                        .arg(amountText(line10)));
        else if (worksheetUsed && line10 != cellCents(x.grdEstimatedCost.line3))
            warning("T5", line(10),
                    QStringLiteral("Line 10 shows %1 but the extension worksheet's balance due (line 3) is %2; line 10 "
                                   "is the tax paid with the FP-129A.")
                        .arg(blankCell(stored(10)) ? QStringLiteral("nothing") : amountText(line10),
                             amountText(cellCents(x.grdEstimatedCost.line3))));

        // T6: nothing more to enter when no tax is due.
        if (line6 <= ExclusionAmount) {
            for (const int l : {13, 14, 16}) {
                const qint64 v = cellCents(stored(l));
                if (v != 0)
                    warning("T6", line(l),
                            QStringLiteral("Line %1 holds %2 although line 6 (%3) is not over 225,000; the form says "
                                           "to make no more entries, sign below and mail.")
                                .arg(l)
                                .arg(amountText(v), dollars(line6)));
            }
        }

        // lateness runs between T6 and the refund question so its findings keep that place within
        // page 2's group.
        lateness();

        // T7: the refund question.
        if (line18 > 0 && !p2.rdoOutSideUSYes && !p2.rdoOutSideUSNo)
            warning("T7", Place::fieldOf(P2, QStringLiteral("rdoOutSideUSYes")),
                    QStringLiteral("Line 18 shows an overpayment of %1 but the question whether the refund goes to an "
                                   "account outside the US is not answered.")
                        .arg(dollars(line18)));

        signature();
    }

    // F1, F2: penalty and interest on tax unpaid after the due date.
    void lateness()
    {
        // Late needs unpaid tax and a filing date past the due date; a filing date assumed to be
        // today counts.
        const bool late = unpaid > 0 && filed > review::DueDate;
        if (late) {
            const qint64 penalty = LatePenaltyDollars(unpaid, filed);
            const qint64 interest = LateInterestDollars(unpaid, filed);
            const QString why =
                QStringLiteral("%1 of tax unpaid since 07/31/2017 and filed %2").arg(dollars(unpaid), filedText());
            const auto offBy = [this](int l, qint64 want) {
                return blankCell(stored(l)) || std::llabs(cellCents(stored(l)) - want * 100) > 100;
            };
            const auto shows = [this](int l) {
                return blankCell(stored(l)) ? QStringLiteral("is blank")
                                            : QStringLiteral("shows ") + amountText(cellCents(stored(l)));
            };
            if (offBy(13, penalty))
                warning("F1", line(13),
                        QStringLiteral("Line 13 %1 but %2 carries a penalty of %3 (5 % for each of %4 months or part "
                                       "months, at most 25 %).")
                            .arg(shows(13), why, dollars(penalty))
                            .arg(MonthsLate(filed)));
            if (offBy(14, interest))
                warning("F2", line(14),
                        QStringLiteral("Line 14 %1 but %2 carries interest of %3 (10 % a year compounded daily over "
                                       "%4 days).")
                            .arg(shows(14), why, dollars(interest))
                            .arg(review::DueDate.daysTo(filed)));
            return;
        }
        if (line6 <= ExclusionAmount)
            return; // T6 speaks for these lines
        const QString why = unpaid <= 0 ? QStringLiteral("the tax is fully paid")
                                        : QStringLiteral("the return is filed %1, by the due date").arg(filedText());
        for (const int l : {13, 14}) {
            const qint64 v = cellCents(stored(l));
            if (v != 0)
                warning("F1", line(l),
                        QStringLiteral("Line %1 holds %2 but no %3 is due: %4.")
                            .arg(l)
                            .arg(amountText(v), l == 13 ? QStringLiteral("penalty") : QStringLiteral("interest"), why));
        }
    }

    void signature()
    {
        // S1, S2: the owner signs and dates the return.
        const Place ownerDate = Place::fieldOf(P2, QStringLiteral("mskOwnerDate"));
        const Fill fill = fillOf(mask::Date, p2.mskOwnerDate);
        const std::optional<QDate> signedOn = maskDate(p2.mskOwnerDate);
        // A Malformed date falls past the Empty and Partial tests into the calendar-date error.
        // The S2 order tests run only for a valid date, and the filing date they compare with may
        // be today assumed.
        if (fill == Fill::Empty)
            error("S1", ownerDate,
                  QStringLiteral("The owner's signature date is empty; an unsigned return cannot be filed."));
        else if (fill == Fill::Partial)
            error("S1", ownerDate,
                  QStringLiteral("The owner's signature date %1 is only partly typed; an unsigned return cannot be "
                                 "filed.")
                      .arg(quoted(p2.mskOwnerDate)));
        else if (!signedOn)
            error("S1", ownerDate,
                  QStringLiteral("The owner's signature date %1 is not a calendar date; an unsigned return cannot be "
                                 "filed.")
                      .arg(quoted(p2.mskOwnerDate)));
        else if (*signedOn < review::TaxYearStart)
            warning("S2", ownerDate,
                    QStringLiteral("The return is signed %1, before July 1, 2017; a return cannot be filed before July "
                                   "1.")
                        .arg(dateText(*signedOn)));
        else if (*signedOn > filed)
            warning("S2", ownerDate,
                    QStringLiteral("The return is signed %1, after the filing date %2; it is signed before it is "
                                   "filed.")
                        .arg(dateText(*signedOn), filedText()));
        if (blankText(p2.txtTitle))
            warning("S2", Place::fieldOf(P2, QStringLiteral("txtTitle")),
                    QStringLiteral("The title of the officer or owner who signs is empty; the signature block asks "
                                   "for it."));
        // Only an empty telephone number is S2; a partly typed or damaged one is left to M1 below.
        if (fillOf(mask::Phone, p2.mskDayTimePhone) == Fill::Empty)
            warning("S2", Place::fieldOf(P2, QStringLiteral("mskDayTimePhone")),
                    QStringLiteral("The telephone number of the person to contact is empty; OTR calls it with "
                                   "questions about the return."));

        // S3: a paid preparer gives a FEIN, SSN or PTIN.
        const QString ptin = p2.txtPreparerPTIN.trimmed();
        const bool firm = !blankText(p2.txtFirmName);
        const bool preparerDated = fillOf(mask::Date, p2.mskPreparerDate) != Fill::Empty;
        // Any of firm, address or preparer date asks for a number. A typed number passes as nine
        // digits or as "P", in either case, with eight digits: "p12345678" passes and "12-3456789"
        // warns.
        if (ptin.isEmpty() && (firm || !blankText(p2.txtAddress) || preparerDated))
            error("S3", Place::fieldOf(P2, QStringLiteral("txtPreparerPTIN")),
                  QStringLiteral("The paid preparer block is filled but the preparer's FEIN, SSN or PTIN is empty; a "
                                 "paid preparer gives one of them."));
        else if (!ptin.isEmpty() && !allDigits(ptin, 9) &&
                 !(ptin.size() == 9 && ptin[0].toUpper() == QLatin1Char('P') && allDigits(QStringView(ptin).mid(1), 8)))
            warning("S3", Place::fieldOf(P2, QStringLiteral("txtPreparerPTIN")),
                    QStringLiteral("The preparer's number %1 is neither a PTIN (P and 8 digits) nor a 9-digit FEIN or "
                                   "SSN.")
                        .arg(quoted(ptin)));
        if (firm && !preparerDated)
            warning("S3", Place::fieldOf(P2, QStringLiteral("mskPreparerDate")),
                    QStringLiteral("The paid preparer's firm is given but the preparer's date is empty; the paid "
                                   "preparer dates the return."));

        // S4: the third party designee.
        const bool named = !blankText(p2.txtDesignee);
        // The designee's phone counts only when every digit is typed; a partly typed one is
        // missing here and also gets M1 below.
        const bool phoned = fillOf(mask::Phone, p2.mskDesigneePhoneNumber) == Fill::Full;
        // The finding points at the phone field when the name is there, else at the name field.
        if (p2.chkDesignee && (!named || !phoned))
            error("S4",
                  Place::fieldOf(P2, named ? QStringLiteral("mskDesigneePhoneNumber") : QStringLiteral("txtDesignee")),
                  QStringLiteral("The third party designee box is marked but the designee's %1 missing; a designee "
                                 "needs a name and phone.")
                      .arg(!named && !phoned ? QStringLiteral("name and phone are")
                           : !named          ? QStringLiteral("name is")
                                             : QStringLiteral("phone is")));
        else if (!p2.chkDesignee && named)
            warning("S4", Place::fieldOf(P2, QStringLiteral("chkDesignee")),
                    QStringLiteral("A designee name is given but the third party designee box is not marked; the box "
                                   "authorises the designee."));

        // M1: page 2's masks other than the owner's date.
        maskCheck(P2, "mskDayTimePhone", mask::Phone, p2.mskDayTimePhone, QStringLiteral("contact telephone number"));
        // The owner's date is left out of these mask checks because S1 already reports it.
        maskCheck(P2, "mskPreparerDate", mask::Date, p2.mskPreparerDate, QStringLiteral("preparer's date"));
        maskCheck(P2, "mskDayTimePhonePreparer", mask::Phone, p2.mskDayTimePhonePreparer,
                  QStringLiteral("preparer's telephone number"));
        maskCheck(P2, "mskDesigneePhoneNumber", mask::Phone, p2.mskDesigneePhoneNumber,
                  QStringLiteral("designee's phone number"));
    }

    void location(int l)
    {
        // Row checks run only on used rows; blank rows raise nothing.
        for (int row = 1; row <= ScheduleARowsPerLocation; ++row) {
            if (aRowUsed(l, row))
                scheduleARow(l, row);
        }
        // A7: the totals kept with the location.
        for (const int value : {1, 2}) {
            // Totals must match their rows to the cent: value 1 against column 5 (original cost),
            // value 2 against column 7 (remaining cost).
            const qint64 sum = ScheduleAColumnCents(t, l, value == 1 ? 5 : 7);
            const qint64 have = cellCents(t.ScheduleATotals(l, value));
            if (have != sum)
                error("A7", Place::scheduleTotal(ScheduleKind::A, l, value),
                      QStringLiteral("The Schedule A total %1 of location %2 shows %3 but its rows add up to %4; the "
                                     "totals are stale.")
                          .arg(value == 1 ? QStringLiteral("original cost") : QStringLiteral("remaining cost"))
                          .arg(l)
                          .arg(formatMoney2Cents(have), formatMoney2Cents(sum)));
        }
        for (int row = 1; row <= ScheduleRowsPerLocation; ++row) {
            const int tr = LocationTable::row(l, row);
            if (rowUsed(t, &LocationTable::ScheduleBRows, tr, LocationTable::BColumns))
                scheduleBRow(l, row, tr);
        }
        const qint64 bTotal = ScheduleBTotalDollars(t, l);
        // Schedule B's total is compared at whole dollars, so a stored total that keeps cents
        // never matches.
        if (cellCents(t.ScheduleBTotal(l)) != bTotal * 100)
            error("A7", Place::scheduleTotal(ScheduleKind::B, l, 1),
                  QStringLiteral("The Schedule B total of location %1 shows %2 but its rows add up to %3 (cents "
                                 "dropped); the total is stale.")
                      .arg(l)
                      .arg(amountText(cellCents(t.ScheduleBTotal(l))), dollars(bTotal)));
        for (int row = 1; row <= ScheduleRowsPerLocation; ++row) {
            const int tr = LocationTable::row(l, row);
            if (rowUsed(t, &LocationTable::ScheduleCRows, tr, LocationTable::CColumns))
                scheduleCRow(l, row, tr);
        }
        for (const ScheduleKind kind : {ScheduleKind::D1, ScheduleKind::D2}) {
            // D-1 and D-2 share one row check; the member pointer picks the table.
            const CellOf cells = kind == ScheduleKind::D1 ? CellOf(&LocationTable::ScheduleD1Rows)
                                                          : CellOf(&LocationTable::ScheduleD2Rows);
            for (int row = 1; row <= ScheduleRowsPerLocation; ++row) {
                const int tr = LocationTable::row(l, row);
                if (rowUsed(t, cells, tr, LocationTable::DColumns))
                    leaseRow(kind, l, row, tr, cells);
            }
        }
        // Location 1 is not checked for a missing address here.
        if (l >= 2 && locationHasRows[l] && !t.locationHasAddress(l))
            warning("D1", Place::locationAddress(l),
                    QStringLiteral("Location %1 has schedule rows but no address; each schedule page prints its "
                                   "location's address.")
                        .arg(l));
    }

    void scheduleARow(int l, int row)
    {
        const int tr = LocationTable::aRow(l, row);
        const auto cell = [&](int c) -> const QString& { return t.ScheduleARows(tr, c); };
        const auto at = [&](int c) { return Place::scheduleCell(ScheduleKind::A, l, row, c); };
        // The date, rate and cost tests use the fields readScheduleAKey gives, while their
        // messages quote the cell texts.
        const ScheduleAKey k = readScheduleAKey(t, tr);

        // A1: the category decides the page 2 line.
        const QString category = cell(1).trimmed();
        // Only "1", "2" or "3" after trimming pass; "01" or "1." raise A1 as well.
        if (category != QLatin1String("1") && category != QLatin1String("2") && category != QLatin1String("3"))
            error("A1", at(1),
                  category.isEmpty() ? QStringLiteral("The category is empty; the row is counted on line 3 anyway.")
                                     : QStringLiteral("The category %1 is not 1, 2 or 3; the row is counted on line 3 "
                                                      "anyway.")
                                           .arg(quoted(category)));
        if (blankText(cell(2)))
            warning("A6", at(2),
                    QStringLiteral("The type of property is empty; the schedule asks what the property is."));

        // A2: owned on July 1, 2017.
        const QString& date = cell(3);
        // Column 3 is read as "MM-YYYY": characters 3 to 6 are the year and 5 to 6 its last two.
        // "07-99" has two year digits and gets the short-year error.
        const int yearDigits = int(digitsOf(date.mid(3, 4)).size());
        // Tests run in order and the first that fails reports, so a row gets at most one A2
        // finding; a date in month 7 of TaxYearBegin is only a warning.
        if (blankCell(date))
            error("A2", at(3),
                  QStringLiteral("The date acquired is empty; only property owned on July 1, 2017 is listed."));
        else if (k.month < 1 || k.month > 12)
            error("A2", at(3),
                  QStringLiteral("The date acquired %1 has no month 01 to 12; only property owned on July 1, 2017 is "
                                 "listed.")
                      .arg(quoted(date)));
        else if (yearDigits < 4 || date.mid(5, 2).trimmed().size() < 2)
            error("A2", at(3),
                  QStringLiteral("The date acquired %1 has a short year; dates need the full year, such as 1999.")
                      .arg(quoted(date)));
        else if (k.year > TaxYearBegin || (k.year == TaxYearBegin && k.month > 7))
            error("A2", at(3),
                  QStringLiteral("The date acquired %1 is after July 2017; the property was not owned on July 1, "
                                 "2017.")
                      .arg(date));
        else if (k.year == TaxYearBegin && k.month == 7)
            warning("A2", at(3),
                    QStringLiteral("The date acquired is 07-2017; list the property only if it was held on July 1, "
                                   "2017."));

        // A3: straight line at the booklet's chart rates.
        if (blankCell(cell(4)))
            error("A3", at(4),
                  QStringLiteral("The depreciation rate is empty; the row's depreciation cannot be "
                                 "computed."));
        else if (k.rate <= 0)
            warning("A3", at(4),
                    QStringLiteral("The depreciation rate %1 reads as 0 or less; the booklet's chart rates are "
                                   "straight-line rates above 0.")
                        .arg(quoted(cell(4).trimmed())));
        else if (k.rate > 0.30)
            warning("A3", at(4),
                    QStringLiteral("The depreciation rate %1 is above 30.00, the highest of the booklet's chart rates.")
                        .arg(cell(4).trimmed()));

        // A4: the original cost.
        const qint64 cost = cellCents(cell(5));
        // Blank and not-above-zero are told apart so the message can quote what was typed.
        if (blankCell(cell(5)))
            error("A4", at(5), QStringLiteral("The original cost is empty; the original cost is required."));
        else if (cost <= 0)
            error("A4", at(5),
                  QStringLiteral("The original cost %1 is not above 0; the original cost is required.")
                      .arg(quoted(cell(5).trimmed())));

        // A5: the depreciation floors.
        const bool has6 = !blankCell(cell(6));
        const bool has7 = !blankCell(cell(7));
        const qint64 accumulated = cellCents(cell(6));
        const qint64 remaining = cellCents(cell(7));
        if (has6 && accumulated < 0)
            error("A5", at(6),
                  QStringLiteral("The accumulated depreciation %1 is negative; depreciation never adds to the cost.")
                      .arg(formatMoney2Cents(accumulated)));
        // Rate exactly 0.30 sets the floor at 10 % of cost, any other rate at 25 %.
        const bool thirty = k.rate == 0.3;
        // Above cost is tested first. The floor test allows one cent: for a cost of 1,000.00 the
        // floor is 25,000 cents, so 249.99 gives (24999 + 1) × 100, not below 2,500,000, and
        // passes, while 249.98 is an error.
        if (has7 && cost > 0 && remaining > cost)
            error("A5", at(7),
                  QStringLiteral("The remaining cost %1 is above the original cost %2; depreciation cannot be "
                                 "negative.")
                      .arg(formatMoney2Cents(remaining), formatMoney2Cents(cost)));
        else if (has7 && cost > 0 && (remaining + 1) * 100 < cost * (thirty ? 10 : 25))
            error("A5", at(7),
                  QStringLiteral("The remaining cost %1 is below %2 % of the cost %3 (%4); the remaining cost may not "
                                 "fall below it.")
                      .arg(formatMoney2Cents(remaining), QString::number(thirty ? 10 : 25), formatMoney2Cents(cost),
                           formatMoney2Cents(cost * (thirty ? 10 : 25) / 100)));

        // A6: columns 6 and 7 against the depreciation rule.
        const bool keyComplete = k.month > 0 && k.category > 0 && k.year > 1000 && k.rate >= 0 && k.cost > 0;
        // A6 is skipped when KeyFieldBlank says so, or when the key is incomplete and neither
        // column 6 nor column 7 holds a positive amount.
        if (KeyFieldBlank(t, tr) || !(keyComplete || accumulated > 0 || remaining > 0))
            return;
        const double d = accumulatedDepreciation(k.month, k.year, k.rate, k.cost);
        // The computed depreciation goes through roundCents and llround into whole cents before
        // the one-cent comparison below.
        const qint64 want6 = std::llround(roundCents(d) * 100.0);
        if (!has6 || std::llabs(accumulated - want6) > 1) {
            warning(
                "A6", at(6),
                QStringLiteral("The accumulated depreciation %1 but straight line at %2 % from %3 gives %4; an "
                               "amount typed over with F5 stays until the row changes.")
                    .arg(has6 ? QStringLiteral("shows ") + formatMoney2Cents(accumulated) : QStringLiteral("is empty"),
                         cell(4).trimmed(), date.trimmed(), formatMoney2Cents(want6)));
        } else if (!has7 || std::llabs(remaining - (cost - accumulated)) > 1) {
            // Column 7 is checked only once column 6 agrees, against the cost less the stored
            // column 6, again within one cent.
            warning(
                "A6", at(7),
                QStringLiteral("The remaining cost %1 but the cost less the accumulated depreciation is %2.")
                    .arg(has7 ? QStringLiteral("shows ") + formatMoney2Cents(remaining) : QStringLiteral("is empty"),
                         formatMoney2Cents(cost - accumulated)));
        }
    }

    void scheduleBRow(int l, int row, int tr)
    {
        const auto at = [&](int c) { return Place::scheduleCell(ScheduleKind::B, l, row, c); };
        const QString& amount = t.ScheduleBRows(tr, 3);
        const qint64 cents = cellCents(amount);
        // A text that is not an amount warns and skips the negative test; a blank cell raises
        // neither.
        if (!blankCell(amount) && !isAmountText(amount))
            warning("B1", at(3),
                    QStringLiteral("The remaining cost %1 is not an amount and counts as 0; list supplies on hand "
                                   "July 1, 2017 at their cost.")
                        .arg(quoted(amount)));
        else if (cents < 0)
            error("B1", at(3),
                  QStringLiteral("The remaining cost of supplies %1 is negative; supplies on hand July 1, 2017 "
                                 "cannot be negative.")
                      .arg(formatMoney2Cents(cents)));
        // A missing type is reported only when an amount is given.
        if (!blankCell(amount) && blankText(t.ScheduleBRows(tr, 1)))
            warning("B1", at(1),
                    QStringLiteral("Supplies of %1 have no type; Schedule B lists the type of supplies on hand July 1, "
                                   "2017.")
                        .arg(formatMoney2Cents(cents)));
    }

    void scheduleCRow(int l, int row, int tr)
    {
        const auto at = [&](int c) { return Place::scheduleCell(ScheduleKind::C, l, row, c); };
        const QString& acquiredText = t.ScheduleCRows(tr, 2);
        const QString& disposedText = t.ScheduleCRows(tr, 4);
        const std::optional<QDate> acquired = scheduleDate(acquiredText);
        const std::optional<QDate> disposed = scheduleDate(disposedText);
        const bool acquiredBlank = blankCell(acquiredText);
        const bool disposedBlank = blankCell(disposedText);
        const QString invalid =
            QStringLiteral("The %1 %2 is not a valid date (month-day-year, full year); Schedule C lists dispositions "
                           "of the preceding tax year.");
        // A typed date that does not read is an error, a blank one only a warning.
        if (!acquiredBlank && !acquired)
            error("C1", at(2), invalid.arg(QStringLiteral("date acquired"), quoted(acquiredText)));
        else if (acquiredBlank)
            warning("C1", at(2),
                    QStringLiteral("The date acquired is empty; Schedule C gives when the property was acquired."));
        // The order test needs both dates read; reaching the range test means the disposition date
        // was typed and read, so disposed holds a date.
        if (!disposedBlank && !disposed)
            error("C1", at(4), invalid.arg(QStringLiteral("date of disposition"), quoted(disposedText)));
        else if (disposedBlank)
            warning("C1", at(4),
                    QStringLiteral("The date of disposition is empty; Schedule C lists dispositions of the preceding "
                                   "tax year."));
        else if (acquired && *disposed < *acquired)
            error("C1", at(4),
                  QStringLiteral("The date of disposition %1 is before the date acquired %2.")
                      .arg(dateText(*disposed), dateText(*acquired)));
        else if (*disposed < review::PriorTaxYearStart || *disposed > review::PriorTaxYearEnd)
            warning("C1", at(4),
                    QStringLiteral("The date of disposition %1 is outside the preceding tax year (07/01/2016 to "
                                   "06/30/2017); Schedule C lists dispositions of that year.")
                        .arg(dateText(*disposed)));
        const qint64 price = cellCents(t.ScheduleCRows(tr, 7));
        // A price that reads as 0 or is blank needs no purchaser.
        if (price != 0 && blankText(t.ScheduleCRows(tr, 6)))
            warning("C1", at(6),
                    QStringLiteral("A sales price of %1 is given without the purchaser's name and address; a sale "
                                   "names the purchaser.")
                        .arg(amountText(price)));
    }

    void leaseRow(ScheduleKind kind, int l, int row, int tr, CellOf cells)
    {
        const auto cell = [&](int c) -> const QString& { return (t.*cells)(tr, c); };
        const auto at = [&](int c) { return Place::scheduleCell(kind, l, row, c); };
        const std::optional<QDate> start = scheduleDate(cell(4));
        if (!blankCell(cell(4)) && !start)
            error("D1", at(4),
                  QStringLiteral("The date the lease started %1 is not a valid date (month-day-year, full year).")
                      .arg(quoted(cell(4))));
        QStringList missing;
        int first = 0;
        const struct
        {
            int column;
            const char* what;
        } needed[] = {
            {2, "owner's name and address"}, {3, "original cost"}, {4, "date the lease started"}, {5, "annual rent"}};
        // Missing columns are named together in column order and the finding points at the first:
        // with columns 3 and 5 blank it reads "original cost, annual rent" at column 3.
        for (const auto& n : needed) {
            if (blankCell(cell(n.column))) {
                missing.append(QLatin1String(n.what));
                if (!first)
                    first = n.column;
            }
        }
        if (!missing.isEmpty())
            warning("D1", at(first),
                    QStringLiteral("The lease row has no %1; leased property in DC on July 1, 2017 is listed with "
                                   "all of them.")
                        .arg(missing.join(QStringLiteral(", "))));
        // A lease started on TaxYearStart itself passes; only later starts warn.
        if (start && *start > review::TaxYearStart)
            warning("D1", at(4),
                    QStringLiteral("The lease started %1, after July 1, 2017; only property leased in DC on July 1, "
                                   "2017 is listed.")
                        .arg(dateText(*start)));
    }

    void extension()
    {
        const Place line3 = [] {
            Place p = Place::fieldOf(Ext, QStringLiteral("grdEstimatedCost"));
            p.row = 3;
            p.column = 3;
            return p;
        }();
        if (worksheetUsed) {
            const qint64 want = ComputeExtensionBalanceDue(x.grdEstimatedCost.line1);
            const qint64 have = cellCents(x.grdEstimatedCost.line3);
            if (have != want * 100)
                error("X2", line3,
                      QStringLiteral("Worksheet line 3 shows %1 but line 1 of %2 at .0340 gives %3; the FP-129A needs "
                                     "full payment of that balance or it is denied.")
                          .arg(amountText(have), amountText(cellCents(x.grdEstimatedCost.line1)), dollars(want)));
        }
        if (extended && unpaid > 0)
            warning("X2", line3,
                    QStringLiteral("The extension was requested but %1 of tax is still unpaid on line 12; an FP-129A "
                                   "without full payment of the tax is denied.")
                        .arg(dollars(unpaid)));
        maskCheck(Ext, "mskOwnerDate", mask::Date, x.mskOwnerDate, QStringLiteral("extension's signature date"));
        maskCheck(Ext, "mskDayTimePhone", mask::Phone, x.mskDayTimePhone,
                  QStringLiteral("extension's contact telephone number"));
        maskCheck(Ext, "mskPreparerDate", mask::Date, x.mskPreparerDate, QStringLiteral("extension's preparer date"));
        maskCheck(Ext, "mskDayTimePhonePreparer", mask::Phone, x.mskDayTimePhonePreparer,
                  QStringLiteral("extension's preparer telephone number"));
    }

    void notes()
    {
        maskCheck(Notes, "mskDateReturnCompleted", mask::Date, n.mskDateReturnCompleted,
                  QStringLiteral("date the return was completed"));
        maskCheck(Notes, "mskDateReturnFiled", mask::Date, n.mskDateReturnFiled,
                  QStringLiteral("date the return was filed"));
        // Skipped when the filing date was assumed, since no date was typed.
        if (!filedAssumed && filed < review::TaxYearStart)
            error("M1", Place::fieldOf(Notes, QStringLiteral("mskDateReturnFiled")),
                  QStringLiteral("The return is filed %1, before July 1, 2017; the law forbids filing before July 1.")
                      .arg(dateText(filed)));
        maskCheck(Notes, "mskDateOfExtensionRequest", mask::Date, n.mskDateOfExtensionRequest,
                  QStringLiteral("date of the extension request"));
        // This pairs with extended in prepare: a request after the due date is an error here and
        // does not move the deadline.
        if (extensionDate && *extensionDate > review::DueDate)
            error("X1", Place::fieldOf(Notes, QStringLiteral("mskDateOfExtensionRequest")),
                  QStringLiteral("The extension was requested %1, after the due date 07/31/2017; the request must be "
                                 "made by the due date.")
                      .arg(dateText(*extensionDate)));
    }

    void reminders()
    {
        // R1: attachments.
        qint64 scheduleACost = 0;
        for (int l = 1; l <= 3; ++l)
            scheduleACost += cellCents(stored(l, A));
        if (scheduleACost > qint64(ExclusionAmount) * 100)
            reminder("R1", Place::attachments(),
                     QStringLiteral("Attach a copy of the latest balance sheet: the Schedule A cost of %1 is over "
                                    "225,000.")
                         .arg(dollars(wholeDollarsFromCents(scheduleACost))));
        if (p1.chkQHTC)
            reminder("R1", Place::attachments(),
                     QStringLiteral("Attach the QHTC certification (QHTC-CERT) of the certified QHTC."));
        if (p1.chkBox2Yes)
            reminder("R1", Place::attachments(),
                     QStringLiteral("Attach a list of the companies doing business from the address (office building "
                                    "owners: the tenants as of July 1, 2017, with building address, taxpayer ID and "
                                    "room numbers)."));
        // Either a request date or worksheet amounts call for the FP-129A copy.
        if (extensionDate || worksheetUsed)
            reminder("R1", Place::attachments(), QStringLiteral("Attach a copy of the FP-129A extension request."));

        // R2: deadlines and mailing.
        const QDate deadline = extended ? review::ExtendedDueDate : review::DueDate;
        // Days from today to the deadline, which is the extended one only for a timely extension.
        const qint64 left = today.daysTo(deadline);
        // 12 gives "12 days left", 1 "1 day left", 0 "today", -1 "1 day ago" and -3 "3 days ago".
        const QString when = left > 1     ? QStringLiteral("%1 days left").arg(left)
                             : left == 1  ? QStringLiteral("1 day left")
                             : left == 0  ? QStringLiteral("today")
                             : left == -1 ? QStringLiteral("1 day ago")
                                          : QStringLiteral("%1 days ago").arg(-left);
        // The tense follows whether the deadline has passed; the other message picks its own "are"
        // or "were".
        const QString are = left >= 0 ? QStringLiteral("is") : QStringLiteral("was");
        reminder("R2", Place::deadlines(),
                 extended ? QStringLiteral("Under the extension the return %1 due %2 (%3); the tax was due 07/31/2017.")
                                .arg(are, dateText(deadline), when)
                          : QStringLiteral("The return and the tax %1 due 07/31/2017 (%2).")
                                .arg(left >= 0 ? QStringLiteral("are") : QStringLiteral("were"), when));
        // A payment goes with the return whenever the total of line 15 is owed, paid in full on line 16
        // or not: the voucher and the check go to the payment box.
        if (line15 > 0)
            reminder("R2", Place::deadlines(),
                     QStringLiteral("Mail the return with the payment voucher FP-31P and the payment of %1 to Office "
                                    "of Tax and Revenue, PO Box 96183, Washington, DC 20090-6183.")
                         .arg(dollars(line15)));
        else
            reminder("R2", Place::deadlines(),
                     QStringLiteral("Mail the return, which needs no payment, to Office of Tax and Revenue, PO Box "
                                    "96144, Washington, DC 20090-6144."));
        // Added on every review, whatever the return holds.
        reminder("R2", Place::deadlines(),
                 QStringLiteral("Mail the original signed return; a photocopy is not accepted."));
    }
};

} // namespace

int MonthsLate(const QDate& filed)
{
    // Months past July of TaxYearBegin, clamped to 1–5: a filing in that August gives 1, in
    // October 3, and in the following February 12 − 5 = 7, which is held at 5.
    const int months = 12 * (filed.year() - TaxYearBegin) + (filed.month() - 7);
    return std::clamp(months, 1, 5);
}

qint64 LatePenaltyDollars(qint64 unpaidDollars, const QDate& filed)
{
    // No penalty without unpaid tax, with an invalid date or when filed by the due date.
    if (unpaidDollars <= 0 || !filed.isValid() || filed <= review::DueDate)
        return 0;
    // 5 % of whole dollars a month is exact in cents; five months reach the 25 % cap.
    const qint64 cents = std::min(unpaidDollars * 5 * MonthsLate(filed), unpaidDollars * 25);
    // 1000 dollars unpaid for 3 months is min(15000, 25000) = 15000 cents, 150 dollars; at 6
    // months the cap of 25000 cents, 250 dollars, applies.
    return wholeDollarsFromCents(cents);
}

qint64 LateInterestDollars(qint64 unpaidDollars, const QDate& filed)
{
    if (unpaidDollars <= 0 || !filed.isValid() || filed <= review::DueDate)
        return 0;
    // Counted in days from the due date, with every day compounding.
    const qint64 days = review::DueDate.daysTo(filed);
    // 1000 dollars unpaid for 365 days gives 1000 × (1.000274^365 − 1), about 105.16, before
    // wholeDollarsOf turns it into whole dollars.
    return wholeDollarsOf(double(unpaidDollars) * (std::pow(1.0 + DailyInterest, double(days)) - 1.0));
}

QList<Finding> ReviewReturn(const Return& record, const LocationTable& locations, const Extension& extension,
                            const Clock& clock)
{
    // The Reviewer lives only for this call, so its references to the arguments never outlive
    // them.
    return Reviewer(record, locations, extension, clock).run();
}

QList<Finding> ReviewReturn(const Return& record, const Clock& clock)
{
    // Reviews the return with its own location table and extension.
    return ReviewReturn(record, record.locations, record.frmExtension, clock);
}

} // namespace korva
