/*
 * Tests the return review, which turns a Return into an ordered list of findings, each with a
 * severity, a code, a place and a message. Most tests start from cleanReturn, change a field or
 * two, review it on a fixed fake date and compare findings as "severity code place" keys or as
 * message text. Further tests cover the penalty and interest on tax unpaid after 07/31/2017, the
 * fixed order of findings, junk cell text and the summary counts.
 */
#include "core/review/ReviewReturn.h"
#include "FakeClock.h"
#include "Fixtures.h"
#include "ReviewFixtures.h"
#include "core/tax/ScheduleA.h"
#include "core/tax/TaxComputation.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <functional>

using namespace korva;
using namespace korva::test;

namespace {

// Returns a writable reference to a Page 2 computation cell, mapping the line number to its grid
// row; the column defaults to ColumnB.
QString& line(Return& ret, int number, int column = ComputationGrid::ColumnB)
{
    return ret.frmPage2.grdComputationOfPPT.cell(ComputationGrid::rowOfLine(number), column);
}

// Every review here runs on the same fixed date, so the day counts in messages stay stable.
QList<Finding> review(const Return& ret)
{
    FakeClock clock; // 07/10/2017
    return ReviewReturn(ret, clock);
}

QString key(const Finding& f)
{
    // Builds a key such as "reminder R1 attachments", so whole finding lists can be compared as
    // strings.
    return severityName(f.severity) + QLatin1Char(' ') + f.code + QLatin1Char(' ') + f.place.text();
}

QStringList keys(const QList<Finding>& findings)
{
    QStringList out;
    for (const Finding& f : findings)
        out.append(key(f));
    return out;
}

// The findings of a return that the clean return does not have.
QStringList added(const Return& faulty)
{
    QStringList now = keys(review(faulty));
    // removeOne drops only one match per clean key, so a finding that the fault makes appear twice
    // still leaves one copy.
    for (const QString& k : keys(review(cleanReturn())))
        now.removeOne(k);
    // Sorting makes the result independent of the review's order.
    now.sort();
    return now;
}

TEST(ReviewReturn, CleanReturnGivesRemindersOnly)
{
    const QList<Finding> findings = review(cleanReturn());
    EXPECT_EQ(keys(findings), QStringList({"reminder R1 attachments", "reminder R2 deadlines", "reminder R2 deadlines",
                                           "reminder R2 deadlines"}));
    ASSERT_EQ(findings.size(), 4);
    EXPECT_EQ(findings[0].message,
              "Attach a copy of the latest balance sheet: the Schedule A cost of 300,000 is over 225,000.");
    // The 21 days run from the fake clock's 07/10/2017 to the 07/31/2017 due date.
    EXPECT_EQ(findings[1].message, "The return and the tax are due 07/31/2017 (21 days left).");
    EXPECT_EQ(findings[2].message, "Mail the return with the payment voucher FP-31P and the payment of 1,530 to "
                                   "Office of Tax and Revenue, PO Box 96183, Washington, DC 20090-6183.");
}

TEST(ReviewReturn, EmptyNewReturnGivesOnlyTheIdNameAndSignatureErrors)
{
    QStringList errors;
    for (const Finding& f : review(Return())) {
        // A blank return must give nothing in the schedules; its only errors are the
        // identification, name and address, and signature date fields.
        EXPECT_NE(f.place.group(), Place::SchedulesGroup) << key(f).toStdString();
        if (f.severity == Severity::Error)
            errors.append(key(f));
    }
    EXPECT_EQ(errors, QStringList({"error ID1 frmPage1.TaxpayerIDNo", "error ID1 frmPage1.chkFEIN",
                                   "error ID3 frmPage1.txtName", "error ID3 frmPage1.txtPrincipalDCBusinessAddress",
                                   "error ID3 frmPage1.txtBusinessCity", "error ID3 frmPage1.txtBusinessState",
                                   "error ID3 frmPage1.txtZipCode2", "error S1 frmPage2.mskOwnerDate"}));
}

TEST(ReviewReturn, EachFaultGivesItsFindings)
{
    for (const ReviewFaultCase& c : reviewFaultCases()) {
        // Each case starts from a fresh clean return, so faults never pile up between cases.
        Return r = cleanReturn();
        c.fault(r);
        QStringList want = c.expected;
        want.sort();
        EXPECT_EQ(added(r), want) << c.name;
    }
}

TEST(ReviewReturn, MessagesGiveTheExpectedAmounts)
{
    Return r = cleanReturn();
    // A 1,000.00 row whose accumulated depreciation was typed over after F5.
    putComputedRow(r, 1, 4, "2", "07-2016", "10.00", "1,000.00");
    // Typing 950.00 over the accumulated depreciation leaves a remaining cost of 1,000.00 - 950.00
    // = 50.00, under the 250.00 floor (A5). It also differs from the 100.00 that 10.00 % straight
    // line gives (A6).
    r.locations.ScheduleARows(4, 6) = "950.00";
    ComputeScheduleARow(r, 1, 4, 6);
    line(r, 9) = "3,000";
    r.frmExtension.grdEstimatedCost = {"250", "8"};
    QStringList messages;
    for (const Finding& f : review(r)) {
        if (f.severity != Severity::Reminder)
            messages.append(f.code + ": " + f.message);
    }
    EXPECT_EQ(messages,
              QStringList({
                  "T2: Line 9 shows 3,000 but the computation gives 1,532; the file is stale or the line was edited.",
                  "T5: Line 10 shows nothing but the extension worksheet's balance due (line 3) is 8; line 10 is the "
                  "tax paid with the FP-129A.",
                  "A5: The remaining cost 50.00 is below 25 % of the cost 1,000.00 (250.00); the remaining cost may "
                  "not fall below it.",
                  "A6: The accumulated depreciation shows 950.00 but straight line at 10.00 % from 07-2016 gives "
                  "100.00; an amount typed over with F5 stays until the row changes.",
                  "X2: Worksheet line 3 shows 8 but line 1 of 250 at .0340 gives 9; the FP-129A needs full payment of "
                  "that balance or it is denied.",
              }))
        << messages.join('\n').toStdString();
}

TEST(ReviewReturn, LatenessAmounts)
{
    struct Case
    {
        qint64 unpaid;
        QDate filed;
        qint64 penalty, interest;
    };
    // Tax falls due 07/31/2017, so filing that day costs nothing. Filing 08/01 starts one part
    // month, 5 % of 3,400 = 170, and one day of interest, about 0.93, shows as 1. A 09/15 filing
    // spans two months, 340; a 12/01 filing spans five, 850, the 25 % cap, which 03/01/2018 cannot
    // pass. Zero or negative unpaid tax owes nothing.
    const Case cases[] = {
        {3400, QDate(2017, 7, 31), 0, 0},    {3400, QDate(2017, 8, 1), 170, 1},    {1000, QDate(2017, 8, 30), 50, 8},
        {3400, QDate(2017, 9, 15), 340, 43}, {3400, QDate(2017, 10, 31), 510, 87}, {3400, QDate(2017, 12, 1), 850, 117},
        {3400, QDate(2018, 3, 1), 850, 204}, {0, QDate(2017, 12, 1), 0, 0},        {-50, QDate(2017, 12, 1), 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LatePenaltyDollars(c.unpaid, c.filed), c.penalty)
            << c.unpaid << " " << c.filed.toString().toStdString();
        EXPECT_EQ(LateInterestDollars(c.unpaid, c.filed), c.interest)
            << c.unpaid << " " << c.filed.toString().toStdString();
    }
}

// A return with 3,400 of tax: 55,000 of supplies lift line 6 to 325,000.
Return taxOf3400(const QString& filed, const QString& extensionDate, const QString& paidWithExtension)
{
    Return r = cleanReturn();
    putScheduleBRow(r, 1, 1, "Paper and toner", "55,000.00");
    line(r, 16).clear();
    line(r, 10) = paidWithExtension;
    r.frmNoteGeneral.mskDateReturnFiled = filed;
    r.frmNoteGeneral.mskDateOfExtensionRequest = extensionDate;
    r.frmExtension.grdEstimatedCost = {"100,000", "3,400"};
    recompute(r);
    return r;
}

QStringList latenessFindings(const Return& r)
{
    QStringList out;
    for (const Finding& f : review(r)) {
        if (f.code == "F1" || f.code == "F2")
            out.append(f.code + ": " + f.message);
    }
    return out;
}

TEST(ReviewReturn, PenaltyAndInterestOnALateReturn)
{
    Return r = taxOf3400("09/15/2017", EmptyDate, "");
    // Emptying the worksheet leaves no extension data at all, only the late filing.
    r.frmExtension.grdEstimatedCost = {};
    EXPECT_EQ(latenessFindings(r),
              QStringList({"F1: Line 13 is blank but 3,400 of tax unpaid since 07/31/2017 and filed 09/15/2017 carries "
                           "a penalty of 340 (5 % for each of 2 months or part months, at most 25 %).",
                           "F2: Line 14 is blank but 3,400 of tax unpaid since 07/31/2017 and filed 09/15/2017 carries "
                           "interest of 43 (10 % a year compounded daily over 46 days)."}));
    // Within a dollar of the figures is right; two dollars off is not.
    line(r, 13) = "339";
    // 339 is a dollar under 340 and passes; 41 is two under 43 and keeps F2.
    line(r, 14) = "41";
    recompute(r);
    EXPECT_EQ(latenessFindings(r).size(), 1);
    EXPECT_TRUE(latenessFindings(r).value(0).startsWith("F2: Line 14 shows 41 but"));

    // Extended but unpaid, filed on the extended date: the penalty runs all the same.
    Return extended = taxOf3400("10/31/2017", "07/20/2017", "");
    // Filed 10/31 with nothing paid: August, September and October make three months, 510, and 92
    // days of interest come to 87.
    const QStringList late = latenessFindings(extended);
    ASSERT_EQ(late.size(), 2);
    EXPECT_TRUE(late[0].contains("a penalty of 510")) << late[0].toStdString();
    EXPECT_TRUE(late[1].contains("interest of 87")) << late[1].toStdString();
}

TEST(ReviewReturn, ExtendedAndPaidReturnFiledInOctoberOwesNothing)
{
    // The full 3,400 was paid with the extension and the return filed before the extended 10/31
    // date, so it owes neither penalty nor interest.
    const Return r = taxOf3400("10/15/2017", "07/20/2017", "3,400");
    QStringList notReminders;
    QString deadline;
    // Only the first deadlines reminder is kept; its 113 days run from 07/10/2017 to 10/31/2017.
    for (const Finding& f : review(r)) {
        if (f.severity != Severity::Reminder)
            notReminders.append(key(f));
        else if (f.place.kind == Place::Kind::Deadlines && deadline.isEmpty())
            deadline = f.message;
    }
    EXPECT_EQ(notReminders, QStringList());
    EXPECT_EQ(deadline, "Under the extension the return is due 10/31/2017 (113 days left); the tax was due "
                        "07/31/2017.");
}

TEST(ReviewReturn, WithoutAFilingDateTodayIsAssumed)
{
    Return r = taxOf3400(EmptyDate, EmptyDate, "");
    r.frmExtension.grdEstimatedCost = {};
    FakeClock clock;
    // Moving the clock to 09/15/2017 makes an empty filing date count as filed that day, so the
    // penalty matches a 09/15 filing, 340.
    clock.set(QDateTime(QDate(2017, 9, 15), QTime(10, 0), Qt::UTC));
    QStringList messages;
    for (const Finding& f : ReviewReturn(r, clock)) {
        if (f.code == "F1")
            messages.append(f.message);
    }
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains("filed 09/15/2017 (assumed filed today) carries a penalty of 340"))
        << messages[0].toStdString();
}

TEST(ReviewReturn, FindingsComeInTheFixedOrder)
{
    Return r = cleanReturn();
    r.frmNoteGeneral.mskDateOfExtensionRequest = "08/05/2017"; // notes
    r.frmExtension.grdEstimatedCost = {"100", "1"};            // extension
    // Schedule A rows are set out of order, location 3 first, so the expected list shows the
    // review sorting them by location and row.
    setScheduleARow(r, 3, 17, "9", "01-2010", "10.00", "100.00");
    setScheduleARow(r, 1, 5, "9", "01-2010", "10.00", "100.00");
    setScheduleARow(r, 2, 1, "9", "01-2010", "10.00", "100.00");
    r.frmPage2.txtTitle.clear(); // page 2
    r.frmPage1.txtKindofBusiness.clear();
    r.frmPage1.txtNoDCLocation = "3";
    QStringList order;
    for (const Finding& f : review(r)) {
        if (f.code == "A1" || f.code == "X1" || f.code == "X2" || f.code == "Q1" || f.code == "S2")
            order.append(f.code + " " + f.place.text());
    }
    // Findings follow form order: page 1, page 2, Schedule A by location then row, the extension,
    // then the general notes, whatever order the faults were made in.
    EXPECT_EQ(order,
              QStringList({"Q1 frmPage1.txtKindofBusiness", "S2 frmPage2.txtTitle", "A1 Schedule A L1 row 5 col 1",
                           "A1 Schedule A L2 row 1 col 1", "A1 Schedule A L3 row 17 col 1",
                           "X2 frmExtension.grdEstimatedCost line 3", "X1 frmNoteGeneral.mskDateOfExtensionRequest"}));
}

TEST(ReviewReturn, NoCellTextCrashesTheReviewOrYieldsNaN)
{
    const QStringList junk{"abc",    "13-2017", "__/__/____", "12/3_/2017",   "1e400", "-", "99999999999999999999999",
                           "-1e308", ",,,.",    "07-",        "\u00e9\u20ac", ""};
    Return r = filledReturn();
    LocationTable& t = r.locations;
    // k keeps counting across every table, so the junk list is walked in rotation and neighbouring
    // cells get different strings.
    int k = 0;
    for (int row = 1; row <= LocationTable::ARows; ++row) {
        for (int c = 1; c <= LocationTable::AColumns; ++c)
            t.ScheduleARows(row, c) = junk[k++ % junk.size()];
    }
    for (int row = 1; row <= LocationTable::Rows; ++row) {
        for (int c = 1; c <= 3; ++c)
            t.ScheduleBRows(row, c) = junk[k++ % junk.size()];
        for (int c = 1; c <= 7; ++c)
            t.ScheduleCRows(row, c) = junk[k++ % junk.size()];
        for (int c = 1; c <= 5; ++c) {
            t.ScheduleD1Rows(row, c) = junk[k++ % junk.size()];
            t.ScheduleD2Rows(row, c) = junk[k++ % junk.size()];
        }
    }
    for (int l = 1; l <= LocationCount; ++l) {
        t.ScheduleATotals(l, 1) = junk[k++ % junk.size()];
        t.ScheduleBTotal(l) = junk[k++ % junk.size()];
    }
    for (int row = 2; row <= ComputationGrid::Rows; ++row) {
        r.frmPage2.grdComputationOfPPT.cell(row, 2) = junk[k++ % junk.size()];
        r.frmPage2.grdComputationOfPPT.cell(row, 3) = junk[k++ % junk.size()];
    }
    // Masked fields get partial or impossible entries, and the worksheet gets an overflowing
    // amount and a non-numeric one.
    r.frmPage1.TaxpayerIDNo = "12_4";
    r.frmPage2.mskOwnerDate = "99/99/9999";
    r.frmPage2.mskDayTimePhone = "(202) 5";
    r.frmNoteGeneral.mskDateReturnFiled = "12/31/9999";
    r.frmNoteGeneral.mskDateOfExtensionRequest = "1_/__/____";
    r.frmExtension.grdEstimatedCost = {"1e400", "abc"};

    // Matches nan or inf as whole words in any case, which is how a NaN or infinite double would
    // print.
    const QRegularExpression notANumber(QStringLiteral("\\b(nan|inf)\\b"), QRegularExpression::CaseInsensitiveOption);
    const QList<Finding> findings = review(r);
    EXPECT_GT(findings.size(), 2000);
    for (const Finding& f : findings) {
        EXPECT_FALSE(f.message.isEmpty()) << key(f).toStdString();
        EXPECT_FALSE(notANumber.match(f.message).hasMatch()) << f.message.toStdString();
    }
}

TEST(ReviewReturn, SummaryCountsAndTheAttachmentsChecklist)
{
    Return r = cleanReturn();
    // Ticking QHTC adds a certification to the attachments, a blank title gives the one warning,
    // and an unticked FEIN box gives the only error, ID1.
    r.frmPage1.chkQHTC = 1;
    r.frmPage2.txtTitle.clear();
    r.frmPage1.chkFEIN = false;
    const ReviewSummary s = SummarizeReview(review(r));
    EXPECT_EQ(summaryText(s), "1 error, 1 warning, 5 reminders");
    ASSERT_EQ(s.errorFindings.size(), 1);
    EXPECT_EQ(s.errorFindings[0].code, "ID1");
    EXPECT_EQ(s.attachments,
              QStringList({"Attach a copy of the latest balance sheet: the Schedule A cost of 300,000 is over 225,000.",
                           "Attach the QHTC certification (QHTC-CERT) of the certified QHTC."}));
}

} // namespace
