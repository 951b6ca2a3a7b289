/*
 * Tests the settings layer in three parts: IniFile reading and writing single keys of an INI file,
 * Settings::resolveFilePath choosing that file from an environment block, and the profile and
 * default-directory helpers that map structs onto keys. IniFile tests write raw bytes with
 * writeBytes and compare the file byte for byte with readBytes, because line ends, Windows-1252
 * encoding and untouched lines are all part of what is checked. A read goes back to the file each
 * time, and a write rereads it before changing its one line, which lets two IniFile objects on one
 * path interleave. The path fixture points XDG_CONFIG_HOME at a temporary directory and restores
 * it afterwards.
 */
#include "core/settings/Settings.h"
#include "core/platform/IniFile.h"
#include "core/settings/PreparerProfile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <vector>

namespace korva {
namespace {

QByteArray readBytes(const QString& path)
{
    QFile file(path);
    // A missing or unopenable file yields an empty array, so a comparison against the expected
    // bytes fails instead of crashing.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // ASSERT inside a void helper returns only from the helper, so a failed open skips the write
    // while the calling test carries on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

class IniFileTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    // The path is in a fresh temporary directory, and the file does not exist until a test writes
    // it.
    QString path = dir.filePath(QStringLiteral("KORVA.INI"));
};

struct ReadCase
{
    const char* name;
    QByteArray content;
    const char* section;
    const char* key;
    QString expected;
};

TEST_F(IniFileTest, ReadsValuesAsStored)
{
    // This value is longer than IniFile::MaxValueLength, so reading it must cut it.
    const QByteArray longValue(200, 'x');
    // Together the cases show several rules. Blanks around section, key and value are trimmed,
    // names match without regard to case, and CRLF and LF line ends both work. Only the first
    // matching section and the first matching key count, so a second [S] is never searched and a
    // later duplicate key is ignored.
    const std::vector<ReadCase> cases = {
        {"blanks around names and value", "  [ KORVA2018 ]  \r\n  PREPARER  =  Jane Roe \t\r\n", "KORVA2018",
         "PREPARER", QStringLiteral("Jane Roe")},
        {"letter case of section and key", "[korva2018]\r\nPreparer=Jane\r\n", "KORVA2018", "PREPARER",
         QStringLiteral("Jane")},
        {"LF-only lines", "[S]\nA=1\nB=2\n", "S", "B", QStringLiteral("2")},
        {"last line without line end", "[S]\r\nA=1", "S", "A", QStringLiteral("1")},
        {"value cut to 143 characters", "[S]\r\nA=" + longValue + "\r\n", "S", "A",
         QString(IniFile::MaxValueLength, QLatin1Char('x'))},
        {"cut after trimming", "[S]\r\nA=   " + longValue + "\r\n", "S", "A",
         QString(IniFile::MaxValueLength, QLatin1Char('x'))},
        {"Windows-1252 bytes", "[S]\r\nA=caf\xE9 \x80 5\r\n", "S", "A", QStringLiteral(u"café € 5")},
        {"first '=' separates", "[S]\r\nA=x=y\r\n", "S", "A", QStringLiteral("x=y")},
        {"first of two keys", "[S]\r\nA=1\r\nA=2\r\n", "S", "A", QStringLiteral("1")},
        {"first of two sections", "[S]\r\nB=1\r\n[S]\r\nA=2\r\n", "S", "A", QString()},
        {"key of another section", "[T]\r\nA=1\r\n[S]\r\nB=2\r\n", "S", "A", QString()},
        {"key before any section", "A=1\r\n[S]\r\n", "S", "A", QString()},
        {"commented key", "[S]\r\n;A=1\r\n#A=2\r\n", "S", "A", QString()},
        {"missing section", "[T]\r\nA=1\r\n", "S", "A", QString()},
        {"empty value", "[S]\r\nA=   \r\n", "S", "A", QString()},
    };
    for (const ReadCase& c : cases) {
        // SCOPED_TRACE adds the case name to any failure reported in this iteration.
        SCOPED_TRACE(c.name);
        // Each case overwrites the same file, so no content carries over from the previous case.
        writeBytes(path, c.content);
        EXPECT_EQ(IniFile(path).read(QString::fromLatin1(c.section), QString::fromLatin1(c.key)), c.expected);
    }
}

TEST_F(IniFileTest, MissingFileReadsEmptyAndIsNotCreated)
{
    EXPECT_EQ(IniFile(path).read(QStringLiteral("S"), QStringLiteral("A")), QString());
    // Reading a missing key from a missing file must not create the file as a side effect.
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(IniFileTest, ReadsTheFileAgainEachTime)
{
    // The object is built before the file exists and reads after two separate writes, so nothing
    // may be cached at construction or on the first read.
    IniFile ini(path);
    writeBytes(path, "[S]\r\nA=1\r\n");
    EXPECT_EQ(ini.read(QStringLiteral("S"), QStringLiteral("A")), QStringLiteral("1"));
    writeBytes(path, "[S]\r\nA=2\r\n");
    EXPECT_EQ(ini.read(QStringLiteral("S"), QStringLiteral("A")), QStringLiteral("2"));
}

struct WriteCase
{
    const char* name;
    const char* section;
    const char* key;
    QString value;
    QByteArray expected;
};

TEST_F(IniFileTest, WriteChangesOnlyItsKeyAndWritesCrLf)
{
    // The first line and the COMPANY line end in LF only, and the section also holds a comment, a
    // non-key line and two blank lines. Every expected result turns all line ends into CRLF and
    // leaves the other text as typed.
    const QByteArray before = "; KORVA settings\n"
                              "[KORVA2018]\r\n"
                              "  Preparer = Old Name \r\n"
                              "# kept as typed\r\n"
                              "COMPANY=Roe & Co\n"
                              "not a key line\r\n"
                              "\r\n"
                              "\r\n"
                              "[2018FILESOPENED]\r\n"
                              "FILE1=C:\\DATA\\A.K18\r\n"
                              "\r\n";
    // A replaced value rewrites its line as the stored key spelling, '=' and the value, with the
    // blanks dropped. A new key goes right after the section's last key line, ahead of the non-key
    // and blank lines. A missing section is appended at the end of the file. An empty value writes
    // FILE1= instead of removing the key.
    const std::vector<WriteCase> cases = {
        {"replaces the value, keeping the key's spelling", "korva2018", "PREPARER", QStringLiteral("Jane Roe"),
         "; KORVA settings\r\n"
         "[KORVA2018]\r\n"
         "Preparer=Jane Roe\r\n"
         "# kept as typed\r\n"
         "COMPANY=Roe & Co\r\n"
         "not a key line\r\n"
         "\r\n"
         "\r\n"
         "[2018FILESOPENED]\r\n"
         "FILE1=C:\\DATA\\A.K18\r\n"
         "\r\n"},
        {"adds a key after the section's last key", "KORVA2018", "PTIN", QStringLiteral("P01234567"),
         "; KORVA settings\r\n"
         "[KORVA2018]\r\n"
         "  Preparer = Old Name \r\n"
         "# kept as typed\r\n"
         "COMPANY=Roe & Co\r\n"
         "PTIN=P01234567\r\n"
         "not a key line\r\n"
         "\r\n"
         "\r\n"
         "[2018FILESOPENED]\r\n"
         "FILE1=C:\\DATA\\A.K18\r\n"
         "\r\n"},
        {"adds a key to the last section before its blank lines", "2018FILESOPENED", "FILE2", QStringLiteral("B"),
         "; KORVA settings\r\n"
         "[KORVA2018]\r\n"
         "  Preparer = Old Name \r\n"
         "# kept as typed\r\n"
         "COMPANY=Roe & Co\r\n"
         "not a key line\r\n"
         "\r\n"
         "\r\n"
         "[2018FILESOPENED]\r\n"
         "FILE1=C:\\DATA\\A.K18\r\n"
         "FILE2=B\r\n"
         "\r\n"},
        {"appends a new section", "2018DEFAULTDIRECTORIES", "THISYEAR", QStringLiteral("/opt/korva/"),
         "; KORVA settings\r\n"
         "[KORVA2018]\r\n"
         "  Preparer = Old Name \r\n"
         "# kept as typed\r\n"
         "COMPANY=Roe & Co\r\n"
         "not a key line\r\n"
         "\r\n"
         "\r\n"
         "[2018FILESOPENED]\r\n"
         "FILE1=C:\\DATA\\A.K18\r\n"
         "\r\n"
         "[2018DEFAULTDIRECTORIES]\r\n"
         "THISYEAR=/opt/korva/\r\n"},
        {"empty value keeps the key", "2018FILESOPENED", "FILE1", QString(),
         "; KORVA settings\r\n"
         "[KORVA2018]\r\n"
         "  Preparer = Old Name \r\n"
         "# kept as typed\r\n"
         "COMPANY=Roe & Co\r\n"
         "not a key line\r\n"
         "\r\n"
         "\r\n"
         "[2018FILESOPENED]\r\n"
         "FILE1=\r\n"
         "\r\n"},
    };
    for (const WriteCase& c : cases) {
        SCOPED_TRACE(c.name);
        writeBytes(path, before);
        // write returns true on success; the result is checked before the bytes are compared.
        EXPECT_TRUE(IniFile(path).write(QString::fromLatin1(c.section), QString::fromLatin1(c.key), c.value));
        EXPECT_EQ(readBytes(path), c.expected);
    }
}

TEST_F(IniFileTest, WriteKeepsBytesOfOtherLines)
{
    // Bytes Windows-1252 leaves undefined and a lone CR inside a line survive a write elsewhere.
    const QByteArray odd = "NOTE=\x81\x8D\x8F\x90\x9D \xE9\rX\r\n";
    writeBytes(path, "[S]\r\n" + odd);
    ASSERT_TRUE(IniFile(path).write(QStringLiteral("T"), QStringLiteral("A"), QStringLiteral("1")));
    // The untouched line comes out byte for byte, and the missing section [T] is appended after it
    // with CRLF line ends.
    EXPECT_EQ(readBytes(path), "[S]\r\n" + odd + "[T]\r\nA=1\r\n");
}

TEST_F(IniFileTest, CreatesMissingFile)
{
    IniFile ini(path);
    ASSERT_TRUE(ini.write(QStringLiteral("KORVA2018"), QStringLiteral("PREPARER"), QStringLiteral(u"Zoë €")));
    // Writing creates the file with the section header and the key. The value is stored in
    // Windows-1252, where ë and € are single bytes, and it reads back as the same text.
    EXPECT_EQ(readBytes(path), "[KORVA2018]\r\nPREPARER=Zo\xEB \x80\r\n");
    EXPECT_EQ(ini.read(QStringLiteral("KORVA2018"), QStringLiteral("PREPARER")), QStringLiteral(u"Zoë €"));
}

TEST_F(IniFileTest, LineBreaksInValueCannotAddKeys)
{
    IniFile ini(path);
    ASSERT_TRUE(ini.write(QStringLiteral("S"), QStringLiteral("A"), QStringLiteral("x\r\nEVIL=1\n[T]\rB=2")));
    // Each CRLF, LF or lone CR in the value becomes one space, so the value stays on a single
    // line. The two reads below confirm that no EVIL key and no [T] section came out of it.
    EXPECT_EQ(readBytes(path), "[S]\r\nA=x EVIL=1 [T] B=2\r\n");
    EXPECT_EQ(ini.read(QStringLiteral("S"), QStringLiteral("EVIL")), QString());
    EXPECT_EQ(ini.read(QStringLiteral("T"), QStringLiteral("B")), QString());
}

TEST_F(IniFileTest, TwoCopiesDoNotUndoEachOther)
{
    // Two objects share one path. The third write keeps B=2 from the second object, so each write
    // works from the file as it is now, not from the writer's earlier view of it.
    IniFile first(path);
    IniFile second(path);
    ASSERT_TRUE(first.write(QStringLiteral("S"), QStringLiteral("A"), QStringLiteral("1")));
    ASSERT_TRUE(second.write(QStringLiteral("S"), QStringLiteral("B"), QStringLiteral("2")));
    ASSERT_TRUE(first.write(QStringLiteral("T"), QStringLiteral("C"), QStringLiteral("3")));
    EXPECT_EQ(readBytes(path), "[S]\r\nA=1\r\nB=2\r\n[T]\r\nC=3\r\n");
}

TEST_F(IniFileTest, FailedWriteReportsAndCreatesNothing)
{
    const QString missingDir = dir.filePath(QStringLiteral("missing"));
    IniFile ini(missingDir + QStringLiteral("/KORVA.INI"));
    EXPECT_FALSE(ini.write(QStringLiteral("S"), QStringLiteral("A"), QStringLiteral("1")));
    // The failed write creates neither the file nor its missing parent directory.
    EXPECT_FALSE(QDir(missingDir).exists());
}

// Resolution of the settings file's path from the environment.
class SettingsPathTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Records whether the variable was set as well as its value, because an unset variable and
        // an empty one are not the same.
        m_hadConfigHome = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
        m_oldConfigHome = qgetenv("XDG_CONFIG_HOME");
        // Points the configuration directory at configDir, so the default path lands in a
        // temporary directory.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(configDir.path()));
    }
    void TearDown() override
    {
        // Unsets the variable when it was unset before the test, rather than leaving it set to an
        // empty value.
        if (m_hadConfigHome)
            qputenv("XDG_CONFIG_HOME", m_oldConfigHome);
        else
            qunsetenv("XDG_CONFIG_HOME");
    }

    QTemporaryDir configDir;

private:
    bool m_hadConfigHome = false;
    QByteArray m_oldConfigHome;
};

TEST_F(SettingsPathTest, ResolvesFromEnvironment)
{
    // This is the default location: KORVA.INI directly inside the directory that XDG_CONFIG_HOME
    // names.
    const QString inConfig = configDir.path() + QLatin1Char('/');
    struct Case
    {
        const char* name;
        std::vector<const char*> environment;
        QString expected;
    };
    // The entry name KORVA.INI matches without regard to case, but only exactly. Its value is
    // trimmed and keeps its case. A value naming a directory is used as given, even when relative,
    // while a bare file name is placed in the configuration directory. The first entry wins, and a
    // blank one counts as unset even when a later entry has a value.
    const std::vector<Case> cases = {
        {"no entry", {"PATH=/usr/bin", "HOME=/root"}, inConfig + QStringLiteral("KORVA.INI")},
        {"empty environment", {}, inConfig + QStringLiteral("KORVA.INI")},
        {"path with directory, trimmed, case kept",
         {"PATH=/usr/bin", "korva.ini=  /tmp/x/My.ini  "},
         QStringLiteral("/tmp/x/My.ini")},
        {"relative path with directory", {"KORVA.INI=conf/My.ini"}, QStringLiteral("conf/My.ini")},
        {"bare name lies in the configuration directory",
         {"Korva.Ini=Mine.ini"},
         inConfig + QStringLiteral("Mine.ini")},
        {"first entry wins", {"KORVA.INI=/a/one.ini", "KORVA.INI=/a/two.ini"}, QStringLiteral("/a/one.ini")},
        {"blank value counts as unset",
         {"KORVA.INI=   ", "KORVA.INI=/a/two.ini"},
         inConfig + QStringLiteral("KORVA.INI")},
        {"longer or shorter names do not match",
         {"KORVA.INIX=/a/x.ini", "XKORVA.INI=/a/y.ini", "KORVA.IN=/a/z.ini"},
         inConfig + QStringLiteral("KORVA.INI")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<const char*> environment = c.environment;
        // resolveFilePath takes a null-terminated array of NAME=VALUE strings, so the terminator
        // is appended to each case's copy.
        environment.push_back(nullptr);
        EXPECT_EQ(Settings::resolveFilePath(environment.data()), c.expected);
    }
}

// The profile and the default directories in the settings file.
class ProfileSettingsTest : public IniFileTest
{
protected:
    // Derives from IniFileTest, so Settings uses the same temporary path that readBytes and
    // writeBytes work on.
    Settings settings{path};
};

TEST_F(ProfileSettingsTest, KeysInCarryOverOrder)
{
    QStringList keys;
    for (const ProfileKey& entry : profileKeys())
        keys << entry.key;
    // This order differs from the field order of PreparerProfile, where billingRate comes before
    // ptin. The saved file below follows this order.
    EXPECT_EQ(keys, QStringList({"PREPARER", "COMPANY", "ADDRESS1", "ADDRESS2", "CITY_STATE_ZIP", "PHONE", "PTIN",
                                 "SSN", "FEIN", "BILLING RATE"}));
}

TEST_F(ProfileSettingsTest, SavedProfileLoadsBack)
{
    const PreparerProfile profile{.preparer = QStringLiteral("Jane Roe"),
                                  .company = QStringLiteral("Roe & Co"),
                                  .address1 = QStringLiteral("1 Main St"),
                                  .address2 = QStringLiteral("Suite 2"),
                                  .cityStateZip = QStringLiteral("Washington, DC 20001"),
                                  .phone = QStringLiteral("(202) 555-0100"),
                                  .billingRate = QStringLiteral("85.00"),
                                  .ptin = QStringLiteral("P01234567"),
                                  .ssn = QStringLiteral("123-45-6789"),
                                  .fein = QStringLiteral("12-3456789")};
    saveProfile(settings, profile);
    // Saving into a missing file creates the profile section, named KORVA2018 in the file, with
    // one key per profileKeys() entry in that order.
    EXPECT_EQ(readBytes(path), "[KORVA2018]\r\n"
                               "PREPARER=Jane Roe\r\n"
                               "COMPANY=Roe & Co\r\n"
                               "ADDRESS1=1 Main St\r\n"
                               "ADDRESS2=Suite 2\r\n"
                               "CITY_STATE_ZIP=Washington, DC 20001\r\n"
                               "PHONE=(202) 555-0100\r\n"
                               "PTIN=P01234567\r\n"
                               "SSN=123-45-6789\r\n"
                               "FEIN=12-3456789\r\n"
                               "BILLING RATE=85.00\r\n");
    PreparerProfile loaded;
    loadProfile(settings, section::Profile, loaded);
    EXPECT_EQ(loaded, profile);
}

TEST_F(ProfileSettingsTest, LoadLeavesMissingFieldsAlone)
{
    // The file holds PREPARER, an empty SSN and a lowercase billing rate key, with no COMPANY or
    // PHONE.
    writeBytes(path, "[KORVA2018]\r\nPREPARER=Jane\r\nSSN=\r\nbilling rate=90\r\n");
    PreparerProfile profile;
    profile.company = QStringLiteral("Kept");
    loadProfile(settings, section::Profile, profile);
    EXPECT_EQ(profile.preparer, QStringLiteral("Jane"));
    // Key matching ignores case, so billing rate fills billingRate.
    EXPECT_EQ(profile.billingRate, QStringLiteral("90"));
    // A field whose key is absent keeps the value it had before loading.
    EXPECT_EQ(profile.company, QStringLiteral("Kept"));
    // A read gives the same empty string for SSN= as for a missing key, and ssn and phone both end
    // up as EmptySsn and EmptyPhone.
    EXPECT_EQ(profile.ssn, EmptySsn);
    EXPECT_EQ(profile.phone, EmptyPhone);
}

TEST_F(ProfileSettingsTest, DefaultDirectories)
{
    saveDefaultDirectories(settings, {QStringLiteral("/data/2018/"), QStringLiteral("/data/2017/")});
    // THISYEAR and LASTYEAR in 2018DEFAULTDIRECTORIES hold the two directories, in that order.
    EXPECT_EQ(readBytes(path), "[2018DEFAULTDIRECTORIES]\r\nTHISYEAR=/data/2018/\r\nLASTYEAR=/data/2017/\r\n");
    DefaultDirectories loaded;
    loadDefaultDirectories(settings, loaded);
    EXPECT_EQ(loaded, (DefaultDirectories{QStringLiteral("/data/2018/"), QStringLiteral("/data/2017/")}));

    writeBytes(path, "[2018DEFAULTDIRECTORIES]\r\nTHISYEAR=/new/\r\n");
    // Loading into the already filled struct while LASTYEAR is missing keeps the second directory
    // from the earlier load.
    loadDefaultDirectories(settings, loaded);
    EXPECT_EQ(loaded, (DefaultDirectories{QStringLiteral("/new/"), QStringLiteral("/data/2017/")}));
}

} // namespace
} // namespace korva
