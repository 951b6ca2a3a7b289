/*
 * Reads a return file of the current layout into the document's scratch record, then moves its
 * parts into the open return. readIntoScratch starts the load, resets the scratch record and reads
 * every item before touching the open return, so a read failure returns ReadFailed with only the
 * reset done. The schedules are swapped in while reading; clock, notes, extension, letters and
 * pages are placed afterwards. finishLoad runs only when every part was placed.
 */
#include "core/document/ReturnFileReader.h"

#include "core/document/ReturnDocument.h"
#include "core/files/Placement.h"
#include "core/files/ReturnFileLayout.h"
#include "core/settings/RememberedDirectories.h"

namespace korva {

namespace detail {

void showFirstLocation(ReturnDocument& doc)
{
    doc.state().CurrentLocation = 0;
    if (doc.record().locations.locationsWithAddress() > 0)
        doc.setSchedulesTabCaption(SchedulesTabCaption + QStringLiteral(" - Loc. 1"));
}

void finishLoad(ReturnDocument& doc)
{
    DocumentState& st = doc.state();
    doc.setTitle(doc.fileTitle(false));
    st.Changed = false;
    if (doc.directories())
        doc.directories()->rememberOpenSave(st.CurrentFilePath);
}

bool readIntoScratch(ReturnDocument& doc, ItemReader& in, LayoutVersion version, double& elapsed)
{
    doc.beginLoad();
    Return& h = doc.scratch();
    h.reset();
    ReadIO io{in};
    visitReturnLayout(h, elapsed, version, io);
    if (in.failed())
        return false;

    Page2& p2 = h.frmPage2;
    // The same fallback is applied to the page 2 and extension preparer fields, each from its own
    // FEIN and SSN.
    p2.txtPreparerPTIN = PreparerIdFallback(p2.txtPreparerPTIN, p2.mskPreparerFEIN, p2.mskPreparerSSN);
    Extension& x = h.frmExtension;
    x.txtPreparerPTIN = PreparerIdFallback(x.txtPreparerPTIN, x.mskPreparerFEIN, x.mskPreparerSSN);

    // Swapping gives the open return the schedules just read without a copy; the scratch record
    // keeps the old ones.
    std::swap(doc.record().locations, h.locations);
    showFirstLocation(doc);
    return true;
}

} // namespace detail

LoadResult ReturnFileReader(ReturnDocument& doc, ItemReader& in)
{
    double elapsed = 0;
    if (!detail::readIntoScratch(doc, in, LayoutVersion::Current, elapsed))
        return {LoadStatus::ReadFailed, in.error()};
    Return& h = doc.scratch();
    Return& ret = doc.record();

    DocumentState& st = doc.state();
    // The file's elapsed time becomes the stored total, with the clock stopped and no running
    // part.
    st.ClockRunning = false;
    ret.clock = std::move(h.clock);
    st.ElapsedStored = elapsed;
    st.ElapsedRunning = 0;
    Placer place;
    place.notes(ret.frmNoteGeneral, h.frmNoteGeneral);
    place.extension(ret.frmExtension, h.frmExtension);
    // Letters move only while no placement has failed so far.
    if (!place.failed())
        ret.letters = std::move(h.letters);
    place.page1(ret.frmPage1, h.frmPage1);
    place.computationGrid(ret.frmPage2.grdComputationOfPPT, h.frmPage2.grdComputationOfPPT);
    place.page2(ret.frmPage2, h.frmPage2);
    // On a failed placement the parts placed before it stay, and finishLoad is skipped, so title
    // and Changed are not updated.
    if (place.failed())
        return {LoadStatus::PlaceFailed, place.error()};

    detail::finishLoad(doc);
    return {};
}

} // namespace korva
