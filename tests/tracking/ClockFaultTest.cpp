/*
 * Runs the usage tracker through faults of the wall clock and the machine: the clock stepped back
 * or forward, a time zone change partway through a day, a pause across midnight, a sleep of
 * several days, and damaged or stale data found at start-up. Each test moves the fixture's fake
 * clock and advances the virtual scheduler so that scheduled ticks run. It then checks today's and
 * yesterday's records, the usage and report keys left in the in-memory store, and the count of
 * rollover signals. Tests that loop over cases clear the store and reset the tracker at the end of
 * each case, so every case starts from nothing.
 */
#include "TrackerFixture.h"

#include "storage/EmergencyBackup.h"
#include "storage/StoreKeys.h"

#include <QRegularExpression>
#include <QSignalSpy>

#include <functional>

using namespace std::chrono_literals;

namespace quillet::testing {
namespace {

// The clock and the machine doing what users' clocks and machines do while counting runs:
// set back, set forward, moved to another zone, paused over midnight, asleep for days.
class ClockFaultTest : public TrackerFixture {
protected:
    // The day texts of the stored keys that begin with prefix.
    QStringList storedDays(QLatin1StringView prefix) const
    {
        // Day texts are taken from the key names themselves, not from the stored values.
        QStringList days;
        for (const QString& key : store.keys()) {
            if (key.startsWith(prefix)) {
                days.append(key.mid(prefix.size()));
            }
        }
        // The expected lists use year-month-day texts, so sorting them as strings also puts them
        // in date order.
        days.sort();
        return days;
    }
    // The two key families are compared separately because a day can have a usage list without
    // having a report.
    QStringList reportDays() const { return storedDays(keys::kDailyReportPrefix); }
    QStringList usageDays() const { return storedDays(keys::kUsagePrefix); }

    // Fails on any record of today or yesterday whose time is negative.
    void expectNoNegativeCharge(const char* when) const
    {
        SCOPED_TRACE(when);
        // Both lists are checked because a rollover moves today's records into yesterday, so a
        // negative charge could end up in either one.
        for (const QList<AppUsage>& day : {tracker->todayUsage(), tracker->yesterdayUsage()}) {
            for (const AppUsage& record : day) {
                EXPECT_GE(record.duration, 0.0) << qPrintable(record.bundleIdentifier);
            }
        }
    }

    // Local midnight is taken in the clock's current zone, so a test that changes the zone gets
    // midnight in the new zone. That instant is then converted to UTC to match what currentDate()
    // returns.
    QDateTime startOf(QDate date) const { return date.startOfDay(clock.timeZone()).toUTC(); }

    // A tracker counting from the local date and time with Notes in front.
    void startNotesAt(QDate date, QTime time)
    {
        // The application is activated and the time is set before the tracker exists, so its first
        // tick already sees Notes in front on the intended date.
        environment.activateApplication(kNotes);
        clock.setLocalNow(date, time);
        createTracker().startTracking();
    }
};

TEST_F(ClockFaultTest, AClockSetBackAnHourChargesNothingForTheRepeatedHourAndKeepsTheDay)
{
    const QDate monday(2026, 3, 2);
    startNotesAt(monday, QTime(10, 0));
    // The spy is created after tracking has started, so only rollovers caused by the clock step
    // are counted.
    QSignalSpy rollovers(tracker.get(), &AppUsageTracker::yesterdayUsageChanged);
    scheduler.advanceBy(1min);
    expectNoNegativeCharge("before");
    ASSERT_EQ(todayDuration(kNotes), 60.0);

    // Moves the clock from 10:01 back to 09:01 on the same date. The hour between is lived a
    // second time.
    clock.setLocalNow(monday, QTime(9, 1));
    scheduler.advanceBy(10s);
    // The clock is now behind the last tick, so this tick must not charge a negative interval.
    expectNoNegativeCharge("the first tick after the step");
    EXPECT_EQ(todayDuration(kNotes), 60.0);

    scheduler.advanceBy(50s);
    expectNoNegativeCharge("later");
    // 110 is the 60 s before the step plus the 50 s after the first tick that followed it. The 10
    // s up to that tick are not charged.
    EXPECT_EQ(todayDuration(kNotes), 110.0) << "counting goes on from the new time";
    EXPECT_EQ(rollovers.count(), 0);
    EXPECT_TRUE(reportDays().isEmpty());
    // Revisiting earlier hours of the same date leaves the recorded day unchanged.
    EXPECT_EQ(tracker->currentDate(), startOf(monday));
}

TEST_F(ClockFaultTest, AClockSetForwardADayRollsOverOnceAndLeavesTheFinishedDayAsItWas)
{
    const QDate monday(2026, 3, 2);
    const QDate tuesday(2026, 3, 3);
    startNotesAt(monday, QTime(10, 0));
    QSignalSpy rollovers(tracker.get(), &AppUsageTracker::yesterdayUsageChanged);
    scheduler.advanceBy(1min + 5s);

    // This is exactly one day after the current Monday time of 10:01:05, so the date changes while
    // the time of day stays the same.
    clock.setLocalNow(tuesday, QTime(10, 1, 5));
    scheduler.advanceBy(5s);
    expectNoNegativeCharge("after the step");
    scheduler.advanceBy(3min);
    expectNoNegativeCharge("later");

    // The test expects a single rollover for a one-day jump, with a report only for the day that
    // finished.
    EXPECT_EQ(rollovers.count(), 1);
    EXPECT_EQ(reportDays(), QStringList{QStringLiteral("2026-03-02")});
    // Monday keeps the 60 s charged up to its last tick before the jump. None of the jump goes
    // back to it.
    EXPECT_EQ(durationOf(storedDay(monday), kNotes), 60.0);
    const std::optional<DailyReport> report = storage.loadDailyReport(dayOf(monday));
    ASSERT_TRUE(report);
    EXPECT_EQ(report->totalAppTime, 60.0);
    // The step is charged whole to the new day, as any interval without ticks is.
    EXPECT_EQ(todayDuration(kNotes), 86400.0 + 10.0 + 180.0);
    // Destroying the tracker saves its current list. The next check shows that this save lands
    // under Tuesday and leaves Monday at 60.
    tracker.reset();
    EXPECT_EQ(durationOf(storedDay(monday), kNotes), 60.0);
    EXPECT_EQ(usageDays(),
              (QStringList{QStringLiteral("2026-03-02"), QStringLiteral("2026-03-03")}));
}

TEST_F(ClockFaultTest, ATimeZoneChangedMidDayEndsTheDayOnlyWhenTheLocalDateChanges)
{
    const QDate monday(2026, 3, 2);
    // For each zone the case gives the number of rollovers expected, the day the tracker should be
    // on afterwards, and the report days that should exist.
    struct Case {
        const char* name;
        QByteArray zone;
        int rollovers;
        QDate dayAfter;
        QStringList reports;
    };
    const Case cases[]{
        {"west, same date", "America/New_York", 0, monday, {}},
        {"east, same date", "Asia/Dubai", 0, monday, {}},
        {"east, past midnight", "Asia/Tokyo", 1, monday.addDays(1), {QStringLiteral("2026-03-02")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The store is cleared and the zone reset to Berlin because the previous case left its own
        // data and zone behind.
        store.removeKeys(store.keys());
        clock.setTimeZone(kBerlin);
        environment.activateApplication(kNotes);
        // 20:00 in Berlin: 14:00 in New York, 23:00 in Dubai, 04:00 the next day in Tokyo.
        clock.setLocalNow(monday, QTime(20, 0));
        createTracker().startTracking();
        QSignalSpy rollovers(tracker.get(), &AppUsageTracker::yesterdayUsageChanged);
        // The zone is changed 2 min 5 s into the run.
        scheduler.advanceBy(2min + 5s);

        clock.setTimeZone(QTimeZone(c.zone));
        scheduler.advanceBy(10min);
        expectNoNegativeCharge(c.name);

        EXPECT_EQ(rollovers.count(), c.rollovers);
        EXPECT_EQ(reportDays(), c.reports);
        // Because startOf reads the new zone set just above, the expected day is midnight in that
        // zone.
        EXPECT_EQ(tracker->currentDate(), startOf(c.dayAfter));
        // When the date changes, the seconds are split between Monday's stored list and today's
        // list. Either way they must add up to 720 s, which is 12 min of ticks.
        const double total = c.rollovers == 0
                                 ? *todayDuration(kNotes)
                                 : *durationOf(storedDay(monday), kNotes) + *todayDuration(kNotes);
        EXPECT_EQ(total, 720.0) << "every second once, none lost to the change";
        tracker.reset();
    }
}

TEST_F(ClockFaultTest, StartUpRepairsCleansAndPrunesBeforeTheFirstTick)
{
    const QDate monday(2026, 3, 2);
    const QDateTime now = clock.now();

    // Today's stored list is damaged; the newest of seven backups holds the day as it was.
    AppUsage damaged = usageRecord(kChat, -5);
    storeDay(monday, {usageRecord(kNotes, 300), damaged});
    for (int i = 0; i < 7; ++i) {
        EmergencyBackup backup;
        // Case i is stamped 600·(7−i) s before now. That gives 4200 s ago for i = 0 and 600 s ago
        // for i = 6, so i = 6 is the newest, with Notes at 600.
        backup.timestamp = now.addSecs(-600 * (7 - i));
        backup.todayUsage = {usageRecord(kNotes, 100.0 * i)};
        // Only the newest backup lists Editor, so the work list seen afterwards shows which backup
        // was applied.
        backup.workApps = {i == 6 ? kEditor : kChat};
        store.setData(keys::emergencyBackupKey(backup.timestamp.toSecsSinceEpoch()),
                      *backup.encode());
    }
    // The stored work list says Chat. Ending up with Editor therefore shows that the backup's list
    // wins over the stored one.
    store.setStringArray(keys::kWorkApps, {kChat});
    storeDay(monday.addDays(-1), {usageRecord(kEditor, 42)});
    // 89 days back is kept, 90 days back goes, and with it its report.
    for (int days : {89, 90, 120}) {
        storeDay(monday.addDays(-days), {usageRecord(kEditor, days)});
        DailyReport report;
        report.date = startOf(monday.addDays(-days));
        storage.saveDailyReport(report);
    }

    // The tracker is only constructed, never started. The repairs are expected without any tick
    // having run.
    createTracker();

    EXPECT_EQ(tracker->todayUsage().size(), 1);
    EXPECT_EQ(todayDuration(kNotes), 600.0) << "the newest backup, restored before loading";
    EXPECT_EQ(tracker->workApps(), QSet<QString>{kEditor}) << "its work list, loaded after it";
    EXPECT_EQ(durationOf(tracker->yesterdayUsage(), kEditor), 42.0);
    EXPECT_EQ(usageDays(), (QStringList{QStringLiteral("2025-12-03"), QStringLiteral("2026-03-01"),
                                        QStringLiteral("2026-03-02")}));
    EXPECT_EQ(reportDays(), QStringList{QStringLiteral("2025-12-03")});
    const QStringList backups =
        store.keys().filter(QRegularExpression(QStringLiteral("^emergency_backup_")));
    // Seven backups go in and five must remain: the oldest two are dropped.
    EXPECT_EQ(backups.size(), 5);
    EXPECT_TRUE(backups.contains(keys::emergencyBackupKey(now.addSecs(-600).toSecsSinceEpoch())))
        << "the five newest stay";
    // The backup stamped 4200 s ago is the oldest of the seven, and it is one of those removed.
    EXPECT_FALSE(
        backups.contains(keys::emergencyBackupKey(now.addSecs(-600 * 7).toSecsSinceEpoch())));
}

TEST_F(ClockFaultTest, PausedOverMidnightTheDayRollsOverAndNeitherDayIsChargedForThePause)
{
    const QDate monday(2026, 3, 2);
    const QDate tuesday(2026, 3, 3);
    struct Case {
        const char* name;
        // Between the pause at 23:50 and the resume at 00:10.
        std::function<void()> meanwhile;
    };
    // In the first case ticks keep running while paused. In the second the clock jumps with no
    // ticks at all. Both must give the same result.
    const Case cases[]{
        {"ticks go on",
         [&] {
             scheduler.advanceBy(20min);
         }},
        {"the machine slept",
         [&] {
             clock.setLocalNow(tuesday, QTime(0, 10));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store.removeKeys(store.keys());
        // 23:40 plus 10 min puts the pause at 23:50, with 600 s charged to Monday.
        startNotesAt(monday, QTime(23, 40));
        scheduler.advanceBy(10min);
        tracker->pause();

        c.meanwhile();
        // Resuming happens at 00:10 on Tuesday in both cases. The date has changed while tracking
        // was paused.
        tracker->resume();
        scheduler.advanceBy(1min);

        EXPECT_EQ(tracker->currentDate(), startOf(tuesday));
        // Monday's 600 s appear unchanged in yesterday's list, in the stored day and in its
        // report. None of the 20 paused minutes is added.
        EXPECT_EQ(durationOf(tracker->yesterdayUsage(), kNotes), 600.0);
        EXPECT_EQ(durationOf(storedDay(monday), kNotes), 600.0);
        const std::optional<DailyReport> report = storage.loadDailyReport(dayOf(monday));
        ASSERT_TRUE(report);
        EXPECT_EQ(report->totalAppTime, 600.0);
        EXPECT_EQ(todayDuration(kNotes), 60.0) << "only the time since resuming";
        tracker.reset();
    }
}

TEST_F(ClockFaultTest, SleepingForDaysRollsOverOnceToTheDayOfWaking)
{
    const QDate monday(2026, 3, 2);
    const QDate thursday(2026, 3, 5);
    // Starting at 21:59 and advancing one minute leaves 60 s on Monday, with the last tick at
    // 22:00.
    startNotesAt(monday, QTime(21, 59));
    QSignalSpy rollovers(tracker.get(), &AppUsageTracker::yesterdayUsageChanged);
    scheduler.advanceBy(1min);

    // The machine wakes on Thursday at 09:00, with no ticks for the days in between.
    clock.setLocalNow(thursday, QTime(9, 0));
    scheduler.advanceBy(10s);
    expectNoNegativeCharge("after waking");

    // The test expects a single rollover, not one per calendar day skipped. The sleeping days get
    // neither a usage list nor a report.
    EXPECT_EQ(rollovers.count(), 1);
    EXPECT_EQ(reportDays(), QStringList{QStringLiteral("2026-03-02")});
    EXPECT_EQ(durationOf(storedDay(monday), kNotes), 60.0);
    EXPECT_EQ(durationOf(tracker->yesterdayUsage(), kNotes), 60.0)
        << "the last recorded day, not the calendar's yesterday";
    EXPECT_TRUE(storedDay(monday.addDays(1)).isEmpty());
    EXPECT_TRUE(storedDay(monday.addDays(2)).isEmpty());
    // The whole sleep goes to the application in front, on the day of waking.
    const double slept = QDateTime(monday, QTime(22, 0), kBerlin)
                             .secsTo(QDateTime(thursday, QTime(9, 0, 10), kBerlin));
    EXPECT_EQ(todayDuration(kNotes), slept);
    EXPECT_EQ(tracker->currentDate(), startOf(thursday));
}

} // namespace
} // namespace quillet::testing
