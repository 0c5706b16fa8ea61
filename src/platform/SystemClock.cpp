/*
 * Gives the current UTC time and a system time zone that is cached and looked up again at most
 * once per check interval.
 */
#include "platform/SystemClock.h"

namespace quillet {

SystemClock::SystemClock(std::chrono::milliseconds zoneCheckInterval)
    : m_zoneCheckInterval(zoneCheckInterval)
{
}

QDateTime SystemClock::now() const
{
    return QDateTime::currentDateTimeUtc();
}

QTimeZone SystemClock::timeZone() const
{
    if (m_zone.isValid() && m_sinceZoneCheck.isValid() &&
        m_sinceZoneCheck.elapsed() < m_zoneCheckInterval.count()) {
        return m_zone;
    }
    // The timer restarts before the lookup, so the next interval counts from this check.
    m_sinceZoneCheck.start();
    const QByteArray id = QTimeZone::systemTimeZoneId();
    // The zone is rebuilt only when the name differs or no valid zone exists yet; an unchanged
    // name keeps the zone already parsed.
    if (id != m_zoneId || !m_zone.isValid()) {
        m_zoneId = id;
        m_zone = QTimeZone::systemTimeZone();
    }
    return m_zone;
}

} // namespace quillet
