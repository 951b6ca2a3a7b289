/*
 * Checks that opening a prior-year return file carries the client's standing data into a new
 * return and clears what belonged only to the old year. It also checks that the import rolls
 * Schedule A depreciation forward, shifts the page 2 computation grid and recomputes totals from
 * the rolled rows. Each test builds a Return in memory, writes it in the prior-year layout with
 * priorYearFile, stores it with put and opens it through doc.openFile. It then reads doc.record(),
 * doc.state() and the messages the fake prompter collected. The fixture turns batch import mode
 * on, so no question is asked; the one test that turns it off answers through prompter.
 */
#include "core/document/DocumentFixture.h"

#include "core/files/ReturnFileLayout.h"
#include "core/files/RollOver.h"
#include "core/tax/ScheduleA.h"

using namespace korva;
using namespace korva::test;

namespace {

class PriorYearTest : public DocumentTest
{
protected:
    // Set before any test body runs, so import() loads without the yes/no question; a test that
    // wants the question must switch it off before its first openFile.
    PriorYearTest() { doc.state().BatchImportMode = true; }

    // Imports a prior-year return as a batch does (no questions).
    const Return& import(const Return& prior)
    {
        // The same file name is used on every call, so a loop of imports overwrites the previous
        // file. The open must both recognise the file as prior-year and load it completely, or the
        // field checks that follow would test nothing.
        const OpenResult r = doc.openFile(put("prior.D17", priorYearFile(prior)));
        EXPECT_EQ(r.kind, FileKind::PriorYear);
        EXPECT_EQ(r.status, OpenStatus::Loaded);
        // Returns a reference into the document, not a copy, so it already shows the next import;
        // a loop must read what it needs before it imports again.
        return doc.record();
    }

    // A default Return with a freshly built LocationTable, so totals, warnings and grid values
    // come only from the rows a test sets afterwards.
    static Return onlyLocationOne()
    {
        Return r;
        r.locations = LocationTable();
        return r;
    }
};

TEST_F(PriorYearTest, FileHasTheLayoutOfLastYear)
{
    EXPECT_EQ(fileLines(priorYearFile(Return())).size(), PriorYearItemCount);
}

TEST_F(PriorYearTest, CarriesWhatBelongsToTheClientAndNotWhatBelongsToTheYear)
{
    Return prior = filledReturn();
    // The location table is reset so this test depends only on the page, extension and note fields
    // that filledReturn fills.
    prior.locations = LocationTable();
    const Return& got = import(prior);
    const Page1& p1 = got.frmPage1;
    EXPECT_EQ(p1.txtName, prior.frmPage1.txtName);
    EXPECT_EQ(p1.txtMailingAddress2, prior.frmPage1.txtMailingAddress2);
    // Check boxes that describe the client stay 1, while those tied to a single filing (address
    // change, under-threshold, final, amended) are cleared to 0.
    EXPECT_EQ(p1.chkQHTC, 1);
    EXPECT_EQ(p1.chkBox1, 1);
    EXPECT_EQ(p1.chkBox2Yes, 1);
    EXPECT_EQ(p1.chkAddressChange, 0);
    EXPECT_EQ(p1.chkUnder50000, 0);
    EXPECT_EQ(p1.chkFinalReturn, 0);
    EXPECT_EQ(p1.chkAmendedReturn, 0);
    const Page2& p2 = got.frmPage2;
    EXPECT_EQ(p2.txtTitle, "President");
    EXPECT_EQ(p2.mskDayTimePhone, "(202) 555-0100");
    EXPECT_EQ(p2.mskPreparerFEIN, "53-7654321");
    // Signing dates on page 2 and on the extension go back to the empty date mask.
    EXPECT_EQ(p2.mskOwnerDate, EmptyDate);
    EXPECT_EQ(p2.mskPreparerDate, EmptyDate);
    EXPECT_FALSE(p2.rdoOutSideUSNo);
    EXPECT_EQ(p2.chkDesignee, 0);
    EXPECT_EQ(p2.txtDesignee, "");
    const Extension& x = got.frmExtension;
    EXPECT_EQ(x.txtName, prior.frmPage1.txtName); // the business name of page 1
    EXPECT_EQ(x.txtPrintName, "Pat Owner");
    EXPECT_EQ(x.grdEstimatedCost.line1, "300,000");
    EXPECT_EQ(x.chkFP34, 1);
    EXPECT_EQ(x.chkPowerOfAttorney, 1);
    EXPECT_EQ(x.TaxpayerIDNo, "521234567");
    EXPECT_TRUE(x.chkSSN);
    EXPECT_EQ(x.chkAddressChange, 0);
    EXPECT_EQ(x.mskOwnerDate, EmptyDate);
    EXPECT_EQ(x.mskPreparerDate, EmptyDate);
    EXPECT_EQ(got.frmNoteGeneral.txtGeneralNotes, prior.frmNoteGeneral.txtGeneralNotes);
    EXPECT_EQ(got.frmNoteGeneral.mskDateReturnCompleted, EmptyDate);
    // Time tracking, the stored elapsed time and the letters all start again from their defaults.
    EXPECT_EQ(got.clock, ClockTexts());
    EXPECT_EQ(doc.state().ElapsedStored, 0);
    EXPECT_TRUE(got.letters == Letters());
    // Batch mode: the return is not marked changed and no question was asked.
    EXPECT_FALSE(doc.state().Changed);
    // MustSaveAs makes the next save ask for a new name, so the prior-year file, whose path is now
    // the current one, is not written over.
    EXPECT_TRUE(doc.state().MustSaveAs);
    EXPECT_EQ(doc.state().ImportSourcePath, path("prior.D17"));
    EXPECT_EQ(doc.state().CurrentFilePath, path("prior.D17"));
}

TEST_F(PriorYearTest, IdentificationNumberFollowsTheFeinAndAnSsnWins)
{
    struct Case
    {
        QString fein, ssn, id;
        bool isFein, isSsn;
    };
    const Case cases[] = {
        {"52-1234567", "___-__-____", "521234567", true, false},
        {"52-1234567", "123-45-6789", "123456789", false, true},
        {"__-_______", "123-45-6789", "123456789", false, true},
        {"__-_______", "___-__-____", "999999999", false, false},
    };
    for (const Case& c : cases) {
        // Every case stores 999999999 as the old ID, so the last case shows that with both masks
        // empty the old ID is kept and neither box is ticked. With only a FEIN, its digits become
        // the ID (52-1234567 gives 521234567), and an SSN wins even when a FEIN is filled.
        Return prior = onlyLocationOne();
        prior.frmPage1.mskFedEmployerIDNo = c.fein;
        prior.frmPage1.mskSSN = c.ssn;
        prior.frmPage1.TaxpayerIDNo = "999999999";
        const Page1& p1 = import(prior).frmPage1;
        EXPECT_EQ(p1.TaxpayerIDNo, c.id);
        EXPECT_EQ(p1.chkFEIN, c.isFein);
        EXPECT_EQ(p1.chkSSN, c.isSsn);
    }
}

TEST_F(PriorYearTest, ComputationGridMovesColumnBDownFromLine11)
{
    Return prior = onlyLocationOne();
    ComputationGrid& g = prior.frmPage2.grdComputationOfPPT;
    // Column 2 gets the row number and column 3 ten times it, so any value that moved shows which
    // row it came from.
    for (int row = 2; row <= 19; ++row) {
        g.cell(row, 2) = QString::number(row);
        g.cell(row, 3) = QString::number(row * 10);
    }
    const ComputationGrid& got = import(prior).frmPage2.grdComputationOfPPT;
    // Lines 1 to 4 and the entered amounts that stay in place.
    EXPECT_EQ(got.cell(5, 2), "5");
    EXPECT_EQ(got.cell(12, 3), "120"); // line 10
    // Line n sits in grid row n + 2. From row 13 down, column 3 holds the value of the row above,
    // so row 16 gets 150 from last year's row 15.
    EXPECT_EQ(got.cell(13, 3), "");    // line 11: new
    EXPECT_EQ(got.cell(15, 3), "140"); // line 13 holds last year's row 14
    EXPECT_EQ(got.cell(16, 3), "150");
    // Rows 8 and 10 of column 3 do not keep last year's 80 and 100 but receive fixed values.
    EXPECT_EQ(got.cell(8, 3), "225,000");
    EXPECT_EQ(got.cell(10, 3), ".0340");
}

TEST_F(PriorYearTest, RollsTheDepreciationForwardOneYear)
{
    Return prior = onlyLocationOne();
    // After the location and row come the category, date, rate, cost and last year's depreciation,
    // as the expectations below bear out.
    setScheduleARow(prior, 1, 1, "2", "07-2015", "10.00", "10,000.00", "1,000.00");
    setScheduleARow(prior, 1, 2, "2", "01-2010", "30.00", "1,000.00", "500.00");
    setScheduleARow(prior, 1, 3, "2", "01-2010", "20.00", "1,000.00", "500.00");
    setScheduleARow(prior, 1, 4, "1", "07-2016", "10.00", "2,000.00", "");
    setScheduleARow(prior, 1, 5, "3", "13-2015", "10.00", "1,000.00", "1.00");
    setScheduleARow(prior, 1, 6, "4", "07-2015", "10.00", "1,000.00", "5.00");
    // A stale remaining value in row 5 and a stale total show that invalid rows are blanked and
    // totals are recomputed rather than kept.
    prior.locations.ScheduleARows(5, 7) = "999.00";
    prior.locations.ScheduleATotals(1, 1) = "stale";
    const Return& got = import(prior);
    const LocationTable& t = got.locations;
    const auto row = [&](int r) { return t.ScheduleARows(r, 6) + " / " + t.ScheduleARows(r, 7); };
    EXPECT_EQ(row(1), "2,000.00 / 8,000.00"); // 24 months at 10 %
    EXPECT_EQ(row(2), "900.00 / 100.00");     // 30 %: capped at 90 %
    EXPECT_EQ(row(3), "750.00 / 250.00");     // any other rate: capped at 75 %
    EXPECT_EQ(row(4), "0.00 / 2,000.00");     // no depreciation last year: starts afresh
    EXPECT_EQ(row(5), " / ");                 // invalid date
    EXPECT_EQ(row(6), " / ");                 // no such category
    // The cost total counts all six rows, valid or not: 10,000 + 1,000 + 1,000 + 2,000 + 1,000 +
    // 1,000 = 16,000. The remaining total adds only the rolled rows: 8,000 + 100 + 250 + 2,000 =
    // 10,350.
    EXPECT_EQ(t.ScheduleATotals(1, 1), "16,000.00");
    EXPECT_EQ(t.ScheduleATotals(1, 2), "10,350.00");
    // Only the invalid date produces a message, even in batch mode; the unknown category in row 6
    // is blanked without one.
    EXPECT_EQ(
        prompter.texts(),
        QStringList{"The date 13-2015 is invalid or the date is in the future. \r\n\r\nPlease enter a valid date.\n"});
    // Page 2 is recomputed from the rolled rows.
    const ComputationGrid& g = got.frmPage2.grdComputationOfPPT;
    // Row 3 sums the remaining values of the category 2 rows, 8,000 + 100 + 250 = 8,350, and row 7
    // equals 8,350 + 2,000.
    EXPECT_EQ(g.cell(2, 3), "2,000");
    EXPECT_EQ(g.cell(3, 3), "8,350");
    EXPECT_EQ(g.cell(4, 2), "2,000");
    EXPECT_EQ(g.cell(7, 3), "10,350");
}

TEST_F(PriorYearTest, NegativeDepreciationIsReportedAndKept)
{
    Return prior = onlyLocationOne();
    // The rolled depreciation comes out at -30.00, so the remaining value is 1,200 + 30 = 1,230,
    // above the cost; it is kept, not clamped, and a warning is raised.
    setScheduleARow(prior, 1, 1, "1", "10-2017", "10.00", "1,200.00", "1.00");
    const Return& got = import(prior);
    EXPECT_EQ(got.locations.ScheduleARows(1, 6), "-30.00");
    EXPECT_EQ(got.locations.ScheduleARows(1, 7), "1,230.00");
    EXPECT_EQ(prompter.texts(), QStringList{NegativeDepreciationWarning});
}

TEST_F(PriorYearTest, WithoutLocationAddressesTheRowsStillRollOver)
{
    // A single-location client who never filled in the location's address.
    Return prior = onlyLocationOne();
    // With the address cleared the rows still roll, so having rows is enough for a location to be
    // processed.
    prior.locations.LocationAddress(1, 1).clear();
    setScheduleARow(prior, 1, 1, "2", "07-2015", "10.00", "10,000.00", "1,000.00");
    prior.locations.ScheduleARows(1, 7) = "9,000.00";
    prior.locations.ScheduleATotals(1, 2) = "9,000.00";
    const Return& got = import(prior);
    EXPECT_EQ(got.locations.ScheduleARows(1, 6), "2,000.00");
    EXPECT_EQ(got.locations.ScheduleARows(1, 7), "8,000.00");
    EXPECT_EQ(got.locations.ScheduleATotals(1, 2), "8,000.00");
    EXPECT_EQ(got.frmPage2.grdComputationOfPPT.cell(3, 3), "8,000");
    // With no address anywhere, the tab caption carries no location suffix.
    EXPECT_EQ(doc.schedulesTabCaption(), "Schedules");
}

TEST_F(PriorYearTest, TotalsFollowEveryLocationInUse)
{
    // Location 1 has rows and no address, location 3 both; location 2 neither.
    Return prior = onlyLocationOne();
    prior.locations.LocationAddress(1, 1).clear();
    prior.locations.LocationAddress(3, 1) = "Third location";
    for (const int l : {1, 3}) {
        setScheduleARow(prior, l, 1, "2", "07-2015", "10.00", "10,000.00", "1,000.00");
        prior.locations.ScheduleATotals(l, 1) = "10,000.00";
        prior.locations.ScheduleATotals(l, 2) = "9,000.00";
    }
    // Location 2 has neither rows nor address, so its totals are not recomputed and the marker
    // survives.
    prior.locations.ScheduleATotals(2, 1) = "untouched";
    const Return& got = import(prior);
    for (const int l : {1, 3}) {
        // aRow turns a location and row number into the index that ScheduleARows takes. Each
        // location in use ends with 10,000 - 2,000 = 8,000 remaining, both in its row and in its
        // total.
        EXPECT_EQ(got.locations.ScheduleARows(LocationTable::aRow(l, 1), 7), "8,000.00") << l;
        EXPECT_EQ(got.locations.ScheduleATotals(l, 2), "8,000.00") << l;
        EXPECT_EQ(got.locations.ScheduleATotals(l, 1), "10,000.00") << l;
    }
    EXPECT_EQ(got.locations.ScheduleATotals(2, 1), "untouched");
    // Unlike the single-location case above, the caption now names a location.
    EXPECT_EQ(doc.schedulesTabCaption(), "Schedules - Loc. 1");
}

TEST_F(PriorYearTest, ScheduleCIsEmptiedAndTheOtherSchedulesCarried)
{
    const Return prior = filledReturn();
    const Return& got = import(prior);
    // Every Schedule C cell must be empty; ASSERT stops at the first filled cell instead of
    // reporting every one.
    for (int r = 1; r <= LocationTable::Rows; ++r)
        for (int c = 1; c <= LocationTable::CColumns; ++c)
            ASSERT_TRUE(got.locations.ScheduleCRows(r, c).isEmpty());
    // The other schedules are compared at their last rows and columns, where a shifted or
    // truncated copy would show first.
    EXPECT_EQ(got.locations.ScheduleBRows(300, 3), prior.locations.ScheduleBRows(300, 3));
    EXPECT_EQ(got.locations.ScheduleD1Rows(17, 2), prior.locations.ScheduleD1Rows(17, 2));
    EXPECT_EQ(got.locations.ScheduleD2Rows(300, 5), prior.locations.ScheduleD2Rows(300, 5));
    EXPECT_EQ(got.locations.ScheduleBTotal(7), prior.locations.ScheduleBTotal(7));
    EXPECT_EQ(got.locations.LocationAddress(10, 2), prior.locations.LocationAddress(10, 2));
}

TEST_F(PriorYearTest, QuestionOutsideABatch)
{
    doc.state().BatchImportMode = false;
    const QString file = put("prior.D17", priorYearFile(filledReturn()));
    prompter.answer(Answer::No);
    // Answering No declines the import, and the record stays a new Return.
    EXPECT_EQ(doc.openFile(file).status, OpenStatus::Declined);
    const Message& q = prompter.messages()[0];
    EXPECT_EQ(q.text, "Do you wish to import 2017 data into 2018?");
    EXPECT_EQ(q.title, "Import Prior Year Data?");
    EXPECT_EQ(q.defaultAnswer, Answer::Cancel);
    EXPECT_TRUE(doc.record() == Return());
    prompter.answer(Answer::Yes);
    EXPECT_EQ(doc.openFile(file).status, OpenStatus::Loaded);
    // Outside a batch, the imported return is marked changed.
    EXPECT_TRUE(doc.state().Changed);
}

TEST_F(PriorYearTest, ShortPriorYearFileIsCorrupted)
{
    const QStringList lines = fileLines(priorYearFile(filledReturn()));
    // Keeps the first 20,176 lines only, so reading runs out of items before the prior-year layout
    // is complete.
    doc.openFile(put("short.D17", joinLines(lines.mid(0, 20176))));
    ASSERT_EQ(prompter.messages().size(), 1);
    EXPECT_EQ(prompter.messages()[0].title, "Incorrect or Corrupted File ");
    // The failed import leaves a new empty return with no current path and no save-as flag.
    EXPECT_TRUE(doc.record() == Return());
    EXPECT_TRUE(doc.state().CurrentFilePath.isEmpty());
    EXPECT_FALSE(doc.state().MustSaveAs);
}

} // namespace
