#pragma once

#include "platform/Clock.h"

#include <chrono>

namespace quillet {

// A clock that stands still until a test moves it; its time zone is settable.
class FakeClock final : public Clock {
public:
    explicit FakeClock(QDateTime now = QDateTime(QDate(2026, 3, 2), QTime(9, 0), Qt::UTC),
                       QTimeZone zone = QTimeZone::utc());

    QDateTime now() const override { return m_now; }
    QTimeZone timeZone() const override { return m_zone; }

    void setNow(const QDateTime& now) { m_now = now.toUTC(); }
    // Sets the local date and time of the clock's zone.
    void setLocalNow(QDate date, QTime time) { m_now = QDateTime(date, time, m_zone).toUTC(); }
    void advance(std::chrono::milliseconds by) { m_now = m_now.addMSecs(by.count()); }
    void setTimeZone(const QTimeZone& zone) { m_zone = zone; }

private:
    QDateTime m_now;
    QTimeZone m_zone;
};

} // namespace quillet
