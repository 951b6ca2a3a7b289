/*
 * Builds Return records and turns them into company-file bytes the way each kind of file is
 * written, plus helpers that read, write and split such bytes. currentFile hands the return to the
 * program's own ReturnFileWriter. priorYearFile and legacyFile write a leading string item with an
 * ItemWriter, then walk the matching layout with a WriteIO over that writer, so every field goes
 * out in layout order. fileLines and joinLines treat a file as Latin-1 text of CR LF-ended lines,
 * which lets tests change single items and write the file back.
 */
#include "Fixtures.h"

#include "core/files/ItemWriter.h"
#include "core/files/ReturnFileLayout.h"
#include "core/files/ReturnFileWriter.h"

#include <QFile>

#include <stdexcept>

namespace korva::test {

// Every field gets a value of its own, so a value read back into the wrong field is told apart
// from the right one.
Return filledReturn()
{
    Return r;
    Page1& p1 = r.frmPage1;
    p1.chkAddressChange = 1;
    p1.mskFedEmployerIDNo = QStringLiteral("52-1234567");
    p1.mskSSN = QStringLiteral("123-45-6789");
    p1.TaxpayerIDNo = QStringLiteral("521234567");
    p1.chkFEIN = true;
    p1.txtName = QStringLiteral("Capitol Hill Hardware, Inc.");
    p1.txtPrincipalDCBusinessAddress = QStringLiteral("1200 Pennsylvania Ave SE");
    p1.txtBusinessAddress2 = QStringLiteral("Suite 4");
    p1.txtBusinessCity = QStringLiteral("Washington");
    p1.txtBusinessState = QStringLiteral("DC");
    p1.txtZipCode2 = QStringLiteral("20003");
    p1.txtZipCode2plus4 = QStringLiteral("1234");
    p1.txtMailingAddress = QStringLiteral("P.O. Box 77");
    p1.txtMailingAddress2 = QStringLiteral("Attn: Café Owner");
    p1.txtCity = QStringLiteral("Arlington");
    p1.txtState = QStringLiteral("VA");
    p1.txtZipCode1 = QStringLiteral("22201");
    p1.txtZipCode1plus4 = QStringLiteral("0001");
    p1.chkAmendedReturn = 1;
    p1.chkQHTC = 1;
    p1.chkFinalReturn = 1;
    p1.chkUnder50000 = 1;
    p1.txtKindofBusiness = QStringLiteral("Retail hardware");
    p1.txtNoDCLocation = QStringLiteral("3");
    p1.txtNoOfRooms = QStringLiteral("0");
    p1.chkBox1 = 1;
    p1.chkBox2Yes = 1;

    Page2& p2 = r.frmPage2;
    p2.txtTaxPayerName = QStringLiteral("Capitol Hill Hardware");
    for (int row = 2; row <= 20; ++row) {
        // Column 2 gets row × 1000 and column 3 row × 100; for row 5 that is "5000" and "500".
        // Column 3 stays empty on ExclusionRow and RateRow.
        p2.grdComputationOfPPT.cell(row, 2) = QString::number(row * 1000);
        if (row != ComputationGrid::ExclusionRow && row != ComputationGrid::RateRow)
            p2.grdComputationOfPPT.cell(row, 3) = QString::number(row * 100);
    }
    p2.txtTitle = QStringLiteral("President");
    p2.mskOwnerDate = QStringLiteral("07/15/2017");
    p2.mskDayTimePhone = QStringLiteral("(202) 555-0100");
    p2.txtFirmName = QStringLiteral("Rowe & Partners CPAs");
    p2.txtAddress = QStringLiteral("10 K St NW, Washington DC");
    p2.mskPreparerDate = QStringLiteral("07/16/2017");
    p2.txtPreparerPTIN = QStringLiteral("P01234567");
    p2.mskPreparerSSN = QStringLiteral("987-65-4321");
    p2.mskPreparerFEIN = QStringLiteral("53-7654321");
    p2.mskDayTimePhonePreparer = QStringLiteral("(202) 555-0199");
    p2.rdoOutSideUSNo = true;
    p2.chkDesignee = 1;
    p2.txtDesignee = QStringLiteral("Dana Rowe");
    p2.mskDesigneePhoneNumber = QStringLiteral("(202) 555-0123");

    LocationTable& t = r.locations;
    // Schedule A rows that are complete and valid, each of its own value.
    for (int row = 1; row <= LocationTable::ARows; ++row) {
        t.ScheduleARows(row, 1) = QString::number(row % 3 + 1);
        t.ScheduleARows(row, 2) = QStringLiteral("Asset %1").arg(row);
        t.ScheduleARows(row, 3) =
            QStringLiteral("%1-%2").arg(row % 12 + 1, 2, 10, QLatin1Char('0')).arg(2000 + row % 17);
        t.ScheduleARows(row, 4) = QStringLiteral("10.00");
        t.ScheduleARows(row, 5) = QStringLiteral("%1.00").arg(row * 10);
        t.ScheduleARows(row, 6) = QStringLiteral("%1.50").arg(row);
        t.ScheduleARows(row, 7) = QStringLiteral("%1.50").arg(row * 9);
    }
    // Location 3 gets totals "3,000.00" and "3,500.00", a Schedule B total of "30" and an address
    // ending "3/10".
    for (int l = 1; l <= LocationCount; ++l) {
        t.ScheduleATotals(l, 1) = QStringLiteral("%1,000.00").arg(l);
        t.ScheduleATotals(l, 2) = QStringLiteral("%1,500.00").arg(l);
        t.ScheduleBTotal(l) = QString::number(l * 10);
        t.LocationAddress(l, 1) = QStringLiteral("%1 Main St").arg(l);
        t.LocationAddress(l, 2) = QStringLiteral("Washington DC %1/10").arg(l);
    }
    // Schedule B, C and D cells carry their row and column, such as "b4.2" for row 4 column 2, so
    // a shifted cell shows in a comparison.
    for (int row = 1; row <= LocationTable::Rows; ++row) {
        for (int c = 1; c <= LocationTable::BColumns; ++c)
            t.ScheduleBRows(row, c) = QStringLiteral("b%1.%2").arg(row).arg(c);
        for (int c = 1; c <= LocationTable::CColumns; ++c)
            t.ScheduleCRows(row, c) = QStringLiteral("c%1.%2").arg(row).arg(c);
        for (int c = 1; c <= LocationTable::DColumns; ++c) {
            t.ScheduleD1Rows(row, c) = QStringLiteral("d1-%1.%2").arg(row).arg(c);
            t.ScheduleD2Rows(row, c) = QStringLiteral("d2-%1.%2").arg(row).arg(c);
        }
    }

    Extension& x = r.frmExtension;
    x.TaxpayerIDNo = QStringLiteral("521234567");
    x.chkSSN = true;
    x.mskFedEmployerIDNo = QStringLiteral("52-1234567");
    x.mskSSN = QStringLiteral("123-45-6789");
    x.txtName = QStringLiteral("Capitol Hill Hardware, Inc.");
    x.txtPrincipalDCBusinessAddress = QStringLiteral("1200 Pennsylvania Ave SE");
    x.txtBusinessAddress2 = QStringLiteral("Suite 4");
    x.txtBusinessCity = QStringLiteral("Washington");
    x.txtBusinessState = QStringLiteral("DC");
    x.txtZipCode2 = QStringLiteral("20003");
    x.txtZipCode2plus4 = QStringLiteral("1234");
    x.chkAddressChange = 1;
    x.grdEstimatedCost.line1 = QStringLiteral("300,000");
    x.grdEstimatedCost.line3 = QStringLiteral("2,550");
    x.chkFP31 = 1;
    x.chkFP34 = 1;
    x.txtPrintName = QStringLiteral("Pat Owner");
    x.mskOwnerDate = QStringLiteral("07/01/2017");
    x.mskDayTimePhone = QStringLiteral("(202) 555-0111");
    x.chkPowerOfAttorney = 1;
    x.txtFirmName = QStringLiteral("Rowe & Partners CPAs");
    x.txtAddress = QStringLiteral("10 K St NW");
    x.mskPreparerDate = QStringLiteral("07/02/2017");
    x.txtPreparerPTIN = QStringLiteral("P07654321");
    x.mskPreparerSSN = QStringLiteral("987-65-4321");
    x.mskPreparerFEIN = QStringLiteral("53-7654321");
    x.mskDayTimePhonePreparer = QStringLiteral("(202) 555-0199");

    GeneralNotes& n = r.frmNoteGeneral;
    n.mskDateReturnCompleted = QStringLiteral("07/20/2017");
    n.mskDateReturnFiled = QStringLiteral("07/21/2017");
    n.mskDateOfExtensionRequest = QStringLiteral("06/30/2017");
    // The notes hold CR LF pairs and a blank line inside one string, so fileLines would split a
    // file of this return in the middle of that item.
    n.txtGeneralNotes = QStringLiteral("Client brought receipts.\r\nCall about the van, sold in May.\r\n\r\nDone.");

    r.clock.lblClockTime = QStringLiteral("01:35");
    r.clock.lblBillings = QStringLiteral("$118.75");

    Letters& lt = r.letters;
    // The letters are RTF text with placeholders in angle brackets. The billing letter also ends
    // in a CR LF inside the string.
    lt.PreparerLetter = QStringLiteral("{\\rtf1\\ansi Dear <Business Name>,\\par Your return is ready.\\par }");
    lt.PreparerLeftMargin = 1;
    // The margins include fractional float values as well as whole ones.
    lt.PreparerRightMargin = 1.25f;
    lt.PreparerTopMargin = 0.75f;
    lt.PreparerBottomMargin = 0.1f;
    lt.BillingLetter = QStringLiteral("{\\rtf1\\ansi Amount due: <Billing Amount>\\par\r\n}");
    lt.BillingLeftMargin = 0.5f;
    lt.BillingRightMargin = 0.5f;
    lt.BillingTopMargin = 1;
    lt.BillingBottomMargin = 1.3333334f;
    return r;
}

QByteArray currentFile(const Return& ret, double elapsed)
{
    // elapsed goes to the writer unchanged; it defaults to 0.
    return ReturnFileWriter::serialize(ret, elapsed);
}

QByteArray priorYearFile(const Return& ret)
{
    QByteArray out;
    {
        ItemWriter w(out);
        // A prior-year file starts with PriorYearMagic as its first string item, ahead of the
        // layout items.
        w.writeString(PriorYearMagic);
        WriteIO io{w};
        // The layout walk is given a modifiable Return and elapsed value, so a copy of the const
        // return and a local are passed. The fixed 0.0625 is what every prior-year fixture stores.
        Return copy = ret;
        double elapsed = 0.0625;
        visitReturnLayout(copy, elapsed, LayoutVersion::PriorYear, io);
    }
    return out;
}

QByteArray legacyFile(const Return& ret)
{
    QByteArray out;
    {
        ItemWriter w(out);
        // A legacy file starts with an empty string item and has no elapsed value in its layout.
        w.writeString(QString());
        WriteIO io{w};
        Return copy = ret;
        visitLegacyLayout(copy, io);
    }
    return out;
}

QStringList fileLines(const QByteArray& bytes)
{
    // The bytes are read as Latin-1 and split on CR LF, and the empty piece after the final CR LF
    // is dropped. "a\r\nb\r\n" gives {"a", "b"}, and empty bytes give an empty list.
    QStringList lines = QString::fromLatin1(bytes).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QByteArray joinLines(const QStringList& lines)
{
    QByteArray out;
    // This is the inverse of fileLines: every line, the last included, gets a CR LF. So
    // joinLines(fileLines(x)) equals x when x is Latin-1 and ends in CR LF.
    for (const QString& l : lines)
        out += l.toLatin1() + "\r\n";
    return out;
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    // WriteOnly replaces any existing file. A failed open or a short write throws, so a test never
    // runs on a half-written fixture.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write fixture " + path.toStdString());
}

QByteArray readBytes(const QString& path)
{
    QFile f(path);
    // A file that cannot be opened reads as an empty array, the same as an empty file.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

void setScheduleARow(Return& ret, int location, int row, const QString& category, const QString& date,
                     const QString& rate, const QString& cost, const QString& accumulated)
{
    // aRow maps the location and the row within it to the table row. Column 2 gets "Item N" from
    // the row number, and column 7 is left as it was.
    const int r = LocationTable::aRow(location, row);
    LocationTable& t = ret.locations;
    t.ScheduleARows(r, 1) = category;
    t.ScheduleARows(r, 2) = QStringLiteral("Item %1").arg(row);
    t.ScheduleARows(r, 3) = date;
    t.ScheduleARows(r, 4) = rate;
    t.ScheduleARows(r, 5) = cost;
    // A defaulted accumulated value writes an empty string over column 6.
    t.ScheduleARows(r, 6) = accumulated;
}

} // namespace korva::test
