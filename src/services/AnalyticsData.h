#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <optional>

namespace quillet {

// The record one statistics report sends. Each field is written under its own name.
struct AnalyticsData {
    // The anonymous device identifier of the daily reports.
    QString deviceId;
    QString appVersion;
    QString osVersion;
    // Whole seconds since 1970-01-01 00:00:00 UTC when the record was built.
    qint64 timestamp = 0;
    // IANA name of the user's time zone.
    QString timezone;
    QString locale;
    // Launches counted today, at least 1.
    qint64 sessionCount = 1;

    QJsonObject toJson() const;
    // The request body: indented JSON, one key per line, UTF-8.
    QByteArray toPrettyJson() const;
    // Every key is required, with its type; anything else reads as nothing.
    static std::optional<AnalyticsData> fromJson(const QJsonObject& json);

    friend bool operator==(const AnalyticsData&, const AnalyticsData&) = default;
};

} // namespace quillet
