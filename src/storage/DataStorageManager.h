#pragma once

#include "model/AppUsage.h"
#include "model/DailyReport.h"

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QStringList>
#include <optional>

namespace quillet {

class Clock;
class PreferencesStore;

// Reads and writes the per-day usage lists, the daily reports and the emergency backups
// in the preferences store. It keeps no state besides the store and the clock, so any
// number of managers over the same store are interchangeable. Nothing is reported to
// the caller beyond the answers below: unreadable stored values read as empty.
//
// Every date argument may be any moment of a day: only its day text in the clock's
// time zone matters.
class DataStorageManager {
public:
    DataStorageManager(PreferencesStore& userDefaults, const Clock& clock);

    // Stores records as the list of date's day; answers whether it was written.
    bool saveUsage(const QList<AppUsage>& records, const QDateTime& date);
    // The stored list of date's day; empty when missing or unreadable.
    QList<AppUsage> loadUsage(const QDateTime& date) const;
    // Stores report under the day of its date; answers whether it was written.
    bool saveDailyReport(const DailyReport& report);
    // The stored report of date's day; nothing when missing or unreadable.
    std::optional<DailyReport> loadDailyReport(const QDateTime& date) const;
    // Removes the lists and reports of days that began before now moved back by days
    // calendar days.
    void cleanupOldData(int days);
    // False when today's stored list holds a record with an empty bundle identifier or
    // a negative duration; an empty, missing or unreadable day is valid.
    bool validateTodayData() const;
    // Stores a backup of today's list and the work and ignored applications; answers
    // whether it was written.
    bool createEmergencyBackup();
    // Makes the newest backup today's list and the work and ignored applications;
    // answers whether a backup was read and written back.
    bool restoreFromEmergencyBackup();
    // Removes all but the keep newest backups.
    void cleanupOldBackups(int keep);

private:
    // The backup keys, newest first.
    QStringList backupKeys() const;

    PreferencesStore& m_userDefaults;
    const Clock& m_clock;
};

} // namespace quillet
