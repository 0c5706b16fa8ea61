#pragma once

#include <QJsonObject>
#include <QString>
#include <optional>

namespace quillet {

// The machine and program version block of a daily report.
struct SystemInfo {
    // The anonymous device identifier (hashed).
    QString deviceId;
    QString osVersion;
    QString appVersion;
    QString deviceModel;

    // The stored JSON object with its four keys.
    QJsonObject toJson() const;
    // The block a stored JSON value holds; nothing when any of the four keys is missing
    // or not a string.
    static std::optional<SystemInfo> fromJson(const QJsonValue& value);
};

} // namespace quillet
