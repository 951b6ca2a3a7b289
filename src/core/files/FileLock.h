#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>

namespace korva {

// Who has a company file open: what the lock file beside it records.
struct LockOwner
{
    QString user;
    QString host;    // the host name, as the user knows it
    QString machine; // the machine's own id: tells apart two hosts of the same name
    QString boot;    // the id of the machine's current start: a lock from before a restart is left over
    qint64 pid = 0;
    qint64 started = 0; // when that process started, in the system's ticks since boot; 0 when unknown
    QDateTime since;    // UTC

    bool operator==(const LockOwner&) const = default;
};

// This process as the holder of a lock taken at `since`.
LockOwner thisProcessOwner(const QDateTime& since);
bool onThisMachine(const LockOwner& owner);
// Whether the holder is known to be gone: a process on this machine that no longer runs, or one from
// before this machine was last started. A holder on another machine is never known to be gone.
bool ownerIsGone(const LockOwner& owner);
// "jdoe on WS12 since 03/01/2018 10:15 AM", in local time.
QString lockOwnerText(const LockOwner& owner);

QByteArray encodeLockOwner(const LockOwner& owner);
// Empty for anything but a whole lock file: a damaged lock counts as no lock.
std::optional<LockOwner> decodeLockOwner(const QByteArray& bytes);

// The lock file of a company file: beside it, hidden, named after it (".CLIENT.D18.korva-lock").
QString lockFilePath(const QString& companyFile);
// Whether a file name (or path) is one of the lock files or of their short-lived helper files. Folder
// listings of company files leave these out.
bool isLockFileName(const QString& fileName);

// The holder of a lock on the file by another process that still runs (or may run: on another
// machine), if any. Reads only: for commands that would write the file and must leave it alone.
std::optional<LockOwner> liveLockOwner(const QString& companyFile);

// The lock on one company file. Creating it is atomic on a local disk and on a network share alike:
// of several copies of the program trying at once, on one machine or on several, exactly one gets it.
// The lock file is released when this object is destroyed.
class FileLock
{
public:
    enum class Status {
        Locked,
        Held,       // another process holds it: owner() tells who, when the lock could be read
        NotCreated, // no lock file could be made (read-only folder, no permission): errorNumber()
    };

    explicit FileLock(const QString& companyFile);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Creates the lock for `me`. A damaged lock counts as none and a lock whose holder is gone
    // (ownerIsGone) is taken over; any other lock leaves the file held.
    Status tryLock(const LockOwner& me);
    // Takes over the lock of owner() after the user agreed, as long as the lock file still holds
    // exactly what tryLock found there: a lock taken meanwhile by a third copy is left alone.
    Status takeOver(const LockOwner& me);
    // Checks that the lock file still is this lock. One that was removed is made again; one that
    // another copy took over leaves this lock released and the file held.
    Status recheck();
    // Removes the lock file if it still is this lock.
    void unlock();

    bool isLocked() const { return m_locked; }
    const std::optional<LockOwner>& owner() const { return m_owner; }
    int errorNumber() const { return m_error; }
    const QString& companyFile() const { return m_companyFile; }
    const QString& lockFile() const { return m_lockFile; }

private:
    Status evaluateExisting(const LockOwner& me, int round);
    Status replace(const QByteArray& found, const LockOwner& me);
    // Creates the lock file with this copy's owner line: Locked when created, Held when another lock
    // file stands there, NotCreated (the error kept) when it cannot be created.
    Status create();

    QString m_companyFile;
    QString m_lockFile;
    QByteArray m_mine;  // the bytes of this lock, while it is held
    QByteArray m_found; // the lock file as found when the file was held
    std::optional<LockOwner> m_owner;
    LockOwner m_me;
    bool m_locked = false;
    int m_error = 0;
};

} // namespace korva
