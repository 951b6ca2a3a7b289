/*
 * Exercises how ReturnDocument reads and writes the current-year return file. It covers the item
 * layout, quoting and character encoding, and the messages for short, mistyped or unplaceable
 * data. It also covers recognition by the first item, the save prompts, failed writes, refused
 * prior-year targets and legacy files. Files are built with currentFile, priorYearFile or
 * legacyFile, stored with put and opened through doc.openFile. Results are read from doc.record(),
 * doc.state(), doc.title() and the fake prompter, file dialog, recent list and directories. Line i
 * of a file holds item i + 1, one item per CRLF-terminated line.
 */
#include "core/document/DocumentFixture.h"

#include "core/files/ReturnFileLayout.h"
#include "core/files/ReturnFileWriter.h"

#include <QFile>

#include <sys/resource.h>

#include <csignal>

using namespace korva;
using namespace korva::test;

namespace {

class ReturnFileTest : public DocumentTest
{
};

TEST_F(ReturnFileTest, NewReturnSavedAtOnceHasEveryItemInPlace)
{
    // Quoted lines are text items, #FALSE# marks an option and a bare number marks a check box;
    // the list index is the item number minus 1.
    const QStringList lines = fileLines(currentFile(Return()));
    ASSERT_EQ(lines.size(), CurrentItemCount);
    EXPECT_EQ(lines[0], "\"DC18v06.01.17\"");
    EXPECT_EQ(lines[1], "0");
    EXPECT_EQ(lines[2], "\"__-_______\"");
    EXPECT_EQ(lines[28], "\"_________\"");
    EXPECT_EQ(lines[29], "#FALSE#");
    EXPECT_EQ(lines[30], "#FALSE#");
    EXPECT_EQ(lines[32 + 6], "\"\""); // column 2 row 8 is empty, column 3 row 8 holds the exclusion
    EXPECT_EQ(lines[51 + 6], "\"225,000\"");
    EXPECT_EQ(lines[51 + 8], "\".0340\"");
    // Items 86 to 14,085, the last Schedule A item as the next test shows, are all empty text in a
    // new return.
    for (int item = 86; item <= 14085; ++item)
        ASSERT_EQ(lines[item - 1], "\"\"") << item;
    EXPECT_EQ(lines[20149], "\"00:00\"");
    EXPECT_EQ(lines[20150], "\"$0.00\"");
    EXPECT_EQ(lines[20151], "0");
    EXPECT_EQ(lines[20162], "\"                  1/1\"");
    // Every item, the last included, ends in CRLF, so the file holds exactly CurrentItemCount
    // carriage returns and line feeds. Any extra line break would shift every later item.
    const QByteArray bytes = currentFile(Return());
    EXPECT_TRUE(bytes.endsWith("\"\"\r\n"));
    EXPECT_EQ(bytes.count('\n'), CurrentItemCount);
    EXPECT_EQ(bytes.count('\r'), CurrentItemCount);
}

TEST_F(ReturnFileTest, ItemNumbersOfTheLoops)
{
    Return r;
    // Fills the last cell of each repeated block and checks the item number it lands on; a loop
    // one index short or long would move every later item.
    r.locations.ScheduleARows(2000, 7) = "last A";
    r.locations.ScheduleATotals(10, 2) = "last total";
    r.locations.ScheduleD2Rows(300, 5) = "last D-2";
    r.frmExtension.TaxpayerIDNo = "123456789";
    r.letters.BillingBottomMargin = 2.5f;
    r.locations.LocationAddress(10, 2) = "last address";
    const QStringList lines = fileLines(currentFile(r));
    EXPECT_EQ(lines[14085 - 1], "\"last A\"");
    EXPECT_EQ(lines[14105 - 1], "\"last total\"");
    EXPECT_EQ(lines[20115 - 1], "\"last D-2\"");
    EXPECT_EQ(lines[20143 - 1], "\"123456789\"");
    // A float item is written bare, without quotes, as its shortest text.
    EXPECT_EQ(lines[20162 - 1], "2.5");
    EXPECT_EQ(lines[20182 - 1], "\"last address\"");
}

TEST_F(ReturnFileTest, FilledReturnReadsBackFieldForField)
{
    const Return original = filledReturn();
    // Chosen so that a rounded or fixed-digit text would not read back equal.
    const double elapsed = 1.0 / 3.0 + 1e-9;
    const QString file = put("client.D18", currentFile(original, elapsed));
    const OpenResult r = doc.openFile(file);
    ASSERT_EQ(r.status, OpenStatus::Loaded);
    EXPECT_EQ(r.kind, FileKind::Current);
    EXPECT_TRUE(doc.record() == original);
    EXPECT_EQ(doc.state().ElapsedStored, elapsed); // exact: the shortest text that reads back
    EXPECT_EQ(doc.record().frmNoteGeneral.txtGeneralNotes,
              "Client brought receipts.\r\nCall about the van, sold in May.\r\n\r\nDone.");
    EXPECT_EQ(doc.record().letters.BillingBottomMargin, 1.3333334f);
    // A freshly opened file is titled with its path and "(Unchanged)"; tracking is on and the
    // first location is current.
    EXPECT_EQ(doc.title(), "KORVA - 2018 using " + file + " (Unchanged)");
    EXPECT_FALSE(doc.state().Changed);
    EXPECT_TRUE(doc.state().TrackingEnabled);
    EXPECT_EQ(doc.state().CurrentLocation, 0);
    EXPECT_EQ(doc.schedulesTabCaption(), "Schedules - Loc. 1");
    // The opened file moves to the top of the recent list.
    EXPECT_EQ(recent.entries().first(), file);
    EXPECT_TRUE(prompter.messages().isEmpty());
}

TEST_F(ReturnFileTest, SavedFileIsByteForByteWhatWasRead)
{
    const QByteArray bytes = currentFile(filledReturn(), 0.25);
    const QString file = put("client.D18", bytes);
    ASSERT_EQ(doc.openFile(file).status, OpenStatus::Loaded);
    // Saving right after an unchanged open must reproduce the bytes exactly, including the elapsed
    // time 0.25 and every line ending.
    ASSERT_TRUE(doc.Save());
    EXPECT_EQ(readBytes(file), bytes);
}

TEST_F(ReturnFileTest, DoubleQuotesNeverShiftTheItems)
{
    Return r;
    // A double quote would end a quoted item early and shift every following item, so the writer
    // stores plain text with apostrophes in its place.
    r.frmPage1.txtName = "The \"Best\" Deli";
    r.frmNoteGeneral.txtGeneralNotes = "Said \"call me\"\r\nlater";
    r.letters.PreparerLetter = "{\\rtf1 Dear \"client\"\\par}";
    const QString file = put("q.D18", currentFile(r));
    const QStringList lines = fileLines(readBytes(file));
    EXPECT_EQ(lines[4], "\"The 'Best' Deli\"");
    ASSERT_EQ(doc.openFile(file).status, OpenStatus::Loaded);
    EXPECT_EQ(doc.record().frmPage1.txtName, "The 'Best' Deli");
    EXPECT_EQ(doc.record().frmNoteGeneral.txtGeneralNotes, "Said 'call me'\r\nlater");
    // In rich text the escape keeps the quote's meaning.
    EXPECT_EQ(doc.record().letters.PreparerLetter, "{\\rtf1 Dear \\'22client\\'22\\par}");
    // The default first location address, far later in the file, still reads correctly, which
    // shows that no item moved.
    EXPECT_EQ(doc.record().locations.LocationAddress(1, 1), DefaultLocationAddress);
}

TEST_F(ReturnFileTest, Windows1252TextReadsBack)
{
    Return r;
    // Accented letters, curly quotes, a dash and a currency sign must be written as the exact
    // single-byte codes checked below, and reading must restore the same QString.
    r.frmPage1.txtName = QString::fromUtf8("Café “Ñandú” – €5");
    const QByteArray bytes = currentFile(r);
    EXPECT_TRUE(bytes.contains("\"Caf\xe9 \x93\xd1\x61nd\xfa\x94 \x96 \x80"
                               "5\""));
    ASSERT_EQ(doc.openFile(put("w.D18", bytes)).status, OpenStatus::Loaded);
    EXPECT_EQ(doc.record().frmPage1.txtName, r.frmPage1.txtName);
}

TEST_F(ReturnFileTest, PreparerIdentificationFallback)
{
    struct Case
    {
        QString ptin, fein, ssn, expected;
    };
    // An empty PTIN falls back to the FEIN digits, then to the SSN digits, and otherwise stays
    // empty. A FEIN beats an SSN when both are filled, a given PTIN is kept, and page 2 and the
    // extension follow the same rule.
    const Case cases[] = {
        {"", "52-1234567", "___-__-____", "521234567"},          {"", "__-_______", "123-45-6789", "123456789"},
        {"", "52-1234567", "123-45-6789", "521234567"},          {"", "__-_______", "___-__-____", ""},
        {"P00001111", "52-1234567", "123-45-6789", "P00001111"},
    };
    for (const Case& c : cases) {
        Return r;
        r.frmPage2.txtPreparerPTIN = c.ptin;
        r.frmPage2.mskPreparerFEIN = c.fein;
        r.frmPage2.mskPreparerSSN = c.ssn;
        r.frmExtension.txtPreparerPTIN = c.ptin;
        r.frmExtension.mskPreparerFEIN = c.fein;
        r.frmExtension.mskPreparerSSN = c.ssn;
        ASSERT_EQ(doc.openFile(put("p.D18", currentFile(r))).status, OpenStatus::Loaded);
        // The FEIN and SSN are streamed so a failing case can be told apart.
        EXPECT_EQ(doc.record().frmPage2.txtPreparerPTIN, c.expected) << c.fein.toStdString();
        EXPECT_EQ(doc.record().frmExtension.txtPreparerPTIN, c.expected) << c.ssn.toStdString();
    }
}

TEST_F(ReturnFileTest, ShortOrDamagedFileLeavesANewEmptyReturn)
{
    const QStringList full = fileLines(currentFile(filledReturn()));
    const QString expected = "The file is either corrupted, outdated, or not a supported file type.\n"
                             "Error = 62\nInput past end of file\n\nBecause of this error, no data was loaded.";
    // The cut points are the first item only, two items, the middle of the schedules, exactly
    // through the last Schedule A item, and just before the last location address item.
    for (int items : {1, 2, 1000, 14085, 20181}) {
        // A return with a file and changes of its own is open when the damaged file is opened.
        ASSERT_EQ(doc.openFile(put("good.D18", currentFile(filledReturn()))).status, OpenStatus::Loaded);
        prompter.clear();
        const QString file = put("short.D18", joinLines(full.mid(0, items)));
        EXPECT_EQ(doc.openFile(file).status, OpenStatus::Failed) << items;
        ASSERT_EQ(prompter.messages().size(), 1);
        EXPECT_EQ(prompter.messages()[0].text, expected);
        EXPECT_EQ(prompter.messages()[0].title, "Incorrect or Corrupted File ");
        // After the error, the document is a new unsaved return rather than the previous one: no
        // path, title NEW and tracking back on.
        EXPECT_TRUE(doc.record() == Return()) << items;
        EXPECT_TRUE(doc.state().CurrentFilePath.isEmpty());
        EXPECT_EQ(doc.title(), "KORVA - 2018 NEW -- NOT SAVED!");
        EXPECT_TRUE(doc.state().TrackingEnabled);
    }
}

TEST_F(ReturnFileTest, ItemOfTheWrongKindIsACorruptedFile)
{
    QStringList lines = fileLines(currentFile(Return()));
    // A check box item must be a bare number; text gives error 13.
    lines[1] = "yes"; // a check box
    doc.openFile(put("bad.D18", joinLines(lines)));
    ASSERT_EQ(prompter.messages().size(), 1);
    EXPECT_TRUE(prompter.messages()[0].text.contains("Error = 13\nType mismatch"));
    // Item 2 is restored so only the option item is wrong; an option needs the #FALSE# form seen
    // in a new file, not quoted text.
    lines[1] = "0";
    lines[29] = "\"TRUE\""; // an option
    prompter.clear();
    doc.openFile(put("bad.D18", joinLines(lines)));
    EXPECT_TRUE(prompter.messages()[0].text.contains("Error = 13\nType mismatch"));
}

TEST_F(ReturnFileTest, ValueThatDoesNotFitItsFieldStopsThePlacing)
{
    Return r = filledReturn();
    QStringList lines = fileLines(currentFile(r));
    lines[2] = "\"521234567\""; // page 1 FEIN without its dash: the masked field cannot show it
    const QString file = put("misfit.D18", joinLines(lines));
    // The value is read but cannot be placed in its masked field, so the status is PartlyLoaded
    // rather than Failed.
    EXPECT_EQ(doc.openFile(file).status, OpenStatus::PartlyLoaded);
    ASSERT_EQ(prompter.messages().size(), 1);
    EXPECT_EQ(prompter.messages()[0].title, "File Data Not Successfully Loaded");
    EXPECT_EQ(prompter.messages()[0].text,
              "The input file was not successfully loaded.\nError = 380\nInvalid property value\n\n"
              "It is possible that some data from the file was successfully loaded, but at least one item was missed.");
    // Placed before page 1: the schedules, notes, extension and letters; page 1 stops at the FEIN.
    const Return& got = doc.record();
    EXPECT_TRUE(got.locations == r.locations);
    EXPECT_TRUE(got.frmExtension == r.frmExtension);
    EXPECT_TRUE(got.letters == r.letters);
    // On page 1, the check box placed before the FEIN is set, while the FEIN keeps its empty mask
    // and later fields such as the name stay empty.
    EXPECT_EQ(got.frmPage1.chkAddressChange, 1);
    EXPECT_EQ(got.frmPage1.mskFedEmployerIDNo, EmptyFein);
    EXPECT_TRUE(got.frmPage1.txtName.isEmpty());
    // The file on disk is whole: the next Save asks for a name instead of writing over it.
    EXPECT_EQ(doc.title(), "KORVA - 2018 using " + file + " (Unchanged)");
    EXPECT_TRUE(doc.state().MustSaveAs);
    // With the dialog cancelled, Save returns false after exactly one Save As dialog, and the file
    // is left as it was.
    files.cancel();
    EXPECT_FALSE(doc.Save());
    EXPECT_EQ(files.saveDialogs, 1);
    EXPECT_TRUE(doc.state().TrackingEnabled);
}

TEST_F(ReturnFileTest, UnrecognisedFirstItemChangesNothing)
{
    ASSERT_EQ(doc.openFile(put("good.D18", currentFile(filledReturn()))).status, OpenStatus::Loaded);
    // Only an exact, case-sensitive match of the current version tag is accepted; an older tag,
    // the tag in lower case and two headers of other file types are all refused.
    for (const QByteArray& first : {QByteArray("\"DC16v06.01.15\"\r\n"), QByteArray("\"dc18v06.01.17\"\r\n"),
                                    QByteArray("%PDF-1.4\r\n"), QByteArray("\x89PNG\r\n\x1a\n")}) {
        // mid(17) drops the 15-character quoted tag plus its CRLF, so only the first item differs
        // from a valid file.
        const QString file = put("other.D18", first + currentFile(Return()).mid(17));
        prompter.clear();
        // Calls the dispatcher directly; an unrecognised file leaves the open return and its path
        // as they were.
        const OpenResult r = OpenDispatcher(doc, file);
        EXPECT_EQ(r.kind, FileKind::Unrecognized);
        ASSERT_EQ(prompter.messages().size(), 1);
        EXPECT_EQ(prompter.messages()[0].text, "Sorry, Unrecognizable File Format:\n\n" + file);
        EXPECT_EQ(prompter.messages()[0].title, ProgramTitle);
        EXPECT_TRUE(doc.record() == filledReturn());
        EXPECT_EQ(doc.state().CurrentFilePath, path("good.D18"));
    }
}

TEST_F(ReturnFileTest, ChangedReturnAsksBeforeTheDispatcherOpens)
{
    const QString file = put("a.D18", currentFile(filledReturn()));
    // A changed return asks before anything is opened, and Cancel keeps the changes and opens
    // nothing.
    doc.MarkChanged();
    prompter.answer(Answer::Cancel);
    EXPECT_EQ(doc.openFile(file).status, OpenStatus::Declined);
    EXPECT_EQ(prompter.messages()[0].text, "Do you wish to save your work before opening another file?");
    EXPECT_EQ(prompter.messages()[0].title, "Save Your Changes?");
    EXPECT_EQ(prompter.messages()[0].defaultAnswer, Answer::Cancel);
    EXPECT_TRUE(doc.state().Changed);
    // Yes saves first; a cancelled Save As keeps the unsaved work and opens nothing.
    prompter.answer(Answer::Yes);
    files.cancel();
    EXPECT_EQ(doc.openFile(file).status, OpenStatus::Declined);
    EXPECT_TRUE(doc.state().Changed);
    // No discards the changes, and the file loads.
    prompter.answer(Answer::No);
    EXPECT_EQ(doc.openFile(file).status, OpenStatus::Loaded);
}

TEST_F(ReturnFileTest, FileThatCannotBeOpened)
{
    ASSERT_EQ(doc.openFile(put("good.D18", currentFile(filledReturn()))).status, OpenStatus::Loaded);
    prompter.clear();
    // A missing path and a folder path both fail to open, and the open return, its path and the
    // recent list stay as they were.
    for (const QString& bad : {path("missing.D18"), dir.path()}) {
        prompter.clear();
        EXPECT_EQ(doc.openFile(bad).status, OpenStatus::Failed);
        ASSERT_EQ(prompter.messages().size(), 1);
        EXPECT_TRUE(prompter.messages()[0].text.startsWith("The file could not be opened.\nError = "));
        EXPECT_TRUE(prompter.messages()[0].text.endsWith("\n\nBecause of this error, no data was loaded."));
        EXPECT_EQ(prompter.messages()[0].title, "File NOT Opened");
        EXPECT_TRUE(doc.record() == filledReturn());
        EXPECT_EQ(doc.state().CurrentFilePath, path("good.D18"));
        EXPECT_EQ(recent.entries().first(), path("good.D18"));
    }
}

TEST_F(ReturnFileTest, PriorYearFileIsNeverOverwritten)
{
    const QByteArray prior = priorYearFile(filledReturn());
    const QString d17 = put("client.D17", prior);
    // The same prior-year bytes are stored under a current-year name, so the refusal does not
    // depend on the extension.
    const QString disguised = put("client.D18", prior);
    doc.record().frmPage1.txtName = "New data";
    doc.MarkChanged();
    files.choose(d17);
    EXPECT_FALSE(doc.SaveAs());
    EXPECT_EQ(doc.writeFile(disguised), WriteOutcome::RefusedPriorYear);
    // Both refusals leave each file's bytes intact, show no message, keep the return changed and
    // set no current path.
    EXPECT_EQ(readBytes(d17), prior);
    EXPECT_EQ(readBytes(disguised), prior);
    EXPECT_TRUE(prompter.messages().isEmpty());
    EXPECT_TRUE(doc.state().Changed);
    EXPECT_TRUE(doc.state().TrackingEnabled);
    EXPECT_TRUE(doc.state().CurrentFilePath.isEmpty());
}

TEST_F(ReturnFileTest, SavingOverAFileReplacesItEntirely)
{
    // Adds 5,000 extra bytes after a full file, so writing must truncate rather than overwrite in
    // place, or the tail would remain.
    const QString file = put("big.D18", currentFile(filledReturn()) + QByteArray(5000, 'x'));
    EXPECT_EQ(doc.writeFile(file), WriteOutcome::Written);
    // Nothing was opened, so the document holds a new Return and writes exactly that file.
    EXPECT_EQ(readBytes(file), currentFile(Return()));
    EXPECT_EQ(doc.title(), "KORVA - 2018 using " + file + " (Unchanged)");
    // The folder of the written file becomes the remembered open/save folder, with a trailing
    // slash.
    EXPECT_EQ(directories.openSave(), dir.path() + "/");
}

TEST_F(ReturnFileTest, FailedWriteLeavesTheOldFileAsItWas)
{
    const QByteArray old = currentFile(filledReturn());
    const QString file = put("client.D18", old);
    ASSERT_EQ(doc.openFile(file).status, OpenStatus::Loaded);
    doc.record().frmPage1.txtName = "Edited";
    doc.MarkChanged();

    // The disk fills up part-way: the write fails after 64 KiB.
    struct rlimit saved
    {
    };
    // The old limit and SIGXFSZ handler are restored right after Save and before any assertion, so
    // a failing check cannot leave the process limited.
    getrlimit(RLIMIT_FSIZE, &saved);
    // Going past RLIMIT_FSIZE raises SIGXFSZ, which ends the process by default; with the signal
    // ignored, the write fails with an error that the document reports.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limited = saved;
    // 64 × 1024 = 65,536 bytes.
    limited.rlim_cur = 64 * 1024;
    setrlimit(RLIMIT_FSIZE, &limited);
    const bool saved1 = doc.Save();
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(saved1);
    ASSERT_EQ(prompter.messages().size(), 1);
    EXPECT_EQ(prompter.messages()[0].title, "File Output Error");
    EXPECT_EQ(prompter.messages()[0].text, "An error occurred while writing to the output file.\nError = 61\n"
                                           "Disk full\n\nBecause of this error, no data was saved.");
    // The target keeps its old bytes, so the partial output never replaced it.
    EXPECT_EQ(readBytes(file), old);
    EXPECT_TRUE(doc.state().Changed);
    EXPECT_EQ(doc.title(), "KORVA - 2018 using " + file + " (Changed)");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2); // no temporary file left: KORVA.INI and the file
}

TEST_F(ReturnFileTest, FolderThatDoesNotExist)
{
    doc.MarkChanged();
    // A path into a missing folder fails when opened for output; the return stays changed, no path
    // is set and the first recent entry stays empty.
    files.choose(path("no/such/folder/client.D18"));
    EXPECT_FALSE(doc.SaveAs());
    ASSERT_EQ(prompter.messages().size(), 1);
    EXPECT_EQ(prompter.messages()[0].title, "File NOT Opened");
    EXPECT_TRUE(prompter.messages()[0].text.startsWith("The file could not be opened for output.\nError = "));
    EXPECT_TRUE(doc.state().Changed);
    EXPECT_TRUE(doc.state().CurrentFilePath.isEmpty());
    EXPECT_EQ(recent.entries().first(), "");
}

TEST_F(ReturnFileTest, LegacyFileIsReadWithItsOwnLayout)
{
    Return r = filledReturn();
    r.locations = LocationTable();
    // Row 1 gets a remaining cost of 1,000, set next, while row 2 has no depreciation or remaining
    // value.
    setScheduleARow(r, 1, 1, "2", "07-2016", "10.00", "1,000.00", "0.00");
    r.locations.ScheduleARows(1, 7) = "1,000.00";
    setScheduleARow(r, 1, 2, "1", "07-2015", "10.00", "500.00");
    r.locations.ScheduleBTotal(1) = "31.00";
    r.locations.LocationAddress(3, 1) = "3 Main St";
    const QString file = put("OLD.DAT", legacyFile(r));
    // The legacy layout has 20,153 lines, a count of its own.
    EXPECT_EQ(fileLines(legacyFile(Return())).size(), 20153);
    // Without batch mode, a legacy file asks the import question too; Yes loads it.
    prompter.answer(Answer::Yes);
    const OpenResult result = doc.openFile(file);
    EXPECT_EQ(result.kind, FileKind::Legacy);
    ASSERT_EQ(result.status, OpenStatus::Loaded);
    EXPECT_EQ(prompter.messages()[0].text, "Do you wish to import 2017 data into 2018?");
    const Return& got = doc.record();
    EXPECT_EQ(got.frmPage1.txtName, r.frmPage1.txtName);
    EXPECT_EQ(got.frmPage1.chkAmendedReturn, 1);
    EXPECT_EQ(got.frmPage1.chkFinalReturn, 0); // not in the layout
    EXPECT_EQ(got.frmPage1.TaxpayerIDNo, EmptyTaxpayerId);
    EXPECT_EQ(got.frmPage2.txtPreparerPTIN, "P01234567");
    EXPECT_EQ(got.frmExtension.txtPrintName, ""); // not in the layout
    EXPECT_EQ(got.frmExtension.chkPowerOfAttorney, 1);
    EXPECT_EQ(got.frmNoteGeneral.txtGeneralNotes, r.frmNoteGeneral.txtGeneralNotes);
    EXPECT_EQ(got.frmNoteGeneral.mskDateReturnFiled, EmptyDate);
    EXPECT_EQ(got.clock, ClockTexts());
    EXPECT_EQ(doc.state().ElapsedStored, 0);
    EXPECT_EQ(got.locations.LocationAddress(3, 1), "3 Main St");
    // Row 1 showed a remaining cost and was computed again; row 2 showed none and stays as it was.
    EXPECT_EQ(got.locations.ScheduleARows(1, 6), "100.00");
    EXPECT_EQ(got.locations.ScheduleARows(1, 7), "900.00");
    EXPECT_EQ(got.locations.ScheduleARows(2, 6), "");
    EXPECT_EQ(got.locations.ScheduleATotals(1, 1), "1,500.00");
    // Page 2 is recomputed from the schedules.
    EXPECT_EQ(got.frmPage2.grdComputationOfPPT.cell(3, 2), "1,000");
    EXPECT_EQ(got.frmPage2.grdComputationOfPPT.cell(3, 3), "900");
    EXPECT_EQ(got.frmPage2.grdComputationOfPPT.cell(20, 2), "");
    // Unlike a prior-year import, the legacy file becomes the current path without MustSaveAs, so
    // Save writes over it in the current format.
    EXPECT_FALSE(doc.state().MustSaveAs);
    EXPECT_EQ(doc.state().CurrentFilePath, file);
    EXPECT_EQ(doc.title(), "KORVA - 2018 using " + file + " (Unchanged)");
    // A later Save writes this year's version over it.
    EXPECT_TRUE(doc.Save());
    EXPECT_TRUE(readBytes(file).startsWith("\"DC18v06.01.17\"\r\n"));
}

TEST_F(ReturnFileTest, LegacyQuestionAnsweredNoOpensNothing)
{
    const QString file = put("OLD.DAT", legacyFile(filledReturn()));
    // Both No and Cancel decline and leave a new empty return.
    for (Answer a : {Answer::No, Answer::Cancel}) {
        prompter.answer(a);
        EXPECT_EQ(doc.openFile(file).status, OpenStatus::Declined);
        EXPECT_TRUE(doc.record() == Return());
    }
}

TEST_F(ReturnFileTest, SignalsReachTheViewsWithTrackingOff)
{
    int loaded = 0;
    // The handler runs while tracking is off, so its MarkChanged has no effect: the signal arrives
    // once and the return stays unchanged.
    QObject::connect(&doc, &ReturnDocument::returnLoaded, [&] {
        ++loaded;
        doc.MarkChanged(); // a view filling its fields
    });
    ASSERT_EQ(doc.openFile(put("a.D18", currentFile(filledReturn()))).status, OpenStatus::Loaded);
    EXPECT_EQ(loaded, 1);
    EXPECT_FALSE(doc.state().Changed);
}

} // namespace
