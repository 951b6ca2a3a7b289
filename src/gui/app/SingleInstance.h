#pragma once

#include <QLockFile>
#include <QString>

#include <memory>

namespace korva {

// Whether another copy of the program is running: a lock file in the per-user runtime folder that
// the first copy holds for its whole run.
class SingleInstance
{
public:
    explicit SingleInstance(const QString& lockPath = defaultLockPath());
    // True when this copy holds the lock, false when another running copy does.
    bool isFirst() const { return m_first; }
    static QString defaultLockPath();

private:
    std::unique_ptr<QLockFile> m_lock;
    bool m_first = false;
};

} // namespace korva
