#include "core/files/FileLock.h"

#include "core/platform/ProgramPaths.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QThread>

#include <cerrno>

#if defined(Q_OS_UNIX)
#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace korva {

namespace {

const QByteArray Header = QByteArrayLiteral("KORVA 2018 lock file");
const QString LockSuffix = QStringLiteral(".korva-lock");
// A lock file is a few lines; anything larger is no lock of ours.
constexpr qint64 MaxLockSize = 4096;
// A takeover marker lives for milliseconds; how long to wait for one, and when one is left over.
constexpr int MarkerWaitMs = 2000;
constexpr qint64 MarkerLeftOverSecs = 60;

QString oneLine(QString text)
{
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text.trimmed();
}

QString userName()
{
#if defined(Q_OS_UNIX)
    char buffer[1024];
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer, sizeof buffer, &found) == 0 && found && found->pw_name)
        return QString::fromLocal8Bit(found->pw_name);
#endif
    for (const char* name : {"USER", "USERNAME", "LOGNAME"}) {
        const QString value = qEnvironmentVariable(name);
        if (!value.isEmpty())
            return value;
    }
#if defined(Q_OS_UNIX)
    return QString::number(::getuid());
#else
    return QStringLiteral("unknown");
#endif
}

struct ProcessStat
{
    char state = '?';
    qint64 started = 0;
};

// The state and start time of a process of this machine, from /proc; empty where that cannot be read.
std::optional<ProcessStat> processStat(qint64 pid)
{
    QFile file(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray line = file.readAll();
    // The command name, in parentheses, may hold blanks and parentheses itself: fields follow the last ")".
    const qsizetype close = line.lastIndexOf(')');
    if (close < 0)
        return std::nullopt;
    const QList<QByteArray> fields = line.mid(close + 2).split(' ');
    // fields[0] is the state (field 3 of the line), fields[19] the start time (field 22).
    if (fields.size() < 20 || fields[0].isEmpty())
        return std::nullopt;
    return ProcessStat{fields[0][0], fields[19].toLongLong()};
}

qint64 thisProcessStart()
{
    const std::optional<ProcessStat> stat = processStat(QCoreApplication::applicationPid());
    return stat ? stat->started : 0;
}

bool processGone(qint64 pid, qint64 started)
{
    if (pid <= 0)
        return true;
#if defined(Q_OS_UNIX)
    // EPERM: it runs, under another user.
    if (::kill(pid_t(pid), 0) != 0 && errno == ESRCH)
        return true;
#endif
    const std::optional<ProcessStat> stat = processStat(pid);
    if (!stat)
        return false;
    // A killed process whose parent has not yet collected it is gone all the same; a process with
    // another start time only has the same number.
    if (stat->state == 'Z' || stat->state == 'X')
        return true;
    return started > 0 && stat->started != started;
}

QString fileNameOf(const QString& path)
{
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(cut + 1);
}

enum class Found { Missing, Unreadable, Damaged, Whole };

struct Existing
{
    Found found = Found::Missing;
    QByteArray bytes;
    std::optional<LockOwner> owner;
};

Existing readExisting(const QString& path)
{
    QFile file(path);
    errno = 0;
    if (!file.open(QIODevice::ReadOnly)) {
        const bool missing = errno == ENOENT || !QFileInfo::exists(path);
        return {missing ? Found::Missing : Found::Unreadable, {}, {}};
    }
    Existing e;
    e.bytes = file.read(MaxLockSize + 1);
    if (file.error() != QFileDevice::NoError) {
        e.found = Found::Unreadable;
        return e;
    }
    e.owner = e.bytes.size() <= MaxLockSize ? decodeLockOwner(e.bytes) : std::nullopt;
    e.found = e.owner ? Found::Whole : Found::Damaged;
    return e;
}

#if defined(Q_OS_UNIX)
bool writeAll(int fd, const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

// Folders without hard links (SMB shares without Unix extensions, FAT): an exclusive create, which the
// server makes atomic. The lock is empty for the moment between its creation and its one write.
int createByOpen(const QByteArray& target, const QByteArray& bytes)
{
    const int fd = ::open(target.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        return errno;
    const bool written = writeAll(fd, bytes);
    int error = written ? 0 : (errno ? errno : EIO);
    // A network share may report a failed write only when the file is closed.
    if (::close(fd) != 0 && !error)
        error = errno;
    if (error)
        ::unlink(target.constData());
    return error;
}
#endif

// Creates a file holding `bytes` unless one exists at `path`. Returns 0 when it was made, EEXIST when
// a file was there, or the error that stopped it.
int createExclusive(const QString& path, const QByteArray& bytes)
{
#if defined(Q_OS_UNIX)
    // The lock is written whole under a name of its own and then linked under its real name: link()
    // fails when that name exists, atomically on local disks and on NFS alike, and a lock never shows
    // half written.
    const QByteArray target = QFile::encodeName(path);
    QByteArray temporary = target + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0)
        return errno;
    // Other users of the share read a lock to learn who holds the file.
    ::fchmod(fd, 0644);
    const bool written = writeAll(fd, bytes);
    int error = written ? 0 : (errno ? errno : EIO);
    if (::close(fd) != 0 && !error)
        error = errno;
    if (error) {
        ::unlink(temporary.constData());
        return error;
    }
    int linked = ::link(temporary.constData(), target.constData());
    const int linkError = errno;
    if (linked != 0) {
        // Over NFS the link may have been made though the answer was lost: the link count tells.
        struct stat info;
        if (::stat(temporary.constData(), &info) == 0 && info.st_nlink == 2)
            linked = 0;
    }
    ::unlink(temporary.constData());
    if (linked == 0)
        return 0;
    if (linkError == EEXIST)
        return EEXIST;
    if (linkError == EPERM || linkError == ENOTSUP || linkError == EOPNOTSUPP || linkError == ENOSYS ||
        linkError == EMLINK)
        return createByOpen(target, bytes);
    return linkError;
#else
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return file.exists() ? EEXIST : EACCES;
    const bool written = file.write(bytes) == bytes.size() && file.flush();
    file.close();
    if (!written) {
        file.remove();
        return EIO;
    }
    return 0;
#endif
}

bool removeFile(const QString& path)
{
#if defined(Q_OS_UNIX)
    return ::unlink(QFile::encodeName(path).constData()) == 0 || errno == ENOENT;
#else
    return QFile::remove(path) || !QFileInfo::exists(path);
#endif
}

// Taking a lock over and releasing one are each a read, a comparison and a removal. A second,
// short-lived lock beside it (the takeover marker) makes those three one step among the copies that
// do the same; fresh locks need no marker, since they are made only where no lock is.
class TakeoverMarker
{
public:
    TakeoverMarker(const QString& lockFile, const LockOwner& me) : m_path(lockFile + QStringLiteral(".takeover"))
    {
        const QByteArray bytes = encodeLockOwner(me);
        QDeadlineTimer deadline(MarkerWaitMs);
        for (;;) {
            const int error = createExclusive(m_path, bytes);
            if (error == 0) {
                m_held = true;
                return;
            }
            if (error != EEXIST)
                return;
            const Existing other = readExisting(m_path);
            if (other.found == Found::Missing)
                continue;
            const QDateTime modified = QFileInfo(m_path).lastModified().toUTC();
            const bool leftOver =
                (other.owner && ownerIsGone(*other.owner)) ||
                (modified.isValid() && modified.secsTo(QDateTime::currentDateTimeUtc()) > MarkerLeftOverSecs);
            if (leftOver) {
                removeFile(m_path);
                continue;
            }
            if (deadline.hasExpired())
                return;
            QThread::msleep(10);
        }
    }
    ~TakeoverMarker()
    {
        if (m_held)
            removeFile(m_path);
    }
    TakeoverMarker(const TakeoverMarker&) = delete;
    TakeoverMarker& operator=(const TakeoverMarker&) = delete;

    bool held() const { return m_held; }

private:
    QString m_path;
    bool m_held = false;
};

} // namespace

LockOwner thisProcessOwner(const QDateTime& since)
{
    LockOwner me;
    me.user = oneLine(userName());
    me.host = oneLine(QSysInfo::machineHostName());
    me.machine = oneLine(QString::fromLatin1(QSysInfo::machineUniqueId()));
    me.boot = oneLine(QString::fromLatin1(QSysInfo::bootUniqueId()));
    me.pid = QCoreApplication::applicationPid();
    me.started = thisProcessStart();
    me.since = since.toUTC();
    return me;
}

bool onThisMachine(const LockOwner& owner)
{
    const QString machine = oneLine(QString::fromLatin1(QSysInfo::machineUniqueId()));
    if (!owner.machine.isEmpty() && !machine.isEmpty())
        return owner.machine == machine;
    return owner.host.compare(QSysInfo::machineHostName(), Qt::CaseInsensitive) == 0;
}

bool ownerIsGone(const LockOwner& owner)
{
    if (!onThisMachine(owner))
        return false;
    const QString boot = oneLine(QString::fromLatin1(QSysInfo::bootUniqueId()));
    if (!owner.boot.isEmpty() && !boot.isEmpty() && owner.boot != boot)
        return true;
    return processGone(owner.pid, owner.started);
}

QString lockOwnerText(const LockOwner& owner)
{
    if (owner.user.isEmpty() && owner.host.isEmpty())
        return QStringLiteral("another user");
    QString text = owner.user + QStringLiteral(" on ") + owner.host;
    if (owner.since.isValid())
        text += QStringLiteral(" since ") + owner.since.toLocalTime().toString(QStringLiteral("MM/dd/yyyy h:mm AP"));
    return text;
}

QByteArray encodeLockOwner(const LockOwner& owner)
{
    QByteArray out = Header + '\n';
    const auto line = [&out](const char* key, const QString& value) {
        out += key;
        out += '=';
        out += oneLine(value).toUtf8();
        out += '\n';
    };
    line("user", owner.user);
    line("host", owner.host);
    line("machine", owner.machine);
    line("boot", owner.boot);
    line("pid", QString::number(owner.pid));
    line("started", QString::number(owner.started));
    line("since", owner.since.toUTC().toString(Qt::ISODateWithMs));
    return out;
}

std::optional<LockOwner> decodeLockOwner(const QByteArray& bytes)
{
    QList<QByteArray> lines = bytes.split('\n');
    if (lines.isEmpty() || lines.first().trimmed() != Header)
        return std::nullopt;
    LockOwner owner;
    bool pidOk = false, sinceSeen = false;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        if (line.isEmpty())
            continue;
        const qsizetype eq = line.indexOf('=');
        if (eq <= 0)
            return std::nullopt;
        const QByteArray key = line.left(eq);
        const QString value = QString::fromUtf8(line.mid(eq + 1));
        if (key == "user") {
            owner.user = value;
        } else if (key == "host") {
            owner.host = value;
        } else if (key == "machine") {
            owner.machine = value;
        } else if (key == "boot") {
            owner.boot = value;
        } else if (key == "pid") {
            owner.pid = value.toLongLong(&pidOk);
        } else if (key == "started") {
            owner.started = value.toLongLong();
        } else if (key == "since") {
            owner.since = QDateTime::fromString(value, Qt::ISODate);
            sinceSeen = true;
        }
        // Keys of later versions are passed over.
    }
    if (owner.user.isEmpty() || owner.host.isEmpty() || !pidOk || owner.pid <= 0 || !sinceSeen ||
        !owner.since.isValid())
        return std::nullopt;
    owner.since = owner.since.toUTC();
    return owner;
}

QString lockFilePath(const QString& companyFile)
{
    // Every copy must find the same lock, whichever way it names the file: through a link, or a
    // folder reached by another path.
    const QFileInfo info(companyFile);
    QString real = info.exists() ? info.canonicalFilePath() : QString();
    if (real.isEmpty()) {
        const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
        real = joinPath(folder.isEmpty() ? info.absolutePath() : folder, info.fileName());
    }
    return joinPath(directoryOf(real), QLatin1Char('.') + fileNameOf(real) + LockSuffix);
}

bool isLockFileName(const QString& fileName)
{
    const QString name = fileNameOf(fileName);
    return name.startsWith(QLatin1Char('.')) && name.contains(LockSuffix, Qt::CaseInsensitive);
}

std::optional<LockOwner> liveLockOwner(const QString& companyFile)
{
    const Existing e = readExisting(lockFilePath(companyFile));
    switch (e.found) {
    case Found::Missing:
    case Found::Damaged:
        return std::nullopt;
    case Found::Unreadable:
        return LockOwner{}; // someone holds it; who cannot be read
    case Found::Whole:
        break;
    }
    if (ownerIsGone(*e.owner))
        return std::nullopt;
    return e.owner;
}

FileLock::FileLock(const QString& companyFile) : m_companyFile(companyFile), m_lockFile(lockFilePath(companyFile)) {}

FileLock::~FileLock()
{
    unlock();
}

FileLock::Status FileLock::tryLock(const LockOwner& me)
{
    if (m_locked)
        return Status::Locked;
    m_me = me;
    m_mine = encodeLockOwner(me);
    m_error = 0;
    // A few rounds, for a lock that is released or taken over while this one looks at it.
    for (int round = 0; round < 4; ++round) {
        m_owner.reset();
        m_found.clear();
        if (const Status created = create(); created != Status::Held)
            return created;
        const Status s = evaluateExisting(me, round);
        if (s != Status::Held || m_owner || !m_found.isEmpty())
            return s;
    }
    return Status::Held;
}

// The lock file exists: held by a live holder, or taken over when damaged or left by a holder gone.
// Held with neither owner nor found bytes means: look again.
FileLock::Status FileLock::evaluateExisting(const LockOwner& me, int round)
{
    Existing e = readExisting(m_lockFile);
    if (e.found == Found::Damaged && e.bytes.isEmpty()) {
        // On a share without hard links a copy writes its lock just after creating it.
        QThread::msleep(200);
        e = readExisting(m_lockFile);
    }
    switch (e.found) {
    case Found::Missing:
        return Status::Held; // released meanwhile: try again
    case Found::Unreadable:
        // Someone holds it; who cannot be read. Marked as found so that the caller stops.
        m_found = QByteArrayLiteral("?");
        return Status::Held;
    case Found::Whole:
        if (!ownerIsGone(*e.owner)) {
            m_owner = e.owner;
            m_found = e.bytes;
            return Status::Held;
        }
        break;
    case Found::Damaged:
        break;
    }
    const Status s = replace(e.bytes, me);
    if (s == Status::Held && round == 3) {
        // Still changing under this lock after every round: report what is there now.
        const Existing now = readExisting(m_lockFile);
        m_owner = now.owner;
        m_found = now.found == Found::Missing ? QByteArrayLiteral("?") : now.bytes;
    }
    return s;
}

FileLock::Status FileLock::replace(const QByteArray& found, const LockOwner& me)
{
    const TakeoverMarker marker(m_lockFile, me);
    if (!marker.held())
        return Status::Held;
    const Existing now = readExisting(m_lockFile);
    if (now.found == Found::Unreadable)
        return Status::Held;
    if (now.found != Found::Missing) {
        if (now.bytes != found)
            return Status::Held; // another lock by now
        if (!removeFile(m_lockFile)) {
            m_error = errno;
            return Status::NotCreated;
        }
    }
    return create();
}

FileLock::Status FileLock::create()
{
    const int error = createExclusive(m_lockFile, m_mine);
    if (error == 0) {
        m_locked = true;
        return Status::Locked;
    }
    if (error != EEXIST) {
        m_error = error;
        return Status::NotCreated;
    }
    return Status::Held;
}

FileLock::Status FileLock::takeOver(const LockOwner& me)
{
    if (m_locked)
        return Status::Locked;
    if (m_found.isEmpty() || !m_owner)
        return tryLock(me);
    m_me = me;
    m_mine = encodeLockOwner(me);
    const Status s = replace(m_found, me);
    if (s == Status::Held)
        return tryLock(me); // another lock by now: report whose
    return s;
}

FileLock::Status FileLock::recheck()
{
    if (!m_locked)
        return Status::Held;
    const Existing e = readExisting(m_lockFile);
    if (e.found != Found::Missing && e.found != Found::Unreadable && e.bytes == m_mine)
        return Status::Locked;
    m_locked = false;
    if (e.found == Found::Missing)
        return tryLock(m_me);
    m_owner = e.owner;
    m_found = e.bytes;
    return Status::Held;
}

void FileLock::unlock()
{
    if (!m_locked)
        return;
    m_locked = false;
    // Without the marker (it could not be made) the lock is still removed when it is this one.
    const TakeoverMarker marker(m_lockFile, m_me);
    const Existing e = readExisting(m_lockFile);
    if (e.found != Found::Missing && e.found != Found::Unreadable && e.bytes == m_mine)
        removeFile(m_lockFile);
}

} // namespace korva
