#include "model/JsonCoding.h"

#include "platform/ReferenceDate.h"

#include <QJsonDocument>
#include <QVariant>
#include <cmath>

namespace quillet::json {
namespace {

std::optional<QJsonDocument> parse(const QByteArray& bytes)
{
    QJsonParseError error{};
    QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError) {
        return std::nullopt;
    }
    return document;
}

} // namespace

std::optional<QJsonArray> parseArray(const QByteArray& bytes)
{
    const std::optional<QJsonDocument> document = parse(bytes);
    if (!document || !document->isArray()) {
        return std::nullopt;
    }
    return document->array();
}

std::optional<QJsonObject> parseObject(const QByteArray& bytes)
{
    const std::optional<QJsonDocument> document = parse(bytes);
    if (!document || !document->isObject()) {
        return std::nullopt;
    }
    return document->object();
}

std::optional<QByteArray> serialize(const std::optional<QJsonArray>& array)
{
    if (!array) {
        return std::nullopt;
    }
    return QJsonDocument(*array).toJson(QJsonDocument::Compact);
}

std::optional<QByteArray> serialize(const std::optional<QJsonObject>& object)
{
    if (!object) {
        return std::nullopt;
    }
    return QJsonDocument(*object).toJson(QJsonDocument::Compact);
}

QJsonValue ObjectReader::required(QLatin1StringView key, QJsonValue::Type type)
{
    const QJsonValue value = m_object.value(key);
    if (value.type() != type) {
        m_ok = false;
        return QJsonValue();
    }
    return value;
}

QJsonValue ObjectReader::optional(QLatin1StringView key, QJsonValue::Type type)
{
    const QJsonValue value = m_object.value(key);
    if (value.isUndefined() || value.isNull()) {
        return QJsonValue(QJsonValue::Undefined);
    }
    if (value.type() != type) {
        m_ok = false;
        return QJsonValue(QJsonValue::Undefined);
    }
    return value;
}

QString ObjectReader::string(QLatin1StringView key)
{
    return required(key, QJsonValue::String).toString();
}

double ObjectReader::number(QLatin1StringView key)
{
    return required(key, QJsonValue::Double).toDouble();
}

QDateTime ObjectReader::date(QLatin1StringView key)
{
    const QJsonValue value = required(key, QJsonValue::Double);
    if (!m_ok) {
        return {};
    }
    QDateTime date = dateFromSecondsSinceReferenceDate(value.toDouble());
    if (!date.isValid()) {
        m_ok = false;
    }
    return date;
}

QJsonArray ObjectReader::array(QLatin1StringView key)
{
    return required(key, QJsonValue::Array).toArray();
}

QJsonObject ObjectReader::object(QLatin1StringView key)
{
    return required(key, QJsonValue::Object).toObject();
}

std::optional<QString> ObjectReader::optionalString(QLatin1StringView key)
{
    const QJsonValue value = optional(key, QJsonValue::String);
    if (!value.isString()) {
        return std::nullopt;
    }
    return value.toString();
}

std::optional<bool> ObjectReader::optionalBool(QLatin1StringView key)
{
    const QJsonValue value = optional(key, QJsonValue::Bool);
    if (!value.isBool()) {
        return std::nullopt;
    }
    return value.toBool();
}

std::optional<qint64> ObjectReader::optionalInteger(QLatin1StringView key)
{
    const QJsonValue value = optional(key, QJsonValue::Double);
    if (!value.isDouble()) {
        return std::nullopt;
    }
    // The parser keeps whole numbers that fit 64 bits as integers; anything else
    // (a fraction, a number beyond the range) arrives as a double and is no integer.
    if (value.toVariant().typeId() != QMetaType::LongLong) {
        m_ok = false;
        return std::nullopt;
    }
    return value.toInteger();
}

void ObjectWriter::number(QLatin1StringView key, double value)
{
    if (!std::isfinite(value)) {
        m_ok = false;
        return;
    }
    m_object.insert(key, value);
}

void ObjectWriter::date(QLatin1StringView key, const QDateTime& value)
{
    if (!value.isValid()) {
        m_ok = false;
        return;
    }
    number(key, secondsSinceReferenceDate(value));
}

void ObjectWriter::optionalString(QLatin1StringView key, const std::optional<QString>& value)
{
    if (value) {
        m_object.insert(key, *value);
    }
}

void ObjectWriter::array(QLatin1StringView key, const std::optional<QJsonArray>& value)
{
    if (!value) {
        m_ok = false;
        return;
    }
    m_object.insert(key, *value);
}

void ObjectWriter::object(QLatin1StringView key, const std::optional<QJsonObject>& value)
{
    if (!value) {
        m_ok = false;
        return;
    }
    m_object.insert(key, *value);
}

std::optional<QJsonObject> ObjectWriter::result() const
{
    if (!m_ok) {
        return std::nullopt;
    }
    return m_object;
}

} // namespace quillet::json
