#pragma once

#include "core/files/FileLock.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

namespace korva {

class Clock;
class Prompter;

enum class LockPolicy {
    Ask,   // the desktop program: tells who holds a file, asks before taking an old lock over
    Quiet, // batches and the command line: tells and asks nothing; a held file opens read-only
    Off,   // commands that only read files: no locks
};

// Guards the open company file against the other copies of the program on a shared folder: the
// lock beside it, and the file's bytes as it was opened or last saved, so that nothing
// another copy or program wrote there is overwritten without a question.
//
// A file is claimed before it opens or is saved under a new name; once it opened or was written the
// claim becomes the open file and the previous file's lock is released; when it did not, the claim
// is dropped and the open file keeps its lock.
class FileGuard
{
public:
    explicit FileGuard(Prompter& prompter);
    ~FileGuard();
    FileGuard(const FileGuard&) = delete;
    FileGuard& operator=(const FileGuard&) = delete;

    void setClock(const Clock* clock) { m_clock = clock; }
    void setPolicy(LockPolicy policy) { m_policy = policy; }
    LockPolicy policy() const { return m_policy; }
    // This copy of the program as the holder of a lock taken now.
    LockOwner me() const;

    enum class Access { Writable, ReadOnly, Cancelled };
    // Before a file opens: locks it. When another copy holds it, tells who and since when, and the
    // file opens read-only; when the lock is from another machine and older than a working day, asks
    // whether to take it over. A lock that cannot be made leaves the file writable, with a message
    // that it is not protected. quiet: tells and asks nothing.
    Access claimForOpen(const QString& path, bool quiet);
    // Before Save As writes a file that is not the open one: false (told) when another copy holds it.
    bool claimForSaveAs(const QString& path);
    // The claimed file opened; `bytes` are what was read of it.
    void opened(const QByteArray& bytes);
    // The claimed file was written by Save As.
    void savedAs();
    void dropClaim();
    // No file is open any more, or one that is never written over (a prior-year file).
    void release();
    // A company file was written: when it is the open or the claimed file, what it now holds.
    void noteWritten(const QString& path, const QByteArray& bytes);

    enum class SaveCheck {
        Write,
        SaveAs,   // the user chose to save under another name
        ReadOnly, // another copy took the file over (told): it is read-only from now on
        Cancel,
    };
    // Before Save writes over the open file at path: that its lock is still this copy's, and that the
    // file on disk is still the one opened or last saved, else whether to overwrite it, save under
    // another name or not save.
    SaveCheck checkBeforeSave(const QString& path);

    // Whether path names the open file.
    bool isOpenFile(const QString& path) const;
    // Whether this copy holds the lock on path.
    bool holds(const QString& path) const;
    // Who holds the file that last opened read-only.
    const std::optional<LockOwner>& holder() const { return m_holder; }

private:
    struct Slot
    {
        QString path;
        std::unique_ptr<FileLock> lock;
        QByteArray contents; // as read or written: compared with the file on disk before Save; empty when unknown
    };
    bool abandoned(const LockOwner& owner) const;
    void adoptClaim();

    Prompter& m_prompter;
    const Clock* m_clock = nullptr;
    LockPolicy m_policy = LockPolicy::Ask;
    Slot m_open;
    Slot m_claim;
    bool m_claimIsOpenFile = false;
    std::optional<LockOwner> m_holder;
};

} // namespace korva
