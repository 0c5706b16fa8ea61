/*
 * Converts the statistics record to and from JSON. toJson writes the seven fields under their own
 * names, and toPrettyJson turns that object into the indented request body. fromJson accepts an
 * object only when every field is present with the right type. Two helpers answer nothing for a
 * value that is missing or of the wrong type.
 */
#include "services/AnalyticsData.h"

#include <QJsonDocument>

namespace quillet {
namespace {

std::optional<QString> stringField(const QJsonObject& json, const char* key)
{
    const QJsonValue value = json.value(QLatin1StringView(key));
    if (!value.isString()) {
        return std::nullopt;
    }
    return value.toString();
}

std::optional<qint64> integerField(const QJsonObject& json, const char* key)
{
    const QJsonValue value = json.value(QLatin1StringView(key));
    // JSON numbers are doubles, so a value counts as an integer only when converting it back gives
    // the same double. 3 passes; 3.5 does not round-trip and is refused; a string already fails
    // isDouble.
    if (!value.isDouble() || value.toDouble() != static_cast<double>(value.toInteger())) {
        return std::nullopt;
    }
    return value.toInteger();
}

} // namespace

QJsonObject AnalyticsData::toJson() const
{
    return QJsonObject{
        {QStringLiteral("deviceId"), deviceId},         {QStringLiteral("appVersion"), appVersion},
        {QStringLiteral("osVersion"), osVersion},       {QStringLiteral("timestamp"), timestamp},
        {QStringLiteral("timezone"), timezone},         {QStringLiteral("locale"), locale},
        {QStringLiteral("sessionCount"), sessionCount},
    };
}

QByteArray AnalyticsData::toPrettyJson() const
{
    // trimmed() drops the newline that the indented output puts after the closing brace, so the
    // body ends at the brace.
    return QJsonDocument(toJson()).toJson(QJsonDocument::Indented).trimmed();
}

std::optional<AnalyticsData> AnalyticsData::fromJson(const QJsonObject& json)
{
    const auto deviceId = stringField(json, "deviceId");
    const auto appVersion = stringField(json, "appVersion");
    const auto osVersion = stringField(json, "osVersion");
    const auto timestamp = integerField(json, "timestamp");
    const auto timezone = stringField(json, "timezone");
    const auto locale = stringField(json, "locale");
    const auto sessionCount = integerField(json, "sessionCount");
    // All seven are read first and checked together. A single missing or mistyped key makes the
    // whole record nothing; there is no partial result.
    if (!deviceId || !appVersion || !osVersion || !timestamp || !timezone || !locale ||
        !sessionCount) {
        return std::nullopt;
    }
    return AnalyticsData{*deviceId, *appVersion, *osVersion,   *timestamp,
                         *timezone, *locale,     *sessionCount};
}

} // namespace quillet
