#pragma once

#include "platform/Clock.h"

namespace quillet {

// The machine's clock and the user's time zone.
class SystemClock final : public Clock {
public:
    QDateTime now() const override;
    QTimeZone timeZone() const override;
};

} // namespace quillet
