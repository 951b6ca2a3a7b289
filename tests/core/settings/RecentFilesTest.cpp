/*
 * Tests RecentFiles, a list of recently opened files kept as FILE1, FILE2 and so on in the
 * FilesOpened section of a settings file. The fixture reads and writes those keys directly through
 * Settings. A test can therefore seed the file before constructing RecentFiles, then check both
 * entries() and what AddRecentFile wrote back. The cases cover loading at construction, moving a
 * listed file to the top versus inserting a new one, the changed signal, and a write by another
 * running copy.
 */
#include "core/settings/RecentFiles.h"

#include "core/settings/Settings.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <vector>

namespace korva {
namespace {

class RecentFilesTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    // The settings file lives in the temporary directory, so each test starts with no file and
    // leaves nothing behind.
    Settings settings{dir.filePath(QStringLiteral("KORVA.INI"))};

    // Writes only as many keys as there are entries, starting at FILE1. Higher keys are left
    // untouched, and an empty list writes nothing.
    void store(const QStringList& entries)
    {
        for (int k = 1; k <= entries.size(); ++k)
            settings.WriteSetting(section::FilesOpened, QStringLiteral("FILE%1").arg(k), entries[k - 1]);
    }
    QStringList stored()
    {
        QStringList entries;
        // Reads all Count keys, so unset keys come back as empty strings and the expected lists
        // hold five items.
        for (int k = 1; k <= RecentFiles::Count; ++k)
            entries << settings.ReadSetting(section::FilesOpened, QStringLiteral("FILE%1").arg(k));
        return entries;
    }
};

TEST_F(RecentFilesTest, ReadsTheListAtStart)
{
    store({QStringLiteral("/d/a.k18"), QString(), QStringLiteral("/d/c.k18")});
    RecentFiles recent(settings);
    // The empty second entry stays in place rather than closing the gap, and the two missing keys
    // read as empty.
    EXPECT_EQ(recent.entries(), QStringList({"/d/a.k18", "", "/d/c.k18", "", ""}));
}

TEST_F(RecentFilesTest, AddMovesOrInserts)
{
    const QStringList full = {"a", "b", "c", "d", "e"};
    struct Case
    {
        const char* name;
        QStringList before;
        QString added;
        QStringList after;
    };
    const std::vector<Case> cases = {
        {"first file", {}, "a", {"a", "", "", "", ""}},
        {"new file drops the fifth", full, "f", {"f", "a", "b", "c", "d"}},
        {"listed third moves up, fourth and fifth stay", full, "c", {"c", "a", "b", "d", "e"}},
        {"listed last", full, "e", {"e", "a", "b", "c", "d"}},
        {"already on top", full, "a", full},
        {"comparison keeps letter case", full, "C", {"C", "a", "b", "c", "d"}},
        {"new file on a short list", {"a", "b"}, "c", {"c", "a", "b", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removing the file between cases keeps keys left by an earlier case, such as FILE3 to
        // FILE5 of the full list, out of the short-list cases.
        QFile::remove(settings.filePath());
        store(c.before);
        RecentFiles recent(settings);
        recent.AddRecentFile(c.added);
        EXPECT_EQ(recent.entries(), c.after);
        EXPECT_EQ(stored(), c.after);
    }
}

TEST_F(RecentFilesTest, OpeningFilesInTurn)
{
    RecentFiles recent(settings);
    int changes = 0;
    QObject::connect(&recent, &RecentFiles::changed, [&] { ++changes; });

    recent.AddRecentFile(QStringLiteral("/d/1.k18"));
    recent.AddRecentFile(QStringLiteral("/d/1.k18"));
    EXPECT_EQ(recent.entries(), QStringList({"/d/1.k18", "", "", "", ""}));

    for (int i = 2; i <= 6; ++i)
        recent.AddRecentFile(QStringLiteral("/d/%1.k18").arg(i));
    EXPECT_EQ(recent.entries(), QStringList({"/d/6.k18", "/d/5.k18", "/d/4.k18", "/d/3.k18", "/d/2.k18"}));
    // There are seven AddRecentFile calls and seven signals, so adding the file already on top
    // still emits changed although the list stays the same.
    EXPECT_EQ(changes, 7);
}

// Another running copy may change the list; entries below a moved one are not written again, and the
// list shown is what the file holds afterwards.
TEST_F(RecentFilesTest, ShowsWhatTheFileHoldsAfterAdding)
{
    store({"a", "b", "c", "d", "e"});
    RecentFiles recent(settings);
    // Changes FILE5 behind the object's back, after it has already loaded the list.
    settings.WriteSetting(section::FilesOpened, QStringLiteral("FILE5"), QStringLiteral("other"));

    recent.AddRecentFile(QStringLiteral("c"));
    // Moving c from third place rewrites only FILE1 to FILE3. The outside value in FILE5 therefore
    // survives, and entries() shows it, so the list is read back after the write.
    EXPECT_EQ(recent.entries(), QStringList({"c", "a", "b", "d", "other"}));
}

} // namespace
} // namespace korva
