#pragma once

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QLatin1StringView>
#include <optional>

// Reading and writing the stored JSON records: compact documents, dates as seconds since
// 2001-01-01 00:00:00 UTC, absent optional values left out.
namespace quillet::json {

// The array or object that bytes hold as one whole JSON document; nothing for any
// other bytes (truncated, not UTF-8, trailing garbage, nested too deeply).
std::optional<QJsonArray> parseArray(const QByteArray& bytes);
std::optional<QJsonObject> parseObject(const QByteArray& bytes);

// The compact text of a document; nothing when the document itself was unwritable.
std::optional<QByteArray> serialize(const std::optional<QJsonArray>& array);
std::optional<QByteArray> serialize(const std::optional<QJsonObject>& object);

// Reads the keys of one stored object. A required key that is missing or of another
// type, or an optional key of another type, marks the whole object as unreadable;
// a missing or null optional key reads as nothing.
class ObjectReader {
public:
    explicit ObjectReader(QJsonObject object)
        : m_object(std::move(object))
    {
    }

    QString string(QLatin1StringView key);
    double number(QLatin1StringView key);
    QDateTime date(QLatin1StringView key);
    QJsonArray array(QLatin1StringView key);
    QJsonObject object(QLatin1StringView key);

    std::optional<QString> optionalString(QLatin1StringView key);
    std::optional<bool> optionalBool(QLatin1StringView key);
    // A whole number in the signed 64-bit range.
    std::optional<qint64> optionalInteger(QLatin1StringView key);

    // Marks the object as unreadable for a reason the caller found.
    void fail() { m_ok = false; }
    // Whether every key read so far was readable.
    bool ok() const { return m_ok; }

private:
    QJsonValue required(QLatin1StringView key, QJsonValue::Type type);
    QJsonValue optional(QLatin1StringView key, QJsonValue::Type type);

    QJsonObject m_object;
    bool m_ok = true;
};

// Builds one object to store. A number that is not finite or a date that is not valid
// has no JSON form and makes the whole object unwritable.
class ObjectWriter {
public:
    void string(QLatin1StringView key, const QString& value) { m_object.insert(key, value); }
    void boolean(QLatin1StringView key, bool value) { m_object.insert(key, value); }
    void integer(QLatin1StringView key, qint64 value) { m_object.insert(key, value); }
    void number(QLatin1StringView key, double value);
    void date(QLatin1StringView key, const QDateTime& value);
    // Left out when value is nothing.
    void optionalString(QLatin1StringView key, const std::optional<QString>& value);
    // Writes a part that may itself have been unwritable.
    void array(QLatin1StringView key, const std::optional<QJsonArray>& value);
    void object(QLatin1StringView key, const std::optional<QJsonObject>& value);

    // The object, or nothing when a value had no JSON form.
    std::optional<QJsonObject> result() const;

private:
    QJsonObject m_object;
    bool m_ok = true;
};

} // namespace quillet::json
