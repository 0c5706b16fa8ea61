#pragma once

#include <QDateTime>
#include <QString>
#include <QTimeZone>

#include <optional>

namespace quillet {

// The only source of time. Instants are QDateTime values in UTC; the calendar
// operations work in the clock's time zone.
class Clock {
public:
    virtual ~Clock() = default;

    // The current instant, in UTC.
    virtual QDateTime now() const = 0;
    // The user's time zone, in which days begin and end.
    virtual QTimeZone timeZone() const = 0;

    // The instant at which the local calendar day of instant begins (the first valid
    // local time of that day when midnight is skipped by a daylight-saving change).
    QDateTime startOfDay(const QDateTime& instant) const;
    QDateTime startOfToday() const { return startOfDay(now()); }
    // The same local time of day, days calendar days later (or earlier when negative).
    QDateTime addDays(const QDateTime& instant, int days) const;
    // instant as a local date and time of the clock's zone.
    QDateTime toLocal(const QDateTime& instant) const;
    // The "yyyy-MM-dd" text of the local day of instant.
    QString dayText(const QDateTime& instant) const;
    // The start of the local day that a "yyyy-MM-dd" text names; nothing when it is no day.
    std::optional<QDateTime> startOfDay(const QString& dayText) const;
};

} // namespace quillet
