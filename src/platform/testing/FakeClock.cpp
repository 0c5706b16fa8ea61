/*
 * Keeps the time in UTC, whatever zone the given time carried.
 */
#include "platform/testing/FakeClock.h"

namespace quillet {

FakeClock::FakeClock(QDateTime now, QTimeZone zone)
    : m_now(now.toUTC())
    , m_zone(std::move(zone))
{
}

} // namespace quillet
