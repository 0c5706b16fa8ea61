#pragma once

#include "model/UsageType.h"

#include <QByteArray>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QUuid>
#include <optional>

namespace quillet {

class Clock;

// The accumulated foreground time of one application, or of one website seen in a
// browser, within one calendar day. Records are found by bundleIdentifier, never by id:
// every load gives every record a new id.
struct AppUsage {
    // Identity in memory only; never stored.
    QUuid id = QUuid::createUuid();
    // The application's identifier; for a website "website." + domain.
    QString bundleIdentifier;
    // The application's display name; for a website the page title or the domain.
    QString appName;
    // Accumulated foreground seconds.
    double duration = 0;
    // UTC instants.
    QDateTime createdAt;
    QDateTime lastUpdated;
    bool isWork = false;
    // Layout version: records made now carry 2; records stored before it read as 1.
    qint64 dataVersion = 2;
    UsageType usageType = UsageType::app;
    // The host application of a website record; this program never sets it.
    std::optional<QString> parentApp;
    // The page address and host name of a website record.
    std::optional<QString> url;
    std::optional<QString> domain;

    // A website record of the current time: appName is title, or domain when title is empty.
    static AppUsage website(const QString& url, const QString& domain, const QString& title,
                            bool isWork, double duration, const Clock& clock);

    // The duration as list rows show it: "-", "59s", "59m" or "2h 1m".
    QString formattedDuration() const;

    // The stored JSON object; nothing when a number or date has no JSON form.
    std::optional<QJsonObject> toJson() const;
    // The record a stored JSON value holds, older layouts upgraded in memory; nothing
    // when it is unreadable.
    static std::optional<AppUsage> fromJson(const QJsonValue& value);

    // A list as a stored JSON array; nothing when any record cannot be written.
    static std::optional<QJsonArray> toJsonArray(const QList<AppUsage>& records);
    // The records of a stored JSON array; nothing when it is no array or any record is
    // unreadable.
    static std::optional<QList<AppUsage>> fromJsonArray(const QJsonValue& value);

    // A list as the compact JSON bytes of a stored day.
    static std::optional<QByteArray> encodeList(const QList<AppUsage>& records);
    // The records of a stored day's bytes; nothing when they are unreadable as a whole.
    static std::optional<QList<AppUsage>> decodeList(const QByteArray& bytes);
};

} // namespace quillet
