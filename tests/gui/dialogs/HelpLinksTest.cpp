/*
 * Checks how HelpLinks finds the help file: first the program directory, then a share directory
 * beside a bin directory, then each PATH entry in order. It also checks which viewer it starts,
 * and that each help action reports a message when nothing can be started. A RecordingStarter
 * decides from its installed list which programs start, and records calls, started programs and
 * URLs. One test uses SystemProgramStarter on a directory whose name a shell would split, to check
 * the arguments that reach the program. The about box and the version line format come last.
 */
#include "gui/dialogs/HelpLinks.h"
#include "core/platform/ProgramPaths.h"
#include "core/platform/ProgramStarter.h"
#include "core/platform/ProgramVersion.h"
#include "gui/dialogs/AboutBox.h"

#include "Fixtures.h"
#include "RecordingStarter.h"
#include "ScriptedPrompter.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace korva {
namespace {

class HelpLinksTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const char* d : {"program", "path1", "path2", "path3"})
            QDir().mkpath(dir.filePath(d));
    }
    QString at(const char* d) const { return dir.filePath(d) + "/"; }
    // Writes the help file, named DC.CHM unless told otherwise, into one of the fixture's
    // directories.
    void place(const char* d, const char* name = "DC.CHM") { test::writeBytes(at(d) + name, "ITSF"); }
    HelpLinks links()
    {
        // The lambda reads searchPath each time it is called, so changing searchPath before a
        // lookup changes what is searched.
        return HelpLinks(prompter, starter, at("program"), [this] { return searchPath; });
    }

    QTemporaryDir dir;
    test::ScriptedPrompter prompter;
    test::RecordingStarter starter;
    // Colon-separated, as PATH is on this platform.
    QString searchPath = dir.filePath("path1") + ":" + dir.filePath("path2") + ":" + dir.filePath("path3");
};

TEST_F(HelpLinksTest, HelpFileFromTheProgramDirectoryThenAlongPath)
{
    starter.installed = {"xdg-open"};
    place("path2");
    place("path3");
    HelpLinks help = links();
    // Before any lookup, helpFile gives the bare lower-case name. After a successful open, it
    // gives the path that was found.
    EXPECT_EQ(help.helpFile(), "dc.chm");
    EXPECT_TRUE(help.openHelpIndex());
    ASSERT_EQ(starter.started().size(), 1);
    EXPECT_EQ(starter.started()[0].program, "xdg-open");
    // Both path2 and path3 hold the file, and the earlier PATH entry wins.
    EXPECT_EQ(starter.started()[0].arguments, QStringList{at("path2") + "DC.CHM"});
    EXPECT_EQ(help.helpFile(), at("path2") + "DC.CHM");

    // A dedicated viewer comes before the desktop's opener; the program's own copy before PATH.
    place("program");
    starter.installed = {"kchmviewer", "xdg-open"};
    // Clearing the record makes started() count only this open.
    starter.calls.clear();
    EXPECT_TRUE(help.openHelpIndex());
    ASSERT_EQ(starter.started().size(), 1);
    EXPECT_EQ(starter.started()[0].program, "kchmviewer");
    EXPECT_EQ(starter.started()[0].arguments, QStringList{at("program") + "DC.CHM"});
    EXPECT_TRUE(prompter.messages().isEmpty());
}

TEST_F(HelpLinksTest, PathEntriesAndNames)
{
    // Empty entries do not stand for the current directory; a directory with or without its
    // trailing separator gets exactly one; a lower-case copy is found too.
    place("path3", "dc.chm");
    // Empty entries and trailing separators, with the only copy in path3 and in lower case.
    searchPath = "::" + dir.filePath("path1") + "/::" + dir.filePath("path3") + "/";
    EXPECT_EQ(links().findHelpFile(), at("path3") + "dc.chm");
    searchPath.clear();
    EXPECT_EQ(links().findHelpFile(), QString());
    EXPECT_EQ(searchPathDirectories("/usr/bin::/bin:"), (QStringList{"/usr/bin", "/bin"}));
    // A directory named like the file is not the file.
    QDir().mkpath(at("path1") + "DC.CHM");
    searchPath = dir.filePath("path1") + ":" + dir.filePath("path3");
    EXPECT_EQ(links().findHelpFile(), at("path3") + "dc.chm");
}

TEST_F(HelpLinksTest, InstalledHelpFileComesBeforePath)
{
    QDir().mkpath(dir.filePath("usr/bin"));
    QDir().mkpath(dir.filePath("usr/share/korva"));
    test::writeBytes(dir.filePath("usr/share/korva/DC.CHM"), "ITSF");
    place("path1");
    // With the program in usr/bin, usr/share/korva is searched before PATH, although path1 also
    // holds a copy.
    HelpLinks help(prompter, starter, dir.filePath("usr/bin") + "/", [this] { return searchPath; });
    EXPECT_EQ(help.findHelpFile(), dir.filePath("usr/share/korva/DC.CHM"));
}

TEST_F(HelpLinksTest, EachEntrySaysWhenNothingCanBeStarted)
{
    HelpLinks help = links();
    EXPECT_FALSE(help.openHelpIndex()); // no help file anywhere
    place("path1");
    // The help file is found now, but no viewer is installed.
    EXPECT_FALSE(help.openHelpIndex()); // a help file, no viewer
    EXPECT_FALSE(help.checkForUpdates());
    EXPECT_FALSE(help.startSystemInformation());
    EXPECT_FALSE(help.openHomePage());
    const QString programDir = dir.filePath("program");
    EXPECT_EQ(prompter.texts(),
              (QStringList{"The help file DC.CHM was not found in " + programDir + " or in any directory of PATH.",
                           "HH.exe not found!", "Update.exe not found at " + programDir,
                           "System Information Is Unavailable At This Time",
                           "No web browser could be started for " + HelpLinks::HomePage}));
    for (const Message& m : prompter.messages()) {
        EXPECT_EQ(m.buttons, Buttons::Ok);
        EXPECT_EQ(m.title, ProgramTitle);
    }
    // What was tried: the updater beside the program with no arguments, each known profiler.
    QStringList tried;
    for (const auto& c : starter.calls)
        tried.append(c.program + (c.arguments.isEmpty() ? QString() : " " + c.arguments.join(' ')));
    EXPECT_TRUE(tried.contains(at("program") + "Update.exe"));
    EXPECT_TRUE(tried.contains("hardinfo"));
    EXPECT_TRUE(tried.contains("gnome-control-center info-overview"));
    ASSERT_EQ(starter.urls.size(), 1);
    EXPECT_EQ(starter.urls[0], QUrl(HelpLinks::HomePage));
}

// The updater beside the program and one system profiler are installed, and the browser opens.
// started() counts only the two program starts, since the home page goes to the URL record.
TEST_F(HelpLinksTest, ProgramsThatStart)
{
    starter.installed = {at("program") + "Update.exe", "kinfocenter"};
    starter.browser = true;
    HelpLinks help = links();
    EXPECT_TRUE(help.checkForUpdates());
    EXPECT_TRUE(help.startSystemInformation());
    EXPECT_TRUE(help.openHomePage());
    EXPECT_TRUE(prompter.messages().isEmpty());
    EXPECT_EQ(starter.started().size(), 2);
}

TEST_F(HelpLinksTest, TheSystemStarterPassesArgumentsWithoutAShell)
{
    // A program directory whose name a shell would take apart.
    const QString odd = dir.filePath("up date; touch pwned $(id)") + "/";
    QDir().mkpath(odd);
    // A script that writes its argument count and first argument into "ran" beside itself.
    test::writeBytes(odd + "Update.exe", "#!/bin/sh\necho \"$#:$1\" > \"$(dirname \"$0\")/ran\"\n");
    SystemProgramStarter system;
    HelpLinks help(prompter, system, odd);
    // Without execute permission the start fails. The message shows the directory without its
    // trailing separator.
    EXPECT_FALSE(help.checkForUpdates()); // not executable yet
    EXPECT_EQ(prompter.texts(), QStringList{"Update.exe not found at " + odd.chopped(1)});
    QFile::setPermissions(odd + "Update.exe", QFile::permissions(odd + "Update.exe") | QFile::ExeOwner);
    EXPECT_TRUE(help.checkForUpdates());
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(odd + "ran"), 5000);
    // "0:" shows that the updater got no arguments; the checks below show that no "pwned" file was
    // made from the directory name.
    QTRY_COMPARE_WITH_TIMEOUT(test::readBytes(odd + "ran"), QByteArray("0:\n"), 5000);
    EXPECT_FALSE(QFile::exists(dir.filePath("pwned")));
    EXPECT_FALSE(QFile::exists(odd + "pwned"));
    // An empty program name is refused.
    EXPECT_FALSE(system.start(QString(), {}));
}

TEST_F(HelpLinksTest, AboutBox)
{
    HelpLinks help = links();
    AboutBox about(help);
    about.showAbout();
    const auto text = [&about](const char* name) {
        auto* l = about.findChild<QLabel*>(QLatin1String(name));
        return l ? l->text() : QStringLiteral("(missing)");
    };
    EXPECT_EQ(text("lblTitle"), "Personal Property Tax - 2018");
    EXPECT_EQ(
        text("lblVersion"),
        QString("Version %1.%2.%3").arg(KORVA_VERSION_MAJOR).arg(KORVA_VERSION_MINOR).arg(KORVA_VERSION_REVISION));
    EXPECT_EQ(text("lblCompany"), "Brindlewood, Inc.");
    EXPECT_EQ(text("lblContact").count('\n'), 3);
    EXPECT_FALSE(text("lblDisclaimer").isEmpty());
    auto* ok = about.findChild<QPushButton*>("cmdOK");
    auto* info = about.findChild<QPushButton*>("cmdSysInfo");
    ASSERT_TRUE(ok && info);
    EXPECT_TRUE(ok->isDefault());
    EXPECT_EQ(info->text(), "&System Info...");

    // With no profiler installed, System Info gives the message and the box stays open.
    QTest::mouseClick(info, Qt::LeftButton);
    EXPECT_EQ(prompter.texts(), QStringList{"System Information Is Unavailable At This Time"});
    EXPECT_TRUE(about.isVisible());
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_FALSE(about.isVisible());
    about.showAbout();
    QTest::keyClick(&about, Qt::Key_Escape); // OK is the cancel button too
    EXPECT_FALSE(about.isVisible());
}

TEST(ProgramVersion, VersionLine)
{
    EXPECT_EQ(versionLine({1, 0, 11}), "Version 1.0.11");
}

} // namespace
} // namespace korva
