/*
 * Guards a document's company file against other copies of the program. claimForOpen and
 * claimForSaveAs try a lock on the new path and, when another machine's lock looks abandoned, ask
 * before taking it over; the claim becomes the open file only when opened or savedAs adopts it,
 * and dropClaim discards it. The open slot keeps the lock and the bytes last read or written,
 * which checkBeforeSave compares with the disk to catch changes by others, after rechecking the
 * lock to catch a takeover. Paths match directly or through their lock-file paths.
 */
#include "core/document/FileGuard.h"

#include "core/files/FileErrors.h"
#include "core/platform/Clock.h"
#include "core/platform/Prompter.h"

#include <QFile>

namespace korva {

namespace {

// A lock from another machine older than this may be left by a copy that ended without releasing it
// (a crash, a power cut); the user is asked before it is taken over. Long enough for a working day.
constexpr qint64 AbandonedAfterSecs = 12 * 3600;

const QString InUseTitle = QStringLiteral("File In Use");

QString takeOverQuestion(const QString& path, const LockOwner& owner)
{
    return path + QStringLiteral("\n\nis marked as open by ") + lockOwnerText(owner) +
           QStringLiteral(".\n\nThat is a long time ago: if the program no longer runs there, you may take the "
                          "file over.");
}

// Empty paths never match, so an empty slot is never taken for a file; two spellings of one file
// match when they give the same lock-file path.
bool samePath(const QString& a, const QString& b)
{
    return !a.isEmpty() && !b.isEmpty() && (a == b || lockFilePath(a) == lockFilePath(b));
}

} // namespace

FileGuard::FileGuard(Prompter& prompter) : m_prompter(prompter) {}

FileGuard::~FileGuard() = default;

LockOwner FileGuard::me() const
{
    // Without a clock of its own the guard stamps this process's lock with the system time.
    static const SystemClock systemClock;
    return thisProcessOwner((m_clock ? *m_clock : systemClock).now());
}

bool FileGuard::abandoned(const LockOwner& owner) const
{
    // Only other machines' locks can be abandoned: one stamped 08:00 is abandoned at 20:00:01 that
    // day, 43,201 seconds later, but not at 20:00 exactly.
    return !onThisMachine(owner) && owner.since.secsTo(me().since) > AbandonedAfterSecs;
}

FileGuard::Access FileGuard::claimForOpen(const QString& path, bool quiet)
{
    // Each claim starts afresh: the previous claim, its lock and the last holder are dropped, even
    // when locking is off.
    m_claim = Slot{path, nullptr, {}};
    m_claimIsOpenFile = false;
    m_holder.reset();
    if (m_policy == LockPolicy::Off)
        return Access::Writable;
    // Under the Quiet policy nothing is asked or told, so an abandoned lock is not taken over and
    // the file opens read-only.
    quiet = quiet || m_policy == LockPolicy::Quiet;
    // A path this document already holds is reopened writable without a second lock; adoptClaim
    // then keeps the existing slot.
    if (holds(path)) {
        m_claimIsOpenFile = true;
        return Access::Writable;
    }

    auto lock = std::make_unique<FileLock>(path);
    FileLock::Status status = lock->tryLock(me());
    bool readOnlyChosen = false;
    if (status == FileLock::Status::Held && lock->owner() && abandoned(*lock->owner()) && !quiet) {
        const Answer a = m_prompter.question(takeOverQuestion(path, *lock->owner()) +
                                                 QStringLiteral("\n\nYes: take it over\nNo: open it read-only\n"
                                                                "Cancel: do not open it"),
                                             InUseTitle, Buttons::YesNoCancel, Answer::Cancel, Icon::Exclamation);
        // Cancel is the default answer, so dismissing the question opens nothing.
        if (a == Answer::Cancel)
            return Access::Cancelled;
        if (a == Answer::Yes)
            status = lock->takeOver(me());
        else
            readOnlyChosen = true;
    }

    switch (status) {
    case FileLock::Status::Locked:
        m_claim.lock = std::move(lock);
        return Access::Writable;
    // A lock that cannot be created does not block opening: the file opens writable with no lock
    // in the claim, and the user is told unless quiet.
    case FileLock::Status::NotCreated:
        if (!quiet) {
            m_prompter.tell(fileErrorText(QStringLiteral("The file could not be locked against changes by other "
                                                         "users."),
                                          fileerror::fromErrno(lock->errorNumber(), fileerror::pathAccess()),
                                          QStringLiteral("It opens all the same, but another user who opens it at "
                                                         "the same time could save over your work.")),
                            QStringLiteral("File Not Protected"));
        }
        return Access::Writable;
    case FileLock::Status::Held:
        break;
    }
    m_holder = lock->owner().value_or(LockOwner{});
    // No message follows when the user chose read-only, having just answered; m_holder records who
    // holds the file either way.
    if (!quiet && !readOnlyChosen) {
        m_prompter.tell(path + QStringLiteral("\n\nis open by ") + lockOwnerText(*m_holder) +
                            QStringLiteral(".\n\nIt opens read-only: you can look at it and print it, and Save "
                                           "asks for a new name."),
                        InUseTitle);
    }
    return Access::ReadOnly;
}

bool FileGuard::claimForSaveAs(const QString& path)
{
    m_claim = Slot{path, nullptr, {}};
    m_claimIsOpenFile = false;
    if (m_policy == LockPolicy::Off)
        return true;
    if (holds(path)) {
        m_claimIsOpenFile = true;
        return true;
    }
    auto lock = std::make_unique<FileLock>(path);
    FileLock::Status status = lock->tryLock(me());
    // Unlike opening, this is never quiet and has no read-only choice: No, the default, refuses
    // the save.
    if (status == FileLock::Status::Held && lock->owner() && abandoned(*lock->owner())) {
        if (m_prompter.question(takeOverQuestion(path, *lock->owner()) +
                                    QStringLiteral("\n\nDo you wish to take it over and save your return under "
                                                   "this name?"),
                                InUseTitle, Buttons::YesNo, Answer::No, Icon::Exclamation) != Answer::Yes)
            return false;
        status = lock->takeOver(me());
    }
    switch (status) {
    case FileLock::Status::Locked:
        m_claim.lock = std::move(lock);
        return true;
    case FileLock::Status::NotCreated:
        // The folder takes no lock, so it will hardly take the file: the writer says why.
        return true;
    case FileLock::Status::Held:
        break;
    }
    m_prompter.tell(path + QStringLiteral("\n\nis open by ") + lockOwnerText(lock->owner().value_or(LockOwner{})) +
                        QStringLiteral(".\n\nYour return was not saved under this name."),
                    InUseTitle);
    return false;
}

void FileGuard::opened(const QByteArray& bytes)
{
    // The bytes read replace whatever adoptClaim carried over, so checkBeforeSave compares the
    // disk with what was opened.
    adoptClaim();
    m_open.contents = bytes;
}

void FileGuard::savedAs()
{
    adoptClaim();
}

void FileGuard::adoptClaim()
{
    // When the claim was the file already open, its slot and lock stay; only bytes noted as
    // written under the claim replace the open contents.
    if (m_claimIsOpenFile) {
        m_claimIsOpenFile = false;
        if (!m_claim.contents.isEmpty())
            m_open.contents = m_claim.contents;
        m_claim = Slot{};
        return;
    }
    // The previous file's lock goes as the claim takes its place.
    m_open = std::move(m_claim);
    m_claim = Slot{};
}

void FileGuard::dropClaim()
{
    m_claim = Slot{};
    m_claimIsOpenFile = false;
}

void FileGuard::release()
{
    dropClaim();
    m_open = Slot{};
    m_holder.reset();
}

void FileGuard::noteWritten(const QString& path, const QByteArray& bytes)
{
    // Bytes written to the claimed path are kept in the claim for adoptClaim to carry over; writes
    // to the open path also update it directly.
    if (samePath(path, m_claim.path) || (m_claimIsOpenFile && samePath(path, m_open.path)))
        m_claim.contents = bytes;
    if (samePath(path, m_open.path))
        m_open.contents = bytes;
}

FileGuard::SaveCheck FileGuard::checkBeforeSave(const QString& path)
{
    // The lock is rechecked only when this document's own lock covers the path being saved.
    if (m_open.lock && m_open.lock->isLocked() && samePath(path, m_open.path)) {
        // Another copy may have taken the lock over after asking (it looked abandoned from there).
        if (m_open.lock->recheck() == FileLock::Status::Held) {
            m_holder = m_open.lock->owner().value_or(LockOwner{});
            // Dropping the lock makes holds() false for the file from now on.
            m_open.lock.reset();
            m_prompter.tell(path + QStringLiteral("\n\nwas taken over by ") + lockOwnerText(*m_holder) +
                                QStringLiteral(".\n\nYour return was not saved over it: save it under another name."),
                            InUseTitle);
            return SaveCheck::ReadOnly;
        }
    }
    // With no contents on record, or another path, there is nothing to compare and the save goes
    // ahead.
    if (m_open.contents.isEmpty() || !samePath(path, m_open.path))
        return SaveCheck::Write;
    // A file that is gone or cannot be read holds nothing to lose here; the writer reports what it finds.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return SaveCheck::Write;
    const QByteArray onDisk = file.readAll();
    // A read error, or bytes equal to those last read or written, lets the write go ahead without
    // a question.
    if (file.error() != QFileDevice::NoError || onDisk == m_open.contents)
        return SaveCheck::Write;
    switch (m_prompter.question(path + QStringLiteral("\n\nwas changed by another program or user after you opened "
                                                      "or last saved it.\n\nDo you wish to overwrite it with your "
                                                      "return?\n\nYes: overwrite it\nNo: save your return under "
                                                      "another name\nCancel: do not save"),
                                QStringLiteral("File Changed"), Buttons::YesNoCancel, Answer::Cancel,
                                Icon::Exclamation)) {
    case Answer::Yes:
        return SaveCheck::Write;
    case Answer::No:
        return SaveCheck::SaveAs;
    default:
        return SaveCheck::Cancel;
    }
}

bool FileGuard::isOpenFile(const QString& path) const
{
    // Unlike holds, this is true for the open path whether or not a lock was taken on it.
    return samePath(path, m_open.path);
}

bool FileGuard::holds(const QString& path) const
{
    return m_open.lock && m_open.lock->isLocked() && samePath(path, m_open.path);
}

} // namespace korva
