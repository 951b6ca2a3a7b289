/*
 * Tests the helpers behind batch print and batch import. These cover the instruction texts and
 * file-type filters of each mode and the listing of matching files in one folder. They also cover
 * the recursive search that reports each find and can be cancelled, capped or ended by an
 * unreadable folder, and the client summaries shown in the lists. The fixture builds small file
 * trees inside a temporary folder and compares search results as paths relative to it.
 */
#include "Fixtures.h"

#include "core/files/FileLock.h"
#include "core/jobs/BatchFiles.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace korva;
using namespace korva::test;

namespace {

class BatchFilesTest : public ::testing::Test
{
protected:
    // Makes the files (and their folders) below the temporary folder.
    void make(const QStringList& files)
    {
        for (const QString& f : files) {
            // mkpath creates any missing parent folder first; each file holds one byte, since only
            // names matter.
            QDir().mkpath(QFileInfo(dir.filePath(f)).path());
            writeBytes(dir.filePath(f), "x");
        }
    }
    // cleanPath strips any trailing separator, so root() + "/a" matches the paths the search
    // reports.
    QString root() const { return QDir::cleanPath(dir.path()); }
    QStringList relative(const QStringList& paths) const
    {
        QStringList out;
        for (const QString& p : paths)
            out.append(QDir(root()).relativeFilePath(p));
        return out;
    }
    QTemporaryDir dir;
};

TEST_F(BatchFilesTest, InstructionsLineByLineWithEmptyLinesBetweenParagraphs)
{
    const QString print = batchInstructions(BatchMode::Print);
    EXPECT_TRUE(print.startsWith("*** Batch Print Instructions ***\r\n\r\nTo perform an batch print of more than one "
                                 "client follow the steps \r\nbelow.\r\n\r\n1.  Select the drive"));
    EXPECT_TRUE(print.contains("subdirectories.  \r\n\r\nTherefore, if you use"));
    EXPECT_TRUE(print.contains("search.  This will increase your chances of finding your data files.\r\n\r\n3.  If"));
    EXPECT_TRUE(print.endsWith("single return.  \r\n\r\n*** End of Instructions ***"));
    // The print text has ten paragraph breaks, each an empty CRLF line.
    EXPECT_EQ(print.count("\r\n\r\n"), 10);

    const QString import = batchInstructions(BatchMode::Import);
    EXPECT_TRUE(import.startsWith("*** Import Instructions ***\r\n\r\nTo perform an import of more than one client "
                                  "from the previous \r\nyear follow the steps below.\r\n\r\n1.  "));
    EXPECT_TRUE(import.contains("search.  \r\nThis will increase your chances of finding your data files.\r\n\r\n3."));
    EXPECT_TRUE(import.contains("If no files appear then repeat\r\nsteps 1 and 2. \r\n\r\n4.  Highlight"));
    EXPECT_TRUE(import.endsWith("specified.\r\n\r\n*** End of Instructions ***"));

    EXPECT_EQ(fileTypeEntries(BatchMode::Print), (QStringList{"Corporation(*.D18)", "All Files(*.*)"}));
    EXPECT_EQ(fileTypeEntries(BatchMode::Import), (QStringList{"Corporation(*.D17)", "All Files(*.*)"}));
    // The index picks an entry of fileTypeEntries: 0 is the corporation pattern and 1 is all
    // files.
    EXPECT_EQ(patternOfFileType(BatchMode::Print, 0), "*.D18");
    EXPECT_EQ(patternOfFileType(BatchMode::Import, 1), "*.*");
}

TEST_F(BatchFilesTest, FolderListingMatchesAnyCaseAndLeavesLockFilesOut)
{
    make({"b.D18", "a.d18", "c.D17", "notes.txt", "sub/d.D18"});
    // A copy of the program holding a.d18 leaves its lock beside it.
    FileLock lock(dir.filePath("a.d18"));
    // A real lock held by this process, next to a hand-made lock file for b.D18.
    ASSERT_EQ(lock.tryLock(thisProcessOwner(QDateTime::currentDateTimeUtc())), FileLock::Status::Locked);
    writeBytes(dir.filePath(".b.D18.korva-lock"), "x");

    // Matching ignores case (a.d18 matches *.D18), stays in the top folder (sub/d.D18 is absent),
    // sorts by name and leaves lock files out.
    EXPECT_EQ(matchingFiles(root(), patternsOf("*.D18")), (QStringList{"a.d18", "b.D18"}));
    // patternsOf splits on semicolons and trims the spaces around each pattern.
    EXPECT_EQ(matchingFiles(root(), patternsOf(" *.D17 ; *.txt ")), (QStringList{"c.D17", "notes.txt"}));
    const QStringList all = matchingFiles(root(), patternsOf("*.*"));
    EXPECT_EQ(all, (QStringList{"a.d18", "b.D18", "c.D17", "notes.txt"}));
    // Every file in the folder, hidden ones included, is either listed or a lock file.
    for (const QString& name : QDir(root()).entryList(QDir::Files | QDir::Hidden))
        EXPECT_TRUE(all.contains(name) || isLockFileName(name)) << name.toStdString();
}

TEST_F(BatchFilesTest, SearchGoesDownLastFolderFirstAndListsEachFolderOnTheWayBack)
{
    make({"r.D18", "a/x.D18", "b/y.D18", "b/c/z.D18", "b/c/skip.txt", "B2/w.D18"});
    QStringList told;
    int folders = 0;
    SearchHooks hooks;
    // Always true; it only counts the calls, one for each folder entered.
    hooks.keepGoing = [&] { return ++folders > 0; };
    hooks.found = [&](const QString& p) { told.append(p); };
    const SearchResult r = searchFolders(root(), {"*.D18"}, hooks);
    // Subfolders are taken last name first, with B2 sorting after b here, and each folder's files
    // are added after all of its subfolders. That gives B2, then b/c, b, a and the root last.
    EXPECT_EQ(relative(r.found), (QStringList{"B2/w.D18", "b/c/z.D18", "b/y.D18", "a/x.D18", "r.D18"}));
    EXPECT_EQ(told, r.found);
    // Five folders were entered: the root, B2, b, b/c and a.
    EXPECT_EQ(folders, 5);
    EXPECT_FALSE(r.cancelled || r.overflowed || !r.failedFolder.isEmpty());
    for (const QString& p : r.found)
        EXPECT_FALSE(p.contains("//")) << p.toStdString();
}

TEST_F(BatchFilesTest, CancelStopsTheDescentAndTheFoldersEnteredStillAddTheirFiles)
{
    make({"r.D18", "a/x.D18", "b/y.D18", "b/c/z.D18"});
    int folders = 0;
    SearchHooks hooks;
    // Cancel pressed while b/c is searched: a is never entered.
    hooks.keepGoing = [&] { return ++folders <= 3; };
    const SearchResult r = searchFolders(root(), {"*.D18"}, hooks);
    EXPECT_TRUE(r.cancelled);
    EXPECT_EQ(relative(r.found), (QStringList{"b/c/z.D18", "b/y.D18", "r.D18"}));
}

TEST_F(BatchFilesTest, FullListAndUnreadableFolderEndTheSearchKeepingWhatWasFound)
{
    make({"r.D18", "s.D18", "a/x.D18", "b/y.D18"});
    // A cap of two finds ends the search when full, so the root's own files, added last, are
    // missing.
    const SearchResult full = searchFolders(root(), {"*.D18"}, {}, 2);
    EXPECT_TRUE(full.overflowed);
    EXPECT_EQ(relative(full.found), (QStringList{"b/y.D18", "a/x.D18"}));

    // A folder that disappears while the search runs (as an unreadable one would fail).
    SearchHooks hooks;
    int folders = 0;
    hooks.keepGoing = [&] {
        // Removes a when the second folder, b, is entered. When a is reached later it fails with
        // error 76, yet b's find and the root's files are still listed.
        if (++folders == 2)
            QDir(dir.filePath("a")).removeRecursively();
        return true;
    };
    const SearchResult failed = searchFolders(root(), {"*.D18"}, hooks);
    EXPECT_EQ(failed.failedFolder, root() + "/a");
    EXPECT_EQ(failed.error.number, 76);
    EXPECT_EQ(relative(failed.found), (QStringList{"b/y.D18", "r.D18", "s.D18"}));
    EXPECT_EQ(searchErrorText(failed), "The folder " + root() +
                                           "/a could not be searched.\nError = 76\nPath not found\n\nThe search has "
                                           "ended; the files found until then stay listed.");
}

TEST_F(BatchFilesTest, ClientSummaryOfEachList)
{
    Return ret;
    Page1& p = ret.frmPage1;
    p.txtName = "Acme Widgets";
    p.txtMailingAddress = "PO Box 7";
    p.txtCity = "Bethesda";
    p.txtState = "MD";
    p.txtZipCode1 = "20814";
    p.txtPrincipalDCBusinessAddress = "1 K St NW";
    p.txtBusinessCity = "Washington";
    p.txtBusinessState = "DC";
    p.txtZipCode2 = "20001";
    // The found list shows the mailing address. The file list shows the taxpayer ID line, empty
    // when unset, and then the business address.
    EXPECT_EQ(clientSummary(ret, SummaryOf::FoundList), "Acme Widgets\r\nPO Box 7\r\nBethesda, MD 20814\r\n");
    EXPECT_EQ(clientSummary(ret, SummaryOf::FileList), "Acme Widgets\r\n\r\n1 K St NW\r\nWashington, DC 20001\r\n");
    p.TaxpayerIDNo = "123456789";
    EXPECT_EQ(clientSummary(ret, SummaryOf::FileList),
              "Acme Widgets\r\n123456789\r\n1 K St NW\r\nWashington, DC 20001\r\n");
}

} // namespace
