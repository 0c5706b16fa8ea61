#include "platform/SystemClock.h"

namespace quillet {

QDateTime SystemClock::now() const
{
    return QDateTime::currentDateTimeUtc();
}

QTimeZone SystemClock::timeZone() const
{
    const QByteArray id = QTimeZone::systemTimeZoneId();
    if (id != m_zoneId || !m_zone.isValid()) {
        m_zoneId = id;
        m_zone = QTimeZone::systemTimeZone();
    }
    return m_zone;
}

} // namespace quillet
