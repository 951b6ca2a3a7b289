/*
 * Copies a read return into the open one field by field, checking each value as its entry field
 * would. Every helper does nothing once an error is set. masked and check set the error on the
 * first value that does not fit, so the group methods simply call helpers in a row and failed()
 * tells afterwards whether all fields were placed. Values are moved out of src, and fields after a
 * failing one keep their old values.
 */
#include "core/files/Placement.h"

#include "core/files/ReturnFileLayout.h"

namespace korva {

// Plain texts always fit. src is moved from here, so it must not be used for this field
// afterwards.
void Placer::text(QString& dst, QString& src)
{
    if (!failed())
        dst = std::move(src);
}

void Placer::masked(QString& dst, QString& src, const QString& mask)
{
    if (failed())
        return;
    // An empty value becomes the mask's own empty text rather than staying empty. A value the mask
    // cannot show sets invalidValue and leaves dst unchanged.
    if (src.isEmpty())
        dst = EmptyMaskText(mask);
    else if (FitsMask(mask, src))
        dst = std::move(src);
    else
        m_error = fileerror::invalidValue();
}

void Placer::check(int& dst, int src)
{
    if (failed())
        return;
    // Check boxes take only 0 or 1: a 2, for example, stops the placing with invalidValue.
    if (src == 0 || src == 1)
        dst = src;
    else
        m_error = fileerror::invalidValue();
}

void Placer::options(bool& first, bool& second, bool srcFirst, bool srcSecond)
{
    if (failed())
        return;
    // When both are set the second wins: (true, true) gives first false and second true, while
    // (false, false) leaves both off.
    first = srcFirst && !srcSecond;
    second = srcSecond;
}

// Same field order as the page 1 items of the file layout.
void Placer::page1(Page1& dst, Page1& src)
{
    check(dst.chkAddressChange, src.chkAddressChange);
    masked(dst.mskFedEmployerIDNo, src.mskFedEmployerIDNo, mask::Fein);
    masked(dst.mskSSN, src.mskSSN, mask::Ssn);
    for (QString Page1::*f : Page1Texts)
        text(dst.*f, src.*f);
    for (auto f : {&Page1::chkQHTC, &Page1::chkUnder50000, &Page1::chkBox1, &Page1::chkBox2, &Page1::chkBox2Yes,
                   &Page1::chkBox2No, &Page1::chkAmendedReturn, &Page1::chkFinalReturn})
        check(dst.*f, src.*f);
    masked(dst.TaxpayerIDNo, src.TaxpayerIDNo, mask::TaxpayerId);
    // The FEIN and SSN boxes form one option pair.
    options(dst.chkFEIN, dst.chkSSN, src.chkFEIN, src.chkSSN);
}

// The grid is placed separately by computationGrid.
void Placer::page2(Page2& dst, Page2& src)
{
    text(dst.txtTaxPayerName, src.txtTaxPayerName);
    text(dst.txtTitle, src.txtTitle);
    masked(dst.mskOwnerDate, src.mskOwnerDate, mask::Date);
    masked(dst.mskDayTimePhone, src.mskDayTimePhone, mask::Phone);
    text(dst.txtFirmName, src.txtFirmName);
    text(dst.txtAddress, src.txtAddress);
    masked(dst.mskPreparerDate, src.mskPreparerDate, mask::Date);
    text(dst.txtPreparerPTIN, src.txtPreparerPTIN);
    masked(dst.mskPreparerSSN, src.mskPreparerSSN, mask::Ssn);
    masked(dst.mskPreparerFEIN, src.mskPreparerFEIN, mask::Fein);
    masked(dst.mskDayTimePhonePreparer, src.mskDayTimePhonePreparer, mask::Phone);
    options(dst.rdoOutSideUSYes, dst.rdoOutSideUSNo, src.rdoOutSideUSYes, src.rdoOutSideUSNo);
    check(dst.chkDesignee, src.chkDesignee);
    text(dst.txtDesignee, src.txtDesignee);
    masked(dst.mskDesigneePhoneNumber, src.mskDesigneePhoneNumber, mask::Phone);
}

// Moves the whole grid, then writes back the two fixed cells, so any texts the file held there are
// discarded.
void Placer::computationGrid(ComputationGrid& dst, ComputationGrid& src)
{
    if (failed())
        return;
    dst = std::move(src);
    dst.cell(ComputationGrid::ExclusionRow, ComputationGrid::ColumnB) = ComputationGrid::ExclusionText;
    dst.cell(ComputationGrid::RateRow, ComputationGrid::ColumnB) = ComputationGrid::RateText;
}

// Unlike page1, this group places the address-change box after the name and address texts.
void Placer::extension(Extension& dst, Extension& src)
{
    masked(dst.mskFedEmployerIDNo, src.mskFedEmployerIDNo, mask::Fein);
    masked(dst.mskSSN, src.mskSSN, mask::Ssn);
    for (auto f : {&Extension::txtName, &Extension::txtPrincipalDCBusinessAddress, &Extension::txtBusinessAddress2,
                   &Extension::txtBusinessCity, &Extension::txtBusinessState, &Extension::txtZipCode2,
                   &Extension::txtZipCode2plus4})
        text(dst.*f, src.*f);
    check(dst.chkAddressChange, src.chkAddressChange);
    text(dst.grdEstimatedCost.line1, src.grdEstimatedCost.line1);
    text(dst.grdEstimatedCost.line3, src.grdEstimatedCost.line3);
    for (auto f : {&Extension::chkFP31, &Extension::chkFP32, &Extension::chkFP33, &Extension::chkFP34})
        check(dst.*f, src.*f);
    text(dst.txtPrintName, src.txtPrintName);
    masked(dst.mskOwnerDate, src.mskOwnerDate, mask::Date);
    masked(dst.mskDayTimePhone, src.mskDayTimePhone, mask::Phone);
    text(dst.txtFirmName, src.txtFirmName);
    text(dst.txtAddress, src.txtAddress);
    check(dst.chkPowerOfAttorney, src.chkPowerOfAttorney);
    masked(dst.mskPreparerDate, src.mskPreparerDate, mask::Date);
    masked(dst.mskPreparerFEIN, src.mskPreparerFEIN, mask::Fein);
    text(dst.txtPreparerPTIN, src.txtPreparerPTIN);
    masked(dst.mskPreparerSSN, src.mskPreparerSSN, mask::Ssn);
    masked(dst.mskDayTimePhonePreparer, src.mskDayTimePhonePreparer, mask::Phone);
    masked(dst.TaxpayerIDNo, src.TaxpayerIDNo, mask::TaxpayerId);
    options(dst.chkFEIN, dst.chkSSN, src.chkFEIN, src.chkSSN);
}

void Placer::notes(GeneralNotes& dst, GeneralNotes& src)
{
    // Dates go through the date mask; the free notes text is taken as it is.
    masked(dst.mskDateReturnCompleted, src.mskDateReturnCompleted, mask::Date);
    masked(dst.mskDateReturnFiled, src.mskDateReturnFiled, mask::Date);
    masked(dst.mskDateOfExtensionRequest, src.mskDateOfExtensionRequest, mask::Date);
    text(dst.txtGeneralNotes, src.txtGeneralNotes);
}

} // namespace korva
