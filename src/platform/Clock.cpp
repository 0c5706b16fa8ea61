#include "platform/Clock.h"

namespace quillet {

QDateTime Clock::toLocal(const QDateTime& instant) const
{
    return instant.toTimeZone(timeZone());
}

QDateTime Clock::startOfDay(const QDateTime& instant) const
{
    const QTimeZone zone = timeZone();
    return instant.toTimeZone(zone).date().startOfDay(zone).toUTC();
}

QDateTime Clock::addDays(const QDateTime& instant, int days) const
{
    return toLocal(instant).addDays(days).toUTC();
}

QString Clock::dayText(const QDateTime& instant) const
{
    return toLocal(instant).date().toString(QStringLiteral("yyyy-MM-dd"));
}

std::optional<QDateTime> Clock::startOfDay(const QString& dayText) const
{
    const QDate date = QDate::fromString(dayText, QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid()) {
        return std::nullopt;
    }
    const QDateTime start = date.startOfDay(timeZone());
    if (!start.isValid()) {
        return std::nullopt;
    }
    return start.toUTC();
}

} // namespace quillet
