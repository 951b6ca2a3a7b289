/*
 * Builds returns for the review tests. cleanReturn is a filled-in return with one location, three
 * Schedule A rows and its tax paid. reviewFaultCases lists changes to make to a return, each with
 * the findings the review should report, written as severity, code and field. The put helpers
 * write rows and then run the program's own schedule and tax computations, so totals and tax lines
 * follow the rows unless a case leaves them stale on purpose. Cases whose change alters the tax
 * call recompute or payInFull afterwards so the payment lines follow the new amounts.
 */
#include "ReviewFixtures.h"

#include "Fixtures.h"
#include "core/tax/Amounts.h"
#include "core/tax/ScheduleA.h"
#include "core/tax/ScheduleB.h"
#include "core/tax/TaxComputation.h"

namespace korva::test {

namespace {

QString& line(Return& ret, int number, int column = ComputationGrid::ColumnB)
{
    // This is a reference to the computation-grid cell of a numbered line, column B by default, so
    // assigning through it edits the return in place.
    return ret.frmPage2.grdComputationOfPPT.cell(ComputationGrid::rowOfLine(number), column);
}

} // namespace

void putComputedRow(Return& ret, int location, int row, const QString& category, const QString& date,
                    const QString& rate, const QString& cost)
{
    setScheduleARow(ret, location, row, category, date, rate, cost);
    // The row's computed columns are filled from the values just written. The F5 cases call the
    // same computation with 6 after they edit column 6.
    ComputeScheduleARow(ret, location, row, 0);
}

void putScheduleBRow(Return& ret, int location, int row, const QString& type, const QString& amount)
{
    LocationTable& t = ret.locations;
    // row maps the location and the row within it to the table row. The type goes in column 1 and
    // the amount in column 3.
    const int tr = LocationTable::row(location, row);
    t.ScheduleBRows(tr, 1) = type;
    t.ScheduleBRows(tr, 3) = amount;
    // The location's Schedule B total is rebuilt from its rows, and the dollars are passed as
    // cents (× 100) to the cents formatter.
    t.ScheduleBTotal(location) = formatMoney2Cents(ScheduleBTotalDollars(t, location) * 100);
    const QString line4 = formatWholeDollars(SuppliesLineDollars(t));
    for (const int column : {ComputationGrid::ColumnA, ComputationGrid::ColumnB})
        ret.frmPage2.grdComputationOfPPT.cell(ComputationGrid::rowOfLine(4), column) = line4;
    RecalculateTaxLines(ret);
}

void putCostlessRowAtLocation3(Return& ret)
{
    // Row 17 of location 3 gets a cost of 0.00, which is the one error the FixtureFiles "faulty"
    // file and the "no cost at another location" case expect.
    putComputedRow(ret, 3, 17, QStringLiteral("2"), QStringLiteral("07-2016"), QStringLiteral("10.00"),
                   QStringLiteral("0.00"));
    // Location 3 gets an address, and question B's count is set to 2 to match locations 1 and 3,
    // which now hold rows. Without these, the address and location-count checks would add findings
    // of their own.
    ret.locations.LocationAddress(3, 1) = QStringLiteral("300 M St NE");
    ret.frmPage1.txtNoDCLocation = QStringLiteral("2");
}

void recompute(Return& ret)
{
    RecalculatePage2(ret);
}

void payInFull(Return& ret)
{
    line(ret, 16) = line(ret, 15);
    RecalculateTaxLines(ret);
}

Return cleanReturn()
{
    Return r;
    Page1& p1 = r.frmPage1;
    p1.TaxpayerIDNo = QStringLiteral("521234567");
    p1.mskFedEmployerIDNo = QStringLiteral("52-1234567");
    p1.chkFEIN = true;
    p1.txtName = QStringLiteral("Capitol Hill Hardware");
    p1.txtPrincipalDCBusinessAddress = QStringLiteral("1200 Pennsylvania Ave SE");
    p1.txtBusinessCity = QStringLiteral("Washington");
    p1.txtBusinessState = QStringLiteral("DC");
    p1.txtZipCode2 = QStringLiteral("20003");
    p1.txtZipCode2plus4 = QStringLiteral("1234");
    p1.txtKindofBusiness = QStringLiteral("Retail hardware");
    p1.txtNoDCLocation = QStringLiteral("1");
    p1.chkBox2 = 1;   // question D: No
    p1.chkBox2No = 1; // question E: No

    // 300,000 of equipment bought in July 2016 at 10 %: 30,000 depreciated, 270,000 remaining.
    putComputedRow(r, 1, 1, QStringLiteral("2"), QStringLiteral("07-2016"), QStringLiteral("10.00"),
                   QStringLiteral("200,000.00"));
    putComputedRow(r, 1, 2, QStringLiteral("2"), QStringLiteral("07-2016"), QStringLiteral("10.00"),
                   QStringLiteral("60,000.00"));
    putComputedRow(r, 1, 3, QStringLiteral("1"), QStringLiteral("07-2016"), QStringLiteral("10.00"),
                   QStringLiteral("40,000.00"));

    Page2& p2 = r.frmPage2;
    // Page 2's name is copied from page 1. The "no name" case expects a page 2 warning once page
    // 1's name is cleared.
    p2.txtTaxPayerName = p1.txtName;
    // Line 8 = 45,000, tax 1,530, paid with the return.
    p2.grdComputationOfPPT.cell(ComputationGrid::rowOfLine(16), ComputationGrid::ColumnB) = QStringLiteral("1,530");
    recompute(r);
    p2.txtTitle = QStringLiteral("President");
    p2.mskOwnerDate = QStringLiteral("07/20/2017");
    p2.mskDayTimePhone = QStringLiteral("(202) 555-0100");
    p2.txtFirmName = QStringLiteral("Rowe & Partners CPAs");
    p2.txtAddress = QStringLiteral("10 K St NW, Washington DC");
    p2.mskPreparerDate = QStringLiteral("07/20/2017");
    p2.txtPreparerPTIN = QStringLiteral("P01234567");
    p2.mskDayTimePhonePreparer = QStringLiteral("(202) 555-0199");

    GeneralNotes& n = r.frmNoteGeneral;
    n.mskDateReturnCompleted = QStringLiteral("07/20/2017");
    n.mskDateReturnFiled = QStringLiteral("07/21/2017");
    return r;
}

// Each case holds a name, a change to apply to a return, and the findings expected afterwards,
// each written as "severity code field".
std::vector<ReviewFaultCase> reviewFaultCases()
{
    const auto smallReturn = [](Return& r) {
        // Without the 200,000 row: line 6 is 90,000 and no tax is due.
        for (int c = 1; c <= LocationTable::AColumns; ++c)
            r.locations.ScheduleARows(LocationTable::aRow(1, 1), c).clear();
        // Both location totals are rebuilt so no stale-total error (A7) joins the expected
        // warning.
        updateOriginalCostTotal(r.locations, 1);
        updateRemainingCostTotal(r.locations, 1);
        // The payment is cleared because no tax is due on the smaller return.
        line(r, 16).clear();
        recompute(r);
    };
    // arg fills in the column, and .replace("row 1", "row N") moves the field to another row;
    // A1.arg(5).replace("row 1", "row 4") gives "Schedule A L1 row 4 col 5".
    const QString A1 = QStringLiteral("Schedule A L1 row 1 col %1");
    return {
        {"eight digits",
         [](Return& r) { r.frmPage1.TaxpayerIDNo = "52123456_"; },
         {"error ID1 frmPage1.TaxpayerIDNo", "warning ID2 frmPage1.TaxpayerIDNo"}},
        {"no kind", [](Return& r) { r.frmPage1.chkFEIN = false; }, {"error ID1 frmPage1.chkFEIN"}},
        {"SSN never issued",
         [](Return& r) {
             // Switching the kind of ID means clearing FEIN and marking SSN together, so only the
             // number itself is at fault.
             r.frmPage1.chkFEIN = false;
             r.frmPage1.chkSSN = true;
             r.frmPage1.TaxpayerIDNo = "666123456";
         },
         {"error ID2 frmPage1.TaxpayerIDNo"}},
        {"hidden FEIN differs",
         [](Return& r) { r.frmPage1.mskFedEmployerIDNo = "52-7654321"; },
         {"warning ID2 frmPage1.TaxpayerIDNo"}},
        {"no name",
         [](Return& r) { r.frmPage1.txtName.clear(); },
         {"error ID3 frmPage1.txtName", "warning ID3 frmPage2.txtTaxPayerName"}},
        {"ZIP of 4 digits", [](Return& r) { r.frmPage1.txtZipCode2 = "2000"; }, {"warning ID3 frmPage1.txtZipCode2"}},
        {"state not DC",
         [](Return& r) { r.frmPage1.txtBusinessState = "VA"; },
         {"warning ID3 frmPage1.txtBusinessState"}},
        {"extension name differs",
         [](Return& r) { r.frmExtension.txtName = "Capitol Hill Hardware LLC"; },
         {"warning ID3 frmExtension.txtName"}},
        {"B says two locations",
         [](Return& r) { r.frmPage1.txtNoDCLocation = "2"; },
         {"warning Q1 frmPage1.txtNoDCLocation"}},
        {"D Yes without lease rows",
         [](Return& r) {
             // Question D is answered Yes while no lease rows exist.
             r.frmPage1.chkBox1 = 1;
             r.frmPage1.chkBox2 = 0;
         },
         {"warning Q1 frmPage1.chkBox1"}},
        {"D No with lease rows",
         [](Return& r) {
             // The five Schedule D-1 columns are filled from the list by index c - 1.
             const int tr = LocationTable::row(1, 1);
             for (int c = 1; c <= 5; ++c)
                 r.locations.ScheduleD1Rows(tr, c) =
                     QStringList{"Copier", "Acme Leasing, 1 Main St", "5,000", "06-01-2017", "1,200"}[c - 1];
         },
         {"warning Q1 frmPage1.chkBox2"}},
        {"QHTC with lease rows",
         [](Return& r) {
             r.frmPage1.chkQHTC = 1;
             r.frmPage1.chkBox1 = 1;
             r.frmPage1.chkBox2 = 0;
             // The lease row is added so that the Yes answer to D has rows behind it.
             const int tr = LocationTable::row(1, 1);
             for (int c = 1; c <= 5; ++c)
                 r.locations.ScheduleD1Rows(tr, c) =
                     QStringList{"Server", "Acme Leasing, 1 Main St", "9,000", "01-01-2017", "2,400"}[c - 1];
         },
         {"warning Q1 frmPage1.chkQHTC", "reminder R1 attachments"}},
        {"E answered Yes",
         [](Return& r) {
             // Question E flips from No to Yes, which only brings a reminder about attachments.
             r.frmPage1.chkBox2Yes = 1;
             r.frmPage1.chkBox2No = 0;
         },
         {"reminder R1 attachments"}},
        {"box marked over 225,000",
         [](Return& r) { r.frmPage1.chkUnder50000 = 1; },
         {"error T1 frmPage1.chkUnder50000"}},
        {"box clear at 90,000", smallReturn, {"warning T1 frmPage1.chkUnder50000"}},
        {"stale tax", [](Return& r) { line(r, 9) = "3,000"; }, {"error T2 frmPage2 line 9 col B"}},
        {"typed over line 1",
         [](Return& r) {
             line(r, 1) = "36,100";
             RecalculateTaxLines(r);
         },
         {"warning T3 frmPage2 line 1 col B"}},
        {"payments of an original return",
         [](Return& r) {
             line(r, 11) = "500";
             // The refund question that the "refund question" case leaves open is answered here,
             // so T7 is not among the expected findings.
             r.frmPage2.rdoOutSideUSNo = true;
             recompute(r);
         },
         {"error T4 frmPage2 line 11 col B"}},
        {"negative interest",
         [](Return& r) {
             line(r, 14) = "-5";
             r.frmPage2.rdoOutSideUSNo = true;
             recompute(r);
         },
         {"error T4 frmPage2 line 14 col B", "warning F1 frmPage2 line 14 col B"}},
        {"amended without line 11",
         [](Return& r) { r.frmPage1.chkAmendedReturn = 1; },
         {"warning T4 frmPage2 line 11 col B"}},
        {"line 10 without extension",
         [](Return& r) {
             line(r, 10) = "1,530";
             line(r, 16).clear();
             recompute(r);
         },
         {"warning T5 frmPage2 line 10 col B"}},
        {"penalty with no tax due",
         [smallReturn](Return& r) {
             // The small return owes no tax; the box and the penalty are then set on top of it.
             smallReturn(r);
             r.frmPage1.chkUnder50000 = 1;
             line(r, 13) = "100";
             recompute(r);
         },
         {"warning T6 frmPage2 line 13 col B"}},
        {"refund question",
         [](Return& r) {
             // A payment of 2,000 against a tax of 1,530 overpays by 470, which raises the refund
             // question.
             line(r, 16) = "2,000";
             recompute(r);
         },
         {"warning T7 frmPage2.rdoOutSideUSYes"}},
        {"category 4",
         [](Return& r) {
             r.locations.ScheduleARows(1, 1) = "4";
             recompute(r);
         },
         {"error A1 " + A1.arg(1)}},
        {"month 13", [](Return& r) { r.locations.ScheduleARows(1, 3) = "13-2017"; }, {"error A2 " + A1.arg(3)}},
        {"bought July 2017",
         [](Return& r) { putComputedRow(r, 1, 1, "2", "07-2017", "10.00", "200,000.00"); },
         {"warning A2 " + A1.arg(3)}},
        {"short year",
         [](Return& r) { r.locations.ScheduleARows(1, 3) = "07-16  "; },
         {"error A2 " + A1.arg(3), "warning A6 " + A1.arg(6)}},
        {"rate 35",
         [](Return& r) {
             // Row 3 gets a rate of 35, which changes the tax, so the return is paid in full again
             // and only the rate warning remains.
             putComputedRow(r, 1, 3, "1", "07-2016", "35.00", "40,000.00");
             payInFull(r);
         },
         {"warning A3 " + A1.arg(4).replace("row 1", "row 3")}},
        {"no cost",
         [](Return& r) { putComputedRow(r, 1, 4, "2", "07-2016", "10.00", "0.00"); },
         {"error A4 " + A1.arg(5).replace("row 1", "row 4")}},
        {"no cost at another location", putCostlessRowAtLocation3, {"error A4 Schedule A L3 row 17 col 5"}},
        {"F5 amount below the floor",
         [](Return& r) {
             // Column 6 of row 3 is edited and the row is computed from that column, then paid in
             // full.
             r.locations.ScheduleARows(3, 6) = "38,000.00";
             ComputeScheduleARow(r, 1, 3, 6);
             payInFull(r);
         },
         {"error A5 " + A1.arg(7).replace("row 1", "row 3"), "warning A6 " + A1.arg(6).replace("row 1", "row 3")}},
        {"F5 amount",
         [](Return& r) {
             // This is the same as the case above but on row 1, with an amount that draws only a
             // warning.
             r.locations.ScheduleARows(1, 6) = "50,000.00";
             ComputeScheduleARow(r, 1, 1, 6);
             payInFull(r);
         },
         {"warning A6 " + A1.arg(6)}},
        {"no type of property",
         [](Return& r) { r.locations.ScheduleARows(1, 2).clear(); },
         {"warning A6 " + A1.arg(2)}},
        {"stale total",
         [](Return& r) { r.locations.ScheduleATotals(1, 1) = "1.00"; },
         {"error A7 Schedule A L1 total original cost"}},
        {"negative supplies",
         [](Return& r) { putScheduleBRow(r, 1, 1, "Paper", "-10.00"); },
         {"error B1 Schedule B L1 row 1 col 3"}},
        {"supplies without type",
         [](Return& r) { putScheduleBRow(r, 1, 2, "", "10.60"); },
         {"warning B1 Schedule B L1 row 2 col 1"}},
        {"stale supplies total",
         [](Return& r) {
             // This Schedule B row is written without putScheduleBRow, so the location total stays
             // stale and error A7 is expected.
             r.locations.ScheduleBRows(LocationTable::row(1, 3), 1) = "Toner";
             r.locations.ScheduleBRows(LocationTable::row(1, 3), 3) = "5.00";
         },
         {"error A7 Schedule B L1 total"}},
        {"sold before bought",
         [](Return& r) {
             // In this Schedule C row the disposal date in column 4 falls before the acquisition
             // date in column 2, which gives C1 on column 4.
             const int tr = LocationTable::row(1, 1);
             const QStringList row{"Truck", "05-01-2016", "20,000", "03-01-2016", "Sold", "Joe Buyer", "5,000"};
             for (int c = 1; c <= 7; ++c)
                 r.locations.ScheduleCRows(tr, c) = row[c - 1];
         },
         {"error C1 Schedule C L1 row 1 col 4"}},
        {"sold this year",
         [](Return& r) {
             const int tr = LocationTable::row(1, 1);
             // Column 6, the buyer, is left empty, giving a second C1 warning besides the one on
             // the disposal date.
             const QStringList row{"Truck", "05-01-2016", "20,000", "08-15-2017", "Sold", "", "5,000"};
             for (int c = 1; c <= 7; ++c)
                 r.locations.ScheduleCRows(tr, c) = row[c - 1];
         },
         {"warning C1 Schedule C L1 row 1 col 4", "warning C1 Schedule C L1 row 1 col 6"}},
        {"February 30",
         [](Return& r) {
             const int tr = LocationTable::row(1, 1);
             // The acquisition date in column 2 names a day its month lacks.
             const QStringList row{"Desk", "02-30-2015", "900", "01-15-2017", "Scrapped", "", ""};
             for (int c = 1; c <= 7; ++c)
                 r.locations.ScheduleCRows(tr, c) = row[c - 1];
         },
         {"error C1 Schedule C L1 row 1 col 2"}},
        {"lease after July 1",
         [](Return& r) {
             r.frmPage1.chkBox1 = 1;
             r.frmPage1.chkBox2 = 0;
             // The lease row goes in Schedule D-2 with a start date in column 4 later than the
             // case name's cutoff.
             const int tr = LocationTable::row(1, 1);
             const QStringList row{"Copier", "Acme Leasing, 1 Main St", "5,000", "08-01-2017", "1,200"};
             for (int c = 1; c <= 5; ++c)
                 r.locations.ScheduleD2Rows(tr, c) = row[c - 1];
         },
         {"warning D1 Schedule D-2 L1 row 1 col 4"}},
        {"location without address",
         [](Return& r) {
             // A second location gets a row, and question B's count is raised to match, so only
             // its missing address is at fault.
             putComputedRow(r, 2, 1, "2", "07-2016", "10.00", "1,000.00");
             r.frmPage1.txtNoDCLocation = "2";
             // The payment rises by 31 over the clean 1,530 to cover the tax the added row brings.
             line(r, 16) = "1,561";
             recompute(r);
         },
         {"warning D1 frmLocation L2 address"}},
        {"unsigned", [](Return& r) { r.frmPage2.mskOwnerDate = EmptyDate; }, {"error S1 frmPage2.mskOwnerDate"}},
        {"partly dated", [](Return& r) { r.frmPage2.mskOwnerDate = "07/2_/2017"; }, {"error S1 frmPage2.mskOwnerDate"}},
        {"signed after filing",
         [](Return& r) { r.frmPage2.mskOwnerDate = "07/25/2017"; },
         {"warning S2 frmPage2.mskOwnerDate"}},
        {"no title", [](Return& r) { r.frmPage2.txtTitle.clear(); }, {"warning S2 frmPage2.txtTitle"}},
        {"preparer without PTIN",
         [](Return& r) { r.frmPage2.txtPreparerPTIN.clear(); },
         {"error S3 frmPage2.txtPreparerPTIN"}},
        {"PTIN of 5 digits",
         [](Return& r) { r.frmPage2.txtPreparerPTIN = "12345"; },
         {"warning S3 frmPage2.txtPreparerPTIN"}},
        {"designee without phone",
         [](Return& r) {
             // The designee is marked and named but has no phone number.
             r.frmPage2.chkDesignee = 1;
             r.frmPage2.txtDesignee = "Dana Rowe";
         },
         {"error S4 frmPage2.mskDesigneePhoneNumber"}},
        {"designee not marked",
         [](Return& r) { r.frmPage2.txtDesignee = "Dana Rowe"; },
         {"warning S4 frmPage2.chkDesignee"}},
        {"partial phone",
         [](Return& r) { r.frmPage2.mskDayTimePhone = "(202) 555-01__"; },
         {"error M1 frmPage2.mskDayTimePhone"}},
        {"filed before July 1",
         [](Return& r) { r.frmNoteGeneral.mskDateReturnFiled = "06/30/2017"; },
         {"error M1 frmNoteGeneral.mskDateReturnFiled", "warning S2 frmPage2.mskOwnerDate"}},
        {"filed late, unpaid",
         [](Return& r) {
             r.frmNoteGeneral.mskDateReturnFiled = "09/15/2017";
             line(r, 16).clear();
             recompute(r);
         },
         {"warning F1 frmPage2 line 13 col B", "warning F2 frmPage2 line 14 col B"}},
        {"penalty on a timely, paid return",
         [](Return& r) {
             line(r, 14) = "12";
             // 1,542 is the tax of 1,530 plus the 12 of interest, so the return stays paid.
             line(r, 16) = "1,542";
             recompute(r);
         },
         {"warning F1 frmPage2 line 14 col B"}},
        {"extension requested late",
         [](Return& r) { r.frmNoteGeneral.mskDateOfExtensionRequest = "08/05/2017"; },
         {"error X1 frmNoteGeneral.mskDateOfExtensionRequest", "reminder R1 attachments"}},
        {"worksheet line 3 wrong, extension not paid in full",
         [](Return& r) {
             r.frmNoteGeneral.mskDateOfExtensionRequest = "07/15/2017";
             r.frmExtension.grdEstimatedCost = {"45,000", "1,500"};
             line(r, 10) = "1,500";
             line(r, 16) = "30";
             recompute(r);
         },
         {"error X2 frmExtension.grdEstimatedCost line 3", "reminder R1 attachments",
          "warning X2 frmExtension.grdEstimatedCost line 3"}},
    };
}

} // namespace korva::test
