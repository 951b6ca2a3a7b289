/*
 * Describes the order of the items in a company file once, as walks over a return that are
 * templated on an IO object. ReadIO fills the fields from an ItemReader and WriteIO writes them
 * through an ItemWriter, so loading and saving follow the same sequence. visitReturnLayout covers
 * this year's and last year's files, chosen by LayoutVersion, and visitLegacyLayout covers the
 * oldest ones. Every walk depends on exact order: a field moved, added or dropped shifts every
 * item after it. Fields a walk does not visit keep their values.
 */
#pragma once

#include "core/files/ItemReader.h"
#include "core/files/ItemWriter.h"
#include "core/record/Return.h"

namespace korva {

// The magics that open every company file of this year and of the prior year.
inline const QString CurrentMagic = QStringLiteral("DC18v06.01.17");
inline const QString PriorYearMagic = QStringLiteral("DC17v06.01.16");
// The two counts differ by 5: the two grid cells of the last row plus the three designee items,
// which only current files have.
constexpr int CurrentItemCount = 20182;
constexpr int PriorYearItemCount = 20177;

// Everything a company file holds: the return and the elapsed preparation time in days.
struct FileValues
{
    Return ret;
    double elapsed = 0;
};

// Reads items into the fields the layout visits.
struct ReadIO
{
    // The read results are dropped. The reader's first failure sticks and later reads do nothing,
    // so one look at in.failed() after the walk covers every item.
    ItemReader& in;
    void string(QString& s) { in.readString(s); }
    // Rich text is read as a plain string, so the \'22 escape written for a double quote stays in
    // the text as written.
    void richText(QString& s) { in.readString(s); }
    void integer(int& i) { in.readInteger(i); }
    void boolean(bool& b) { in.readBoolean(b); }
    void number(double& d) { in.readNumber(d); }
    void single(float& f) { in.readSingle(f); }
    // Reads an item of any kind and drops it.
    void ignored() { in.skip(); }
};

// Writes the fields the layout visits as items; an item the program no longer keeps is written empty.
struct WriteIO
{
    ItemWriter& out;
    void string(QString& s) { out.writeString(s); }
    void richText(QString& s) { out.writeRichText(s); }
    void integer(int& i) { out.writeInteger(i); }
    void boolean(bool& b) { out.writeBoolean(b); }
    void number(double& d) { out.writeNumber(d); }
    void single(float& f) { out.writeSingle(f); }
    // An ignored item is written as an empty quoted string followed by CR LF.
    void ignored() { out.writeString(QString()); }
};

// Page 1's name, address and question texts, in the order of the files.
inline constexpr QString Page1::*Page1Texts[] = {
    &Page1::txtName,
    &Page1::txtPrincipalDCBusinessAddress,
    &Page1::txtBusinessAddress2,
    &Page1::txtBusinessCity,
    &Page1::txtBusinessState,
    &Page1::txtZipCode2,
    &Page1::txtZipCode2plus4,
    &Page1::txtMailingAddress,
    &Page1::txtMailingAddress2,
    &Page1::txtCity,
    &Page1::txtState,
    &Page1::txtZipCode1,
    &Page1::txtZipCode1plus4,
    &Page1::txtKindofBusiness,
    &Page1::txtNoDCLocation,
    &Page1::txtNoOfRooms,
};

enum class LayoutVersion {
    Current,   // this year's files, 20182 items
    PriorYear, // last year's: page 2's grid ends at row 19 and there is no designee; 20177 items
};

// The seven schedule loops, column by column and row by row within a column.
template <class IO> void visitScheduleLoops(LocationTable& t, IO& io)
{
    // Indexes start at 1, with the column as the outer loop. In the totals loops, the total number
    // k is outer and the location inner.
    for (int c = 1; c <= LocationTable::AColumns; ++c)
        for (int r = 1; r <= LocationTable::ARows; ++r)
            io.string(t.ScheduleARows(r, c));
    for (int k = 1; k <= 2; ++k)
        for (int l = 1; l <= LocationCount; ++l)
            io.string(t.ScheduleATotals(l, k));
    for (int c = 1; c <= LocationTable::BColumns; ++c)
        for (int r = 1; r <= LocationTable::Rows; ++r)
            io.string(t.ScheduleBRows(r, c));
    for (int l = 1; l <= LocationCount; ++l)
        io.string(t.ScheduleBTotal(l));
    for (int c = 1; c <= LocationTable::CColumns; ++c)
        for (int r = 1; r <= LocationTable::Rows; ++r)
            io.string(t.ScheduleCRows(r, c));
    for (int c = 1; c <= LocationTable::DColumns; ++c)
        for (int r = 1; r <= LocationTable::Rows; ++r)
            io.string(t.ScheduleD1Rows(r, c));
    for (int c = 1; c <= LocationTable::DColumns; ++c)
        for (int r = 1; r <= LocationTable::Rows; ++r)
            io.string(t.ScheduleD2Rows(r, c));
}

template <class IO> void visitLocationAddresses(LocationTable& t, IO& io)
{
    for (int line = 1; line <= 2; ++line)
        for (int l = 1; l <= LocationCount; ++l)
            io.string(t.LocationAddress(l, line));
}

// Items 2 to the last of a company file, in their fixed order. io offers string, richText,
// integer, boolean, number and single, each taking the field by reference.
template <class IO> void visitReturnLayout(Return& ret, double& elapsed, LayoutVersion version, IO& io)
{
    // Item 1 is not visited here: the walk starts with page 1's address-change box.
    Page1& p1 = ret.frmPage1;
    io.integer(p1.chkAddressChange);
    io.string(p1.mskFedEmployerIDNo);
    io.string(p1.mskSSN);
    for (QString Page1::*f : Page1Texts)
        io.string(p1.*f);
    for (int* c : {&p1.chkQHTC, &p1.chkUnder50000, &p1.chkBox1, &p1.chkBox2, &p1.chkBox2Yes, &p1.chkBox2No,
                   &p1.chkAmendedReturn, &p1.chkFinalReturn})
        io.integer(*c);
    io.string(p1.TaxpayerIDNo);
    // FEIN and SSN are stored as two separate booleans; Placer::options turns them into one
    // choice.
    io.boolean(p1.chkFEIN);
    io.boolean(p1.chkSSN);

    Page2& p2 = ret.frmPage2;
    io.string(p2.txtTaxPayerName);
    // Prior-year files end the grid one row early. Grid row 1 is never stored: rows start at 2,
    // and column A is walked fully before column B.
    const int lastGridRow = version == LayoutVersion::Current ? ComputationGrid::Rows : ComputationGrid::Rows - 1;
    for (int c = ComputationGrid::ColumnA; c <= ComputationGrid::ColumnB; ++c)
        for (int r = 2; r <= lastGridRow; ++r)
            io.string(p2.grdComputationOfPPT.cell(r, c));
    for (QString* s :
         {&p2.txtTitle, &p2.mskOwnerDate, &p2.mskDayTimePhone, &p2.txtFirmName, &p2.txtAddress, &p2.mskPreparerDate,
          &p2.txtPreparerPTIN, &p2.mskPreparerSSN, &p2.mskPreparerFEIN, &p2.mskDayTimePhonePreparer})
        io.string(*s);
    io.boolean(p2.rdoOutSideUSYes);
    io.boolean(p2.rdoOutSideUSNo);
    // The designee items exist only in current files.
    if (version == LayoutVersion::Current) {
        io.integer(p2.chkDesignee);
        io.string(p2.txtDesignee);
        io.string(p2.mskDesigneePhoneNumber);
    }

    visitScheduleLoops(ret.locations, io);

    Extension& x = ret.frmExtension;
    for (QString* s :
         {&x.mskFedEmployerIDNo, &x.mskSSN, &x.txtName, &x.txtPrincipalDCBusinessAddress, &x.txtBusinessAddress2,
          &x.txtBusinessCity, &x.txtBusinessState, &x.txtZipCode2, &x.txtZipCode2plus4})
        io.string(*s);
    io.integer(x.chkAddressChange);
    io.string(x.grdEstimatedCost.line1);
    io.string(x.grdEstimatedCost.line3);
    for (int* c : {&x.chkFP31, &x.chkFP32, &x.chkFP33, &x.chkFP34})
        io.integer(*c);
    for (QString* s : {&x.txtPrintName, &x.mskOwnerDate, &x.mskDayTimePhone, &x.txtFirmName, &x.txtAddress})
        io.string(*s);
    io.integer(x.chkPowerOfAttorney);
    for (QString* s : {&x.mskPreparerDate, &x.mskPreparerFEIN, &x.txtPreparerPTIN, &x.mskPreparerSSN,
                       &x.mskDayTimePhonePreparer, &x.TaxpayerIDNo})
        io.string(*s);
    io.boolean(x.chkFEIN);
    io.boolean(x.chkSSN);

    GeneralNotes& n = ret.frmNoteGeneral;
    for (QString* s :
         {&n.mskDateReturnCompleted, &n.mskDateReturnFiled, &n.mskDateOfExtensionRequest, &n.txtGeneralNotes})
        io.string(*s);

    // The clock texts and the elapsed days sit between the notes and the letters.
    io.string(ret.clock.lblClockTime);
    io.string(ret.clock.lblBillings);
    io.number(elapsed);

    Letters& lt = ret.letters;
    io.richText(lt.PreparerLetter);
    // Margins are single-precision items.
    for (float* m : {&lt.PreparerLeftMargin, &lt.PreparerRightMargin, &lt.PreparerTopMargin, &lt.PreparerBottomMargin})
        io.single(*m);
    io.richText(lt.BillingLetter);
    for (float* m : {&lt.BillingLeftMargin, &lt.BillingRightMargin, &lt.BillingTopMargin, &lt.BillingBottomMargin})
        io.single(*m);

    // Location addresses come last, after the letters.
    visitLocationAddresses(ret.locations, io);
}

// The unversioned layout of the oldest files, after their empty first item. Items the program no
// longer keeps are read and dropped (io.ignored()).
template <class IO> void visitLegacyLayout(Return& ret, IO& io)
{
    // The legacy order has no address-change box, and the item between the SSN and the page 1
    // texts is dropped.
    Page1& p1 = ret.frmPage1;
    io.string(p1.mskFedEmployerIDNo);
    io.string(p1.mskSSN);
    io.ignored();
    for (QString Page1::*f : Page1Texts)
        io.string(p1.*f);
    // Only six check boxes, without chkUnder50000 and chkFinalReturn, and no taxpayer ID or
    // FEIN/SSN flags follow them.
    for (int* c : {&p1.chkQHTC, &p1.chkBox1, &p1.chkBox2, &p1.chkBox2Yes, &p1.chkBox2No, &p1.chkAmendedReturn})
        io.integer(*c);

    Page2& p2 = ret.frmPage2;
    io.string(p2.txtTaxPayerName);
    // As in the prior year, the grid ends at row Rows - 1, and no option pair or designee follows
    // the page 2 texts.
    for (int c = ComputationGrid::ColumnA; c <= ComputationGrid::ColumnB; ++c)
        for (int r = 2; r <= ComputationGrid::Rows - 1; ++r)
            io.string(p2.grdComputationOfPPT.cell(r, c));
    for (QString* s :
         {&p2.txtTitle, &p2.mskOwnerDate, &p2.mskDayTimePhone, &p2.txtFirmName, &p2.txtAddress, &p2.mskPreparerDate,
          &p2.txtPreparerPTIN, &p2.mskPreparerSSN, &p2.mskPreparerFEIN, &p2.mskDayTimePhonePreparer})
        io.string(*s);

    visitScheduleLoops(ret.locations, io);

    Extension& x = ret.frmExtension;
    for (QString* s :
         {&x.mskFedEmployerIDNo, &x.mskSSN, &x.txtName, &x.txtPrincipalDCBusinessAddress, &x.txtBusinessAddress2,
          &x.txtBusinessCity, &x.txtBusinessState, &x.txtZipCode2, &x.txtZipCode2plus4})
        io.string(*s);
    io.string(x.grdEstimatedCost.line1);
    io.string(x.grdEstimatedCost.line3);
    for (int* c : {&x.chkFP31, &x.chkFP32, &x.chkFP33, &x.chkFP34})
        io.integer(*c);
    // The item that stands where the current layout has txtPrintName is dropped.
    io.ignored();
    for (QString* s : {&x.mskOwnerDate, &x.mskDayTimePhone, &x.txtFirmName, &x.txtAddress})
        io.string(*s);
    io.integer(x.chkPowerOfAttorney);
    for (QString* s :
         {&x.mskPreparerDate, &x.mskPreparerFEIN, &x.txtPreparerPTIN, &x.mskPreparerSSN, &x.mskDayTimePhonePreparer})
        io.string(*s);

    // Only the general notes text is kept and the three items after it are dropped; the notes
    // dates, clock, letters and taxpayer ID are never read.
    io.string(ret.frmNoteGeneral.txtGeneralNotes);
    io.ignored();
    io.ignored();
    io.ignored();

    // As in the versioned layout, the location addresses close the file.
    visitLocationAddresses(ret.locations, io);
}

} // namespace korva
