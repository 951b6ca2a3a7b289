/*
 * Tests FileLock and the lock-file helpers on a company file in a temporary directory. The lock is
 * a hidden file beside the company file holding an encoded LockOwner; decoding rejects damaged
 * text. A lock is taken over at once when it is damaged, from an earlier boot, or its process is
 * gone or its number reused. Another machine's lock gives way only to takeOver. Further tests
 * cover recheck after outside changes, a lock that cannot be created, and races among threads and
 * among separate processes. leftovers() confirms that no lock or helper file outlives its holder.
 */
#include "core/files/FileLock.h"
#include "Fixtures.h"
#include "LockHolderProcess.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <latch>
#include <memory>
#include <thread>
#include <vector>

namespace korva {
// Lets gtest print a LockOwner in failure messages as its encoded lock text.
void PrintTo(const LockOwner& o, std::ostream* os)
{
    *os << encodeLockOwner(o).toStdString();
}
} // namespace korva

using namespace korva;
using namespace korva::test;

namespace {

LockOwner me()
{
    // Stamped with the current time on each call, so two calls can differ in `since`; tests
    // compare only pid where that matters.
    return thisProcessOwner(QDateTime::currentDateTimeUtc());
}

// A copy of the program on another machine that took the lock `secondsAgo`.
LockOwner elsewhere(qint64 secondsAgo)
{
    // Machine and boot differ from this process's, so its pid cannot be checked here, and the lock
    // must count as live however old it is.
    LockOwner o;
    o.user = QStringLiteral("mkeller");
    o.host = QStringLiteral("ws-front-desk");
    o.machine = QStringLiteral("not-this-machine");
    o.boot = QStringLiteral("its-own-boot");
    o.pid = 4242;
    o.since = QDateTime::currentDateTimeUtc().addSecs(-secondsAgo);
    return o;
}

// Runs a short command and waits for it to end, giving the number of a process that no longer
// runs.
qint64 finishedProcessPid()
{
    QProcess p;
    p.start(QStringLiteral("true"), {});
    p.waitForStarted();
    const qint64 pid = p.processId();
    p.waitForFinished();
    return pid;
}

class FileLockTest : public ::testing::Test
{
protected:
    QString file(const QString& name = QStringLiteral("CLIENT.D18"))
    {
        const QString path = dir.filePath(name);
        // Each call rewrites the company file, so a case loop can reuse the same path.
        writeBytes(path, "\"DC18v06.01.17\"\r\n");
        return path;
    }
    QString lockOf(const QString& path) { return lockFilePath(path); }
    void putLock(const QString& path, const QByteArray& bytes) { writeBytes(lockOf(path), bytes); }
    // Nothing but the company files: no lock, no helper file left behind.
    QStringList leftovers() const
    {
        // Hidden is needed because lock names begin with a dot.
        QStringList names = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
        names.removeIf([](const QString& n) { return n.endsWith(QLatin1String(".D18")); });
        return names;
    }

    QTemporaryDir dir;
};

TEST(LockFileFormat, OwnerReadsBackAndADamagedLockReadsAsNone)
{
    const LockOwner owner = me();
    EXPECT_FALSE(owner.user.isEmpty());
    EXPECT_FALSE(owner.host.isEmpty());
    EXPECT_GT(owner.pid, 0);
    const QByteArray bytes = encodeLockOwner(owner);
    ASSERT_EQ(decodeLockOwner(bytes), owner);

    const QByteArray valid = encodeLockOwner(elsewhere(0));
    struct Case
    {
        const char* what;
        QByteArray bytes;
    };
    // A lock needs the header, a pid above zero, a readable time and key=value on every line; any
    // one missing makes it read as no owner.
    const Case damaged[] = {
        {"empty", ""},
        {"cut short", valid.left(valid.size() / 2)},
        {"another header", "LOCK\nuser=a\nhost=b\npid=1\nsince=2018-01-01T00:00:00Z\n"},
        {"no process", "KORVA 2018 lock file\nuser=a\nhost=b\nsince=2018-01-01T00:00:00Z\n"},
        {"process 0", "KORVA 2018 lock file\nuser=a\nhost=b\npid=0\nsince=2018-01-01T00:00:00Z\n"},
        {"bad time", "KORVA 2018 lock file\nuser=a\nhost=b\npid=1\nsince=yesterday\n"},
        {"a line without =", valid + "junk\n"},
        {"binary", QByteArray("\0\xff\xfe KORVA", 9)},
    };
    for (const Case& c : damaged)
        EXPECT_FALSE(decodeLockOwner(c.bytes)) << c.what;
    // Keys a later version adds are passed over.
    ASSERT_TRUE(decodeLockOwner(valid));
    // An unknown key is skipped, so the record reads the same with or without it.
    EXPECT_EQ(decodeLockOwner(valid + "seat=3\n"), decodeLockOwner(valid));
}

TEST(LockFileFormat, LockFilesAreKnownByTheirNames)
{
    // The lock sits in the same directory under the company file's name with a dot before it and
    // ".korva-lock" after it; the suffix matches in any case and with either slash, and a further
    // suffix marks helper files.
    const QString lock = lockFilePath(QDir::tempPath() + QStringLiteral("/ACME CORP.D18"));
    EXPECT_TRUE(lock.endsWith(QLatin1String("/.ACME CORP.D18.korva-lock"))) << lock.toStdString();
    struct Case
    {
        const char* name;
        bool lock;
    };
    const Case cases[] = {
        {".ACME.D18.korva-lock", true},
        {"/share/clients/.ACME.D18.korva-lock", true},
        {"C:\\share\\.ACME.D18.KORVA-LOCK", true},
        {".ACME.D18.korva-lock.takeover", true}, // the short-lived helper files too
        {".ACME.D18.korva-lock.a8Xk2P", true},
        {"ACME.D18", false},
        {"ACME.D17", false},
        {".ACME.D18", false},
        {"korva-lock.D18", false},
        {"/share/.korva-lock/ACME.D18", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isLockFileName(QString::fromUtf8(c.name)), c.lock) << c.name;
    EXPECT_TRUE(isLockFileName(lock));
}

TEST_F(FileLockTest, OneHolderAtATimeAndReleaseRemovesTheLock)
{
    const QString path = file();
    {
        FileLock first(path);
        ASSERT_EQ(first.tryLock(me()), FileLock::Status::Locked);
        EXPECT_EQ(decodeLockOwner(readBytes(lockOf(path)))->pid, me().pid);
        EXPECT_EQ(leftovers(), QStringList{QStringLiteral(".CLIENT.D18.korva-lock")});

        // A second holder in this very process is held off like any other.
        FileLock second(path);
        EXPECT_EQ(second.tryLock(me()), FileLock::Status::Held);
        ASSERT_TRUE(second.owner());
        EXPECT_EQ(second.owner()->pid, me().pid);
        EXPECT_EQ(liveLockOwner(path), second.owner());
        EXPECT_TRUE(lockOwnerText(*second.owner()).startsWith(me().user + " on " + me().host + " since "));

        // Once released, nothing is live and the waiting lock gets it.
        first.unlock();
        EXPECT_FALSE(liveLockOwner(path));
        EXPECT_EQ(second.tryLock(me()), FileLock::Status::Locked);
    }
    // Released when the holder goes.
    EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(' ').toStdString();
}

TEST_F(FileLockTest, DamagedAndLeftOverLocksAreTakenOver)
{
    // Each owner is this process with one field changed: an earlier boot, a start time that no
    // longer matches the pid, or the pid of a process that has ended.
    LockOwner otherBoot = me();
    otherBoot.boot = QStringLiteral("before-the-last-restart");
    LockOwner reusedPid = me(); // this process's number, but another process's start
    reusedPid.started += 1;
    LockOwner gonePid = me();
    gonePid.pid = finishedProcessPid();
    gonePid.started = 0;
    const QByteArray valid = encodeLockOwner(elsewhere(0));
    struct Case
    {
        const char* what;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"empty", ""},
        {"garbage", "\x01\x02 not a lock"},
        {"cut short", valid.left(20)},
        {"from before a restart", encodeLockOwner(otherBoot)},
        {"its process number now another's", encodeLockOwner(reusedPid)},
        {"its process ended", encodeLockOwner(gonePid)},
    };
    // Every case puts the bad lock back, checks it reads as no live owner, then takes and releases
    // it with nothing left behind.
    for (const Case& c : cases) {
        const QString path = file();
        putLock(path, c.bytes);
        EXPECT_FALSE(liveLockOwner(path)) << c.what;
        FileLock lock(path);
        EXPECT_EQ(lock.tryLock(me()), FileLock::Status::Locked) << c.what;
        EXPECT_EQ(decodeLockOwner(readBytes(lockOf(path)))->pid, me().pid) << c.what;
        lock.unlock();
        EXPECT_TRUE(leftovers().isEmpty()) << c.what;
    }
}

TEST_F(FileLockTest, AnotherMachinesLockIsTakenOverOnlyWhenAsked)
{
    const QString path = file();
    // Three days old yet still held: age alone never frees another machine's lock.
    const LockOwner old = elsewhere(3 * 86400);
    putLock(path, encodeLockOwner(old));
    EXPECT_EQ(liveLockOwner(path), old);

    FileLock lock(path);
    EXPECT_EQ(lock.tryLock(me()), FileLock::Status::Held);
    EXPECT_EQ(lock.owner(), old);
    EXPECT_EQ(readBytes(lockOf(path)), encodeLockOwner(old));

    // Meanwhile a third copy took it: the takeover leaves that lock alone and names its holder.
    const LockOwner third = elsewhere(5);
    // takeOver looks at the lock again and gives way when the owner differs from the one tryLock
    // saw; a second takeOver then finds the owner it was shown and replaces it.
    putLock(path, encodeLockOwner(third));
    EXPECT_EQ(lock.takeOver(me()), FileLock::Status::Held);
    EXPECT_EQ(lock.owner(), third);
    EXPECT_EQ(readBytes(lockOf(path)), encodeLockOwner(third));

    EXPECT_EQ(lock.takeOver(me()), FileLock::Status::Locked);
    EXPECT_EQ(decodeLockOwner(readBytes(lockOf(path)))->pid, me().pid);
}

TEST_F(FileLockTest, ALockTakenOverElsewhereIsNoLongerThisOne)
{
    const QString path = file();
    FileLock lock(path);
    ASSERT_EQ(lock.tryLock(me()), FileLock::Status::Locked);
    EXPECT_EQ(lock.recheck(), FileLock::Status::Locked);

    // Removed behind its back: made again.
    QFile::remove(lockOf(path));
    EXPECT_EQ(lock.recheck(), FileLock::Status::Locked);
    EXPECT_TRUE(QFile::exists(lockOf(path)));

    const LockOwner taker = elsewhere(0);
    putLock(path, encodeLockOwner(taker));
    EXPECT_EQ(lock.recheck(), FileLock::Status::Held);
    EXPECT_FALSE(lock.isLocked());
    EXPECT_EQ(lock.owner(), taker);
    lock.unlock();
    EXPECT_EQ(readBytes(lockOf(path)), encodeLockOwner(taker)) << "the taker's lock stays";
}

TEST_F(FileLockTest, ALockThatCannotBeMadeIsReported)
{
    // The lock's name is longer than the company file's: one of 240 characters leaves no room for it.
    const QString path = file(QString(236, QLatin1Char('x')) + QStringLiteral(".D18"));
    FileLock lock(path);
    // The failure carries the system's errno, here ENAMETOOLONG, and leaves no partial files.
    EXPECT_EQ(lock.tryLock(me()), FileLock::Status::NotCreated);
    EXPECT_EQ(lock.errorNumber(), ENAMETOOLONG);
    EXPECT_FALSE(lock.isLocked());
    EXPECT_TRUE(leftovers().isEmpty());
}

TEST_F(FileLockTest, OfThreadsRacingForOneFileExactlyOneGetsIt)
{
    constexpr int Threads = 8;
    // Thirty rounds of eight threads; the latch lets them all call tryLock together, and odd
    // rounds start with a dead owner's lock so the takeover path is raced too.
    for (int round = 0; round < 30; ++round) {
        const QString path = file(QStringLiteral("R%1.D18").arg(round));
        // Every other round the racers find a lock left by a copy that died, and take it over.
        if (round % 2) {
            LockOwner dead = me();
            dead.boot = QStringLiteral("before-the-last-restart");
            putLock(path, encodeLockOwner(dead));
        }
        // Locks are built before any thread starts and freed when the round ends, which releases
        // the winner's lock before the next file.
        std::vector<std::unique_ptr<FileLock>> locks;
        for (int i = 0; i < Threads; ++i)
            locks.push_back(std::make_unique<FileLock>(path));
        std::atomic<int> locked = 0, held = 0;
        std::latch start(Threads);
        std::vector<std::thread> racers;
        for (int i = 0; i < Threads; ++i) {
            racers.emplace_back([&, i] {
                start.arrive_and_wait();
                const FileLock::Status s = locks[i]->tryLock(me());
                (s == FileLock::Status::Locked ? locked : held)++;
            });
        }
        for (std::thread& t : racers)
            t.join();
        ASSERT_EQ(locked, 1) << "round " << round;
        ASSERT_EQ(held, Threads - 1) << "round " << round;
    }
    // Neither a takeover nor a lost race may leave its ".takeover" helper file.
    EXPECT_TRUE(leftovers().filter(QStringLiteral(".takeover")).isEmpty());
}

TEST_F(FileLockTest, AnotherProcessHoldsTheLockUntilItEndsOrDies)
{
    const QString path = file();
    {
        LockHolderProcess other;
        ASSERT_EQ(other.start(path), "locked");
        FileLock lock(path);
        EXPECT_EQ(lock.tryLock(me()), FileLock::Status::Held);
        ASSERT_TRUE(lock.owner());
        EXPECT_EQ(lock.owner()->pid, other.pid());
        // A holder that ends normally removes its lock; a killed one leaves it, and that lock is
        // taken over because its process is gone.
        other.finish();
        EXPECT_FALSE(QFile::exists(lockOf(path)));
    }
    LockHolderProcess crashing;
    ASSERT_EQ(crashing.start(path), "locked");
    const qint64 pid = crashing.pid();
    crashing.kill();
    ASSERT_TRUE(QFile::exists(lockOf(path))) << "a killed process leaves its lock";
    EXPECT_EQ(decodeLockOwner(readBytes(lockOf(path)))->pid, pid);
    FileLock next(path);
    EXPECT_EQ(next.tryLock(me()), FileLock::Status::Locked);
}

TEST_F(FileLockTest, OfProcessesRacingForOneFileExactlyOneGetsIt)
{
    const QString path = file();
    std::vector<std::unique_ptr<LockHolderProcess>> racers;
    for (int i = 0; i < 4; ++i)
        racers.push_back(std::make_unique<LockHolderProcess>());
    // All started before any answer is read; each keeps what it got until the end.
    for (auto& racer : racers)
        racer->launch(path);
    QStringList answers;
    for (auto& racer : racers)
        answers << racer->answer();
    EXPECT_EQ(answers.count(QStringLiteral("locked")), 1) << answers.join(' ').toStdString();
    EXPECT_EQ(answers.count(QStringLiteral("held")), 3) << answers.join(' ').toStdString();
}

} // namespace
