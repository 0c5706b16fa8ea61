// The stored-data work done once per start: prune old days, check today, load today and
// yesterday and the application lists, prune backups, on a store that has been in use
// for four months.
#include "platform/linux/SqlitePreferencesStore.h"
#include "platform/testing/FakeClock.h"
#include "storage/DataStorageManager.h"
#include "storage/EmergencyBackup.h"
#include "storage/StoreKeys.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace quillet {
namespace {

// After pruning, 90 of the 120 days and 5 of the 30 backups should remain.
constexpr int kStoredDays = 120;
constexpr int kRecordsPerDay = 200;
constexpr int kStoredBackups = 30;
constexpr int kDaysKept = 90;
constexpr int kBackupsKept = 5;

// A fixed instant, so every stored date and every pruning decision is the same on each run.
const QDateTime kNow(QDate(2026, 3, 2), QTime(9, 30), Qt::UTC);

// Builds 200 records with durations from 37.5 up to 7500. Every fourth record (i = 0, 4, …), 50 in
// all, becomes a website whose identifier is "website." followed by its domain.
QList<AppUsage> dayOfRecords(const QDateTime& start)
{
    QList<AppUsage> records;
    for (int i = 0; i < kRecordsPerDay; ++i) {
        AppUsage record;
        record.bundleIdentifier = QStringLiteral("org.example.Application%1").arg(i);
        record.appName = QStringLiteral("Application %1").arg(i);
        record.duration = 37.5 * (i + 1);
        record.createdAt = start.addSecs(i * 60);
        record.lastUpdated = start.addSecs(i * 120);
        record.isWork = i % 3 == 0;
        if (i % 4 == 0) {
            record.usageType = UsageType::website;
            record.domain = QStringLiteral("site%1.example.org").arg(i);
            record.bundleIdentifier = QStringLiteral("website.") + *record.domain;
            record.url = QStringLiteral("https://") + *record.domain + QStringLiteral("/page");
        }
        records.append(record);
    }
    return records;
}

// Writes the store of four months of use once; every iteration starts from a copy.
class StoredMonths {
public:
    // Builds the template once: for each of the 120 days back from today, that day's usage and a
    // report. Then the work and ignored lists, and 30 backups.
    StoredMonths()
    {
        SqlitePreferencesStore store(templatePath());
        FakeClock clock(kNow);
        DataStorageManager manager(store, clock);
        const QDateTime today = clock.startOfToday();
        for (int back = 0; back < kStoredDays; ++back) {
            const QDateTime day = clock.addDays(today, -back);
            const QList<AppUsage> records = dayOfRecords(day);
            manager.saveUsage(records, day);
            DailyReport report;
            report.date = day;
            report.totalAppTime = 7200;
            report.totalWorkTime = 5400;
            report.totalIdleTime = 1800;
            report.idleRatio = 0.25;
            report.topIdleApps = records.mid(0, 5);
            report.topWorkApps = records.mid(5, 20);
            report.systemInfo =
                SystemInfo{QStringLiteral("ungWv48Bz-o"), QStringLiteral("Debian 12"),
                           QStringLiteral("1.0.0"), QStringLiteral("Box")};
            manager.saveDailyReport(report);
        }
        QStringList workApps;
        // Every third application goes on the work list (0, 3, …, 198), 67 names in all.
        for (int i = 0; i < kRecordsPerDay; i += 3) {
            workApps.append(QStringLiteral("org.example.Application%1").arg(i));
        }
        store.setStringArray(keys::kWorkApps, workApps);
        store.setStringArray(keys::kIgnoredApps, {QStringLiteral("org.example.Panel")});
        for (int i = 0; i < kStoredBackups; ++i) {
            EmergencyBackup backup;
            // Backups are ten minutes apart going back from kNow, so each timestamp, and so each
            // key, is distinct.
            backup.timestamp = kNow.addSecs(-600LL * i);
            backup.todayUsage = dayOfRecords(today);
            backup.workApps = QSet<QString>(workApps.cbegin(), workApps.cend());
            store.setData(keys::emergencyBackupKey(backup.timestamp.toSecsSinceEpoch()),
                          *backup.encode());
        }
    }

    QString templatePath() const { return m_folder.filePath(QStringLiteral("template.sqlite3")); }
    QString workPath() const { return m_folder.filePath(QStringLiteral("work.sqlite3")); }

    // Replaces the working database by a fresh copy of the template.
    bool restoreWorkCopy() const
    {
        // Removes the working database and its -wal and -shm files first. QFile::copy does not
        // overwrite, and leftover journal files would be left beside the fresh copy.
        for (const char* suffix : {"", "-wal", "-shm"}) {
            QFile::remove(workPath() + QLatin1String(suffix));
        }
        return QFile::copy(templatePath(), workPath());
    }

private:
    QTemporaryDir m_folder;
};

// Built on the first call only, so the template is written once and shared by both benchmarks.
const StoredMonths& storedMonths()
{
    static const StoredMonths months;
    return months;
}

// Order of the sequence: prune old days, validate today, restore from a backup only when
// validation fails, load today and yesterday and both lists, then prune backups.
void runStartupSequence(PreferencesStore& store, const Clock& clock)
{
    DataStorageManager manager(store, clock);
    manager.cleanupOldData(kDaysKept);
    if (!manager.validateTodayData()) {
        manager.restoreFromEmergencyBackup();
    }
    const QDateTime today = clock.startOfToday();
    // DoNotOptimize keeps each loaded result, so the loads are not dropped as unused.
    benchmark::DoNotOptimize(manager.loadUsage(today));
    benchmark::DoNotOptimize(manager.loadUsage(clock.addDays(today, -1)));
    benchmark::DoNotOptimize(store.stringArrayValue(keys::kWorkApps));
    benchmark::DoNotOptimize(store.stringArrayValue(keys::kIgnoredApps));
    manager.cleanupOldBackups(kBackupsKept);
}

// What must be left: the kept days' lists and reports, the kept backups, the two lists.
bool prunedAsExpected(const PreferencesStore& store)
{
    // 2 × 90 + 5 + 2 = 187 keys: a usage list and a report for each kept day, the kept backups and
    // the two application lists.
    return store.keys().size() == 2 * kDaysKept + kBackupsKept + 2;
}

// openInside decides whether opening the SQLite store, and its integrity check, is timed.
void runIterations(benchmark::State& state, bool openInside)
{
    const StoredMonths& months = storedMonths();
    const FakeClock clock(kNow);
    for (auto _ : state) {
        // Copying the template, and opening the store when the open is not measured, happen with
        // the timer paused.
        state.PauseTiming();
        if (!months.restoreWorkCopy()) {
            state.SkipWithError("could not copy the stored months");
            break;
        }
        std::unique_ptr<SqlitePreferencesStore> store;
        if (!openInside) {
            store = std::make_unique<SqlitePreferencesStore>(months.workPath());
        }
        state.ResumeTiming();

        if (openInside) {
            store = std::make_unique<SqlitePreferencesStore>(months.workPath());
        }
        runStartupSequence(*store, clock);

        // The key count and the closing of the store are untimed. Resetting closes the database
        // before the next iteration deletes its files.
        state.PauseTiming();
        const bool pruned = prunedAsExpected(*store);
        store.reset();
        state.ResumeTiming();
        // The timer has been resumed before the break, so the benchmark state stays balanced when
        // the run is stopped.
        if (!pruned) {
            state.SkipWithError("the sequence did not prune the store as expected");
            break;
        }
    }
}

// The sequence on a store that is already open.
void BM_StartupDataSequence(benchmark::State& state)
{
    runIterations(state, false);
}

// The same, including opening the database and its integrity check.
void BM_OpenStoreAndStartupDataSequence(benchmark::State& state)
{
    runIterations(state, true);
}

// UseRealTime reports wall-clock time, which includes the time spent waiting on disk as well as
// CPU time.
BENCHMARK(BM_StartupDataSequence)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OpenStoreAndStartupDataSequence)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace quillet

BENCHMARK_MAIN();
