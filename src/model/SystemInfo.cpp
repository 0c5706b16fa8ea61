#include "model/SystemInfo.h"

#include "model/JsonCoding.h"

namespace quillet {
namespace {

const QLatin1StringView kDeviceId("deviceId");
const QLatin1StringView kOsVersion("osVersion");
const QLatin1StringView kAppVersion("appVersion");
const QLatin1StringView kDeviceModel("deviceModel");

} // namespace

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
