/*
 * Stores usage lists and daily reports in a PreferencesStore under a key prefix plus the clock's
 * day text for the given date, and reads them back by the same key. Old per-day entries are found
 * by scanning every store key, taking the day text after a known prefix and comparing that day's
 * start with a cutoff. Emergency backups are keyed by whole seconds. backupKeys sorts those keys
 * newest first: restore tries only the first key, and cleanupOldBackups keeps a leading slice.
 */
#include "storage/DataStorageManager.h"

#include "platform/Clock.h"
#include "platform/PreferencesStore.h"
#include "storage/EmergencyBackup.h"
#include "storage/StoreKeys.h"

#include <algorithm>
#include <functional>
#include <limits>

namespace quillet {
namespace {

// The day text that ends key when it is a per-day list, report or browsers-read key.
std::optional<QString> perDayText(const QString& key)
{
    // Tries the three prefixes in turn and returns the text after the first one that starts key.
    // Session count keys are not among them, so cleanupOldData leaves those keys in place.
    for (const QLatin1StringView prefix :
         {keys::kUsagePrefix, keys::kDailyReportPrefix, keys::kBrowsersReadPrefix}) {
        if (key.startsWith(prefix)) {
            return key.mid(prefix.size());
        }
    }
    return std::nullopt;
}

// Copies the set into a list in text order, so the stored array does not depend on the set's
// iteration order.
QStringList sorted(const QSet<QString>& strings)
{
    QStringList list(strings.cbegin(), strings.cend());
    list.sort();
    return list;
}

} // namespace

DataStorageManager::DataStorageManager(PreferencesStore& userDefaults, const Clock& clock)
    : m_userDefaults(userDefaults)
    , m_clock(clock)
{
}

// An invalid date or a failed encoding returns false before any key is built or anything is
// written.
bool DataStorageManager::saveUsage(const QList<AppUsage>& records, const QDateTime& date)
{
    if (!date.isValid()) {
        return false;
    }
    const std::optional<QByteArray> bytes = AppUsage::encodeList(records);
    if (!bytes) {
        return false;
    }
    return m_userDefaults.setData(keys::usageKey(m_clock.dayText(date)), *bytes);
}

// A missing key and undecodable bytes both give an empty list, the same as a day stored with no
// records.
QList<AppUsage> DataStorageManager::loadUsage(const QDateTime& date) const
{
    if (!date.isValid()) {
        return {};
    }
    const std::optional<QByteArray> bytes =
        m_userDefaults.dataValue(keys::usageKey(m_clock.dayText(date)));
    if (!bytes) {
        return {};
    }
    return AppUsage::decodeList(*bytes).value_or(QList<AppUsage>());
}

bool DataStorageManager::saveDailyReport(const DailyReport& report)
{
    if (!report.date.isValid()) {
        return false;
    }
    const std::optional<QByteArray> bytes = report.encode();
    if (!bytes) {
        return false;
    }
    return m_userDefaults.setData(keys::dailyReportKey(m_clock.dayText(report.date)), *bytes);
}

// Missing bytes and undecodable bytes both give nothing.
std::optional<DailyReport> DataStorageManager::loadDailyReport(const QDateTime& date) const
{
    if (!date.isValid()) {
        return std::nullopt;
    }
    const std::optional<QByteArray> bytes =
        m_userDefaults.dataValue(keys::dailyReportKey(m_clock.dayText(date)));
    if (!bytes) {
        return std::nullopt;
    }
    return DailyReport::decode(*bytes);
}

// days is clamped to at least minus the largest int before it is negated. For example, days 30 at
// noon puts the cutoff at noon thirty days back. A negative days puts the cutoff in the future, so
// today's entries go too.
void DataStorageManager::cleanupOldData(int days)
{
    const QDateTime now = m_clock.now();
    // Keeps the negation of the smallest int defined.
    QDateTime cutoff = m_clock.addDays(now, -std::max(days, -std::numeric_limits<int>::max()));
    // If the clock cannot move that far, the cutoff falls back to now, so every earlier day is
    // removed.
    if (!cutoff.isValid()) {
        cutoff = now;
    }
    QStringList expired;
    for (const QString& key : m_userDefaults.keys()) {
        const std::optional<QString> day = perDayText(key);
        if (!day) {
            continue;
        }
        // Keys whose day text the clock cannot parse are kept. A day expires when its start is
        // strictly before the cutoff. In the noon example, the cutoff's own day began at midnight,
        // before the cutoff, so it is removed as well.
        const std::optional<QDateTime> start = m_clock.startOfDay(*day);
        if (start && *start < cutoff) {
            expired.append(key);
        }
    }
    m_userDefaults.removeKeys(expired);
}

bool DataStorageManager::validateTodayData() const
{
    const QList<AppUsage> today = loadUsage(m_clock.startOfToday());
    return std::none_of(today.cbegin(), today.cend(), [](const AppUsage& record) {
        return record.bundleIdentifier.isEmpty() || record.duration < 0;
    });
}

// Both application lists are read from the store, so the backup holds what was last stored, not
// unsaved changes held in memory.
bool DataStorageManager::createEmergencyBackup()
{
    EmergencyBackup backup;
    backup.todayUsage = loadUsage(m_clock.startOfToday());
    backup.timestamp = m_clock.now();
    backup.workApps = m_userDefaults.stringSetValue(keys::kWorkApps);
    backup.ignoredApps = m_userDefaults.stringSetValue(keys::kIgnoredApps);
    const std::optional<QByteArray> bytes = backup.encode();
    if (!bytes) {
        return false;
    }
    // Whole seconds, truncated toward zero; two backups within one second share a key.
    const qint64 seconds = m_clock.now().toMSecsSinceEpoch() / 1000;
    return m_userDefaults.setData(keys::emergencyBackupKey(seconds), *bytes);
}

bool DataStorageManager::restoreFromEmergencyBackup()
{
    const QStringList backups = backupKeys();
    if (backups.isEmpty()) {
        return false;
    }
    // Only the newest backup is tried, even when it is unreadable.
    const std::optional<QByteArray> bytes = m_userDefaults.dataValue(backups.first());
    if (!bytes) {
        return false;
    }
    const std::optional<EmergencyBackup> backup = EmergencyBackup::decode(*bytes);
    if (!backup) {
        return false;
    }
    // All three writes are attempted even after a failure, and the answer is true only if all
    // three succeed. The backed-up list always becomes today's list, whatever day the backup was
    // taken.
    const bool usageRestored = saveUsage(backup->todayUsage, m_clock.startOfToday());
    const bool workRestored =
        m_userDefaults.setStringArray(keys::kWorkApps, sorted(backup->workApps));
    const bool ignoredRestored =
        m_userDefaults.setStringArray(keys::kIgnoredApps, sorted(backup->ignoredApps));
    return usageRestored && workRestored && ignoredRestored;
}

// A negative keep acts as zero and removes every backup. For example, five keys with keep 2
// removes the last three in newest-first order.
void DataStorageManager::cleanupOldBackups(int keep)
{
    const QStringList backups = backupKeys();
    const qsizetype kept = std::max(keep, 0);
    if (backups.size() <= kept) {
        return;
    }
    m_userDefaults.removeKeys(backups.mid(kept));
}

QStringList DataStorageManager::backupKeys() const
{
    QStringList backups;
    for (const QString& key : m_userDefaults.keys()) {
        if (key.startsWith(keys::kEmergencyBackupPrefix)) {
            backups.append(key);
        }
    }
    // Plain text order: newest first while every timestamp has the same number of digits.
    std::sort(backups.begin(), backups.end(), std::greater<>());
    return backups;
}

} // namespace quillet
