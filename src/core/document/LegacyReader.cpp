/*
 * Loads a file of the unversioned layout into the open return. Its items are read into the scratch
 * record, the locations are moved over whole, and the forms are placed field by field. Location
 * 1's Schedule A rows are computed again along the way, and each message those computations return
 * is shown.
 */
#include "core/document/ReturnDocument.h"
#include "core/document/ReturnFileReader.h"
#include "core/files/Placement.h"
#include "core/files/ReturnFileLayout.h"
#include "core/platform/Prompter.h"
#include "core/tax/Amounts.h"
#include "core/tax/ScheduleA.h"

namespace korva {

namespace {

void showAll(Prompter& prompter, const QStringList& messages)
{
    for (const QString& m : messages)
        prompter.tell(m);
}

} // namespace

// The oldest files carry no clock and no letters; their computed Schedule A columns are computed
// again as the rows of location 1 are put into the grid.
LoadResult LegacyReader(ReturnDocument& doc, ItemReader& in)
{
    doc.beginLoad();
    Return& h = doc.scratch();
    h.reset();
    ReadIO io{in};
    visitLegacyLayout(h, io);
    // A read failure returns before anything of the file reaches the open return, which beginLoad
    // has already reset.
    if (in.failed())
        return {LoadStatus::ReadFailed, in.error()};

    Return& ret = doc.record();
    // A swap moves the locations over without placing them; the scratch record takes the old ones,
    // and the next load's reset clears them.
    std::swap(ret.locations, h.locations);
    detail::showFirstLocation(doc);

    Placer place;
    place.notes(ret.frmNoteGeneral, h.frmNoteGeneral);
    place.extension(ret.frmExtension, h.frmExtension);
    if (place.failed())
        return {LoadStatus::PlaceFailed, place.error()};
    for (int r = 1; r <= ScheduleARowsPerLocation; ++r) {
        // Only rows whose column 7 holds more than 0.01 are computed again; an empty or zero row
        // keeps the values it was read with.
        if (amountValue(ret.locations.ScheduleARows(r, 7)) > 0.01)
            showAll(doc.prompter(), ComputeScheduleARow(ret, 1, r, 0));
    }
    place.page1(ret.frmPage1, h.frmPage1);
    place.computationGrid(ret.frmPage2.grdComputationOfPPT, h.frmPage2.grdComputationOfPPT);
    place.page2(ret.frmPage2, h.frmPage2);
    if (place.failed())
        return {LoadStatus::PlaceFailed, place.error()};
    // Row 1 is computed once more after the pages are placed, whatever its column 7 holds.
    showAll(doc.prompter(), ComputeScheduleARow(ret, 1, 1, 0));

    detail::finishLoad(doc);
    // A legacy file is claimed like a current one, so Save writes over it in the current layout
    // instead of asking for a name.
    doc.state().MustSaveAs = false;
    return {};
}

} // namespace korva
