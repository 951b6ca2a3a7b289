/*
 * Tests the command-line companion's check, convert and print commands. Most tests run it
 * in-process through cli::run with captured output; some run the built KORVA_CLI program where a
 * separate process, an environment or a signal matters. Each test writes company files from
 * fixture builders into a fresh temporary folder. It then compares the exit status (0 success, 1 a
 * failed file or job, 2 a usage error) and the exact lines printed. Print tests read the PDF back
 * through its barcodes, words or form pages, and a derived fixture starts a private CUPS scheduler
 * whose queue keeps each job as a PDF, skipping where none can run.
 */
#include "CliCommands.h"
#include "FakeClock.h"
#include "Fixtures.h"
#include "PdfText.h"
#include "ReviewFixtures.h"
#include "core/files/FileLock.h"
#include "core/print/PrinterTarget.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>

#include <gtest/gtest.h>

using namespace korva;
using namespace korva::test;

namespace {

// The exit status of one run and what it wrote to standard output and standard error.
struct CliRun
{
    int status;
    QString out, err;
};

// Runs the command line in this process, with its output and errors written into strings instead
// of the console.
CliRun run(const QStringList& args)
{
    QString out, err;
    QTextStream o(&out), e(&err);
    const int status = cli::run(args, o, e);
    return {status, out, err};
}

// Each test gets its own temporary folder, removed when the test ends; put writes a file in it and
// returns its full path.
class CliTest : public ::testing::Test
{
protected:
    QString put(const QString& name, const QByteArray& bytes)
    {
        writeBytes(dir.filePath(name), bytes);
        return dir.filePath(name);
    }
    QTemporaryDir dir;
};

// A check over four files reports each one with its kind and OK or FAILED, and prints a loader
// message indented under its file. The status is 1 because one file failed; the prior-year file's
// invalid date is reported, but that file still counts as OK.
TEST_F(CliTest, CheckNamesEachKindAndTheMessageOfAFailure)
{
    Return prior;
    setScheduleARow(prior, 1, 1, "2", "13-2015", "10.00", "1,000.00", "1.00");
    const QString current = put("a.D18", currentFile(filledReturn()));
    const QString d17 = put("b.D17", priorYearFile(prior));
    const QString legacy = put("c.dat", legacyFile(Return()));
    // A current header followed by too little content, so reading runs past the end of the file.
    const QString bad = put("d.D18", "\"DC18v06.01.17\"\r\n0\r\n");
    const CliRun r = run({"check", current, d17, legacy, bad});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, current + ": current: OK\n" + d17 + ": prior-year: OK\n" + "  [Personal Property Tax - 2018] " +
                         d17 +
                         ", location 1, Schedule A row 1:\n"
                         "    The date 13-2015 is invalid or the date is in the future. \n"
                         "    \n"
                         "    Please enter a valid date.\n"
                         "    \n" +
                         legacy + ": legacy: OK\n" + bad +
                         ": current: FAILED\n"
                         "  [Incorrect or Corrupted File ]\n"
                         "    The file is either corrupted, outdated, or not a supported file type.\n"
                         "    Error = 62\n"
                         "    Input past end of file\n"
                         "    \n"
                         "    Because of this error, no data was loaded.\n");
    // The same current file alone passes with status 0.
    EXPECT_EQ(run({"check", current}).status, 0);
}

// Each file of the review table holds one fault; through the company file and the loader it gives the
// clean return's findings plus those of its fault.
TEST_F(CliTest, CheckReviewGivesTheFindingsOfEachFile)
{
    // The clean file comes first with an empty expected list, so that files[i] and expected[i]
    // line up for each fault file.
    const QString clean = put("clean.D18", currentFile(cleanReturn()));
    QStringList files{clean};
    QList<QStringList> expected{{}};
    int n = 0;
    for (const ReviewFaultCase& c : reviewFaultCases()) {
        Return r = cleanReturn();
        c.fault(r);
        files.append(put(QStringLiteral("fault%1.D18").arg(++n, 2, 10, QLatin1Char('0')), currentFile(r)));
        expected.append(c.expected);
    }
    const QString bad = put("bad.D18", "nonsense");
    files.append(bad);

    QString text;
    QTextStream out(&text);
    FakeClock clock;
    // One file that does not load makes the whole review return 1.
    EXPECT_EQ(cli::checkReview(files, clock, out), 1);
    QHash<QString, QStringList> found;
    QHash<QString, QString> summary;
    // A finding is five tab-separated fields, of which the file and the next three (kind, code,
    // field) are kept; a summary is three fields, with "summary" second.
    for (const QString& l : text.split('\n', Qt::SkipEmptyParts)) {
        const QStringList f = l.split('\t');
        ASSERT_TRUE(f.size() == 5 || (f.size() == 3 && f[1] == "summary")) << l.toStdString();
        if (f.size() == 3)
            summary[f[0]] = f[2];
        else
            found[f[0]].append(f[1] + ' ' + f[2] + ' ' + f[3]);
    }
    // The clean return still gives four reminders, R2 three times.
    EXPECT_EQ(found[clean], QStringList({"reminder R1 attachments", "reminder R2 deadlines", "reminder R2 deadlines",
                                         "reminder R2 deadlines"}));
    EXPECT_EQ(summary[clean], "0 errors, 0 warnings, 4 reminders");
    for (qsizetype i = 1; i < expected.size(); ++i) {
        // removeOne takes away one occurrence per clean finding, so a fault that adds one more R2
        // reminder keeps it; sorting both lists makes the order of findings not matter.
        QStringList added = found[files[i]];
        for (const QString& k : found[clean])
            added.removeOne(k);
        added.sort();
        expected[i].sort();
        EXPECT_EQ(added, expected[i]) << reviewFaultCases()[i - 1].name;
    }
    EXPECT_TRUE(summary[bad].startsWith("not loaded: Sorry, Unrecognizable File Format:"))
        << summary[bad].toStdString();

    // Exit status: the clean file alone passes, warnings and reminders not counting; with a faulty file
    // it fails; a usage error is 2.
    QString warnedOnly; // a file whose fault gives a warning only
    // Finds the fault whose only own finding is the ID2 warning; the ASSERT stops the test if the
    // table has none.
    for (qsizetype i = 1; i < expected.size(); ++i) {
        if (expected[i] == QStringList{"warning ID2 frmPage1.TaxpayerIDNo"})
            warnedOnly = files[i];
    }
    ASSERT_FALSE(warnedOnly.isEmpty());
    EXPECT_EQ(run({"check", "--review", clean}).status, 0);
    EXPECT_EQ(run({"check", "--review", clean, warnedOnly}).status, 0);
    // The first fault case is expected to give an error, not only a warning.
    EXPECT_EQ(run({"check", "--review", clean, files[1]}).status, 1);
    EXPECT_EQ(run({"check", "--review", bad}).status, 1);
    EXPECT_EQ(run({"check", "--review"}).status, 2);
}

// Each source converts to a .D18 of the same base name in the --to folder. A source that does not
// load writes nothing, puts the loader's message on standard error and makes the status 1, while
// the other sources are still written.
TEST_F(CliTest, ConvertWritesEachSourceAndKeepsExistingTargets)
{
    QDir(dir.path()).mkdir("out");
    const QString out = dir.filePath("out");
    const QString a = put("alpha.D17", priorYearFile(filledReturn()));
    const QString b = put("beta.D18", currentFile(filledReturn()));
    const QString bad = put("gamma.D17", "garbage");
    CliRun r = run({"convert", a, b, bad, "--to", out});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, a + " -> " + out + "/alpha.D18: written\n" + b + " -> " + out + "/beta.D18: written\n" + bad +
                         " -> " + out + "/gamma.D18: FAILED: the source did not load\n");
    EXPECT_TRUE(r.err.contains("Sorry, Unrecognizable File Format:"));
    EXPECT_FALSE(QFile::exists(out + "/gamma.D18"));
    EXPECT_TRUE(readBytes(out + "/alpha.D18").startsWith("\"DC18v06.01.17\"\r\n"));

    // An existing target is kept and reported, with status 0, unless --overwrite is given.
    writeBytes(out + "/alpha.D18", "keep me");
    r = run({"convert", a, "--to", out});
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(r.out.endsWith("kept: the target exists (use --overwrite to replace it)\n"));
    EXPECT_EQ(readBytes(out + "/alpha.D18"), "keep me");
    r = run({"convert", a, "--to", out, "--overwrite"});
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(readBytes(out + "/alpha.D18").startsWith("\"DC18v06.01.17\"\r\n"));
}

// The target's lock is taken by this process, so another run of the program finds it held. Both
// convert and print then refuse to write it, with status 1 and the holder's description, and leave
// its bytes alone.
TEST_F(CliTest, ConvertAndPrintWriteNoFileThatIsOpenElsewhere)
{
    QDir(dir.path()).mkdir("out");
    const QString out = dir.filePath("out");
    const QString source = put("alpha.D17", priorYearFile(filledReturn()));
    const QString target = out + "/alpha.D18";
    writeBytes(target, "open elsewhere");
    // This test process is the copy of the program that has the target open.
    FileLock open(target);
    ASSERT_EQ(open.tryLock(thisProcessOwner(QDateTime::currentDateTimeUtc())), FileLock::Status::Locked);
    const QString holder = lockOwnerText(*decodeLockOwner(readBytes(lockFilePath(target))));

    QProcess cli;
    // A separate process, so the lock belongs to another copy of the program.
    cli.start(KORVA_CLI, {"convert", source, "--to", out, "--overwrite"});
    ASSERT_TRUE(cli.waitForFinished(10000));
    EXPECT_EQ(cli.exitCode(), 1);
    EXPECT_EQ(QString::fromUtf8(cli.readAllStandardOutput()),
              source + " -> " + target + ": kept: the target is open by " + holder + "\n");
    EXPECT_EQ(readBytes(target), "open elsewhere");

    const QString client = put("client.D18", currentFile(filledReturn()));
    // Print, run here in-process, refuses the same locked file as its PDF target.
    CliRun r = run({"print", client, "--pdf", target});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "korva-cli print: " + target + " is open by " + holder + "; nothing printed\n");
    EXPECT_EQ(readBytes(target), "open elsewhere");

    // A company file open elsewhere still prints, as it was last saved.
    FileLock clientOpen(client);
    ASSERT_EQ(clientOpen.tryLock(thisProcessOwner(QDateTime::currentDateTimeUtc())), FileLock::Status::Locked);
    // Status 0 and nothing on standard error: a locked source gives no warning when read.
    r = run({"print", client, "--pdf", dir.filePath("client.pdf"), "--pages", "page1"});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.err, "");
}

// Converting a prior-year file prints each depreciation message under the source path, naming the
// file, location and Schedule A row. The status stays 0 because these messages do not stop the
// conversion.
TEST_F(CliTest, ConvertNamesTheFileLocationAndRowOfEachDepreciationWarning)
{
    QDir(dir.path()).mkdir("out");
    Return prior;
    // An empty location table, so only the rows set below are present; location 2 is given an
    // address.
    prior.locations = LocationTable();
    prior.locations.LocationAddress(2, 1) = "2 Main St";
    setScheduleARow(prior, 1, 3, "1", "10-2017", "10.00", "1,200.00", "1.00");
    setScheduleARow(prior, 2, 7, "2", "13-2015", "10.00", "1,000.00", "1.00");
    const QString source = put("client.D17", priorYearFile(prior));
    const CliRun r = run({"convert", source, "--to", dir.filePath("out")});
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(r.err.startsWith(source + ":\n  [Personal Property Tax - 2018] " + source +
                                 ", location 1, Schedule A row 3:\n    Warning, the accumulated depreciation"))
        << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("  [Personal Property Tax - 2018] " + source +
                               ", location 2, Schedule A row 7:\n    The date 13-2015 is invalid"))
        << r.err.toStdString();
}

// Two sources whose targets differ only in case count as one target. Both are reported as
// conflicting with each other and neither is written, even with --overwrite, while an unrelated
// source still converts.
TEST_F(CliTest, SourcesWithOneTargetAreAConflictAndNoneOfThemIsWritten)
{
    QDir d(dir.path());
    for (const char* sub : {"a", "b", "out"})
        d.mkdir(sub);
    const QString out = dir.filePath("out");
    const QString a = put("a/x.D17", priorYearFile(filledReturn()));
    const QString b = put("b/X.D18", currentFile(filledReturn())); // the same name on the disks client files come from
    const QString c = put("c.D17", priorYearFile(filledReturn()));
    const QString conflict = ": FAILED: conflict, the same target as ";
    // The test runs without and then with --overwrite; before the second run an x.D18 already
    // exists, and the check after the loop shows it unchanged.
    for (const bool overwrite : {false, true}) {
        if (overwrite)
            writeBytes(out + "/x.D18", "keep me");
        QStringList args{"convert", a, b, c, "--to", out};
        if (overwrite)
            args.append("--overwrite");
        const CliRun r = run(args);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, a + " -> " + out + "/x.D18" + conflict + b + "; none of them is written\n" + b + " -> " + out +
                             "/X.D18" + conflict + a + "; none of them is written\n" + c + " -> " + out +
                             "/c.D18: written\n");
        EXPECT_EQ(QDir(out).entryList(QDir::Files), (overwrite ? QStringList{"c.D18", "x.D18"} : QStringList{"c.D18"}));
    }
    EXPECT_EQ(readBytes(out + "/x.D18"), "keep me");

    // One file named twice is converted once and is no conflict.
    const CliRun twice = run({"convert", c, dir.filePath("./c.D17"), "--to", out, "--overwrite"});
    // The path differs only by ./, and the line for it says skipped rather than written.
    EXPECT_EQ(twice.status, 0);
    EXPECT_EQ(twice.out, c + " -> " + out + "/c.D18: written\n" + dir.filePath("./c.D17") + " -> " + out +
                             "/c.D18: skipped: the same file was given before\n");
}

// Prints chosen pages into a PDF and compares the barcode read from each sheet, which identifies
// the page printed there.
TEST_F(CliTest, PrintWritesThePagesOfTheJobIntoAPdf)
{
    const QString file = put("client.D18", currentFile(filledReturn()));
    const QString pdf = dir.filePath("client.pdf");
    CliRun r = run({"print", file, "--pdf", pdf, "--pages", "voucher,page2"});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, pdf + ": 2 sheets written (2 of 2 print steps done)\n");
    // Page 2 comes before the voucher whatever the order given.
    EXPECT_EQ(decodeBarcodes(pdf, 1), QStringList{"CODE-39:180310227316"});
    EXPECT_EQ(decodeBarcodes(pdf, 2), QStringList{"CODE-39:18031P417316"});

    // With two copies of page 1, the second sheet carries page 1's barcode too.
    r = run({"print", file, "--pdf", pdf, "--copies", "2", "--pages", "page1"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(decodeBarcodes(pdf, 2), QStringList{"CODE-39:180310217316"});

    // The extension request and its instructions, on two sheets.
    r = run({"print", file, "--pdf", pdf, "--pages", "extension"});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(decodeBarcodes(pdf, 1), QStringList{"CODE-39:181290217316"});
    // One print step can give more than one sheet.
    EXPECT_EQ(r.out, pdf + ": 2 sheets written (1 of 1 print steps done)\n");
    const QList<PdfWord> words = pdfWords(pdf);
    EXPECT_TRUE(std::any_of(words.begin(), words.end(),
                            [](const PdfWord& w) { return w.page == 2 && w.text == "Instructions"; }));
    // Usage errors give 2: an unknown page name, zero copies, or neither --pdf nor --printer. A
    // file that does not load, or a PDF in a folder that does not exist, gives 1.
    EXPECT_EQ(run({"print", file, "--pdf", pdf, "--pages", "extensions"}).status, 2);
    EXPECT_EQ(run({"print", file, "--pdf", pdf, "--copies", "0"}).status, 2);
    EXPECT_EQ(run({"print", file}).status, 2);
    const CliRun bad = run({"print", put("bad.D18", "nonsense"), "--pdf", pdf});
    EXPECT_EQ(bad.status, 1);
    EXPECT_TRUE(bad.err.contains("Sorry, Unrecognizable File Format:"));
    EXPECT_EQ(run({"print", file, "--pdf", dir.filePath("no/such/folder/x.pdf")}).status, 1);
}

// The sheet count reported is the PDF's page count, found as the highest page any word is on; it
// must exceed 2 so that the schedules really ran onto more sheets.
TEST_F(CliTest, PrintReportsTheSheetsOfTheDocument)
{
    // Ten locations with rows: the schedules page and its attachments take more than one sheet.
    const QString file = put("client.D18", currentFile(filledReturn()));
    const QString pdf = dir.filePath("client.pdf");
    const CliRun r = run({"print", file, "--pdf", pdf, "--pages", "page1,schedules"});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    int pages = 0;
    for (const PdfWord& w : pdfWords(pdf))
        pages = std::max(pages, w.page);
    ASSERT_GT(pages, 2);
    EXPECT_EQ(r.out, pdf + QString(": %1 sheets written (2 of 2 print steps done)\n").arg(pages));
}

// A --pdf target that is not a PDF (here the company file itself, a text file and a folder) is a
// usage error (2) and is left unchanged.
TEST_F(CliTest, PrintNeverReplacesAFileThatIsNotAPdf)
{
    const QByteArray company = currentFile(filledReturn());
    const QString file = put("client.D18", company);
    const QString notes = put("notes.txt", "call the client");
    QDir(dir.path()).mkdir("folder.pdf");
    for (const QString& target : {file, notes, dir.filePath("folder.pdf")}) {
        const CliRun r = run({"print", file, "--pdf", target, "--pages", "page1"});
        EXPECT_EQ(r.status, 2) << target.toStdString();
        EXPECT_TRUE(r.err.startsWith("korva-cli print: " + target)) << r.err.toStdString();
        EXPECT_TRUE(r.err.endsWith("; it is left as it is (choose another --pdf name)\n")) << r.err.toStdString();
    }
    EXPECT_EQ(readBytes(file), company);
    EXPECT_EQ(readBytes(notes), "call the client");

    // An earlier PDF and an empty file are replaced; nothing else is left beside them.
    const QString earlier = dir.filePath("earlier.pdf");
    // An empty file counts as replaceable.
    const QString empty = put("empty.pdf", "");
    ASSERT_EQ(run({"print", file, "--pdf", earlier, "--pages", "page1"}).status, 0);
    const QByteArray first = readBytes(earlier);
    ASSERT_EQ(run({"print", file, "--pdf", earlier, "--pages", "page2"}).status, 0);
    EXPECT_TRUE(readBytes(earlier).startsWith("%PDF-"));
    EXPECT_NE(readBytes(earlier), first);
    ASSERT_EQ(run({"print", file, "--pdf", empty, "--pages", "page1"}).status, 0);
    EXPECT_TRUE(readBytes(empty).startsWith("%PDF-"));
    // Only the files put here remain, so no temporary file is left beside the targets; folder.pdf
    // is a folder and is not listed.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files),
              (QStringList{"client.D18", "earlier.pdf", "empty.pdf", "notes.txt"}));
}

// Starts a long print job and terminates it once it is under way; the earlier PDF must be
// untouched and nothing left behind.
TEST_F(CliTest, AnInterruptedPrintLeavesTheEarlierPdf)
{
    const QString file = put("client.D18", currentFile(filledReturn()));
    const QString pdf = put("client.pdf", "%PDF-1.4 the earlier document");
    QProcess p;
    // 99 copies keep the job running long enough to be interrupted.
    p.start(KORVA_CLI, {"print", file, "--pdf", pdf, "--copies", "99"});
    // The document is drawn into a file opened beside the target (unnamed until it is complete); once the
    // program holds it open, the job has begun.
    const auto holdsAFileBesideTheTarget = [&] {
        // Reads the process's open descriptors under /proc, so this test needs Linux; any open
        // file in the test folder other than the source counts.
        const QDir fds(QString("/proc/%1/fd").arg(p.processId()));
        for (const QFileInfo& fd : fds.entryInfoList(QDir::Files | QDir::System))
            if (fd.symLinkTarget().startsWith(dir.path() + "/") && fd.symLinkTarget() != file)
                return true;
        return false;
    };
    QElapsedTimer waited;
    waited.start();
    // Polls every 20 ms for up to 20 seconds.
    while (!holdsAFileBesideTheTarget() && waited.elapsed() < 20000)
        QThread::msleep(20);
    ASSERT_TRUE(holdsAFileBesideTheTarget());
    // terminate asks the program to stop; the program handles it and exits normally with status 1.
    p.terminate();
    ASSERT_TRUE(p.waitForFinished(20000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 1);
    EXPECT_EQ(p.readAllStandardError(), "korva-cli print: interrupted; " + pdf.toUtf8() + " is left as it was\n");
    EXPECT_EQ(readBytes(pdf), "%PDF-1.4 the earlier document");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), (QStringList{"client.D18", "client.pdf"}));
}

// Letters print with the client's details filled in, and a converted prior-year file gets the
// default letter text.
TEST_F(CliTest, PrintsTheLettersResolvedAndConvertedFilesGetTheDefaultLetters)
{
    const QString file = put("client.D18", currentFile(filledReturn()));
    const QString pdf = dir.filePath("letters.pdf");
    const CliRun r = run({"print", file, "--pdf", pdf, "--pages", "billing,letter"});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, pdf + ": 2 sheets written (2 of 2 print steps done)\n");
    QStringList first, second;
    // Words on sheet 1 go to first, and words on every other sheet go to second.
    for (const PdfWord& w : pdfWords(pdf))
        (w.page == 1 ? first : second).append(w.text);
    // The form letter before the billing letter, whatever the order given.
    EXPECT_EQ(first.join(' '), "Dear Capitol Hill Hardware, Inc., Your return is ready.");
    EXPECT_EQ(second.join(' '), "Amount due: <Billing Amount>");

    // A prior-year file converted starts with the letters beside the program.
    QDir(dir.path()).mkdir("out");
    const QString prior = put("old.D17", priorYearFile(filledReturn()));
    ASSERT_EQ(run({"convert", prior, "--to", dir.filePath("out")}).status, 0);
    // The converted file holds the default letter with its placeholder unfilled.
    EXPECT_TRUE(readBytes(dir.filePath("out/old.D18")).contains("Dear <Business Name>:"));
}

// An unknown printer name fails with 1 and lists the printers the system has.
TEST_F(CliTest, APrinterTheSystemDoesNotHaveIsAClearError)
{
    const QString file = put("client.D18", currentFile(Return()));
    CliRun r = run({"print", file, "--printer", "No_Such_Queue", "--pages", "page1"});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.startsWith("korva-cli print: there is no printer named No_Such_Queue\n  printers: "))
        << r.err.toStdString();
    // --printer with no name asks for the default printer; this part runs only where the system
    // has none.
    if (defaultPrinterName().isEmpty()) {
        r = run({"print", file, "--printer", "--pages", "page1"});
        EXPECT_EQ(r.status, 1);
        EXPECT_TRUE(r.err.startsWith("korva-cli print: the system has no default printer\n")) << r.err.toStdString();
    }
    // A PDF or a printer, not both; no more copies than the print dialog allows.
    EXPECT_EQ(run({"print", file, "--printer", "x", "--pdf", dir.filePath("a.pdf")}).status, 2);
    // 100 copies is over the most allowed; neither refusal creates the PDF.
    EXPECT_EQ(run({"print", file, "--pdf", dir.filePath("a.pdf"), "--copies", "100"}).status, 2);
    EXPECT_FALSE(QFile::exists(dir.filePath("a.pdf")));
}

// A CUPS queue of the test's own that keeps each job as a PDF file.
class CupsQueueTest : public CliTest
{
protected:
    // Skips when cupsd is not found in the usual sbin folders.
    void SetUp() override
    {
        if (QStandardPaths::findExecutable("cupsd", {"/usr/sbin", "/usr/local/sbin"}).isEmpty())
            GTEST_SKIP() << "cupsd is not installed (Debian cups-daemon)";
        // The scheduler's helpers run as another user: the folders must be open to it.
        QFile::setPermissions(dir.path(),
                              QFile::permissions(dir.path()) | QFileDevice::ExeOther | QFileDevice::ReadOther);
        QProcess start;
        // Starts a scheduler in its own folder with a queue KorvaTest whose jobs go to out.pdf;
        // what the script prints is used as CUPS_SERVER.
        start.start("bash", {KORVA_PRIVATE_CUPS, "start", dir.filePath("cups"), "KorvaTest", dir.filePath("out.pdf")});
        ASSERT_TRUE(start.waitForFinished(30000));
        if (start.exitCode() != 0)
            GTEST_SKIP() << "no CUPS scheduler could be started: " << start.readAllStandardError().toStdString();
        server = QString::fromUtf8(start.readAllStandardOutput()).trimmed();
        // TearDown stops the scheduler only once this line was reached, since gtest runs TearDown
        // after a skip in SetUp too.
        started = true;
    }
    void TearDown() override
    {
        if (started)
            QProcess::execute("bash", {KORVA_PRIVATE_CUPS, "stop", dir.filePath("cups")});
    }
    // korva-cli as its own process, pointed at the test's scheduler.
    CliRun cli(const QStringList& args)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // CUPS_SERVER points the program at the test's own scheduler instead of the system's.
        env.insert("CUPS_SERVER", server);
        p.setProcessEnvironment(env);
        p.start(KORVA_CLI, args);
        p.waitForFinished(60000);
        return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
                QString::fromUtf8(p.readAllStandardError())};
    }
    // The job the queue kept, once it is there.
    QStringList keptPages()
    {
        const QString out = dir.filePath("out.pdf");
        // Waits up to ten seconds, in 100 ms steps, for the queue to write the job.
        for (int i = 0; i < 100 && !QFile::exists(out); ++i)
            QThread::msleep(100);
        const QStringList pages = formPages(out);
        // The file is removed, so the next call waits for the next job instead of reading this
        // one.
        QFile::remove(out);
        return pages;
    }
    QString server;
    bool started = false;
};

TEST_F(CupsQueueTest, PrintsOnAQueueByNameOrTheDefaultPrinter)
{
    const QString file = put("client.D18", currentFile(Return()));
    // Two copies of voucher and page2 give page 2 first in each copy: four sheets, one print step
    // per sheet.
    CliRun r = cli({"print", file, "--printer", "KorvaTest", "--pages", "voucher,page2", "--copies", "2"});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, "KorvaTest: 4 sheets sent (4 of 4 print steps done)\n");
    EXPECT_EQ(keptPages(), (QStringList{"page2", "voucher", "page2", "voucher"}));

    // --printer with no name prints to the default printer, which the test expects to be KorvaTest
    // on this scheduler.
    r = cli({"print", file, "--pages", "page1", "--printer"});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(keptPages(), QStringList{"page1"});

    r = cli({"print", file, "--printer", "Other"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "korva-cli print: there is no printer named Other\n  printers: KorvaTest\n");
}

// A missing command, missing arguments, an unknown command or a --to folder that does not exist
// each gives a usage error (2). --help on a command prints usage and gives 0.
TEST_F(CliTest, UsageErrors)
{
    EXPECT_EQ(run({}).status, 2);
    EXPECT_EQ(run({"check"}).status, 2);
    EXPECT_EQ(run({"convert", "x.D17"}).status, 2);
    EXPECT_EQ(run({"convert", "x.D17", "--to", dir.filePath("missing")}).status, 2);
    EXPECT_EQ(run({"frobnicate"}).status, 2);
    const CliRun help = run({"convert", "--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.startsWith("Usage: korva-cli"));
    EXPECT_TRUE(help.out.contains("N is 1 to 99."));

    // An empty page list prints nothing rather than everything; more copies than the most are refused.
    const QString pdf = dir.filePath("x.pdf");
    // Each is refused before the file is loaded: status 2 and nothing on standard output.
    for (const QStringList& extra : {QStringList{"--pages", ""}, QStringList{"--pages", ","},
                                     QStringList{"--copies", "100"}, QStringList{"--copies", "100000"}}) {
        const CliRun r = run(QStringList{"print", "missing.D18", "--pdf", pdf} + extra);
        EXPECT_EQ(r.status, 2) << extra.join(' ').toStdString();
        EXPECT_TRUE(r.out.isEmpty());
    }
    EXPECT_EQ(run({"print", "missing.D18", "--pdf", pdf, "--copies", "100"}).err,
              "korva-cli print: --copies needs a number from 1 to 99\n");
    // 99 copies pass the arguments: the missing file is what fails.
    EXPECT_EQ(run({"print", "missing.D18", "--pdf", pdf, "--copies", "99"}).status, 1);
    // None of these runs creates the PDF.
    EXPECT_FALSE(QFile::exists(pdf));
}

// Runs the built program itself: help and check, then how it treats Qt's own warnings.
TEST_F(CliTest, TheProgramItself)
{
    QProcess p;
    p.start(KORVA_CLI, {"--help"});
    ASSERT_TRUE(p.waitForFinished(10000));
    EXPECT_EQ(p.exitCode(), 0);
    EXPECT_TRUE(p.readAllStandardOutput().contains("convert SRC... --to DIR [--overwrite]"));
    p.start(KORVA_CLI, {"check", put("a.D18", currentFile(Return()))});
    ASSERT_TRUE(p.waitForFinished(10000));
    EXPECT_EQ(p.exitCode(), 0);
    EXPECT_TRUE(p.readAllStandardOutput().endsWith(": current: OK\n"));

    // Run as root or from cron (no runtime directory), the companion prints only its own messages; Qt's
    // come when asked for.
    const QString bad = put("b.D18", "nonsense");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Removing the first variable makes Qt warn at start-up; the second is the switch that lets
    // such warnings through. The status 1 comes from the file that does not load.
    env.remove("XDG_RUNTIME_DIR");
    env.remove("KORVA_CLI_QT_MESSAGES");
    p.setProcessEnvironment(env);
    p.start(KORVA_CLI, {"print", bad, "--pdf", dir.filePath("b.pdf")});
    ASSERT_TRUE(p.waitForFinished(10000));
    EXPECT_EQ(p.exitCode(), 1);
    EXPECT_TRUE(p.readAllStandardError().startsWith("  [Personal Property Tax - 2018]\n    Sorry, Unrecognizable"));
    // With the switch set, Qt's warning is the first thing on standard error.
    env.insert("KORVA_CLI_QT_MESSAGES", "1");
    p.setProcessEnvironment(env);
    p.start(KORVA_CLI, {"print", bad, "--pdf", dir.filePath("b.pdf")});
    ASSERT_TRUE(p.waitForFinished(10000));
    EXPECT_TRUE(p.readAllStandardError().startsWith("QStandardPaths: XDG_RUNTIME_DIR not set"));
}

} // namespace
