/*
 * Tests the first-run setup, which copies last year's settings into this year's sections of the
 * INI file and writes a marker so later runs skip. Each test uses a fresh temporary directory,
 * with the settings file at its root and the marker in a program subdirectory. Tests check the
 * bytes written, the returned flag, and the profile and directories the call fills in. The last
 * test checks that start-up preference loading reads this year's sections.
 */
#include "core/settings/FirstRunSetup.h"

#include "core/settings/Preferences.h"
#include "core/settings/PreparerProfile.h"
#include "core/settings/Settings.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace korva {
namespace {

QByteArray readBytes(const QString& path)
{
    QFile file(path);
    // A missing or unreadable file reads as empty bytes.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // ASSERT_TRUE inside a helper ends only the helper on failure; the calling test goes on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// A settings file left by the previous year, holding a 2017 profile and 2017 default directories,
// with CRLF line ends.
const QByteArray LastYearSettings = "[KORVA2017]\r\n"
                                    "PREPARER=Jane Roe\r\n"
                                    "COMPANY=Roe & Co\r\n"
                                    "PHONE=(202) 555-0100\r\n"
                                    "BILLING RATE=85.00\r\n"
                                    "\r\n"
                                    "[2017DEFAULTDIRECTORIES]\r\n"
                                    "THISYEAR=/home/jane/korva17/\r\n"
                                    "LASTYEAR=/home/jane/korva16/\r\n";

class FirstRunSetupTest : public ::testing::Test
{
protected:
    // Members initialize in declaration order, so dir must come before the paths built from it.
    QTemporaryDir dir;
    QString programDirectory = dir.path() + QStringLiteral("/program/");
    QString settingsPath = dir.filePath(QStringLiteral("KORVA.INI"));
    QString markerPath = programDirectory + FirstRunMarkerName;
    // Settings is bound only to the path; the file exists only once a test or the setup writes it.
    Settings settings{settingsPath};
    PreparerProfile profile;
    DefaultDirectories directories{QStringLiteral("/current/"), QStringLiteral("/before/")};

    // The marker goes into the program subdirectory, which must exist before the setup runs.
    void SetUp() override { ASSERT_TRUE(QDir().mkpath(programDirectory)); }
};

TEST_F(FirstRunSetupTest, CarriesLastYearsSettingsOver)
{
    writeBytes(settingsPath, LastYearSettings);

    EXPECT_TRUE(FirstRunSetup(settings, programDirectory, profile, directories));

    EXPECT_EQ(readBytes(markerPath), "\"Hello World 2018\"\r\n\r\n");
    // This year's sections are appended after last year's, which stay unchanged. THISYEAR becomes
    // the program directory, LASTYEAR takes last year's THISYEAR and the five recent files start
    // blank. The profile is copied key by key, with blanks for keys the old section lacked.
    QByteArray expectedFile = LastYearSettings + "[2018DEFAULTDIRECTORIES]\r\n"
                                                 "THISYEAR=<dir>\r\n"
                                                 "LASTYEAR=/home/jane/korva17/\r\n"
                                                 "[2018FILESOPENED]\r\n"
                                                 "FILE1=\r\n"
                                                 "FILE2=\r\n"
                                                 "FILE3=\r\n"
                                                 "FILE4=\r\n"
                                                 "FILE5=\r\n"
                                                 "[KORVA2018]\r\n"
                                                 "PREPARER=Jane Roe\r\n"
                                                 "COMPANY=Roe & Co\r\n"
                                                 "ADDRESS1=\r\n"
                                                 "ADDRESS2=\r\n"
                                                 "CITY_STATE_ZIP=\r\n"
                                                 "PHONE=(202) 555-0100\r\n"
                                                 "PTIN=\r\n"
                                                 "SSN=\r\n"
                                                 "FEIN=\r\n"
                                                 "BILLING RATE=85.00\r\n";
    // The temporary path is known only at run time, so it is patched into the expected text.
    expectedFile.replace("<dir>", programDirectory.toLatin1());
    EXPECT_EQ(readBytes(settingsPath), expectedFile);

    PreparerProfile expectedProfile;
    expectedProfile.preparer = QStringLiteral("Jane Roe");
    expectedProfile.company = QStringLiteral("Roe & Co");
    expectedProfile.phone = QStringLiteral("(202) 555-0100");
    expectedProfile.billingRate = QStringLiteral("85.00");
    EXPECT_EQ(profile, expectedProfile);
    // Only lastYear is updated in memory; thisYear keeps the caller's /current/ even though the
    // file records the program directory.
    EXPECT_EQ(directories, (DefaultDirectories{QStringLiteral("/current/"), QStringLiteral("/home/jane/korva17/")}));
}

TEST_F(FirstRunSetupTest, ClearsThisYearsEntriesWithoutLastYear)
{
    writeBytes(settingsPath, "[2018FILESOPENED]\r\nFILE1=/old/A.K18\r\n[KORVA2018]\r\nPREPARER=Stale\r\n");

    EXPECT_TRUE(FirstRunSetup(settings, programDirectory, profile, directories));

    // With nothing to carry over, the profile and directories stay as passed in, the stale recent
    // file and preparer are blanked, and THISYEAR is still written.
    EXPECT_EQ(profile, PreparerProfile());
    EXPECT_EQ(directories, (DefaultDirectories{QStringLiteral("/current/"), QStringLiteral("/before/")}));
    EXPECT_EQ(settings.ReadSetting(section::DefaultDirectories, key::ThisYear), programDirectory);
    EXPECT_EQ(settings.ReadSetting(section::DefaultDirectories, key::LastYear), QString());
    EXPECT_EQ(settings.ReadSetting(section::FilesOpened, QStringLiteral("FILE1")), QString());
    EXPECT_EQ(settings.ReadSetting(section::Profile, QStringLiteral("PREPARER")), QString());
}

TEST_F(FirstRunSetupTest, SecondRunChangesNothing)
{
    writeBytes(settingsPath, LastYearSettings);
    ASSERT_TRUE(FirstRunSetup(settings, programDirectory, profile, directories));
    settings.WriteSetting(section::Profile, QStringLiteral("PREPARER"), QStringLiteral("Edited Later"));
    const QByteArray settingsAfterFirstRun = readBytes(settingsPath);

    PreparerProfile untouched;
    DefaultDirectories sameDirectories{QStringLiteral("/a/"), QStringLiteral("/b/")};
    // The marker alone makes the call return false without touching the file or the out
    // parameters, so the later edit survives.
    EXPECT_FALSE(FirstRunSetup(settings, programDirectory, untouched, sameDirectories));

    EXPECT_EQ(readBytes(settingsPath), settingsAfterFirstRun);
    EXPECT_EQ(readBytes(markerPath), "\"Hello World 2018\"\r\n\r\n");
    EXPECT_EQ(untouched, PreparerProfile());
    EXPECT_EQ(sameDirectories, (DefaultDirectories{QStringLiteral("/a/"), QStringLiteral("/b/")}));
}

TEST_F(FirstRunSetupTest, AnyReadableMarkerCountsAsRun)
{
    // An empty marker still counts, and the settings file is never created.
    writeBytes(markerPath, "");
    EXPECT_FALSE(FirstRunSetup(settings, programDirectory, profile, directories));
    EXPECT_FALSE(QFile::exists(settingsPath));
}

TEST_F(FirstRunSetupTest, UnwritableMarkerDoesNotStopTheSetup)
{
    writeBytes(settingsPath, LastYearSettings);
    const QString missingDirectory = dir.path() + QStringLiteral("/missing/");

    // The marker cannot be written into a directory that does not exist. The setup still returns
    // true, carries the profile over and records that directory as THISYEAR without creating it.
    EXPECT_TRUE(FirstRunSetup(settings, missingDirectory, profile, directories));

    EXPECT_FALSE(QFile::exists(missingDirectory));
    EXPECT_EQ(profile.preparer, QStringLiteral("Jane Roe"));
    EXPECT_EQ(settings.ReadSetting(section::DefaultDirectories, key::ThisYear), missingDirectory);
}

TEST_F(FirstRunSetupTest, PreferencesAtStartUpComeFromThisYearsSections)
{
    writeBytes(settingsPath, LastYearSettings);
    Preferences first;
    // On the first start the settings are carried over before this year's values are read.
    loadPreferencesAtStartUp(settings, programDirectory, first);
    EXPECT_EQ(first.profile.preparer, QStringLiteral("Jane Roe"));
    EXPECT_EQ(first.directories.thisYear, programDirectory);
    EXPECT_EQ(first.directories.lastYear, QStringLiteral("/home/jane/korva17/"));

    // Later starts read this year's sections only, as the preparer last saved them.
    settings.WriteSetting(section::Profile, QStringLiteral("PREPARER"), QStringLiteral("Jane Roe, CPA"));
    // A write to the prior-year profile section has no effect on later starts.
    settings.WriteSetting(section::PriorProfile, QStringLiteral("COMPANY"), QStringLiteral("Old name"));
    Preferences later;
    loadPreferencesAtStartUp(settings, programDirectory, later);
    EXPECT_EQ(later.profile.preparer, QStringLiteral("Jane Roe, CPA"));
    EXPECT_EQ(later.profile.company, QStringLiteral("Roe & Co"));
    // A blank SSN reads back as the pattern ___-__-____.
    EXPECT_EQ(later.profile.ssn, QStringLiteral("___-__-____"));
}

} // namespace
} // namespace korva
