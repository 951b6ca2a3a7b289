/*
 * Checks ReturnDocument's life cycle through the DocumentTest fixture: the values of a new Return,
 * index checks in LocationTable, and the title as the state changes. It also covers the
 * save-before-clearing question with each of its answers in NewReturn, Close, Open and OpenRecent,
 * plus the Save As and prior-year import dialogs. A last test covers the fallback order of
 * RememberedDirectories. Answers come from the scripted prompter and file chooser, set with
 * answer(), choose() and cancel() before the call that needs them. Those scripted objects also
 * record each message and dialog, so the tests can check texts, options and counts.
 */
#include "core/document/DocumentFixture.h"

#include "core/files/ReturnFileLayout.h"
#include "core/files/ReturnFileWriter.h"

using namespace korva;
using namespace korva::test;

namespace {

class ReturnDocumentTest : public DocumentTest
{
};

TEST_F(ReturnDocumentTest, NewReturnHoldsTheValuesOfANewReturn)
{
    const Return r;
    // Masked fields start as their mask's placeholder text, not as empty strings.
    EXPECT_EQ(r.frmPage1.mskFedEmployerIDNo, "__-_______");
    EXPECT_EQ(r.frmPage1.mskSSN, "___-__-____");
    EXPECT_EQ(r.frmPage1.TaxpayerIDNo, "_________");
    EXPECT_EQ(r.frmPage2.mskOwnerDate, "__/__/____");
    EXPECT_EQ(r.frmPage2.mskDesigneePhoneNumber, "(___) ___-____");
    EXPECT_EQ(r.frmNoteGeneral.mskDateOfExtensionRequest, "__/__/____");
    // Some grid cells start filled and others empty: rows 8 and 10 of column 3 hold values, row 9
    // does not.
    EXPECT_EQ(r.frmPage2.grdComputationOfPPT.cell(8, 3), "225,000");
    EXPECT_EQ(r.frmPage2.grdComputationOfPPT.cell(10, 3), ".0340");
    EXPECT_EQ(r.frmPage2.grdComputationOfPPT.cell(9, 3), "");
    // Only location 1's first address row starts filled; the second row of the same location is
    // empty.
    EXPECT_EQ(r.locations.LocationAddress(1, 1), "                  1/1");
    EXPECT_EQ(r.locations.LocationAddress(1, 2), "");
    EXPECT_EQ(r.clock.lblClockTime, "00:00");
    EXPECT_EQ(r.clock.lblBillings, "$0.00");
    EXPECT_EQ(r.frmPage1.chkFEIN, false);
    EXPECT_EQ(EmptyMaskText(mask::Phone), EmptyPhone);
}

TEST_F(ReturnDocumentTest, LocationRowsAreIndexedAcrossTheTables)
{
    LocationTable t;
    // All three values fit (location − 1) × 200 + row for Schedule A and (location − 1) × 30 + row
    // for the other tables, e.g. aRow(2, 1) = 200 + 1 = 201.
    EXPECT_EQ(LocationTable::aRow(10, 200), 2000);
    EXPECT_EQ(LocationTable::row(10, 30), 300);
    EXPECT_EQ(LocationTable::aRow(2, 1), 201);
    t.ScheduleARows(LocationTable::aRow(10, 200), 7) = "x";
    EXPECT_EQ(t.ScheduleARows(2000, 7), "x");
    // 2000 is the last Schedule A row, so 2001 throws, as do D2 row 301, location 11 and Schedule
    // B total index 0.
    EXPECT_THROW(t.ScheduleARows(2001, 1), std::out_of_range);
    EXPECT_THROW(t.ScheduleD2Rows(301, 1), std::out_of_range);
    EXPECT_THROW(t.LocationAddress(11, 1), std::out_of_range);
    EXPECT_THROW(t.ScheduleBTotal(0), std::out_of_range);
}

TEST_F(ReturnDocumentTest, TitleFollowsTheStateOfTheReturn)
{
    // Before NewReturn the document shows the start-up title.
    EXPECT_EQ(doc.title(), "2018 DC Personal Property Tax Return");
    EXPECT_TRUE(doc.NewReturn());
    EXPECT_EQ(doc.title(), "KORVA - 2018 NEW -- NOT SAVED!");
    // A return with no changes is cleared without the save question.
    EXPECT_TRUE(prompter.messages().isEmpty());
    doc.MarkChanged();
    EXPECT_EQ(doc.title(), "KORVA - 2018 NEW -- NOT SAVED and HAS CHANGED");
    EXPECT_TRUE(doc.state().Changed);

    const QString file = path("client.D18");
    // With no current file, Save opens the save dialog, which returns the chosen path.
    files.choose(file);
    ASSERT_TRUE(doc.Save());
    EXPECT_EQ(doc.title(), "KORVA - 2018 using " + file + " (Unchanged)");
    EXPECT_FALSE(doc.state().Changed);
    doc.MarkChanged();
    EXPECT_EQ(doc.title(), "KORVA - 2018 using " + file + " (Changed)");
    // With tracking off nothing is marked.
    ASSERT_TRUE(doc.Save());
    doc.state().TrackingEnabled = false;
    doc.MarkChanged();
    EXPECT_FALSE(doc.state().Changed);
    EXPECT_EQ(doc.title(), "KORVA - 2018 using " + file + " (Unchanged)");
}

TEST_F(ReturnDocumentTest, CancelAtTheQuestionKeepsEverything)
{
    doc.record() = filledReturn();
    // A current path makes the title and the question refer to a saved file.
    doc.state().CurrentFilePath = path("x.D18");
    doc.MarkChanged();
    const QString before = doc.title();
    // Each call consumes one scripted answer, so Cancel is set once per question.
    prompter.answer(Answer::Cancel);
    EXPECT_FALSE(doc.NewReturn());
    prompter.answer(Answer::Cancel);
    EXPECT_FALSE(doc.Close());
    EXPECT_TRUE(doc.record() == filledReturn());
    EXPECT_EQ(doc.title(), before);
    EXPECT_TRUE(doc.state().Changed);
    // One question for NewReturn and one for Close, both cancelled.
    ASSERT_EQ(prompter.messages().size(), 2);
    const Message& q = prompter.messages()[0];
    EXPECT_EQ(q.text, "Tax Forms Changed -- Do you wish to Save before clearing to start again?");
    EXPECT_EQ(q.title, "Save Modifications?");
    EXPECT_EQ(q.buttons, Buttons::YesNoCancel);
    EXPECT_EQ(q.defaultAnswer, Answer::Cancel);
    EXPECT_EQ(q.icon, Icon::Question);
}

TEST_F(ReturnDocumentTest, YesWithoutAFileNameAsksForOneAndCancelKeepsTheReturn)
{
    doc.record().frmPage1.txtName = "Unsaved";
    doc.MarkChanged();
    prompter.answer(Answer::Yes);
    // The save dialog is cancelled, so Yes cannot save and NewReturn returns false without
    // clearing.
    files.cancel();
    EXPECT_FALSE(doc.NewReturn());
    EXPECT_EQ(files.saveDialogs, 1);
    EXPECT_EQ(doc.record().frmPage1.txtName, "Unsaved");
    EXPECT_TRUE(doc.state().Changed);

    // Yes, and the file is saved: then the return is cleared.
    prompter.answer(Answer::Yes);
    files.choose(path("saved.D18"));
    EXPECT_TRUE(doc.NewReturn());
    EXPECT_TRUE(doc.record() == Return());
    // The saved file holds the old name, so the save ran before the return was cleared.
    EXPECT_TRUE(readBytes(path("saved.D18")).contains("\"Unsaved\""));
}

TEST_F(ReturnDocumentTest, NoDiscardsTheChanges)
{
    doc.record().frmPage1.txtName = "Unsaved";
    doc.state().CurrentFilePath = path("x.D18");
    doc.MarkChanged();
    prompter.answer(Answer::No);
    EXPECT_TRUE(doc.Close());
    EXPECT_TRUE(doc.record() == Return());
    EXPECT_TRUE(doc.state().CurrentFilePath.isEmpty());
    // After Close the title reads EMPTY instead of the NEW shown after NewReturn.
    EXPECT_EQ(doc.title(), "KORVA - 2018 EMPTY -- NOT SAVED!");
    EXPECT_FALSE(doc.state().Changed);
}

TEST_F(ReturnDocumentTest, NewReturnResetsTheStateAndTellsTheViews)
{
    doc.record() = filledReturn();
    // Each of these values differs from its reset value, so every check below shows a real reset.
    doc.state().ElapsedStored = 0.5;
    doc.state().ElapsedRunning = 0.6;
    doc.state().ClockRunning = true;
    doc.state().CurrentLocation = 4;
    doc.state().MustSaveAs = true;
    doc.state().ImportSourcePath = "/x.D17";
    doc.setSchedulesTabCaption("Schedules - Loc. 4");
    doc.setLetterDefaults([](Letters& l) {
        l.PreparerLetter = "default preparer";
        l.PreparerTopMargin = 0.75f;
    });
    int resets = 0, rearmed = 0;
    bool trackingDuringSignal = true;
    QObject::connect(&doc, &ReturnDocument::returnReset, [&] {
        ++resets;
        trackingDuringSignal = doc.state().TrackingEnabled;
    });
    QObject::connect(&doc, &ReturnDocument::watchingRearmed, [&] { ++rearmed; });
    ASSERT_TRUE(doc.NewReturn());
    Return expected;
    expected.letters.PreparerLetter = "default preparer";
    expected.letters.PreparerTopMargin = 0.75f;
    EXPECT_TRUE(doc.record() == expected);
    EXPECT_EQ(doc.state().ElapsedStored, 0);
    EXPECT_EQ(doc.state().ElapsedRunning, 0);
    EXPECT_FALSE(doc.state().ClockRunning);
    EXPECT_EQ(doc.state().CurrentLocation, 0);
    EXPECT_EQ(doc.schedulesTabCaption(), "Schedules");
    // Tracking is back on once NewReturn returns.
    EXPECT_TRUE(doc.state().TrackingEnabled);
    // A new return leaves the import state alone.
    EXPECT_TRUE(doc.state().MustSaveAs);
    EXPECT_EQ(doc.state().ImportSourcePath, "/x.D17");
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(rearmed, 1);
    EXPECT_FALSE(trackingDuringSignal);
}

TEST_F(ReturnDocumentTest, OpenAsksThenShowsTheDialogInTheRememberedFolder)
{
    const QString file = put("client.D18", currentFile(filledReturn()));
    // A changed return makes Open put the save question first; No discards the change.
    doc.MarkChanged();
    prompter.answer(Answer::No);
    files.choose(file);
    ASSERT_TRUE(doc.Open());
    const FileDialogOptions& o = files.shown()[0];
    EXPECT_EQ(o.filter, "Company Files (D18)|*.D18");
    EXPECT_EQ(o.defaultSuffix, "D18");
    EXPECT_TRUE(o.mustExist);
    EXPECT_EQ(o.directory, dir.path() + "/program/"); // nothing remembered, no settings: the program's folder
    EXPECT_TRUE(doc.record() == filledReturn());
    // The next dialog starts where that file was.
    files.cancel();
    EXPECT_FALSE(doc.Open());
    EXPECT_EQ(files.shown()[1].directory, dir.path() + "/");
}

TEST_F(ReturnDocumentTest, RecentEntryOpensAfterTheQuestion)
{
    const QString file = put("client.D18", currentFile(filledReturn()));
    doc.MarkChanged();
    // Cancel stops OpenRecent before anything is read.
    prompter.answer(Answer::Cancel);
    EXPECT_FALSE(doc.OpenRecent(file));
    EXPECT_TRUE(doc.record() == Return());
    prompter.answer(Answer::No);
    EXPECT_TRUE(doc.OpenRecent(file));
    EXPECT_TRUE(doc.record() == filledReturn());

    // Yes saves, then clears: a recent entry that no longer opens leaves a new return.
    doc.MarkChanged();
    prompter.answer(Answer::Yes);
    // Yes saves the loaded return back to client.D18, the return is cleared, and then gone.D18
    // fails to open, leaving a new return.
    EXPECT_FALSE(doc.OpenRecent(path("gone.D18")));
    EXPECT_TRUE(doc.record() == Return());
    // The save wrote the same bytes the file held, since the return had only been marked changed.
    EXPECT_EQ(readBytes(file), currentFile(filledReturn()));
}

TEST_F(ReturnDocumentTest, SaveAsProposesTheImportedNameInThisYearsFolder)
{
    // The this-year default folder is where Save As proposes an imported return.
    settings.WriteSetting(section::DefaultDirectories, key::ThisYear, "/clients/2018/");
    const QString prior = put("Acme Corp.D17", priorYearFile(filledReturn()));
    // Yes answers the question whether to import the prior-year file.
    prompter.answer(Answer::Yes);
    ASSERT_EQ(doc.openFile(prior).status, OpenStatus::Loaded);
    // An import counts as a change, and the title shows the source path until the first save.
    EXPECT_EQ(doc.title(), "KORVA - 2018 using " + prior + " (Changed)");
    files.choose(path("Acme Corp.D18"));
    ASSERT_TRUE(doc.Save());
    const FileDialogOptions& o = files.shown()[0];
    // The proposed name is the source's base name with the D18 suffix.
    EXPECT_EQ(o.proposedName, "Acme Corp.D18");
    EXPECT_EQ(o.directory, "/clients/2018/");
    EXPECT_TRUE(o.overwritePrompt);
    EXPECT_EQ(o.filter, "Company Files (D18) | *.D18");
    EXPECT_FALSE(doc.state().MustSaveAs);
    EXPECT_EQ(doc.state().CurrentFilePath, path("Acme Corp.D18"));
    EXPECT_TRUE(doc.state().ImportSourcePath.isEmpty());
    EXPECT_EQ(recent.entries().first(), path("Acme Corp.D18"));
    // The prior-year source is only read, never written.
    EXPECT_EQ(readBytes(prior), priorYearFile(filledReturn()));
    // Save now writes to the new file without asking.
    EXPECT_TRUE(doc.Save());
    // Still one dialog: the second Save wrote to the new path directly.
    EXPECT_EQ(files.saveDialogs, 1);
}

TEST_F(ReturnDocumentTest, ImportPriorYearSingleClient)
{
    // The last-year default folder is where the import dialog starts.
    settings.WriteSetting(section::DefaultDirectories, key::LastYear, dir.path() + "/2017/");
    const QString prior = put("acme.D17", priorYearFile(filledReturn()));
    // The first import dialog is cancelled, so nothing is imported.
    files.cancel();
    EXPECT_FALSE(doc.ImportPriorYear());
    EXPECT_EQ(files.shown()[0].directory, dir.path() + "/2017/");
    EXPECT_EQ(files.shown()[0].filter, "Company Files (D17)|*.D17|All Files (*.*)|*.*");
    files.choose(prior);
    // Yes answers the import question.
    prompter.answer(Answer::Yes);
    EXPECT_TRUE(doc.ImportPriorYear());
    // Cancel sent the next dialog to the program's folder.
    EXPECT_EQ(files.shown()[1].directory, dir.path() + "/program/");
    // After an import, Save must ask for a name.
    EXPECT_TRUE(doc.state().MustSaveAs);
    EXPECT_TRUE(doc.state().Changed);
    EXPECT_EQ(doc.record().frmPage1.txtName, filledReturn().frmPage1.txtName);
}

TEST_F(ReturnDocumentTest, RememberedDirectoriesFallBackInOrder)
{
    // Nothing remembered, no settings: the program's directory.
    EXPECT_EQ(directories.openSave(), dir.path() + "/program/");
    EXPECT_EQ(directories.import(), dir.path() + "/program/");
    // The most recent file's directory.
    settings.WriteSetting(section::FilesOpened, "FILE1", "/clients/recent/acme.D18");
    EXPECT_EQ(directories.openSave(), "/clients/recent/");
    EXPECT_EQ(directories.import(), "/clients/recent/");
    // The default directories.
    settings.WriteSetting(section::DefaultDirectories, key::ThisYear, "/clients/2018/");
    settings.WriteSetting(section::DefaultDirectories, key::LastYear, "/clients/2017/");
    EXPECT_EQ(directories.openSave(), "/clients/2018/");
    EXPECT_EQ(directories.import(), "/clients/2017/");
    // What was remembered in this run.
    directories.rememberOpenSave("/work/x.D18");
    // A Windows-style path is cut after its last backslash, just as a slash path is cut after its
    // last slash.
    directories.rememberImport("C:\\OLD\\y.D17");
    EXPECT_EQ(directories.openSave(), "/work/");
    EXPECT_EQ(directories.import(), "C:\\OLD\\");
    EXPECT_EQ(directories.thisYear(), "/clients/2018/");
}

} // namespace
