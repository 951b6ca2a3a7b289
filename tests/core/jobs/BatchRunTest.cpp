/*
 * Tests the batch jobs. runBatchPrint loads each file into the fixture's document and passes the
 * loaded return to a print callback. runBatchImport converts prior-year files into a destination
 * folder. Both keep per-file results, which batchPrintReport and batchImportReport turn into
 * summary text. BatchHooks lets a test watch each file start and ask to cancel. A file the
 * dispatcher cannot read is recorded as not loaded and the batch goes on, while a cancel, a false
 * print result or an unwritable import target stops it; the fixture's prompter records every
 * message shown along the way.
 */
#include "core/document/DocumentFixture.h"

#include "FakeClock.h"
#include "ReviewFixtures.h"
#include "core/jobs/BatchRun.h"

#include <QDir>

using namespace korva;
using namespace korva::test;

namespace {

class BatchRunTest : public DocumentTest
{
protected:
    // Writes a filled return whose only difference is its page-one name to file, as a prior-year
    // file when priorYear is set, and returns the path put gives back; the print callbacks read
    // that name to tell which client was current.
    QString client(const QString& file, const QString& name, bool priorYear = false)
    {
        Return r = filledReturn();
        r.frmPage1.txtName = name;
        return put(file, priorYear ? priorYearFile(r) : currentFile(r));
    }
};

TEST_F(BatchRunTest, PrintsEachClientAndSkipsAFileThatDidNotLoad)
{
    const QString a = client("a.D18", "Alpha Co");
    // A file whose content the dispatcher does not recognize, so it fails to load and must end up
    // in notLoaded rather than in the printed list.
    const QString bad = put("bad.D18", "\"DC15v01\"\r\n");
    const QString b = client("b.D17", "Beta Co", true);
    QStringList printed, started;
    BatchHooks hooks;
    // Records the 1-based index, the total and the file name as each file starts, so the
    // unreadable file still shows up in the sequence.
    hooks.fileStarted = [&](int i, int n, const QString& p) {
        started.append(QString("%1/%2 %3").arg(i).arg(n).arg(QFileInfo(p).fileName()));
    };
    const BatchPrintResult r = runBatchPrint(
        doc, {a, bad, b},
        [&](const Return& ret, const QString& path) {
            printed.append(QFileInfo(path).fileName() + ": " + ret.frmPage1.txtName);
            return true;
        },
        hooks);
    // The previous client stays open after the bad file, and is not printed under its name.
    EXPECT_EQ(printed, (QStringList{"a.D18: Alpha Co", "b.D17: Beta Co"}));
    // fileStarted fires for every file before its load, so the bad file still appears as 2 of 3.
    EXPECT_EQ(started, (QStringList{"1/3 a.D18", "2/3 bad.D18", "3/3 b.D17"}));
    EXPECT_EQ(r.notLoaded, QStringList{bad});
    EXPECT_FALSE(r.stopped);
    // The dispatcher's own message, and no import question for the prior-year file.
    EXPECT_EQ(prompter.texts(), QStringList{"Sorry, Unrecognizable File Format:\n\n" + bad});
    // Loading a prior-year file for printing leaves import mode off and does not mark the document
    // as changed.
    EXPECT_FALSE(doc.state().BatchImportMode);
    EXPECT_FALSE(doc.state().Changed);
    // With no review clock the report has only the section for files that did not open.
    EXPECT_EQ(batchPrintReport(r), "These files did not open and were not printed:\n\n" + bad);
}

TEST_F(BatchRunTest, PrintSummaryGivesEachFilesErrorCountAndNeverStopsForOne)
{
    // A clean return with its owner date cleared gives the review exactly one error; the trailing
    // underscore is needed because unsigned is a keyword.
    Return unsigned_ = cleanReturn();
    unsigned_.frmPage2.mskOwnerDate.clear(); // S1: an unsigned return
    Return noId = unsigned_;
    noId.frmPage1.TaxpayerIDNo = "52123456_"; // and a number partly typed
    const QString clean = put("clean.D18", currentFile(cleanReturn()));
    const QString one = put("one.D18", currentFile(unsigned_));
    const QString two = put("two.D18", currentFile(noId));
    const QString bad = put("bad.D18", "\"DC15v01\"\r\n");
    FakeClock today; // 07/10/2017, the day the clean return is reviewed clean

    // Passing a clock turns on the review, so errors gets one count per printed file in print
    // order; the bad file prints nothing and gets no count, which is why four files give three
    // counts.
    const BatchPrintResult r = runBatchPrint(
        doc, {two, bad, clean, one}, [](const Return&, const QString&) { return true; }, {}, &today);
    EXPECT_EQ(r.printed, (QStringList{two, clean, one}));
    EXPECT_EQ(r.errors, (QList<int>{2, 0, 1}));
    // The report says 1 error in the singular, words a zero count as no errors, then appends the
    // not-opened section.
    EXPECT_EQ(batchPrintReport(r), "3 files were printed. Errors the review found in each:\n\n" + two + ": 2 errors\n" +
                                       clean + ": no errors\n" + one +
                                       ": 1 error\n\nThese files did not open and were not printed:\n\n" + bad);

    // Without a review the summary tells only what did not print.
    const BatchPrintResult plain = runBatchPrint(doc, {clean}, [](const Return&, const QString&) { return true; });
    // With no clock the list of counts is left empty rather than filled with zeros.
    EXPECT_TRUE(plain.errors.isEmpty());
    EXPECT_EQ(batchPrintReport(plain), "");
}

TEST_F(BatchRunTest, PrintStopsWhenCancelledBetweenFilesOrByThePrint)
{
    const QStringList files{client("a.D18", "A"), client("b.D18", "B"), client("c.D18", "C")};
    int asked = 0;
    BatchHooks hooks;
    // cancelled turns true on its third call; by then two files have printed, and the batch ends
    // with stopped set.
    hooks.cancelled = [&] { return ++asked == 3; };
    int printedCount = 0;
    BatchPrintResult r = runBatchPrint(
        doc, files, [&](const Return&, const QString&) { return ++printedCount > 0; }, hooks);
    EXPECT_TRUE(r.stopped);
    EXPECT_EQ(r.printed.size(), 2);

    // A print callback that returns false stops the batch at the first file, and that file is not
    // counted as printed.
    r = runBatchPrint(doc, files, [](const Return&, const QString&) { return false; });
    EXPECT_TRUE(r.stopped);
    EXPECT_TRUE(r.printed.isEmpty());
}

TEST_F(BatchRunTest, PdfNamesNeverWriteOverAFile)
{
    const QString out = path("out");
    QDir().mkpath(out);
    // With no clash the PDF takes the source's base name with a .pdf suffix, inside the output
    // folder.
    EXPECT_EQ(batchPdfPath(out, "/x/acme.D18"), out + "/acme.pdf");
    writeBytes(out + "/acme.pdf", "%PDF");
    writeBytes(out + "/acme (2).pdf", "%PDF");
    // acme.pdf and acme (2).pdf both exist, so the next free number, 3, is used; the source's own
    // folder plays no part.
    EXPECT_EQ(batchPdfPath(out, "/y/acme.D18"), out + "/acme (3).pdf");
    // A backslash-separated source still gives only its base name, and a root output folder gives
    // no doubled slash.
    EXPECT_EQ(batchPdfPath("/", "C:\\data\\beta.D18"), "/beta.pdf");

    // A source path wins over the name, and only its last suffix is dropped: acme.v2.D18 gives
    // acme.v2.pdf.
    EXPECT_EQ(proposedPdfName("/data/acme.v2.D18", "Ignored"), "acme.v2.pdf");
    // With no path the name is used: & and / are dropped, runs of spaces collapse to one and the
    // ends are trimmed.
    EXPECT_EQ(proposedPdfName("", " Smith & Sons / DC "), "Smith Sons DC.pdf");
    // When nothing usable is left of the name, the fallback is Return.pdf.
    EXPECT_EQ(proposedPdfName("", "../"), "Return.pdf");
}

class BatchImportTest : public BatchRunTest
{
protected:
    // Each import test starts with an empty out folder under the fixture's path.
    BatchImportTest()
    {
        out = path("out");
        QDir().mkpath(out);
    }
    QString out;
};

TEST_F(BatchImportTest, WritesEachSourceAndReportsOneThatDidNotLoad)
{
    const QString a = client("alpha.D17", "Alpha", true);
    const QString bad = put("bad.D17", "\"DC15v01\"\r\n");
    const QString b = client("beta.D17", "Beta", true);
    // An existing beta.D18 in the destination makes the import ask before writing over it.
    writeBytes(out + "/beta.D18", currentFile(Return()));
    prompter.answer(Answer::No); // keep the existing beta.D18
    const BatchImportResult r = runBatchImport(doc, {a, bad, b}, out);
    EXPECT_FALSE(r.failed || r.cancelled);
    // ASSERT ends the test if the count differs, before files[0] to files[2] are read.
    ASSERT_EQ(r.files.size(), 3);
    EXPECT_EQ(r.files[0].outcome, ConversionOutcome::Written);
    EXPECT_EQ(r.files[1].outcome, ConversionOutcome::NotLoaded);
    EXPECT_EQ(r.files[2].outcome, ConversionOutcome::KeptExisting);
    // alpha.D18 was written, beta.D18 is the copy written above and kept, and nothing exists for
    // the file that did not load.
    EXPECT_EQ(QDir(out).entryList(QDir::Files), (QStringList{"alpha.D18", "beta.D18"}));
    EXPECT_EQ(prompter.texts(),
              (QStringList{"Sorry, Unrecognizable File Format:\n\n" + bad,
                           "File " + out + "/beta.D18 already exists.\r\nDo you wish to overwrite it?"}));
    // The report names only the file that was not imported; the written and kept files are left
    // out.
    EXPECT_EQ(batchImportReport(r),
              "Not every file was imported:\n\n" + bad + ": did not open; nothing was written for it");
}

TEST_F(BatchImportTest, UnusableDestinationOrUnwritableTargetStopsTheBatch)
{
    const QString a = client("alpha.D17", "Alpha", true);
    const QString b = client("beta.D17", "Beta", true);
    // A destination that does not exist fails before any file is tried, so files stays empty and
    // error carries the message checked below.
    BatchImportResult r = runBatchImport(doc, {a, b}, path("missing"));
    EXPECT_TRUE(r.failed);
    EXPECT_TRUE(r.files.isEmpty());
    EXPECT_EQ(batchImportErrorText(r.error),
              "The Directory selected does not contain valid DC 2017 data.\n\nError = 76\n\nPlease select a Directory "
              "where valid data exists.\nA valid Directory contains a dataset with the extension D17");

    // A folder where alpha's target should go: that write fails, and beta is not tried.
    QDir().mkpath(out + "/alpha.D18");
    r = runBatchImport(doc, {a, b}, out);
    EXPECT_TRUE(r.failed);
    // This stop comes from the write, not the destination check, so error holds no error.
    EXPECT_FALSE(r.error.isError());
    ASSERT_EQ(r.files.size(), 1);
    EXPECT_EQ(r.files[0].outcome, ConversionOutcome::WriteFailed);
    EXPECT_FALSE(QFile::exists(out + "/beta.D18"));
}

TEST_F(BatchImportTest, CancelBetweenFilesKeepsWhatWasWritten)
{
    const QStringList sources{client("a.D17", "A", true), client("b.D17", "B", true), client("c.D17", "C", true)};
    QStringList progress;
    BatchHooks hooks;
    hooks.fileStarted = [&](int i, int n, const QString&) { progress.append(QString("%1 of %2").arg(i).arg(n)); };
    // cancelled turns true once two files have started, so the third never starts.
    hooks.cancelled = [&] { return progress.size() == 2; };
    const BatchImportResult r = runBatchImport(doc, sources, out, hooks);
    EXPECT_TRUE(r.cancelled);
    EXPECT_EQ(progress, (QStringList{"1 of 3", "2 of 3"}));
    // Files written before the cancel stay in the destination.
    EXPECT_EQ(QDir(out).entryList(QDir::Files), (QStringList{"a.D18", "b.D18"}));
}

} // namespace
