#include "model/AppUsage.h"

#include "model/JsonCoding.h"
#include "platform/Clock.h"

#include <limits>

namespace quillet {
namespace {

const QLatin1StringView kWebsitePrefix("website.");

namespace key {
const QLatin1StringView bundleIdentifier("bundleIdentifier");
const QLatin1StringView appName("appName");
const QLatin1StringView duration("duration");
const QLatin1StringView createdAt("createdAt");
const QLatin1StringView lastUpdated("lastUpdated");
const QLatin1StringView isWork("isWork");
const QLatin1StringView dataVersion("dataVersion");
const QLatin1StringView usageType("usageType");
const QLatin1StringView parentApp("parentApp");
const QLatin1StringView url("url");
const QLatin1StringView domain("domain");
} // namespace key

// Records stored before the type was written told a website by its "website." prefix,
// its address, or a Chrome host.
UsageType inferredType(const AppUsage& record)
{
    if (record.bundleIdentifier.startsWith(kWebsitePrefix) || record.url.has_value() ||
        (record.parentApp && record.parentApp->toLower() == QLatin1String("chrome"))) {
        return UsageType::website;
    }
    return UsageType::app;
}

std::optional<QString> derivedDomain(const std::optional<QString>& stored,
                                     const QString& bundleIdentifier)
{
    if (stored && !stored->isEmpty()) {
        return stored;
    }
    if (bundleIdentifier.startsWith(kWebsitePrefix)) {
        const QString rest = bundleIdentifier.mid(kWebsitePrefix.size());
        if (!rest.isEmpty()) {
            return rest;
        }
    }
    return std::nullopt;
}

} // namespace

AppUsage AppUsage::website(const QString& url, const QString& domain, const QString& title,
                           bool isWork, double duration, const Clock& clock)
{
    AppUsage record;
    record.bundleIdentifier = kWebsitePrefix + domain;
    record.appName = title.isEmpty() ? domain : title;
    record.duration = duration;
    record.createdAt = clock.now();
    record.lastUpdated = clock.now();
    record.isWork = isWork;
    record.dataVersion = 2;
    record.usageType = UsageType::website;
    record.url = url;
    record.domain = domain;
    return record;
}

QString AppUsage::formattedDuration() const
{
    // Also catches NaN, which compares false with everything.
    if (!(duration > 0)) {
        return QStringLiteral("-");
    }
    constexpr double kLargest = static_cast<double>(std::numeric_limits<qint64>::max());
    const qint64 seconds =
        duration >= kLargest ? std::numeric_limits<qint64>::max() : static_cast<qint64>(duration);
    if (duration < 60) {
        return QString::number(seconds) + QLatin1Char('s');
    }
    const qint64 minutes = (seconds % 3600) / 60;
    if (seconds < 3600) {
        return QString::number(minutes) + QLatin1Char('m');
    }
    return QStringLiteral("%1h %2m").arg(seconds / 3600).arg(minutes);
}

std::optional<QJsonObject> AppUsage::toJson() const
{
    json::ObjectWriter out;
    out.string(key::bundleIdentifier, bundleIdentifier);
    out.string(key::appName, appName);
    out.number(key::duration, duration);
    out.date(key::createdAt, createdAt);
    out.date(key::lastUpdated, lastUpdated);
    out.boolean(key::isWork, isWork);
    out.integer(key::dataVersion, dataVersion);
    out.string(key::usageType, rawValue(usageType));
    out.optionalString(key::parentApp, parentApp);
    out.optionalString(key::url, url);
    out.optionalString(key::domain, domain);
    return out.result();
}

std::optional<AppUsage> AppUsage::fromJson(const QJsonValue& value)
{
    if (!value.isObject()) {
        return std::nullopt;
    }
    json::ObjectReader in(value.toObject());
    AppUsage record;
    record.bundleIdentifier = in.string(key::bundleIdentifier);
    record.appName = in.string(key::appName);
    record.duration = in.number(key::duration);
    record.createdAt = in.date(key::createdAt);
    record.lastUpdated = in.date(key::lastUpdated);
    record.isWork = in.optionalBool(key::isWork).value_or(false);
    record.dataVersion = in.optionalInteger(key::dataVersion).value_or(1);
    const std::optional<QString> typeText = in.optionalString(key::usageType);
    record.parentApp = in.optionalString(key::parentApp);
    record.url = in.optionalString(key::url);
    const std::optional<QString> storedDomain = in.optionalString(key::domain);
    if (!in.ok()) {
        return std::nullopt;
    }
    if (typeText) {
        const std::optional<UsageType> type = usageTypeFromRawValue(*typeText);
        if (!type) {
            return std::nullopt;
        }
        record.usageType = *type;
    } else {
        record.usageType = inferredType(record);
    }
    record.domain = derivedDomain(storedDomain, record.bundleIdentifier);
    return record;
}

std::optional<QJsonArray> AppUsage::toJsonArray(const QList<AppUsage>& records)
{
    QJsonArray array;
    for (const AppUsage& record : records) {
        const std::optional<QJsonObject> object = record.toJson();
        if (!object) {
            return std::nullopt;
        }
        array.append(*object);
    }
    return array;
}

std::optional<QList<AppUsage>> AppUsage::fromJsonArray(const QJsonValue& value)
{
    if (!value.isArray()) {
        return std::nullopt;
    }
    const QJsonArray array = value.toArray();
    QList<AppUsage> records;
    records.reserve(array.size());
    for (const QJsonValue& element : array) {
        std::optional<AppUsage> record = fromJson(element);
        if (!record) {
            return std::nullopt;
        }
        records.append(std::move(*record));
    }
    return records;
}

std::optional<QByteArray> AppUsage::encodeList(const QList<AppUsage>& records)
{
    return json::serialize(toJsonArray(records));
}

std::optional<QList<AppUsage>> AppUsage::decodeList(const QByteArray& bytes)
{
    const std::optional<QJsonArray> array = json::parseArray(bytes);
    if (!array) {
        return std::nullopt;
    }
    return fromJsonArray(*array);
}

} // namespace quillet
