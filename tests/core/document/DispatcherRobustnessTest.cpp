/*
 * Feeds ReturnDocument::openFile empty, truncated, overlong, endless, unreadable and random
 * inputs. expectHandled checks that each ends in a failed open with one of four known file
 * messages, and that change tracking is enabled again afterwards. The fixture turns on
 * BatchImportMode for every test. The random test uses a fixed seed, so each run sees the same
 * bytes.
 */
#include "core/document/DocumentFixture.h"

#include "core/files/ReturnFileLayout.h"

#include <QFile>
#include <QRandomGenerator>

#include <sys/stat.h>
#include <unistd.h>

using namespace korva;
using namespace korva::test;

namespace {

class DispatcherRobustness : public DocumentTest
{
protected:
    // Every test in this file opens files with batch import mode on.
    DispatcherRobustness() { doc.state().BatchImportMode = true; }

    // Every bad file ends in one of the file messages, never in a crash, with tracking on again.
    void expectHandled(const QString& file, const char* what)
    {
        // Cleared so that the last message checked below comes from this open alone.
        prompter.clear();
        const OpenResult r = doc.openFile(file);
        EXPECT_NE(r.status, OpenStatus::Loaded) << what;
        ASSERT_FALSE(prompter.messages().isEmpty()) << what;
        const QString& text = prompter.messages().last().text;
        const bool known = text.startsWith("The file is either corrupted") ||
                           text.startsWith("Sorry, Unrecognizable File Format:") ||
                           text.startsWith("The file could not be opened.") ||
                           text.startsWith("The input file was not successfully loaded.");
        EXPECT_TRUE(known) << what << ": " << text.toStdString();
        EXPECT_TRUE(doc.state().TrackingEnabled) << what;
    }
};

TEST_F(DispatcherRobustness, BadFilesOfEveryKind)
{
    const QByteArray current = currentFile(filledReturn());
    const QByteArray prior = priorYearFile(filledReturn());
    expectHandled(put("empty.D18", ""), "empty");
    expectHandled(put("blank.D18", "   \r\n"), "blank line");
    expectHandled(put("quote.D18", "\""), "lone quote");
    expectHandled(put("magic.D18", "\"DC18v06.01.17\""), "magic only");
    // After a valid header, a single line of 3,000,000 bytes with no line break.
    expectHandled(put("longline.D18", "\"DC18v06.01.17\"\r\n" + QByteArray(3'000'000, 'x')), "very long line");
    // An opening quote that is never closed, running to the end of the file.
    expectHandled(put("longquote.D18", "\"DC18v06.01.17\"\r\n\"" + QByteArray(3'000'000, 'x')), "open string");
    expectHandled(dir.path(), "folder");
    // /dev/zero never reaches end of file, so this passes only if the reader stops by itself.
    expectHandled("/dev/zero", "endless device");
    const QString fifo = path("pipe.D18");
    // A named pipe with no writer: a plain blocking open for reading waits for a writer, so the
    // test finishes only if openFile does not wait on it.
    ASSERT_EQ(mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    expectHandled(fifo, "pipe that nobody writes");
    expectHandled(put("cut.D17", prior.left(prior.size() / 2)), "prior-year cut in half");
    expectHandled(put("legacycut.dat", legacyFile(Return()).left(4000)), "legacy cut short");
    QByteArray noQuotes = current;
    // Replacing every quote with a space keeps the length and line structure but breaks every
    // quoted field.
    noQuotes.replace('"', ' ');
    expectHandled(put("noquotes.D18", noQuotes), "quotes stripped");
}

TEST_F(DispatcherRobustness, RandomBytesAndRandomDamage)
{
    // A fixed seed gives the same 40 rounds on every run.
    QRandomGenerator rng(20182);
    const QByteArray current = currentFile(filledReturn());
    for (int i = 0; i < 40; ++i) {
        // bounded(1, 5000) excludes the upper bound, so lengths run from 1 to 4999 bytes.
        QByteArray bytes(int(rng.bounded(1, 5000)), Qt::Uninitialized);
        for (char& c : bytes)
            c = char(rng.bounded(256));
        prompter.clear();
        // Random bytes may produce any message, so only tracking is checked.
        doc.openFile(put("random.D18", bytes));
        EXPECT_TRUE(doc.state().TrackingEnabled);
        // Damage inside a real file: a cut, a stray quote, a bad number.
        QByteArray damaged = current;
        // The damage goes at or after byte 20, so the header line stays whole.
        const int at = int(rng.bounded(20, damaged.size()));
        // Odd rounds insert a lone quote, even rounds a line that is not a number.
        damaged.insert(at, i % 2 ? "\"" : "#x#\r\n");
        prompter.clear();
        // The kept length lies in [at, size), so the file may end exactly before the inserted
        // text, giving a plain cut, or inside or after it.
        doc.openFile(put("damaged.D18", damaged.left(int(rng.bounded(at, damaged.size())))));
        EXPECT_TRUE(doc.state().TrackingEnabled);
    }
}

TEST_F(DispatcherRobustness, FileWithoutReadPermission)
{
    // Root bypasses file permissions, so the open would succeed and the test cannot apply.
    if (geteuid() == 0)
        GTEST_SKIP() << "root reads every file";
    const QString file = put("locked.D18", currentFile(Return()));
    // An empty permission set clears every read, write and execute bit.
    QFile::setPermissions(file, QFileDevice::Permissions());
    expectHandled(file, "no permission");
    // The message carries the error number and the system's error text.
    EXPECT_TRUE(prompter.messages().last().text.contains("Error = 70\nPermission denied"));
}

} // namespace
