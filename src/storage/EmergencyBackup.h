#pragma once

#include "model/AppUsage.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <optional>

namespace quillet {

// A copy of today's stored list and the application lists, taken while tracking, from
// which a damaged day is restored.
struct EmergencyBackup {
    // When the backup was taken (UTC).
    QDateTime timestamp;
    QList<AppUsage> todayUsage;
    QSet<QString> workApps;
    QSet<QString> ignoredApps;

    // The compact JSON bytes stored for the backup; nothing when a value has no JSON form.
    std::optional<QByteArray> encode() const;
    // The backup stored bytes hold; nothing when any of the four keys is missing or
    // unreadable.
    static std::optional<EmergencyBackup> decode(const QByteArray& bytes);
};

} // namespace quillet
