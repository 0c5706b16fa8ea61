#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QJsonArray>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>
#include <variant>

namespace quillet {

// One stored value. The alternative it holds is its kind: bool, integer, double,
// string, raw data, date, or an array whose JSON elements keep their types.
using PreferenceValue =
    std::variant<bool, qint64, double, QString, QByteArray, QDateTime, QJsonArray>;

// The per-user key-value store that holds all durable state. A write is visible at once
// to every later read; values outlive the program. A value read as a kind it was not
// written as reads as missing.
class PreferencesStore {
public:
    virtual ~PreferencesStore() = default;

    // The value under key, or nothing when the key is missing.
    virtual std::optional<PreferenceValue> value(const QString& key) const = 0;
    // Stores value under key, replacing any value of any kind. Answers false when the
    // value could not be stored (the store logs why).
    virtual bool setValue(const QString& key, const PreferenceValue& value) = 0;
    // Removes key; removing a missing key succeeds.
    virtual bool remove(const QString& key) = 0;
    // Removes every key of keys, in one write where the store can; missing keys are
    // skipped. The default removes them one by one.
    virtual bool removeKeys(const QStringList& keys);
    // A snapshot of every key in the store.
    virtual QStringList keys() const = 0;

    bool contains(const QString& key) const { return value(key).has_value(); }

    // Typed reads; a missing key or a value of another kind reads as nothing.
    std::optional<bool> boolValue(const QString& key) const;
    std::optional<qint64> integerValue(const QString& key) const;
    std::optional<double> doubleValue(const QString& key) const;
    std::optional<QString> stringValue(const QString& key) const;
    std::optional<QByteArray> dataValue(const QString& key) const;
    std::optional<QDateTime> dateValue(const QString& key) const;
    std::optional<QJsonArray> arrayValue(const QString& key) const;
    // An array whose elements are all strings; nothing when any element is not.
    std::optional<QStringList> stringArrayValue(const QString& key) const;
    // The strings of such an array as a set; empty when the key is missing or the value is
    // not an array of strings.
    QSet<QString> stringSetValue(const QString& key) const;

    // false when missing, as boolForKey: does.
    bool boolForKey(const QString& key) const { return boolValue(key).value_or(false); }
    // 0 when missing, as integerForKey: does.
    qint64 integerForKey(const QString& key) const { return integerValue(key).value_or(0); }

    bool setBool(const QString& key, bool value) { return setValue(key, value); }
    bool setInteger(const QString& key, qint64 value) { return setValue(key, value); }
    bool setDouble(const QString& key, double value) { return setValue(key, value); }
    bool setString(const QString& key, const QString& value) { return setValue(key, value); }
    bool setData(const QString& key, const QByteArray& value) { return setValue(key, value); }
    bool setDate(const QString& key, const QDateTime& value) { return setValue(key, value); }
    bool setArray(const QString& key, const QJsonArray& value) { return setValue(key, value); }
    bool setStringArray(const QString& key, const QStringList& value);
};

} // namespace quillet
