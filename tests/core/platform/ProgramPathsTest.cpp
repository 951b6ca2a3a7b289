/*
 * Tests the path helpers and the lookup of program resources. PartsOfAPath runs a table of paths
 * through directoryOf and baseNameOf, with either separator and with or without an extension, then
 * checks that joinPath adds a separator only when the directory lacks one. InstalledLayout points
 * ProgramPaths at a temporary program directory. It shows how creating a share/korva folder beside
 * it switches the program from build-folder to installed behaviour, and how findResource then
 * prefers a file beside the program over the shared one.
 */
#include "core/platform/ProgramPaths.h"
#include "Fixtures.h"
#include "QtPrinters.h"

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace korva;

namespace {

TEST(ProgramPaths, PartsOfAPath)
{
    struct Case
    {
        const char *path, *directory, *base;
    };
    // Only the last dot starts the extension, so "client.v2.D17" keeps "client.v2"; the dot in
    // "/a.b/" is not taken as one, and a path without a separator has an empty directory.
    const Case cases[] = {
        {"/clients/2017/Acme.D17", "/clients/2017/", "Acme"},
        {"C:\\DATA\\Acme Corp.D17", "C:\\DATA\\", "Acme Corp"},
        {"/a.b/client.v2.D17", "/a.b/", "client.v2"},
        {"/a.b/noextension", "/a.b/", "noextension"},
        {"plain.D18", "", "plain"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(directoryOf(c.path), c.directory) << c.path;
        EXPECT_EQ(baseNameOf(c.path), c.base) << c.path;
    }
    EXPECT_EQ(joinPath("/", "x.D18"), "/x.D18");
    EXPECT_EQ(joinPath("/out", "x.D18"), "/out/x.D18");
    EXPECT_EQ(joinPath("/out/", "x.D18"), "/out/x.D18");
}

} // namespace

namespace {

// A program installed under a prefix reads its resources from beside itself, then from
// <prefix>/share/korva, and writes only in the per-user folders.
TEST(ProgramPaths, InstalledLayout)
{
    QStandardPaths::setTestModeEnabled(true); // the per-user folders of tests, not the user's
    QTemporaryDir dir;
    const QString bin = dir.filePath("usr/bin/");
    const QString share = dir.filePath("usr/share/korva/");
    QDir().mkpath(bin);
    // With no share folder yet, the program's own folder is the only resource directory.
    EXPECT_EQ(resourceDirectoriesOf(bin), QStringList{bin});
    EXPECT_EQ(resourceDirectoriesOf(QString()), QStringList{}); // never the current directory

    // The override persists in ProgramPaths across calls, so it must come before the queries below
    // and is cleared at the end of the test.
    ProgramPaths::overrideProgramDirectory(bin);
    EXPECT_FALSE(ProgramPaths::isInstalled());
    EXPECT_EQ(ProgramPaths::workingDirectory(), bin); // a build folder: the program's own

    QDir().mkpath(share);
    // The bin path is passed without its trailing separator yet comes back with one, followed by
    // the share folder once it exists.
    EXPECT_EQ(resourceDirectoriesOf(dir.filePath("usr/bin")), (QStringList{bin, share}));
    EXPECT_TRUE(ProgramPaths::isInstalled());
    EXPECT_EQ(ProgramPaths::workingDirectory(), ProgramPaths::userDataDirectory());
    EXPECT_FALSE(ProgramPaths::workingDirectory().startsWith(dir.path()));

    // The file first exists only in the shared folder and is found there; once a copy is written
    // beside the program, that copy wins.
    test::writeBytes(share + "BILLLET1.ctb", "shared");
    EXPECT_EQ(ProgramPaths::findResource("BILLLET1.ctb"), share + "BILLLET1.ctb");
    test::writeBytes(bin + "BILLLET1.ctb", "beside");
    EXPECT_EQ(ProgramPaths::findResource("BILLLET1.ctb"), bin + "BILLLET1.ctb");
    // A name found in neither folder gives an empty string.
    EXPECT_EQ(ProgramPaths::findResource("missing.ctp"), QString());
    // Undoing the override and test mode keeps this test's state from reaching later tests.
    ProgramPaths::overrideProgramDirectory(QString());
    QStandardPaths::setTestModeEnabled(false);
}

} // namespace
