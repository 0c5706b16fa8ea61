#pragma once

#include "platform/testing/FakeApplicationEnvironment.h"
#include "platform/testing/FakeClock.h"
#include "platform/testing/FakeHardwareInfo.h"
#include "platform/testing/MemoryPreferencesStore.h"
#include "platform/testing/VirtualScheduler.h"
#include "report/CurrentSystemInfo.h"
#include "storage/DataStorageManager.h"
#include "support/UsageRecords.h"
#include "tracking/AppUsageTracker.h"
#include "tracking/AppUsageTrackerDelegate.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace quillet::testing {

inline const QTimeZone kBerlin(QByteArrayLiteral("Europe/Berlin"));

inline const QString kNotes = QStringLiteral("com.example.Notes");
inline const QString kEditor = QStringLiteral("com.example.Editor");
inline const QString kChat = QStringLiteral("com.example.Chat");

class RecordingDelegate final : public AppUsageTrackerDelegate {
public:
    void idleRatioDidChange(double ratio) override { ratios.append(ratio); }

    QList<double> ratios;
};

// The seconds recorded for bundleIdentifier in records, or nothing without a record.
inline std::optional<double> durationOf(const QList<AppUsage>& records,
                                        const QString& bundleIdentifier)
{
    for (const AppUsage& record : records) {
        if (record.bundleIdentifier == bundleIdentifier) {
            return record.duration;
        }
    }
    return std::nullopt;
}

// A tracker over an in-memory store, a Berlin clock standing at 2026-03-02 09:00 and
// virtual timers; the delegate records every ratio it is told.
class TrackerFixture : public ::testing::Test {
protected:
    AppUsageTracker& createTracker()
    {
        tracker = std::make_unique<AppUsageTracker>(store, clock, scheduler, environment, [this] {
            return currentSystemInfo(hardware, store, environment.mainBundle());
        });
        tracker->setDelegate(&delegate);
        return *tracker;
    }

    std::optional<double> todayDuration(const QString& bundleIdentifier) const
    {
        return durationOf(tracker->todayUsage(), bundleIdentifier);
    }

    // Any instant of the local day.
    QDateTime dayOf(QDate date) const { return QDateTime(date, QTime(12, 0), clock.timeZone()); }

    QList<AppUsage> storedDay(QDate date) const { return storage.loadUsage(dayOf(date)); }
    void storeDay(QDate date, const QList<AppUsage>& records)
    {
        storage.saveUsage(records, dayOf(date));
    }

    FakeClock clock{QDateTime(QDate(2026, 3, 2), QTime(9, 0), kBerlin), kBerlin};
    VirtualScheduler scheduler{clock};
    MemoryPreferencesStore store;
    DataStorageManager storage{store, clock};
    FakeApplicationEnvironment environment;
    FakeHardwareInfo hardware;
    RecordingDelegate delegate;
    // Last, so that it goes (and saves) before what it uses.
    std::unique_ptr<AppUsageTracker> tracker;
};

} // namespace quillet::testing
