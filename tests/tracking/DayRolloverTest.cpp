/*
 * Checks what happens when a day ends at local midnight. Most tests drive single ticks by hand
 * with updateCurrentApp after moving the fake clock, so exactly the ticks the test names run. The
 * checks cover the finished day being stored and reported under its own date, the yesterday list,
 * and the reset of per-day state such as the set of browsers already read. Further tests cover
 * days made longer, shorter or without a midnight by daylight saving, an autosave falling due at
 * midnight, stopping after midnight, time zone moves, and going back to a day that was already
 * recorded.
 */
#include "TrackerFixture.h"

using namespace std::chrono_literals;

namespace quillet::testing {
namespace {

class DayRolloverTest : public TrackerFixture {
protected:
    // Moves the clock to a local date and time and runs one tick there.
    void tickAt(QDate date, QTime time)
    {
        clock.setLocalNow(date, time);
        // Calling the tick directly rather than through the scheduler means only this one tick
        // runs at the new time.
        tracker->updateCurrentApp();
    }

    // A tracker created at a local date and time, charging Notes from its first tick on.
    void startNotesAt(QDate date, QTime time)
    {
        environment.activateApplication(kNotes);
        clock.setLocalNow(date, time);
        createTracker();
        // The first tick at the start time sets the point from which Notes is charged.
        tracker->updateCurrentApp();
    }

    QDateTime startOf(QDate date) const { return date.startOfDay(clock.timeZone()).toUTC(); }
};

TEST_F(DayRolloverTest, TheFirstTickOfANewDayStoresTheFinishedDayUnderItsOwnDate)
{
    const QDate monday(2026, 3, 2);
    const QDate tuesday(2026, 3, 3);
    startNotesAt(monday, QTime(23, 59, 50));
    tickAt(monday, QTime(23, 59, 58));
    // An entry is seeded in the zero-usage cache so the test can see the rollover empty it.
    tracker->zeroUsageCache().insert(kEditor, usageRecord(kEditor, 0));
    // The delegate's ratios are cleared so that only the ratios reported by the rollover tick are
    // counted.
    delegate.ratios.clear();

    tickAt(tuesday, QTime(0, 0, 5));

    // Monday gets 23:59:50 to 23:59:58, which is 8 s. The tick that crossed midnight adds nothing
    // to it.
    EXPECT_EQ(durationOf(storedDay(monday), kNotes), 8.0);
    const std::optional<DailyReport> report = storage.loadDailyReport(dayOf(monday));
    ASSERT_TRUE(report);
    EXPECT_EQ(report->date, startOf(monday));
    EXPECT_EQ(report->totalAppTime, 8.0);
    // All 8 s of the finished day are counted as idle, so the ratio is 1 and Notes is the only top
    // idle application.
    EXPECT_EQ(report->idleRatio, 1.0);
    ASSERT_EQ(report->topIdleApps.size(), 1);
    EXPECT_EQ(report->topIdleApps.first().bundleIdentifier, kNotes);
    EXPECT_EQ(report->systemInfo.osVersion, hardware.osVersion);
    EXPECT_EQ(report->systemInfo.appVersion, applicationVersion(environment.mainBundle()));
    EXPECT_EQ(report->systemInfo.deviceId.size(), 11);
    EXPECT_FALSE(storage.loadDailyReport(dayOf(tuesday))) << "only the finished day has one";

    EXPECT_EQ(durationOf(tracker->yesterdayUsage(), kNotes), 8.0);
    EXPECT_EQ(tracker->todayUsage().size(), 1);
    // 23:59:58 to 00:00:05 is 7 s, and it is charged whole to Tuesday.
    EXPECT_EQ(todayDuration(kNotes), 7.0) << "the tick's interval goes to the new day";
    EXPECT_EQ(tracker->currentDate(), startOf(tuesday));
    EXPECT_TRUE(tracker->zeroUsageCache().isEmpty());
    EXPECT_EQ(delegate.ratios.size(), 2) << "after the rollover and after the charge";
}

TEST_F(DayRolloverTest, ABrowserReadTodayStaysReadAfterARestartButNotOnTheNextDay)
{
    const QString chrome = QStringLiteral("com.google.Chrome");
    const QDate monday(2026, 3, 2);
    AppUsage page = AppUsage::website(QStringLiteral("https://a.com/"), QStringLiteral("a.com"),
                                      QStringLiteral("a.com"), false, 600, clock);
    storeDay(monday, {usageRecord(kEditor, 600), usageRecord(chrome, 600), page});
    store.setStringArray(QStringLiteral("workApps"), {kEditor});
    startNotesAt(monday, QTime(9, 0));
    // Until its tab is read, the browser's own time counts: 600 of Chrome and 600 of a.com.
    EXPECT_DOUBLE_EQ(tracker->currentIdleRatio(), 1200.0 / 1800.0);
    tracker->noteBrowserRead(chrome);
    // Once the browser is marked read, its own 600 s drop out. That leaves 600 s idle out of 1200
    // s.
    EXPECT_DOUBLE_EQ(tracker->currentIdleRatio(), 0.5) << "the website carries the time";

    // A restart on the same day does not count the browser's time a second time.
    tracker.reset();
    startNotesAt(monday, QTime(9, 0));
    // The set of browsers read today must be restored by the new tracker on the same day, or the
    // ratio would fall back to 1200/1800.
    EXPECT_EQ(tracker->browsersReadToday(), QSet<QString>{chrome});
    EXPECT_DOUBLE_EQ(tracker->currentIdleRatio(), 0.5);

    // The next day starts with no browser read.
    tickAt(monday.addDays(1), QTime(0, 0, 5));
    EXPECT_TRUE(tracker->browsersReadToday().isEmpty());
}

TEST_F(DayRolloverTest, DaysEndAtLocalMidnightAcrossDaylightSavingChanges)
{
    struct Case {
        const char* name;
        QByteArray zone;
        QDate day;
    };
    // Each day is started at 22:30 and ticked at 23:00 and 23:59:58. None of the zone changes
    // falls inside that span, so each day is charged 5398 s (1 h 29 min 58 s).
    const Case cases[]{
        // 25 hours: 23:00 is already 24 hours after the day began.
        {"Berlin, clocks back", "Europe/Berlin", QDate(2026, 10, 25)},
        // 23 hours.
        {"Berlin, clocks forward", "Europe/Berlin", QDate(2026, 3, 29)},
        // The next day begins at 01:00: midnight does not exist.
        {"Sao Paulo, midnight skipped", "America/Sao_Paulo", QDate(2018, 11, 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The zone is set before the tracker starts, so its first day is reckoned in that zone.
        clock.setTimeZone(QTimeZone(c.zone));
        store.removeKeys(store.keys());
        startNotesAt(c.day, QTime(22, 30));

        tickAt(c.day, QTime(23, 0));
        tickAt(c.day, QTime(23, 59, 58));
        EXPECT_EQ(tracker->currentDate(), startOf(c.day));
        EXPECT_TRUE(tracker->yesterdayUsage().isEmpty()) << "no rollover before midnight";

        // The clock advances 7 s in absolute time rather than being set to a local time. Where
        // midnight does not exist, this lands after 01:00 instead of on a local time that is
        // skipped.
        clock.advance(7s);
        tracker->updateCurrentApp();
        const QDate next = c.day.addDays(1);
        EXPECT_EQ(tracker->currentDate(), startOf(next));
        EXPECT_EQ(durationOf(storedDay(c.day), kNotes), 5398.0);
        EXPECT_TRUE(storage.loadDailyReport(dayOf(c.day)));
        EXPECT_EQ(todayDuration(kNotes), 7.0);
        // The stop saves the new day's 7 s under the next date, which the following line reads
        // back.
        tracker.reset();
        EXPECT_EQ(durationOf(storedDay(next), kNotes), 7.0);
    }
}

TEST_F(DayRolloverTest, AnAutosaveAtMidnightBeforeTheTickFilesTheListUnderItsOwnDay)
{
    const QDate monday(2026, 3, 2);
    const QDate tuesday(2026, 3, 3);
    environment.activateApplication(kNotes);
    clock.setLocalNow(monday, QTime(23, 55));
    // This test uses startTracking, unlike the others in this file, because it depends on the
    // order of scheduled work.
    createTracker().startTracking();
    // 23:55 plus 4 min 55 s is 23:59:55. The 295 s up to the switch are charged to Notes.
    scheduler.advanceBy(4min + 55s);
    // Nothing is charged after the switch, so no later save repairs a misfiled day.
    environment.activateApplication(QStringLiteral("com.apple.Dock"));

    // At midnight the autosave falls due together with the tick and, scheduled first,
    // runs before it.
    scheduler.advanceBy(5min + 5s);

    // Monday holds the 295 s. This shows the autosave that ran at midnight, before the rollover
    // tick, still filed the list under Monday.
    EXPECT_EQ(durationOf(storedDay(monday), kNotes), 295.0);
    // If that save had used the clock's date, Monday's records would now sit under Tuesday.
    EXPECT_TRUE(storedDay(tuesday).isEmpty());
    EXPECT_EQ(tracker->currentDate(), startOf(tuesday));
}

TEST_F(DayRolloverTest, StoppingAfterMidnightBeforeTheNextTickSavesUnderTheRecordedDay)
{
    const QDate monday(2026, 3, 2);
    // 23:59:40 to the tick at 23:59:58 charges 18 s.
    startNotesAt(monday, QTime(23, 59, 40));
    tickAt(monday, QTime(23, 59, 58));
    clock.setLocalNow(monday.addDays(1), QTime(0, 0, 3));
    // The stop happens after midnight with no tick in between. The save goes to the day the
    // tracker recorded, Monday, not the clock's date.
    tracker.reset();

    EXPECT_EQ(durationOf(storedDay(monday), kNotes), 18.0);
    EXPECT_TRUE(storedDay(monday.addDays(1)).isEmpty());

    createTracker();
    // A tracker created on Tuesday finds no Tuesday list. It loads Monday's stored list as
    // yesterday.
    EXPECT_TRUE(tracker->todayUsage().isEmpty()) << "a new start shows no time for the new day";
    EXPECT_EQ(durationOf(tracker->yesterdayUsage(), kNotes), 18.0);
}

TEST_F(DayRolloverTest, AnotherTimeZoneOnTheSameDateKeepsTheDay)
{
    const QDate monday(2026, 3, 2);
    storeDay(monday.addDays(-1), {usageRecord(kChat, 100)});
    startNotesAt(monday, QTime(10, 0));

    // London is one hour behind Berlin, so 10:00 in Berlin becomes 09:00 in London on the same
    // date.
    clock.setTimeZone(QTimeZone(QByteArrayLiteral("Europe/London")));
    clock.advance(10s);
    tracker->updateCurrentApp();

    EXPECT_EQ(durationOf(tracker->yesterdayUsage(), kChat), 100.0);
    // No report is written, because the local date never changed.
    EXPECT_FALSE(storage.loadDailyReport(dayOf(monday)));
    EXPECT_EQ(todayDuration(kNotes), 10.0);
    // With startOf now reading London's zone, the recorded day is Monday's midnight there.
    EXPECT_EQ(tracker->currentDate(), startOf(monday));
}

TEST_F(DayRolloverTest, GoingBackToARecordedDayContinuesItsStoredRecords)
{
    const QDate monday(2026, 3, 2);
    const QDate tuesday(2026, 3, 3);
    struct Case {
        const char* name;
        std::function<void()> goBack;
    };
    const Case cases[]{
        {"clock set back",
         [&] {
             // From Tuesday 00:00:30 the clock is set back to Monday 23:50.
             clock.setLocalNow(monday, QTime(23, 50));
         }},
        {"moved west",
         [&] {
             // Tuesday 00:00:30 in Berlin is Monday evening in New York, so the local date goes
             // back a day without the clock being touched.
             clock.setTimeZone(QTimeZone(QByteArrayLiteral("America/New_York")));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case begins in Berlin, whatever zone the previous case left behind.
        clock.setTimeZone(kBerlin);
        store.removeKeys(store.keys());
        storeDay(monday, {usageRecord(kChat, 100)});
        environment.activateApplication(kNotes);
        // The tracker starts just after midnight on Tuesday, with Monday's list already stored
        // under Monday.
        clock.setLocalNow(tuesday, QTime(0, 0, 10));
        createTracker().startTracking();
        scheduler.advanceBy(20s);
        ASSERT_EQ(todayDuration(kNotes), 20.0);

        c.goBack();
        scheduler.advanceBy(10s);
        EXPECT_EQ(tracker->currentDate(), startOf(monday));
        // Going back to Monday loads Monday's stored list as today, so Chat's 100 s carry on
        // rather than being replaced. Tuesday's 20 s become yesterday.
        EXPECT_EQ(durationOf(tracker->todayUsage(), kChat), 100.0);
        EXPECT_EQ(durationOf(tracker->yesterdayUsage(), kNotes), 20.0);

        scheduler.advanceBy(2min);
        const QList<AppUsage> stored = storedDay(monday);
        EXPECT_EQ(durationOf(stored, kChat), 100.0) << "the stored day was not overwritten";
        // This only checks that Monday's stored list now has a Notes record, without fixing its
        // amount.
        EXPECT_TRUE(durationOf(stored, kNotes));
        // Tuesday's list was stored under Tuesday when the date went back.
        EXPECT_EQ(durationOf(storage.loadUsage(startOf(tuesday)), kNotes), 20.0);
        tracker.reset();
    }
}

} // namespace
} // namespace quillet::testing
