#pragma once

#include "model/AppUsage.h"

#include <QDateTime>
#include <QString>

namespace quillet::testing {

// An application's record of seconds, named after the last part of its identifier, begun
// and last updated at at (by default 08:00 UTC on 2026-03-02, the fixtures' day).
inline AppUsage usageRecord(const QString& bundleIdentifier, double seconds,
                            const QDateTime& at = QDateTime(QDate(2026, 3, 2), QTime(8, 0),
                                                            Qt::UTC))
{
    AppUsage record;
    record.bundleIdentifier = bundleIdentifier;
    record.appName = bundleIdentifier.section(QLatin1Char('.'), -1);
    record.duration = seconds;
    record.createdAt = at;
    record.lastUpdated = at;
    return record;
}

} // namespace quillet::testing
