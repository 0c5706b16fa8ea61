#include "model/DailyReport.h"

#include "model/JsonCoding.h"

namespace quillet {
namespace {

const QLatin1StringView kDate("date");
const QLatin1StringView kTotalIdleTime("totalIdleTime");
const QLatin1StringView kTotalWorkTime("totalWorkTime");
const QLatin1StringView kTotalAppTime("totalAppTime");
const QLatin1StringView kIdleRatio("idleRatio");
const QLatin1StringView kTopIdleApps("topIdleApps");
const QLatin1StringView kTopWorkApps("topWorkApps");
const QLatin1StringView kSystemInfo("systemInfo");

} // namespace

std::optional<QJsonObject> DailyReport::toJson() const
{
    json::ObjectWriter out;
    out.date(kDate, date);
    out.number(kTotalIdleTime, totalIdleTime);
    out.number(kTotalWorkTime, totalWorkTime);
    out.number(kTotalAppTime, totalAppTime);
    out.number(kIdleRatio, idleRatio);
    out.array(kTopIdleApps, AppUsage::toJsonArray(topIdleApps));
    out.array(kTopWorkApps, AppUsage::toJsonArray(topWorkApps));
    out.object(kSystemInfo, systemInfo.toJson());
    return out.result();
}

std::optional<DailyReport> DailyReport::fromJson(const QJsonValue& value)
{
    if (!value.isObject()) {
        return std::nullopt;
    }
    json::ObjectReader in(value.toObject());
    DailyReport report;
    report.date = in.date(kDate);
    report.totalIdleTime = in.number(kTotalIdleTime);
    report.totalWorkTime = in.number(kTotalWorkTime);
    report.totalAppTime = in.number(kTotalAppTime);
    report.idleRatio = in.number(kIdleRatio);
    const std::optional<QList<AppUsage>> topIdle = AppUsage::fromJsonArray(in.array(kTopIdleApps));
    const std::optional<QList<AppUsage>> topWork = AppUsage::fromJsonArray(in.array(kTopWorkApps));
    const std::optional<SystemInfo> info = SystemInfo::fromJson(in.object(kSystemInfo));
    if (!in.ok() || !topIdle || !topWork || !info) {
        return std::nullopt;
    }
    report.topIdleApps = *topIdle;
    report.topWorkApps = *topWork;
    report.systemInfo = *info;
    return report;
}

std::optional<QByteArray> DailyReport::encode() const
{
    return json::serialize(toJson());
}

std::optional<DailyReport> DailyReport::decode(const QByteArray& bytes)
{
    const std::optional<QJsonObject> object = json::parseObject(bytes);
    if (!object) {
        return std::nullopt;
    }
    return fromJson(*object);
}

} // namespace quillet
