#pragma once

#include <QJsonObject>
#include <QString>
#include <optional>

namespace quillet {

class HardwareInfo;
class PreferencesStore;
struct MainBundle;

// The machine and program version block of a daily report.
struct SystemInfo {
    // The anonymous device identifier (hashed).
    QString deviceId;
    QString osVersion;
    QString appVersion;
    QString deviceModel;

    // The block of this machine now: hashed device identifier, OS text, the bundle's
    // version and the hardware model (may store a new fallback device identifier).
    static SystemInfo current(const HardwareInfo& hardware, PreferencesStore& store,
                              const MainBundle& bundle);

    // The stored JSON object with its four keys.
    QJsonObject toJson() const;
    // The block a stored JSON value holds; nothing when any of the four keys is missing
    // or not a string.
    static std::optional<SystemInfo> fromJson(const QJsonValue& value);
};

} // namespace quillet
