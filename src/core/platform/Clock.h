#pragma once

#include <QDateTime>

namespace korva {

// The current date and time, behind an interface so that tests can step it.
class Clock
{
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
};

class SystemClock : public Clock
{
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

// A date and time as a number of days, the unit the clock's values are kept in.
inline double daysOf(const QDateTime& t)
{
    return double(t.toMSecsSinceEpoch()) / 86400000.0;
}

} // namespace korva
