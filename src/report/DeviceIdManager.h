#pragma once

#include <QString>

#include <optional>

namespace quillet {

class HardwareInfo;
class PreferencesStore;

// The anonymous device identifier that daily reports and the usage statistics carry.
class DeviceIdManager {
public:
    DeviceIdManager() = delete;

    // The machine's hardware identifier, when it has one.
    static std::optional<QString> readPlatformUUID(const HardwareInfo& hardware);
    // The hardware identifier; else the stored "DeviceUniqueId"; else a new random UUID
    // text, stored under "DeviceUniqueId" for next time.
    static QString rawDeviceId(const HardwareInfo& hardware, PreferencesStore& store);
    // The first 8 bytes of the SHA-256 of raw, in URL-safe Base64 without padding
    // (11 characters).
    static QString hashedDeviceId(const QString& raw);
};

} // namespace quillet
