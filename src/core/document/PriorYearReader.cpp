#include "core/document/ReturnDocument.h"
#include "core/document/ReturnFileReader.h"
#include "core/files/Placement.h"
#include "core/files/ReturnFileLayout.h"
#include "core/files/RollOver.h"
#include "core/tax/TaxComputation.h"

namespace korva {

namespace {

// Drops from a prior-year return what belongs to one year only; what stays is carried over.
void keepCarriedValues(Return& h)
{
    Page1& p1 = h.frmPage1;
    p1.chkAddressChange = 0;
    p1.chkUnder50000 = 0;
    p1.chkFinalReturn = 0;
    p1.chkAmendedReturn = 0;

    Page2& p2 = h.frmPage2;
    p2.mskOwnerDate = EmptyDate;
    p2.mskPreparerDate = EmptyDate;
    p2.rdoOutSideUSYes = false;
    p2.rdoOutSideUSNo = false;
    // Line 11 (payments with the original return) is new this year: last year's lines 11 to 17
    // of Column B move down one row.
    ComputationGrid& g = p2.grdComputationOfPPT;
    for (int r = ComputationGrid::Rows; r >= 14; --r)
        g.cell(r, ComputationGrid::ColumnB) = g.cell(r - 1, ComputationGrid::ColumnB);
    g.cell(13, ComputationGrid::ColumnB).clear();

    Extension& x = h.frmExtension;
    x.chkAddressChange = 0;
    x.mskOwnerDate = EmptyDate;
    x.mskPreparerDate = EmptyDate;
    x.txtName = p1.txtName;

    GeneralNotes& n = h.frmNoteGeneral;
    n.mskDateReturnCompleted = EmptyDate;
    n.mskDateReturnFiled = EmptyDate;
    n.mskDateOfExtensionRequest = EmptyDate;
}

// The identification number of page 1 follows last year's FEIN, and an SSN wins over it.
void deriveTaxpayerId(Page1& p1)
{
    if (p1.mskFedEmployerIDNo != EmptyFein) {
        p1.TaxpayerIDNo = QString(p1.mskFedEmployerIDNo).remove(QLatin1Char('-'));
        p1.chkFEIN = true;
        p1.chkSSN = false;
    }
    if (p1.mskSSN != EmptySsn) {
        p1.TaxpayerIDNo = QString(p1.mskSSN).remove(QLatin1Char('-'));
        p1.chkSSN = true;
        p1.chkFEIN = false;
    }
}

} // namespace

LoadResult PriorYearReader(ReturnDocument& doc, ItemReader& in)
{
    double elapsed = 0; // last year's clock is not carried
    if (!detail::readIntoScratch(doc, in, LayoutVersion::PriorYear, elapsed))
        return {LoadStatus::ReadFailed, in.error()};
    Return& h = doc.scratch();
    Return& ret = doc.record();
    const int n = ret.locations.locationsWithAddress();

    keepCarriedValues(h);
    Placer place;
    place.page1(ret.frmPage1, h.frmPage1);
    place.computationGrid(ret.frmPage2.grdComputationOfPPT, h.frmPage2.grdComputationOfPPT);
    place.page2(ret.frmPage2, h.frmPage2);
    place.extension(ret.frmExtension, h.frmExtension);
    place.notes(ret.frmNoteGeneral, h.frmNoteGeneral);
    if (place.failed())
        return {LoadStatus::PlaceFailed, place.error()};
    deriveTaxpayerId(ret.frmPage1);
    for (int r = 1; r <= LocationTable::Rows; ++r)
        for (int c = 1; c <= LocationTable::CColumns; ++c)
            ret.locations.ScheduleCRows(r, c).clear();

    detail::finishLoad(doc);
    RollOver(ret, n, doc.prompter());
    RecalculatePage2(ret);
    return {};
}

} // namespace korva
