// The work of one tracker tick (charge the application in front, recompute the idle
// ratio, which reads the two website lists from the store) and of building and storing a
// finished day's report, on a day of 500 records.
#include "platform/linux/SqlitePreferencesStore.h"
#include "platform/testing/FakeApplicationEnvironment.h"
#include "platform/testing/FakeClock.h"
#include "platform/testing/FakeHardwareInfo.h"
#include "platform/testing/MemoryPreferencesStore.h"
#include "platform/testing/VirtualScheduler.h"
#include "report/CurrentSystemInfo.h"
#include "storage/DataStorageManager.h"
#include "storage/StoreKeys.h"
#include "tracking/AppUsageTracker.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

namespace quillet {
namespace {

constexpr int kRecords = 500;
// One record in five is a website.
constexpr int kWebsiteEvery = 5;

const QDateTime kNow(QDate(2026, 3, 2), QTime(9, 30), Qt::UTC);

QString applicationIdentifier(int i)
{
    return QStringLiteral("org.example.Application%1").arg(i);
}

QList<AppUsage> dayOfRecords()
{
    QList<AppUsage> records;
    for (int i = 0; i < kRecords; ++i) {
        AppUsage record;
        record.bundleIdentifier = applicationIdentifier(i);
        record.appName = QStringLiteral("Application %1").arg(i);
        if (i % kWebsiteEvery == 0) {
            const QString domain = QStringLiteral("site%1.example.org").arg(i);
            record = AppUsage::website(QStringLiteral("https://") + domain + QStringLiteral("/"),
                                       domain, QString(), false, 0, FakeClock(kNow));
        }
        record.duration = 12.5 * (i + 1);
        record.createdAt = kNow;
        record.lastUpdated = kNow;
        records.append(record);
    }
    return records;
}

QStringList listOf(const QString& pattern, int count, int step)
{
    QStringList list;
    for (int i = 0; i < count * step; i += step) {
        list.append(pattern.arg(i));
    }
    return list;
}

// A tracker over a store holding today's 500 records and the four lists; the application
// in front is the last record, so each charge searches the whole list.
class TrackedDay {
public:
    explicit TrackedDay(bool sqlite)
    {
        if (sqlite) {
            m_store = std::make_unique<SqlitePreferencesStore>(
                m_folder.filePath(QStringLiteral("preferences.sqlite3")));
        } else {
            m_store = std::make_unique<MemoryPreferencesStore>();
        }
        DataStorageManager(*m_store, m_clock).saveUsage(dayOfRecords(), m_clock.now());
        m_store->setStringArray(keys::kWorkApps,
                                listOf(QStringLiteral("org.example.Application%1"), 40, 3));
        m_store->setStringArray(keys::kIgnoredApps,
                                listOf(QStringLiteral("org.example.Application%1"), 10, 7));
        m_store->setStringArray(keys::kWorkWebsites,
                                listOf(QStringLiteral("site%1.example.org"), 20, 5));
        m_store->setStringArray(keys::kIgnoredWebsites,
                                listOf(QStringLiteral("site%1.example.org"), 10, 15));
        m_environment.activateApplication(applicationIdentifier(kRecords - 1));
        m_tracker = std::make_unique<AppUsageTracker>(
            *m_store, m_clock, m_scheduler, m_environment,
            [this] { return currentSystemInfo(m_hardware, *m_store, m_environment.mainBundle()); });
        m_tracker->updateCurrentApp();
    }

    bool ready() const { return m_tracker->todayUsage().size() == kRecords; }
    AppUsageTracker& tracker() { return *m_tracker; }
    FakeClock& clock() { return m_clock; }

private:
    QTemporaryDir m_folder;
    FakeClock m_clock{kNow};
    VirtualScheduler m_scheduler{m_clock};
    FakeApplicationEnvironment m_environment;
    FakeHardwareInfo m_hardware;
    std::unique_ptr<PreferencesStore> m_store;
    std::unique_ptr<AppUsageTracker> m_tracker;
};

void runTicks(benchmark::State& state, bool sqlite)
{
    TrackedDay day(sqlite);
    if (!day.ready()) {
        state.SkipWithError("today's records did not load");
        return;
    }
    for (auto _ : state) {
        // A millisecond per tick keeps a long run inside the day.
        day.clock().advance(std::chrono::milliseconds(1));
        day.tracker().updateCurrentApp();
    }
    benchmark::DoNotOptimize(day.tracker().currentIdleRatio());
}

// A tick with the website lists read from the SQLite store, as the program runs.
void BM_TickSqliteStore(benchmark::State& state)
{
    runTicks(state, true);
}

// The same tick with the lists in memory: what the store reads cost.
void BM_TickMemoryStore(benchmark::State& state)
{
    runTicks(state, false);
}

// Classifying, sorting, encoding and writing a finished day's report to SQLite.
void BM_GenerateDailyReport(benchmark::State& state)
{
    TrackedDay day(true);
    if (!day.ready()) {
        state.SkipWithError("today's records did not load");
        return;
    }
    const QList<AppUsage> usage = day.tracker().todayUsage();
    const QDateTime date = day.clock().startOfToday();
    for (auto _ : state) {
        day.tracker().generateDailyReport(date, usage);
    }
}

BENCHMARK(BM_TickSqliteStore)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TickMemoryStore)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GenerateDailyReport)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace quillet

BENCHMARK_MAIN();
