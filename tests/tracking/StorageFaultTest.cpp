/*
 * Runs the tracker over a SQLite store opened through a fault-injecting VFS, switches a disk-full
 * fault on and off, and checks what a separate reader connection finds. startAt sets the fake
 * clock, builds and starts the tracker, and drains queued work. After that, scheduler.advanceBy
 * drives the ticks and full-minute autosaves. Each test fills the disk and checks that the stored
 * day stays as it was while counting goes on in memory. It then frees the disk and checks that one
 * more minute writes everything counted.
 */
#include "TrackerFixture.h"

#include "platform/linux/SqlitePreferencesStore.h"
#include "support/FaultInjectingVfs.h"
#include "support/LogCapture.h"

#include <QTemporaryDir>

using namespace std::chrono_literals;

namespace quillet::testing {
namespace {

// The tracker over the real store, on a disk that fills up and frees again. The autosave
// at a full minute runs before that minute's tick, so it stores the time up to ten
// seconds before.
class StorageFaultTest : public ::testing::Test {
protected:
    // Notes is active for the whole test, so every duration checked here is kNotes's.
    StorageFaultTest() { environment.activateApplication(kNotes); }

    // Only the tracker's store uses these options; the readers in storedDay and storedReport open
    // the same file without them and are unaffected by the fault.
    static SqliteOpenOptions faultyDisk()
    {
        SqliteOpenOptions options;
        options.vfs = FaultInjectingVfs::name();
        return options;
    }

    // The clock is set before the tracker exists, so its start sees this instant; runUntilIdle
    // finishes what startTracking queued before a test moves time on.
    void startAt(QDate date, QTime time)
    {
        clock.setLocalNow(date, time);
        tracker = std::make_unique<AppUsageTracker>(store, clock, scheduler, environment, [this] {
            return currentSystemInfo(hardware, store, environment.mainBundle());
        });
        tracker->startTracking();
        scheduler.runUntilIdle();
    }

    // What the next start would find, read through a connection of its own.
    QList<AppUsage> storedDay(QDate date) const
    {
        SqlitePreferencesStore reader(folder.path() + QStringLiteral("/preferences.sqlite3"));
        return DataStorageManager(reader, clock).loadUsage(date.startOfDay(clock.timeZone()));
    }
    std::optional<DailyReport> storedReport(QDate date) const
    {
        SqlitePreferencesStore reader(folder.path() + QStringLiteral("/preferences.sqlite3"));
        return DataStorageManager(reader, clock).loadDailyReport(date.startOfDay(clock.timeZone()));
    }

    // Declared before store, so it is constructed before the store opens through the fault VFS and
    // destroyed after it.
    FaultInjectingVfs::Scope faults;
    QTemporaryDir folder;
    SqlitePreferencesStore store{folder.path() + QStringLiteral("/preferences.sqlite3"),
                                 faultyDisk()};
    FakeClock clock{QDateTime(QDate(2026, 3, 2), QTime(9, 0), kBerlin), kBerlin};
    VirtualScheduler scheduler{clock};
    FakeApplicationEnvironment environment;
    FakeHardwareInfo hardware;
    std::unique_ptr<AppUsageTracker> tracker;
};

TEST_F(StorageFaultTest, TimeCountedWhileTheDiskIsFullIsWrittenWhenSpaceReturns)
{
    const QDate monday(2026, 3, 2);
    startAt(monday, QTime(9, 0));
    scheduler.advanceBy(2min);
    // The 9:02 autosave stores the time up to 9:01:50, which is 110 seconds.
    ASSERT_EQ(durationOf(storedDay(monday), kNotes), 110.0);

    FaultInjectingVfs::setDiskFull(true);
    {
        LogCapture log;
        // Three minutes pass the 9:03, 9:04 and 9:05 autosaves, and each of them fails and logs
        // one line.
        scheduler.advanceBy(3min);
        EXPECT_EQ(
            log.linesStartingWith(QStringLiteral("❌ 无法保存偏好设置 usage_2026-03-02")).size(), 3)
            << "every failed autosave is reported";
    }
    EXPECT_TRUE(tracker->hasUnsavedChanges());
    EXPECT_EQ(durationOf(storedDay(monday), kNotes), 110.0) << "the stored day is intact";

    FaultInjectingVfs::setDiskFull(false);
    scheduler.advanceBy(1min);
    // The 9:06 autosave stores time up to 9:05:50, 350 seconds, including the three minutes
    // counted while writes failed.
    EXPECT_EQ(durationOf(storedDay(monday), kNotes), 350.0);
}

TEST_F(StorageFaultTest, ADayFinishedWhileTheDiskIsFullIsWrittenWithItsReportWhenSpaceReturns)
{
    const QDate monday(2026, 3, 2);
    const QDate tuesday(2026, 3, 3);
    startAt(monday, QTime(23, 55));
    scheduler.advanceBy(2min);
    ASSERT_EQ(durationOf(storedDay(monday), kNotes), 110.0);

    FaultInjectingVfs::setDiskFull(true);
    // Five minutes cross midnight, so Monday is finished and Tuesday begins while no write can
    // succeed.
    scheduler.advanceBy(5min);
    ASSERT_EQ(tracker->currentDate(), tuesday.startOfDay(kBerlin).toUTC());
    EXPECT_EQ(durationOf(tracker->yesterdayUsage(), kNotes), 290.0);
    EXPECT_FALSE(storedReport(monday));

    FaultInjectingVfs::setDiskFull(false);
    scheduler.advanceBy(1min);
    EXPECT_EQ(durationOf(storedDay(monday), kNotes), 290.0) << "the whole finished day";
    const std::optional<DailyReport> report = storedReport(monday);
    ASSERT_TRUE(report);
    EXPECT_EQ(report->totalAppTime, 290.0);
    // 290 plus 180 is 470 seconds, the 7 min 50 s from 23:55 to 00:02:50, so no time is lost or
    // counted twice across the rollover.
    EXPECT_EQ(durationOf(storedDay(tuesday), kNotes), 180.0);

    // Destroying the tracker makes it save once more, and Monday must keep its finished 290.
    tracker.reset();
    EXPECT_EQ(durationOf(storedDay(monday), kNotes), 290.0) << "not overwritten later";
}

TEST_F(StorageFaultTest, GoingBackToADayThatWaitsToBeWrittenContinuesItsUnwrittenRecords)
{
    const QDate monday(2026, 3, 2);
    startAt(monday, QTime(23, 58));
    // This minute stores 50 seconds, 23:58 to 23:58:50, before the disk fills.
    scheduler.advanceBy(1min);
    FaultInjectingVfs::setDiskFull(true);
    scheduler.advanceBy(3min);
    ASSERT_EQ(tracker->currentDate(), monday.addDays(1).startOfDay(kBerlin).toUTC());

    // The clock is set back to Monday evening while Monday still waits to be written.
    clock.setLocalNow(monday, QTime(23, 30));
    // One tick after the jump lets the tracker see that its date is Monday again.
    scheduler.advanceBy(10s);
    EXPECT_EQ(tracker->currentDate(), monday.startOfDay(kBerlin).toUTC());
    EXPECT_EQ(durationOf(tracker->todayUsage(), kNotes), 110.0)
        << "Monday until midnight, not the 50 seconds stored before the disk filled";

    FaultInjectingVfs::setDiskFull(false);
    scheduler.advanceBy(1min);
    tracker.reset();
    // Monday's 170 is the 110 held in memory plus 60 seconds counted after the jump; Tuesday's 130
    // is written as well.
    EXPECT_EQ(durationOf(storedDay(monday), kNotes), 170.0);
    EXPECT_EQ(durationOf(storedDay(monday.addDays(1)), kNotes), 130.0);
}

} // namespace
} // namespace quillet::testing
