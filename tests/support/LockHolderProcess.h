#pragma once

#include <QProcess>
#include <QString>

#include <memory>

namespace korva::test {

// Another process that takes the lock on a company file (tests/support/LockHolder.cpp), for tests
// that need a second copy of the program: it holds the lock until released or killed.
class LockHolderProcess
{
public:
    // Starts the holder and waits for its answer: "locked", "held" or "failed" (empty when it did not start).
    QString start(const QString& companyFile)
    {
        launch(companyFile);
        return answer();
    }
    void launch(const QString& companyFile)
    {
        m_process = std::make_unique<QProcess>();
        m_process->start(QStringLiteral(KORVA_LOCK_HOLDER), {companyFile});
    }
    QString answer()
    {
        if (!m_process->waitForStarted(10000))
            return {};
        while (!m_process->canReadLine()) {
            if (!m_process->waitForReadyRead(10000))
                return {};
        }
        return QString::fromLatin1(m_process->readLine()).trimmed();
    }
    qint64 pid() const { return m_process ? m_process->processId() : 0; }
    // Dies without releasing anything, as a crashed copy of the program does.
    void kill()
    {
        m_process->kill();
        m_process->waitForFinished(10000);
    }
    // Ends as a copy of the program ends: its lock is released.
    void finish()
    {
        m_process->closeWriteChannel();
        m_process->waitForFinished(10000);
    }
    ~LockHolderProcess()
    {
        if (m_process && m_process->state() != QProcess::NotRunning)
            finish();
    }

private:
    std::unique_ptr<QProcess> m_process;
};

} // namespace korva::test
