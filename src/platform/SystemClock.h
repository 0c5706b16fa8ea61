#pragma once

#include "platform/Clock.h"

#include <QByteArray>
#include <QElapsedTimer>

#include <chrono>

namespace quillet {

// The machine's clock and the user's time zone.
class SystemClock final : public Clock {
public:
    static constexpr std::chrono::milliseconds kZoneCheckInterval{60'000};

    // zoneCheckInterval: how long the zone last looked up is taken as the system's before
    // the system is asked again.
    explicit SystemClock(std::chrono::milliseconds zoneCheckInterval = kZoneCheckInterval);

    QDateTime now() const override;
    // The system's zone. Building a zone reads and parses its rules, so the one built is kept
    // while the system's zone keeps its name. Asking for that name reads the metadata of
    // three files, and every tick wants the zone: the name is asked for again only once
    // zoneCheckInterval has passed, so a new zone counts from up to that much later.
    QTimeZone timeZone() const override;

private:
    std::chrono::milliseconds m_zoneCheckInterval;
    mutable QElapsedTimer m_sinceZoneCheck;
    mutable QByteArray m_zoneId;
    mutable QTimeZone m_zone;
};

} // namespace quillet
