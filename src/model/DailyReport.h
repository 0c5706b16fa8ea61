#pragma once

#include "model/AppUsage.h"
#include "model/SystemInfo.h"

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QUuid>
#include <optional>

namespace quillet {

// The summary of one finished day, stored under that day's key.
struct DailyReport {
    // Identity in memory only; never stored.
    QUuid id = QUuid::createUuid();
    // The local start of the day described, as a UTC instant.
    QDateTime date;
    // Seconds of slacking time: totalAppTime - totalWorkTime.
    double totalIdleTime = 0;
    double totalWorkTime = 0;
    double totalAppTime = 0;
    // Slacking share in [0, 1].
    double idleRatio = 0;
    // Up to five slacking records, longest first.
    QList<AppUsage> topIdleApps;
    // All work records, longest first.
    QList<AppUsage> topWorkApps;
    SystemInfo systemInfo;

    // The stored JSON object with its eight keys; nothing when a value has no JSON form.
    std::optional<QJsonObject> toJson() const;
    // The report a stored JSON value holds; nothing when any key is missing or mistyped.
    static std::optional<DailyReport> fromJson(const QJsonValue& value);

    // The compact JSON bytes stored for the report.
    std::optional<QByteArray> encode() const;
    // The report stored bytes hold; nothing when they are unreadable.
    static std::optional<DailyReport> decode(const QByteArray& bytes);
};

} // namespace quillet
