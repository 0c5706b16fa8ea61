/*
 * Simulates a hundred days of use in virtual time, driven by a seeded random generator. Each day,
 * random events (app switches, website reading, pauses, list edits, restarts and kills, clock
 * steps and zone changes) run until a random evening time. A night follows that quits, sleeps or
 * keeps ticking. After every event, today's and yesterday's lists must stay sound and every
 * finished day must have a report. At the end, every stored day and report is checked against the
 * day lengths it could hold, widened by the time the simulation itself added through clock steps
 * and sleeps.
 */
#include "TrackerFixture.h"

#include "storage/StoreKeys.h"

#include <QRandomGenerator>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

using namespace std::chrono_literals;

namespace quillet::testing {
namespace {

// The browser's own time overlaps its websites' time, so the stored-day check leaves it out.
const QString kBrowser = QStringLiteral("com.google.Chrome");
const QStringList kApplications{
    kNotes, kEditor, kChat, kBrowser, QStringLiteral("com.example.Mail"),
    QStringLiteral("com.example.Terminal"), QStringLiteral("com.example.Music"),
    // A system component and an empty identifier: never recorded.
    QStringLiteral("com.apple.Dock"), QString()};
const QStringList kDomains{QStringLiteral("example.org"), QStringLiteral("news.example.com"),
                           QStringLiteral("video.example.net")};
// The zones a change can move to. Each has a different offset from UTC.
const QList<QByteArray> kZones{"Europe/Berlin", "Europe/London", "America/New_York"};

// A hundred days of a user's life in virtual time: switching applications, reading
// websites, pausing, changing the lists, quitting and being killed, sleeping over midnight
// and for days, setting the clock and travelling. Afterwards, and along the way, what is
// stored must still make sense.
class SimulatedQuarterTest : public ::testing::Test {
protected:
    void start()
    {
        // The tracker holds a reference to the current store, so it must be destroyed before that
        // store is swapped out.
        tracker = std::make_unique<AppUsageTracker>(*store, clock, scheduler, environment, [this] {
            return currentSystemInfo(hardware, *store, environment.mainBundle());
        });
        // The tracker itself is the context object, so the connection goes away with each tracker.
        // Each restart connects afresh.
        QObject::connect(
            tracker.get(), &AppUsageTracker::yesterdayUsageChanged, tracker.get(), [this] {
                // Records the tracker's date at the moment of the signal, as text in the current
                // zone. checkFinishedDays then expects a report under exactly that day.
                finishedDays.append({clock.dayText(tracker->currentDate()), clock.timeZone()});
            });
        tracker->startTracking();
        // Pruning is checked after every start, including the restarts during the run.
        expectPrunedAtStart();
    }

    // An orderly quit saves; a hard kill loses what the last autosave did not write.
    void stop(bool killed)
    {
        if (killed) {
            // The copy is taken before destruction, so the save made while the tracker shuts down
            // goes into the old store. Replacing the old store with the copy throws that save
            // away, as a kill would.
            auto atTheKill = std::make_unique<MemoryPreferencesStore>(*store);
            tracker.reset();
            store = std::move(atTheKill);
        } else {
            tracker.reset();
        }
    }

    // Time the user may legitimately add to a day beyond its own length.
    void allowExtra(double seconds) { extraSeconds[clock.dayText(clock.now())] += seconds; }

    void expectPrunedAtStart()
    {
        // Every usage or report key must name a day no earlier than kDaysKept days before now.
        const QDateTime cutoff = clock.addDays(clock.now(), -AppUsageTracker::kDaysKept);
        int backups = 0;
        for (const QString& key : store->keys()) {
            if (key.startsWith(keys::kEmergencyBackupPrefix)) {
                ++backups;
            }
            for (const QLatin1StringView prefix : {keys::kUsagePrefix, keys::kDailyReportPrefix}) {
                if (key.startsWith(prefix)) {
                    const std::optional<QDateTime> day = clock.startOfDay(key.mid(prefix.size()));
                    // ASSERT only leaves this helper, so a bad key stops the check here and the
                    // calling test carries on.
                    ASSERT_TRUE(day) << qPrintable(key);
                    EXPECT_GE(*day, cutoff) << qPrintable(key) << " survived the start";
                }
            }
        }
        EXPECT_LE(backups, AppUsageTracker::kBackupsKept);
    }

    static void expectSoundDay(const QList<AppUsage>& records, const QString& where)
    {
        // Records are keyed by identifier and usage type, so no pair may occur twice in one day.
        std::set<std::pair<QString, UsageType>> seen;
        for (const AppUsage& record : records) {
            EXPECT_FALSE(record.bundleIdentifier.isEmpty()) << qPrintable(where);
            EXPECT_TRUE(std::isfinite(record.duration) && record.duration >= 0)
                << qPrintable(where) << " " << qPrintable(record.bundleIdentifier) << " "
                << record.duration;
            EXPECT_TRUE(seen.insert({record.bundleIdentifier, record.usageType}).second)
                << qPrintable(where) << ": two records of " << qPrintable(record.bundleIdentifier);
        }
    }

    // What the website tracker does while a browser is in front: books the page's time.
    void readWebsite(const QString& domain, std::chrono::seconds reading)
    {
        // Time runs first so the ticks charge the browser. A paused tracker then gets no page
        // time, as if the website tracker were idle too.
        scheduler.advanceBy(reading);
        if (tracker->isPaused()) {
            return;
        }
        QList<AppUsage> usage = tracker->todayUsage();
        const QString identifier = QStringLiteral("website.") + domain;
        const auto found = std::find_if(usage.begin(), usage.end(), [&](const AppUsage& record) {
            return record.bundleIdentifier == identifier;
        });
        if (found != usage.end()) {
            found->duration += static_cast<double>(reading.count());
            found->lastUpdated = clock.now();
        } else {
            usage.append(
                AppUsage::website(QStringLiteral("https://") + domain + QStringLiteral("/"), domain,
                                  QString(), false, static_cast<double>(reading.count()), clock));
        }
        // The list is written back and marked unsaved so the next autosave stores the booked page
        // time.
        tracker->setTodayUsage(usage);
        tracker->setHasUnsavedChanges(true);
    }

    // chance() returns 0 to 99. The two-argument bounded excludes its upper end, so seconds(5,
    // 1200) gives 5 s to 1199 s.
    int chance() { return random.bounded(100); }
    std::chrono::seconds seconds(int from, int to)
    {
        return std::chrono::seconds(random.bounded(from, to));
    }
    template <typename T> const T& pick(const QList<T>& list)
    {
        return list.at(random.bounded(static_cast<int>(list.size())));
    }

    // One event of a working day.
    void act()
    {
        // The rolls split as follows: 55 switch applications, 15 read one to three pages, 6 pause
        // for up to an hour, 8 change a list, 6 restart (half of these killed), 3 set the clock
        // back, 2 set it forward, 2 change zone, 3 leave the machine running for a long stretch.
        const int roll = chance();
        if (roll < 55) {
            // This may pick the system component or the empty identifier, neither of which should
            // ever appear in a record.
            environment.activateApplication(pick(kApplications));
            scheduler.advanceBy(seconds(5, 1200));
        } else if (roll < 70) {
            environment.activateApplication(kBrowser);
            for (int page = random.bounded(1, 4); page > 0; --page) {
                readWebsite(pick(kDomains), seconds(5, 600));
            }
        } else if (roll < 76) {
            tracker->pause();
            scheduler.advanceBy(seconds(60, 3600));
            tracker->resume();
        } else if (roll < 84) {
            const QString application = pick(kApplications);
            switch (random.bounded(6)) {
            case 0:
                tracker->addWorkApp(application);
                break;
            case 1:
                tracker->removeWorkApp(application);
                break;
            case 2:
                tracker->addIgnoredApp(application);
                break;
            case 3:
                tracker->removeIgnoredApp(application);
                break;
            case 4:
                // The website lists are written straight to the store. The idle ratio is then
                // recomputed so the change takes effect at once.
                store->setStringArray(keys::kWorkWebsites, {pick(kDomains)});
                tracker->updateIdleRatio();
                break;
            default:
                store->setStringArray(keys::kIgnoredWebsites, {pick(kDomains)});
                tracker->updateIdleRatio();
                break;
            }
            scheduler.advanceBy(seconds(1, 60));
        } else if (roll < 90) {
            stop(chance() < 50);
            scheduler.advanceBy(seconds(1, 120));
            start();
        } else if (roll < 93) {
            // Setting the clock back lives an hour twice, and setting it forward lands a whole
            // hour on the day. Either way the day may hold 3600 s more than its length.
            clock.advance(-1h);
            allowExtra(3600);
            scheduler.advanceBy(seconds(10, 600));
        } else if (roll < 95) {
            clock.advance(1h);
            allowExtra(3600);
            scheduler.advanceBy(seconds(10, 600));
        } else if (roll < 97) {
            // Travelling west lives the hours between the zones twice.
            const QTimeZone zone(pick(kZones));
            const QDateTime now = clock.now();
            // The absolute difference of the offsets at this instant covers both directions of
            // travel.
            const double shift =
                std::abs(zone.offsetFromUtc(now) - clock.timeZone().offsetFromUtc(now));
            clock.setTimeZone(zone);
            allowExtra(shift);
            scheduler.advanceBy(seconds(10, 600));
        } else {
            scheduler.advanceBy(seconds(600, 7200));
        }
    }

    // The night: the program quits, the machine sleeps with it running (sometimes for
    // days), or it counts on through the night.
    void night(QDate today)
    {
        // The nights split as follows: 35 quit and restart next morning (30 of every 100 of those
        // as kills), 40 sleep with the tracker running, and 25 tick on through the night.
        const int roll = chance();
        // Waking happens between 06:00 and 09:59.
        const QTime morning(random.bounded(6, 10), random.bounded(60));
        if (roll < 35) {
            stop(chance() < 30);
            clock.setLocalNow(today.addDays(1), morning);
            start();
        } else if (roll < 75) {
            const QDateTime before = clock.now();
            // Most sleeps last until the next morning. 15 in 100 last two to four days.
            clock.setLocalNow(today.addDays(chance() < 85 ? 1 : random.bounded(2, 5)), morning);
            // The extra is booked after the clock has moved, so it goes to the day of waking,
            // which is where the sleep is charged.
            allowExtra(static_cast<double>(before.secsTo(clock.now())));
        } else {
            // Ticks run in 30-minute steps until the date changes, so morning starts shortly after
            // midnight.
            while (clock.toLocal(clock.now()).date() <= today) {
                scheduler.advanceBy(30min);
            }
        }
    }

    void checkFinishedDays()
    {
        // The index carries over between calls, so each finished day is checked once.
        for (; checkedFinishedDays < finishedDays.size(); ++checkedFinishedDays) {
            const auto& [day, zone] = finishedDays.at(checkedFinishedDays);
            const std::optional<QByteArray> bytes = store->dataValue(keys::dailyReportKey(day));
            ASSERT_TRUE(bytes) << "no report for the finished day " << qPrintable(day);
            const std::optional<DailyReport> report = DailyReport::decode(*bytes);
            ASSERT_TRUE(report);
            // The report stores an instant, which is turned back into a day text in the zone the
            // day finished in.
            EXPECT_EQ(dayText(report->date, zone), day);
        }
    }

    // A day text in the zone the day was finished in: a report's date is an instant.
    static QString dayText(const QDateTime& instant, const QTimeZone& zone)
    {
        return instant.toTimeZone(zone).date().toString(Qt::ISODate);
    }

    void checkStoredData() const
    {
        const DataStorageManager storage(*store, clock);
        for (const QString& key : store->keys()) {
            if (key.startsWith(keys::kUsagePrefix)) {
                const QString day = key.mid(keys::kUsagePrefix.size());
                // Every usage key must name a day text the clock can parse.
                const std::optional<QDateTime> start = clock.startOfDay(day);
                ASSERT_TRUE(start);
                const std::optional<QList<AppUsage>> records =
                    AppUsage::decodeList(*store->dataValue(key));
                ASSERT_TRUE(records) << qPrintable(key);
                expectSoundDay(*records, key);
                // The browser's own time is read as its websites' time.
                double counted = 0;
                for (const AppUsage& record : *records) {
                    if (record.bundleIdentifier != kBrowser) {
                        counted += record.duration;
                    }
                }
                // 25 h is the longest day daylight saving allows. Clock steps and sleeps on that
                // day may add more.
                EXPECT_LE(counted, 25 * 3600 + extraSeconds.value(day))
                    << qPrintable(day) << " holds more time than it had";
            } else if (key.startsWith(keys::kDailyReportPrefix)) {
                const std::optional<DailyReport> report =
                    DailyReport::decode(*store->dataValue(key));
                ASSERT_TRUE(report) << qPrintable(key);
                // The search starts from the newest entry. A day can finish more than once, for
                // example after going back to it, and its report then comes from the last finish.
                const auto finished = std::find_if(
                    finishedDays.crbegin(), finishedDays.crend(),
                    [&](const auto& day) { return keys::dailyReportKey(day.first) == key; });
                ASSERT_NE(finished, finishedDays.crend()) << qPrintable(key) << " finished no day";
                EXPECT_EQ(dayText(report->date, finished->second), finished->first);
                for (double value :
                     {report->totalAppTime, report->totalWorkTime, report->totalIdleTime}) {
                    EXPECT_TRUE(std::isfinite(value) && value >= 0) << qPrintable(key);
                }
                // Work time plus idle time must equal total app time, within rounding.
                EXPECT_NEAR(report->totalWorkTime + report->totalIdleTime, report->totalAppTime,
                            1e-6);
                EXPECT_TRUE(report->idleRatio >= 0 && report->idleRatio <= 1);
            }
        }
    }

    // A fixed seed makes every run the same, so a failure can be repeated.
    QRandomGenerator random{20261213};
    FakeClock clock{QDateTime(QDate(2026, 1, 5), QTime(8, 0), kBerlin), kBerlin};
    VirtualScheduler scheduler{clock};
    // The store is held by pointer so that a kill can replace it with its earlier copy.
    std::unique_ptr<MemoryPreferencesStore> store = std::make_unique<MemoryPreferencesStore>();
    FakeApplicationEnvironment environment;
    FakeHardwareInfo hardware;
    std::unique_ptr<AppUsageTracker> tracker;

    // Each day a rollover finished, with the time zone it was finished in.
    QList<std::pair<QString, QTimeZone>> finishedDays;
    qsizetype checkedFinishedDays = 0;
    // Seconds each day may hold beyond its own length, keyed by day text.
    QHash<QString, double> extraSeconds;
};

TEST_F(SimulatedQuarterTest, AHundredDaysLeaveSoundDaysReportsAndBackups)
{
    const QDate first = clock.toLocal(clock.now()).date();
    start();
    while (clock.toLocal(clock.now()).date() < first.addDays(100)) {
        const QDate today = clock.toLocal(clock.now()).date();
        // Each day ends its events at a random time between 17:00 and 23:59.
        const QTime evening(random.bounded(17, 24), random.bounded(60));
        while (clock.toLocal(clock.now()).date() == today &&
               clock.toLocal(clock.now()).time() < evening) {
            act();
            expectSoundDay(tracker->todayUsage(), QStringLiteral("today"));
            expectSoundDay(tracker->yesterdayUsage(), QStringLiteral("yesterday"));
            checkFinishedDays();
            // The test stops at the first day with a failure, naming it, so a broken invariant is
            // not buried under later failures.
            if (HasFailure()) {
                FAIL() << "on " << qPrintable(today.toString(Qt::ISODate));
            }
        }
        // An event may already have carried the clock into the next day. If so, no night is added.
        if (clock.toLocal(clock.now()).date() == today) {
            night(today);
        }
    }
    // An orderly stop saves everything before the stored data is checked. A new start must leave
    // it sound after pruning as well.
    stop(false);
    checkStoredData();
    start();
    checkStoredData();
    // Requires at least 60 of the hundred days to have ended with a rollover.
    EXPECT_GE(finishedDays.size(), 60) << "the quarter had its rollovers";
}

} // namespace
} // namespace quillet::testing
