#pragma once

#include "platform/Clock.h"

#include <QByteArray>

namespace quillet {

// The machine's clock and the user's time zone.
class SystemClock final : public Clock {
public:
    QDateTime now() const override;
    // The system's zone as it is now. Building a zone reads and parses its rules, so the
    // one built is kept while the system's zone keeps its name: every tick asks for it.
    QTimeZone timeZone() const override;

private:
    mutable QByteArray m_zoneId;
    mutable QTimeZone m_zone;
};

} // namespace quillet
