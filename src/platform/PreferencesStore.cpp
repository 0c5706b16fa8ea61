#include "platform/PreferencesStore.h"

namespace quillet {
namespace {

template <typename T>
std::optional<T> valueOfKind(const PreferencesStore& store, const QString& key)
{
    const std::optional<PreferenceValue> stored = store.value(key);
    if (!stored) {
        return std::nullopt;
    }
    if (const T* typed = std::get_if<T>(&*stored)) {
        return *typed;
    }
    return std::nullopt;
}

} // namespace

std::optional<bool> PreferencesStore::boolValue(const QString& key) const
{
    return valueOfKind<bool>(*this, key);
}

std::optional<qint64> PreferencesStore::integerValue(const QString& key) const
{
    return valueOfKind<qint64>(*this, key);
}

std::optional<double> PreferencesStore::doubleValue(const QString& key) const
{
    return valueOfKind<double>(*this, key);
}

std::optional<QString> PreferencesStore::stringValue(const QString& key) const
{
    return valueOfKind<QString>(*this, key);
}

std::optional<QByteArray> PreferencesStore::dataValue(const QString& key) const
{
    return valueOfKind<QByteArray>(*this, key);
}

std::optional<QDateTime> PreferencesStore::dateValue(const QString& key) const
{
    return valueOfKind<QDateTime>(*this, key);
}

std::optional<QJsonArray> PreferencesStore::arrayValue(const QString& key) const
{
    return valueOfKind<QJsonArray>(*this, key);
}

std::optional<QStringList> PreferencesStore::stringArrayValue(const QString& key) const
{
    const std::optional<QJsonArray> array = arrayValue(key);
    if (!array) {
        return std::nullopt;
    }
    QStringList strings;
    strings.reserve(array->size());
    for (const QJsonValue& element : *array) {
        if (!element.isString()) {
            return std::nullopt;
        }
        strings.append(element.toString());
    }
    return strings;
}

QSet<QString> PreferencesStore::stringSetValue(const QString& key) const
{
    const QStringList strings = stringArrayValue(key).value_or(QStringList());
    return QSet<QString>(strings.cbegin(), strings.cend());
}

bool PreferencesStore::removeKeys(const QStringList& keys)
{
    bool removedAll = true;
    for (const QString& key : keys) {
        removedAll = remove(key) && removedAll;
    }
    return removedAll;
}

bool PreferencesStore::setStringArray(const QString& key, const QStringList& value)
{
    return setValue(key, QJsonArray::fromStringList(value));
}

} // namespace quillet
