/*
 * Drives AppUsageTracker through TrackerFixture's fake clock, virtual scheduler, fake desktop and
 * in-memory store. Advancing the scheduler moves the clock and fires due timers, while
 * clock.advance moves time with no ticks. The checks cover which application an interval is
 * charged to, what is never charged, how pause and resume bound charging, and what autosave
 * writes.
 */
#include "TrackerFixture.h"

#include "platform/SystemComponents.h"
#include "storage/StoreKeys.h"

#include <QRegularExpression>
#include <QSignalSpy>

#include <functional>
#include <vector>

using namespace std::chrono_literals;

namespace quillet::testing {
namespace {

class AppUsageTrackerTest : public TrackerFixture {
protected:
    // The anchored pattern counts only keys that begin with emergency_backup_.
    QStringList backupKeys() const
    {
        return store.keys().filter(QRegularExpression(QStringLiteral("^emergency_backup_")));
    }
};

TEST_F(AppUsageTrackerTest, ASwitchChargesTheIntervalToTheApplicationThatWasInFront)
{
    environment.activateApplication(kNotes);
    createTracker().startTracking();

    // nullopt means the application has no record today, which is not the same as zero seconds.
    struct Step {
        const char* event;
        std::function<void()> act;
        std::optional<double> notes;
        std::optional<double> editor;
        QString currentApp;
    };
    // The first tick only makes Notes current; the 10 s tick charges it 10; the switch at 14 s
    // adds 4; then the ticks at 20 s and 30 s charge Editor 6 and 10, for 16.
    const std::vector<Step> steps{
        {"first tick", [&] { scheduler.runUntilIdle(); }, std::nullopt, std::nullopt, kNotes},
        {"timer at 10 s", [&] { scheduler.advanceBy(10s); }, 10.0, std::nullopt, kNotes},
        {"switch at 14 s",
         [&] {
             scheduler.advanceBy(4s);
             environment.activateApplication(kEditor);
         },
         14.0, std::nullopt, kEditor},
        {"timer at 20 s", [&] { scheduler.advanceBy(6s); }, 14.0, 6.0, kEditor},
        {"timer at 30 s", [&] { scheduler.advanceBy(10s); }, 14.0, 16.0, kEditor},
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(todayDuration(kNotes), step.notes) << step.event;
        EXPECT_EQ(todayDuration(kEditor), step.editor) << step.event;
        EXPECT_EQ(tracker->currentApp(), step.currentApp) << step.event;
    }
    ASSERT_EQ(tracker->todayUsage().size(), 2);
    const AppUsage notes = tracker->todayUsage().first();
    EXPECT_EQ(notes.appName, QStringLiteral("Notes"));
    EXPECT_EQ(notes.usageType, UsageType::app);
    EXPECT_EQ(notes.dataVersion, 2);
    EXPECT_FALSE(notes.isWork);
    EXPECT_FALSE(notes.domain || notes.url || notes.parentApp);
    // A first charge 10 s after a 09:00:00 Berlin start gives createdAt 09:00:10, and the switch
    // at 14 s was its last charge.
    EXPECT_EQ(notes.createdAt, QDateTime(QDate(2026, 3, 2), QTime(9, 0, 10), kBerlin));
    EXPECT_EQ(notes.lastUpdated, QDateTime(QDate(2026, 3, 2), QTime(9, 0, 14), kBerlin));
    EXPECT_TRUE(tracker->hasUnsavedChanges());
}

TEST_F(AppUsageTrackerTest, NothingIsChargedBeforeTheFirstApplicationIsKnown)
{
    createTracker();
    // The owner starts tracking a while after construction; that time belongs to nobody.
    clock.advance(1h);
    // With nothing in front, the hour before starting and the 25 s until Notes appears are charged
    // to nobody.
    environment.clearFrontmostApplication();
    tracker->startTracking();
    scheduler.advanceBy(25s);
    environment.activateApplication(kNotes);

    EXPECT_TRUE(tracker->todayUsage().isEmpty());
    EXPECT_FALSE(tracker->hasUnsavedChanges());

    // The tick at 30 s charges only the 5 s since Notes came to the front.
    scheduler.advanceBy(5s);
    EXPECT_EQ(todayDuration(kNotes), 5.0);
}

TEST_F(AppUsageTrackerTest, StartingTwiceAddsNoTimerSubscriptionOrTick)
{
    environment.activateApplication(kNotes);
    createTracker();
    tracker->startTracking();
    tracker->startTracking();
    // Two starts still leave two repeating timers, as after one.
    EXPECT_EQ(scheduler.repeatingTimerCount(), 2u);

    scheduler.runUntilIdle();
    EXPECT_EQ(delegate.ratios.size(), 1) << "one queued first tick";
    environment.activateApplication(kEditor);
    // Each switch hands the delegate one ratio per subscription, so one new ratio means one
    // subscription.
    EXPECT_EQ(delegate.ratios.size(), 2) << "one subscription";

    tracker->stopTracking();
    EXPECT_EQ(scheduler.repeatingTimerCount(), 0u);
    environment.activateApplication(kNotes);
    scheduler.advanceBy(1min);
    EXPECT_EQ(delegate.ratios.size(), 2) << "nothing ticks once stopped";

    tracker->startTracking();
    EXPECT_EQ(scheduler.repeatingTimerCount(), 2u) << "tracking can start again";
}

TEST_F(AppUsageTrackerTest, TheBlacklistHoldsTheSystemComponentsAndTheProgramItself)
{
    createTracker();
    const QSet<QString> blacklist = tracker->systemAppBlacklist();
    EXPECT_TRUE(blacklist.contains(environment.mainBundle().bundleIdentifier));
    EXPECT_TRUE(blacklist.contains(QString::fromLatin1(kLockedScreenBundleIdentifier)));
    EXPECT_TRUE(blacklist.contains(QStringLiteral("com.apple.screensaver.engine")));
    EXPECT_TRUE(blacklist.contains(QStringLiteral("com.apple.ScreenSaver.Engine")));
    EXPECT_FALSE(blacklist.contains(QStringLiteral("com.apple.dock"))) << "case-sensitive";
}

TEST_F(AppUsageTrackerTest, TimeOfTheProgramAndOfSystemComponentsIsNeverStored)
{
    for (const QString& ignored :
         {environment.mainBundle().bundleIdentifier, QStringLiteral("com.apple.Dock"),
          QStringLiteral("com.apple.ScreenSaver.Engine"), QStringLiteral("org.kde.krunner"),
          QStringLiteral("polkit-gnome-authentication-agent-1"), QStringLiteral("Xfce4-notifyd"),
          QStringLiteral("cinnamon-screensaver"), QStringLiteral("mate-panel")}) {
        SCOPED_TRACE(ignored.toStdString());
        environment.activateApplication(ignored);
        createTracker().startTracking();
        const int writesBefore = store.writeCount();
        scheduler.advanceBy(2min);

        EXPECT_EQ(tracker->currentApp(), ignored) << "it still becomes current";
        EXPECT_TRUE(tracker->todayUsage().isEmpty());
        EXPECT_FALSE(tracker->hasUnsavedChanges());
        EXPECT_EQ(store.writeCount(), writesBefore) << "no autosave wrote";
        tracker.reset();
    }
}

TEST_F(AppUsageTrackerTest, AnIntervalEndingWhileASystemComponentIsInFrontIsDroppedWhole)
{
    environment.activateApplication(kNotes);
    createTracker().startTracking();
    scheduler.runUntilIdle();
    scheduler.advanceBy(5s);
    environment.activateApplication(QStringLiteral("com.apple.Dock"));
    scheduler.advanceBy(8s);
    environment.activateApplication(kNotes);
    scheduler.advanceBy(7s);

    // The switch to the Dock charges 5 s to Notes. The tick at 10 s and the switch back at 13 s
    // end intervals with the Dock current, so those are dropped. The tick at 20 s charges 7 s.
    EXPECT_EQ(todayDuration(kNotes), 5.0 + 7.0);
    EXPECT_EQ(tracker->todayUsage().size(), 1);
}

TEST_F(AppUsageTrackerTest, WithoutAFrontmostIdentifierTheTimeGoesToThePreviousApplication)
{
    environment.activateApplication(kNotes);
    createTracker().startTracking();
    scheduler.runUntilIdle();
    const qsizetype ratiosBefore = delegate.ratios.size();

    environment.clearFrontmostApplication();
    scheduler.advanceBy(10s);
    environment.activateApplication(QString());
    scheduler.advanceBy(10s);

    // Neither the cleared front application nor the empty activation changes the current
    // application, so both 10 s intervals go to Notes.
    EXPECT_EQ(todayDuration(kNotes), 20.0);
    EXPECT_EQ(tracker->currentApp(), kNotes);
    EXPECT_EQ(delegate.ratios.size(), ratiosBefore) << "the ratio is not recomputed on this path";
}

TEST_F(AppUsageTrackerTest, PausingChargesUpToThePauseAndResumingChargesOnlyFromTheResume)
{
    environment.activateApplication(kNotes);
    createTracker().startTracking();
    scheduler.runUntilIdle();

    scheduler.advanceBy(13s);
    tracker->pause();
    EXPECT_TRUE(tracker->isPaused());
    EXPECT_EQ(todayDuration(kNotes), 13.0) << "charged up to the moment of pausing";

    scheduler.advanceBy(5s);
    tracker->pause();
    EXPECT_EQ(tracker->lastUpdateTime(), clock.now().addSecs(-5)) << "a second pause does nothing";

    environment.activateApplication(kEditor);
    // The paused ticks at 20, 30, 40 and 50 s each move the interval start, which ends at 50 s.
    scheduler.advanceBy(32s);
    EXPECT_EQ(todayDuration(kNotes), 13.0) << "ticks and switches while paused charge nothing";
    EXPECT_EQ(todayDuration(kEditor), std::nullopt);
    EXPECT_EQ(tracker->lastUpdateTime(), clock.now()) << "a paused tick moves the interval start";

    scheduler.advanceBy(4s);
    tracker->resume();
    EXPECT_FALSE(tracker->isPaused());
    scheduler.advanceBy(1s);
    tracker->resume();
    EXPECT_EQ(tracker->lastUpdateTime(), clock.now().addSecs(-1)) << "resuming twice does nothing";

    // The paused ticks left the switch unseen, so the time since resuming goes to the
    // application current before the pause; the switch is taken at this tick.
    scheduler.advanceBy(5s);
    // Resumed at 54 s, the tick at 60 s charges 6 s to Notes before taking the switch to Editor.
    EXPECT_EQ(todayDuration(kNotes), 13.0 + 6.0);
    EXPECT_EQ(tracker->currentApp(), kEditor);
    scheduler.advanceBy(10s);
    EXPECT_EQ(todayDuration(kEditor), 10.0);
}

TEST_F(AppUsageTrackerTest, PublishedFieldsNotifyOnEveryAssignment)
{
    createTracker();
    QSignalSpy paused(tracker.get(), &AppUsageTracker::isPausedChanged);
    QSignalSpy ratio(tracker.get(), &AppUsageTracker::currentIdleRatioChanged);
    QSignalSpy today(tracker.get(), &AppUsageTracker::todayUsageChanged);

    tracker->setPaused(false);
    tracker->setPaused(false);
    tracker->updateIdleRatio();
    tracker->updateIdleRatio();
    tracker->setTodayUsage(tracker->todayUsage());

    // Each setter call notifies even when nothing changed, so two calls give two signals.
    EXPECT_EQ(paused.count(), 2);
    EXPECT_EQ(ratio.count(), 2);
    EXPECT_EQ(today.count(), 1);
    EXPECT_EQ(delegate.ratios, (QList<double>{1.0, 1.0}));
}

TEST_F(AppUsageTrackerTest, AutosaveWritesOnlyChangesAndBacksUpAtEveryTenthWritingSave)
{
    environment.activateApplication(QStringLiteral("com.apple.Dock"));
    createTracker().startTracking();
    int writes = store.writeCount();
    // A minute with the Dock in front charges nothing, so autosave neither writes nor counts.
    scheduler.advanceBy(1min);
    EXPECT_EQ(store.writeCount(), writes) << "no changes, nothing written";
    EXPECT_EQ(tracker->autoSaveCount(), 0);

    environment.activateApplication(kNotes);
    scheduler.advanceBy(1min);
    EXPECT_EQ(store.writeCount(), writes + 1) << "one write: today's list";
    EXPECT_EQ(tracker->autoSaveCount(), 1);
    EXPECT_TRUE(durationOf(storedDay(QDate(2026, 3, 2)), kNotes));

    // Eight more minutes give eight more writing saves, nine in all, still with no backup.
    scheduler.advanceBy(8min);
    EXPECT_EQ(tracker->autoSaveCount(), 9);
    EXPECT_TRUE(backupKeys().isEmpty());

    writes = store.writeCount();
    scheduler.advanceBy(1min);
    EXPECT_EQ(tracker->autoSaveCount(), 10);
    EXPECT_EQ(backupKeys().size(), 1);
    EXPECT_EQ(store.writeCount(), writes + 2) << "the list and the backup";

    scheduler.advanceBy(5s);
    tracker->pause();
    // The 5 s before pausing are unsaved, so the next autosave writes them as the eleventh; while
    // paused nothing changes, so later autosaves write nothing.
    scheduler.advanceBy(10min);
    EXPECT_EQ(tracker->autoSaveCount(), 11) << "the last charges are saved, then nothing";
    EXPECT_EQ(durationOf(storedDay(QDate(2026, 3, 2)), kNotes), todayDuration(kNotes));
}

TEST_F(AppUsageTrackerTest, StoppingSavesTheDay)
{
    environment.activateApplication(kNotes);
    createTracker().startTracking();
    scheduler.advanceBy(30s);
    // Destroying the tracker at 30 s, before any autosave, still leaves the 30 s stored.
    tracker.reset();

    EXPECT_EQ(durationOf(storedDay(QDate(2026, 3, 2)), kNotes), 30.0);
}

TEST_F(AppUsageTrackerTest, TimeWithoutTicksIsChargedWholeAndAClockSetBackChargesNothing)
{
    environment.activateApplication(kNotes);
    createTracker().startTracking();
    scheduler.advanceBy(10s);
    ASSERT_EQ(todayDuration(kNotes), 10.0);

    // Two hours of sleep: the timers do not run, the clock does.
    clock.advance(2h);
    scheduler.advanceBy(10s);
    // The ticks in the next 10 s charge all 7210 s since the tick at 10 s, 7220 in all.
    EXPECT_EQ(todayDuration(kNotes), 10.0 + 7200.0 + 10.0);

    // An hour back makes the next interval negative, so nothing is charged, and the interval start
    // moves to the new time.
    clock.setNow(clock.now().addSecs(-3600));
    scheduler.advanceBy(10s);
    EXPECT_EQ(todayDuration(kNotes), 7220.0) << "a clock set back charges nothing";
    EXPECT_EQ(tracker->lastUpdateTime(), clock.now());
    scheduler.advanceBy(10s);
    EXPECT_EQ(todayDuration(kNotes), 7230.0) << "and counting goes on from there";
}

TEST_F(AppUsageTrackerTest, ChargingAddsToTheFirstRecordOfTheIdentifierWhateverItsType)
{
    AppUsage website = AppUsage::website(QStringLiteral("https://a.com/"), QStringLiteral("a.com"),
                                         QString(), false, 5, clock);
    website.bundleIdentifier = kNotes;
    AppUsage chat = usageRecord(kChat, 1);
    chat.appName = QStringLiteral("Old name");
    storeDay(QDate(2026, 3, 2), {website, usageRecord(kNotes, 1), chat});
    createTracker();

    tracker->zeroUsageCache().insert(kEditor, usageRecord(kEditor, 0));
    tracker->zeroUsageCache().insert(kChat, usageRecord(kChat, 0));
    // The website record carrying kNotes comes first, so it takes the 3 s, going from 5 to 8,
    // while the app record stays at 1.
    tracker->recordUsage(kNotes, 3);
    tracker->recordUsage(kChat, 2);
    // Editor has no record today, so a new one is appended at the end and its zero-cache entry is
    // removed; Chat's entry stays because Chat already had a record.
    tracker->recordUsage(kEditor, 2);
    tracker->recordUsage(kChat, 0);
    // An empty identifier adds no record, so the list stays at four.
    tracker->recordUsage(QString(), 4);

    const QList<AppUsage> today = tracker->todayUsage();
    ASSERT_EQ(today.size(), 4);
    EXPECT_EQ(today[0].duration, 8.0);
    EXPECT_EQ(today[1].duration, 1.0);
    EXPECT_EQ(today[2].duration, 3.0);
    EXPECT_EQ(today[2].appName, QStringLiteral("Old name")) << "charging never renames";
    EXPECT_EQ(today[3].bundleIdentifier, kEditor);
    EXPECT_EQ(today[3].duration, 2.0);
    EXPECT_EQ(tracker->zeroUsageCache().keys(), QList<QString>{kChat})
        << "only a first record takes its application out of the cache";
}

TEST_F(AppUsageTrackerTest, NamesAreResolvedOnceAndNewRecordsCarryTheWorkFlag)
{
    store.setStringArray(keys::kWorkApps, {kEditor});
    ApplicationInfo editor;
    editor.bundleIdentifier = kEditor;
    editor.localizedName = QStringLiteral("Editor Pro");
    environment.installApplication(editor);
    createTracker();
    tracker->recordUsage(kEditor, 1);
    tracker->recordUsage(kEditor, 1);
    tracker->recordUsage(kNotes, 1);

    // Editor is charged twice but looked up once, and the uninstalled Notes once: two lookups.
    EXPECT_EQ(environment.installedLookups(), 2);
    ASSERT_EQ(tracker->todayUsage().size(), 2);
    EXPECT_EQ(tracker->todayUsage()[0].appName, QStringLiteral("Editor Pro"));
    // Editor's new record is marked as work because kWorkApps lists it.
    EXPECT_TRUE(tracker->todayUsage()[0].isWork);
    EXPECT_FALSE(tracker->todayUsage()[1].isWork);
}

} // namespace
} // namespace quillet::testing
