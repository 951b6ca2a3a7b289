#include "CliCommands.h"
#include "Fixtures.h"
#include "PdfText.h"
#include "core/files/FileLock.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace korva;
using namespace korva::test;

namespace {

struct CliRun
{
    int status;
    QString out, err;
};

CliRun run(const QStringList& args)
{
    QString out, err;
    QTextStream o(&out), e(&err);
    const int status = cli::run(args, o, e);
    return {status, out, err};
}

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

TEST_F(CliTest, CheckNamesEachKindAndTheMessageOfAFailure)
{
    Return prior;
    setScheduleARow(prior, 1, 1, "2", "13-2015", "10.00", "1,000.00", "1.00");
    const QString current = put("a.D18", currentFile(filledReturn()));
    const QString d17 = put("b.D17", priorYearFile(prior));
    const QString legacy = put("c.dat", legacyFile(Return()));
    const QString bad = put("d.D18", "\"DC18v06.01.17\"\r\n0\r\n");
    const CliRun r = run({"check", current, d17, legacy, bad});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, current + ": current: OK\n" + d17 +
                         ": prior-year: OK\n"
                         "  [Personal Property Tax - 2018]\n"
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
    EXPECT_EQ(run({"check", current}).status, 0);
}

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

    writeBytes(out + "/alpha.D18", "keep me");
    r = run({"convert", a, "--to", out});
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(r.out.endsWith("kept: the target exists (use --overwrite to replace it)\n"));
    EXPECT_EQ(readBytes(out + "/alpha.D18"), "keep me");
    r = run({"convert", a, "--to", out, "--overwrite"});
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(readBytes(out + "/alpha.D18").startsWith("\"DC18v06.01.17\"\r\n"));
}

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
    cli.start(KORVA_CLI, {"convert", source, "--to", out, "--overwrite"});
    ASSERT_TRUE(cli.waitForFinished(10000));
    EXPECT_EQ(cli.exitCode(), 1);
    EXPECT_EQ(QString::fromUtf8(cli.readAllStandardOutput()),
              source + " -> " + target + ": kept: the target is open by " + holder + "\n");
    EXPECT_EQ(readBytes(target), "open elsewhere");

    const QString client = put("client.D18", currentFile(filledReturn()));
    CliRun r = run({"print", client, "--pdf", target});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "korva-cli print: " + target + " is open by " + holder + "; nothing printed\n");
    EXPECT_EQ(readBytes(target), "open elsewhere");

    // A company file open elsewhere still prints, as it was last saved.
    FileLock clientOpen(client);
    ASSERT_EQ(clientOpen.tryLock(thisProcessOwner(QDateTime::currentDateTimeUtc())), FileLock::Status::Locked);
    r = run({"print", client, "--pdf", dir.filePath("client.pdf"), "--pages", "page1"});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.err, "");
}

TEST_F(CliTest, PrintWritesThePagesOfTheJobIntoAPdf)
{
    const QString file = put("client.D18", currentFile(filledReturn()));
    const QString pdf = dir.filePath("client.pdf");
    CliRun r = run({"print", file, "--pdf", pdf, "--pages", "voucher,page2"});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, pdf + ": 2 of 2 pages printed\n");
    // Page 2 comes before the voucher whatever the order given.
    EXPECT_EQ(decodeBarcodes(pdf, 1), QStringList{"CODE-39:180310227316"});
    EXPECT_EQ(decodeBarcodes(pdf, 2), QStringList{"CODE-39:18031P417316"});

    r = run({"print", file, "--pdf", pdf, "--copies", "2", "--pages", "page1"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(decodeBarcodes(pdf, 2), QStringList{"CODE-39:180310217316"});

    EXPECT_EQ(run({"print", file, "--pdf", pdf, "--pages", "extension"}).status, 2);
    EXPECT_EQ(run({"print", file, "--pdf", pdf, "--copies", "0"}).status, 2);
    EXPECT_EQ(run({"print", file}).status, 2);
    const CliRun bad = run({"print", put("bad.D18", "nonsense"), "--pdf", pdf});
    EXPECT_EQ(bad.status, 1);
    EXPECT_TRUE(bad.err.contains("Sorry, Unrecognizable File Format:"));
    EXPECT_EQ(run({"print", file, "--pdf", dir.filePath("no/such/folder/x.pdf")}).status, 1);
}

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
}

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
}

} // namespace
