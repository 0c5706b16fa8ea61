/*
 * Converts an EmergencyBackup to and from one JSON object with four keys, using the program's json
 * object writer and reader. The two application sets become string arrays, whose element order
 * follows set iteration and means nothing. Decoding reads all four keys first, then rejects the
 * whole backup if the reader reports a problem or any part fails to convert.
 */
#include "storage/EmergencyBackup.h"

#include "model/JsonCoding.h"

namespace quillet {
namespace {

const QLatin1StringView kTimestamp("timestamp");
const QLatin1StringView kTodayUsage("todayUsage");
const QLatin1StringView kWorkApps("workApps");
const QLatin1StringView kIgnoredApps("ignoredApps");

QJsonArray toArray(const QSet<QString>& strings)
{
    return QJsonArray::fromStringList(QStringList(strings.cbegin(), strings.cend()));
}

// A single non-string element makes the whole set unreadable rather than being skipped. Duplicate
// strings collapse into one entry.
std::optional<QSet<QString>> toSet(const QJsonArray& array)
{
    QSet<QString> strings;
    strings.reserve(array.size());
    for (const QJsonValue& element : array) {
        if (!element.isString()) {
            return std::nullopt;
        }
        strings.insert(element.toString());
    }
    return strings;
}

} // namespace

std::optional<QByteArray> EmergencyBackup::encode() const
{
    json::ObjectWriter out;
    out.date(kTimestamp, timestamp);
    out.array(kTodayUsage, AppUsage::toJsonArray(todayUsage));
    out.array(kWorkApps, toArray(workApps));
    out.array(kIgnoredApps, toArray(ignoredApps));
    return json::serialize(out.result());
}

std::optional<EmergencyBackup> EmergencyBackup::decode(const QByteArray& bytes)
{
    const std::optional<QJsonObject> object = json::parseObject(bytes);
    if (!object) {
        return std::nullopt;
    }
    json::ObjectReader in(*object);
    EmergencyBackup backup;
    backup.timestamp = in.date(kTimestamp);
    const std::optional<QList<AppUsage>> todayUsage =
        AppUsage::fromJsonArray(in.array(kTodayUsage));
    const std::optional<QSet<QString>> workApps = toSet(in.array(kWorkApps));
    const std::optional<QSet<QString>> ignoredApps = toSet(in.array(kIgnoredApps));
    // The timestamp already assigned to backup is dropped along with it when any check fails.
    if (!in.ok() || !todayUsage || !workApps || !ignoredApps) {
        return std::nullopt;
    }
    backup.todayUsage = *todayUsage;
    backup.workApps = *workApps;
    backup.ignoredApps = *ignoredApps;
    return backup;
}

} // namespace quillet
