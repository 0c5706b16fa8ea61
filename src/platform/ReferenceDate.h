#pragma once

#include <QDateTime>

#include <cmath>

namespace quillet {

// Stored dates count seconds since 2001-01-01 00:00:00 UTC (the reference date of the
// stored JSON and of the preferences store's date kind).
inline constexpr qint64 kReferenceDateUnixSeconds = 978307200;

inline double secondsSinceReferenceDate(const QDateTime& instant)
{
    return static_cast<double>(instant.toMSecsSinceEpoch()) / 1000.0 -
           static_cast<double>(kReferenceDateUnixSeconds);
}

// Rounds to the millisecond, the resolution of QDateTime. A value that is not finite or
// lies beyond ±100 000 years gives an invalid QDateTime, which readers treat as damage.
inline QDateTime dateFromSecondsSinceReferenceDate(double seconds)
{
    constexpr double kLimitSeconds = 3.2e12;
    if (!std::isfinite(seconds) || std::fabs(seconds) > kLimitSeconds) {
        return {};
    }
    const double msecs = (seconds + static_cast<double>(kReferenceDateUnixSeconds)) * 1000.0;
    return QDateTime::fromMSecsSinceEpoch(std::llround(msecs), Qt::UTC);
}

} // namespace quillet
