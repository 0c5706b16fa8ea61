/*
 * Builds the machine block of a daily report and maps it to and from JSON. current() gathers the
 * four values from the hardware, the preferences store and the bundle. toJson and fromJson share
 * one set of key constants, so both directions always agree on the four names.
 */
#include "report/SystemInfo.h"

#include "platform/HardwareInfo.h"
#include "platform/MainBundle.h"
#include "report/DeviceIdManager.h"
#include "tracking/JsonCoding.h"

namespace quillet {
namespace {

// Used for both writing and reading, so a renamed key changes both sides at once.
const QLatin1StringView kDeviceId("deviceId");
const QLatin1StringView kOsVersion("osVersion");
const QLatin1StringView kAppVersion("appVersion");
const QLatin1StringView kDeviceModel("deviceModel");

// The model bytes up to the first zero byte, as UTF-8 with invalid sequences replaced.
QString modelText(const QByteArray& raw)
{
    // Example: the bytes "Mac\0\0" give "Mac"; with no zero byte the whole array is used.
    const qsizetype end = raw.indexOf('\0');
    return QString::fromUtf8(end < 0 ? raw : raw.first(end));
}

} // namespace

SystemInfo SystemInfo::current(const HardwareInfo& hardware, PreferencesStore& store,
                               const MainBundle& bundle)
{
    // rawDeviceId may write a new identifier into the store, so building this block can change
    // stored preferences.
    return SystemInfo{
        DeviceIdManager::hashedDeviceId(DeviceIdManager::rawDeviceId(hardware, store)),
        hardware.operatingSystemVersion(),
        applicationVersion(bundle),
        modelText(hardware.modelName()),
    };
}

QJsonObject SystemInfo::toJson() const
{
    return QJsonObject{
        {kDeviceId, deviceId},
        {kOsVersion, osVersion},
        {kAppVersion, appVersion},
        {kDeviceModel, deviceModel},
    };
}

std::optional<SystemInfo> SystemInfo::fromJson(const QJsonValue& value)
{
    if (!value.isObject()) {
        return std::nullopt;
    }
    // All four keys are read before ok() is checked. One missing or mistyped key is enough to
    // reject the whole block.
    json::ObjectReader in(value.toObject());
    SystemInfo info{
        in.string(kDeviceId),
        in.string(kOsVersion),
        in.string(kAppVersion),
        in.string(kDeviceModel),
    };
    if (!in.ok()) {
        return std::nullopt;
    }
    return info;
}

} // namespace quillet
