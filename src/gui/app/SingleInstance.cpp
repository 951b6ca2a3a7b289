#include "gui/app/SingleInstance.h"

#include <QDir>
#include <QStandardPaths>

namespace korva {

SingleInstance::SingleInstance(const QString& lockPath) : m_lock(std::make_unique<QLockFile>(lockPath))
{
    m_lock->setStaleLockTime(0); // a lock left by a copy that died is taken over
    m_first = m_lock->tryLock(0);
}

QString SingleInstance::defaultLockPath()
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    return dir + QStringLiteral("/korva2018.lock");
}

} // namespace korva
