#pragma once

#include "core/platform/Clock.h"

namespace korva::test {

// A clock that stands still until the test moves it.
class FakeClock : public Clock
{
public:
    QDateTime now() const override { return m_now; }
    void set(const QDateTime& t) { m_now = t; }
    void advanceSeconds(qint64 s) { m_now = m_now.addSecs(s); }

private:
    QDateTime m_now = QDateTime(QDate(2017, 7, 10), QTime(9, 0), Qt::UTC);
};

} // namespace korva::test
