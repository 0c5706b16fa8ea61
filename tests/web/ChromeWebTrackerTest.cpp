/*
 * Drives a ChromeWebTracker over virtual time through a real AppUsageTracker, with fake
 * environment, scripts, alerts and clock. The fixture shows how tab reads turn into charged
 * website time. The first read comes one tick after a browser is in front. Time is charged from
 * that read until the address's domain changes, the browser is left, or counting pauses. The
 * charge lands in the usage tracker as a "website."-prefixed record, and in the web tracker's own
 * per-domain totals.
 */
#include "web/ChromeWebTracker.h"

#include "platform/testing/FakeAlertPresenter.h"
#include "platform/testing/FakeApplicationEnvironment.h"
#include "platform/testing/FakeClock.h"
#include "platform/testing/FakeScriptRunner.h"
#include "platform/testing/MemoryPreferencesStore.h"
#include "platform/testing/VirtualScheduler.h"
#include "storage/DataStorageManager.h"
#include "support/LogCapture.h"
#include "tracking/AppUsageTracker.h"
#include "web/BrowserAppleScript.h"
#include "web/BrowserScripts.h"

#include <gtest/gtest.h>

#include <functional>

using namespace std::chrono_literals;

namespace quillet {
namespace {

const QString kChrome = QStringLiteral("com.google.Chrome");
const QString kSafari = QStringLiteral("com.apple.Safari");
const QString kEdge = QStringLiteral("com.microsoft.Edge");
const QString kFirefox = QStringLiteral("org.mozilla.firefox");
const QString kNotes = QStringLiteral("com.example.Notes");
// The fake clock reads local time in this zone, so the day rollover in the midnight test happens
// at Berlin midnight.
const QTimeZone kBerlin(QByteArrayLiteral("Europe/Berlin"));

// A usage tracker and a website tracker over virtual time, every supported browser
// running, nothing in front yet.
class ChromeWebTrackerTest : public ::testing::Test {
protected:
    // Every browser identifier is listed as running, and the permission check answers OK by
    // default so reads succeed. The usage tracker is started and the scheduler drained before the
    // web tracker is linked, so its tick and autosave timers already exist when pollTimers
    // subtracts them.
    ChromeWebTrackerTest()
    {
        QList<ApplicationInfo> running;
        for (const QString& identifier : {kChrome, kSafari, kEdge, kFirefox, kNotes}) {
            ApplicationInfo application;
            application.bundleIdentifier = identifier;
            running.append(application);
        }
        environment.setRunningApplications(running);
        scripts.answerText(BrowserScripts::chromePermissionTest(), QStringLiteral("PERMISSION_OK"));
        appTracker.startTracking();
        scheduler.runUntilIdle();
        webTracker.setAppTracker(&appTracker);
    }

    // The address the browser family's tab script answers from now on.
    void showPage(const QString& script, const QString& url)
    {
        // The answer uses the four-field "|||" form that parseBrowserTabResult accepts. Window and
        // tab indexes are fixed at 1, so only the address varies between pages.
        scripts.answerText(script, url + QStringLiteral("|||Title|||1|||1"));
    }
    void showChromePage(const QString& url) { showPage(BrowserScripts::chromeTab(), url); }

    // Linear search of today's usage for the first record with this bundle identifier; nullopt
    // when there is none.
    std::optional<AppUsage> todayRecord(const QString& bundleIdentifier) const
    {
        for (const AppUsage& record : appTracker.todayUsage()) {
            if (record.bundleIdentifier == bundleIdentifier) {
                return record;
            }
        }
        return std::nullopt;
    }
    std::optional<double> websiteSeconds(const QString& domain) const
    {
        // Website records are keyed by "website." plus the domain, so a missing record means
        // nothing has been charged to that domain yet.
        const std::optional<AppUsage> record = todayRecord(QStringLiteral("website.") + domain);
        return record ? std::optional(record->duration) : std::nullopt;
    }
    qsizetype websiteRecordCount() const
    {
        const QList<AppUsage> usage = appTracker.todayUsage();
        return std::count_if(usage.cbegin(), usage.cend(), [](const AppUsage& record) {
            return record.usageType == UsageType::website;
        });
    }
    // Repeating timers beyond the usage tracker's tick and autosave.
    std::size_t pollTimers() const { return scheduler.repeatingTimerCount() - 2; }

    // Virtual time starts on Monday at 09:00 Berlin time.
    FakeClock clock{QDateTime(QDate(2026, 3, 2), QTime(9, 0), kBerlin), kBerlin};
    VirtualScheduler scheduler{clock};
    MemoryPreferencesStore store;
    FakeApplicationEnvironment environment;
    FakeScriptRunner scripts;
    FakeAlertPresenter alerts;
    testing::LogCapture log;
    // Members are built in declaration order, so store, clock, scheduler and environment exist
    // before the usage tracker, and the tab reader before the web tracker that uses it. The
    // SystemInfo provider returns a default-constructed value.
    AppUsageTracker appTracker{store, clock, scheduler, environment, [] {
                                   return SystemInfo();
                               }};
    BrowserAppleScript tabReader{scripts, environment, alerts, scheduler};
    ChromeWebTracker webTracker{tabReader, environment, clock, scheduler};
};

// The first read happens at the 1s tick and nothing is charged until the browser is left. Leaving
// at 91s charges 91 − 1 = 90 seconds to the registrable domain of news.example.com. Unsaved
// changes and the log are reset first, so the checks see only the effect of the charge.
TEST_F(ChromeWebTrackerTest, APageReadThenLeftForAnotherApplicationIsChargedToItsDomain)
{
    environment.activateApplication(kChrome);
    showChromePage(QStringLiteral("https://news.example.com/today"));
    webTracker.startTracking();
    EXPECT_TRUE(webTracker.isTracking());
    scheduler.advanceBy(1s);
    EXPECT_EQ(webTracker.currentWebsite(), QStringLiteral("example.com"));
    EXPECT_EQ(webTracker.currentURL(), QStringLiteral("https://news.example.com/today"));
    EXPECT_FALSE(websiteSeconds(QStringLiteral("example.com")));

    scheduler.advanceBy(90s);
    appTracker.setHasUnsavedChanges(false);
    log.clear();
    environment.activateApplication(kNotes);

    EXPECT_EQ(websiteSeconds(QStringLiteral("example.com")), 90.0);
    const std::optional<AppUsage> record = todayRecord(QStringLiteral("website.example.com"));
    ASSERT_TRUE(record);
    EXPECT_EQ(record->usageType, UsageType::website);
    EXPECT_EQ(record->appName, QStringLiteral("example.com"));
    EXPECT_EQ(record->domain, QStringLiteral("example.com"));
    EXPECT_EQ(record->url, QStringLiteral("https://news.example.com/today"));
    EXPECT_FALSE(record->isWork);
    EXPECT_EQ(record->createdAt, clock.now());
    EXPECT_TRUE(appTracker.hasUnsavedChanges());
    EXPECT_EQ(webTracker.websiteTimeSpent().value(QStringLiteral("example.com")), 90.0);
    EXPECT_FALSE(webTracker.currentWebsite());
    EXPECT_FALSE(webTracker.currentURL());
    EXPECT_EQ(
        log.lines(),
        (QStringList{QStringLiteral("📊 创建网站记录: example.com 90s"),
                     QStringLiteral("⏱️ 记录网站使用: example.com - 1 分 30 秒")}));
}

TEST_F(ChromeWebTrackerTest, TwoAddressesOfOneDomainGrowOneRecord)
{
    environment.activateApplication(kChrome);
    showChromePage(QStringLiteral("https://a.com/1"));
    webTracker.startTracking();
    scheduler.advanceBy(1s);
    scheduler.advanceBy(30s);
    showChromePage(QStringLiteral("https://www.a.com/2"));
    log.clear();
    scheduler.advanceBy(1s);
    EXPECT_EQ(webTracker.currentURL(), QStringLiteral("https://www.a.com/2"));
    scheduler.advanceBy(19s);
    environment.activateApplication(kNotes);

    EXPECT_EQ(websiteRecordCount(), 1);
    EXPECT_EQ(websiteSeconds(QStringLiteral("a.com")), 50.0);
    EXPECT_EQ(todayRecord(QStringLiteral("website.a.com"))->url, QStringLiteral("https://a.com/1"))
        << "the record keeps the address it was made with";
    EXPECT_EQ(webTracker.websiteTimeSpent().value(QStringLiteral("a.com")), 50.0);
    EXPECT_EQ(log.linesStartingWith(QStringLiteral("📊")),
              (QStringList{QStringLiteral("📊 创建网站记录: a.com 31s"),
                           QStringLiteral("📊 更新网站记录: a.com +19s")}));
}

// Firefox answers with the same address, so the switch at 11s does not split the interval. The ten
// one-second polls in Firefox find no change, and leaving at 21s charges 20s in one piece with a
// single duration log line.
TEST_F(ChromeWebTrackerTest, TheSameAddressInAnotherBrowserIsNoChange)
{
    const QString url = QStringLiteral("https://docs.b.io/x");
    environment.activateApplication(kChrome);
    showChromePage(url);
    showPage(BrowserScripts::firefoxTab(), url);
    webTracker.startTracking();
    scheduler.advanceBy(1s);
    scheduler.advanceBy(10s);
    environment.activateApplication(kFirefox);
    scheduler.advanceBy(10s);
    EXPECT_EQ(scripts.runCount(BrowserScripts::firefoxTab()), 10);
    environment.activateApplication(kNotes);

    EXPECT_EQ(websiteSeconds(QStringLiteral("b.io")), 20.0);
    EXPECT_EQ(log.linesStartingWith(QStringLiteral("⏱️")).size(), 1);
}

// Each stay follows the 1s first read. Stays of 400ms and 500ms are dropped from both the record
// and websiteTimeSpent, while 600ms is charged as 0.6. Each case uses its own domain so charges
// from earlier cases cannot mix in, and startTracking repeats per case without adding a poll, as
// the Edge test shows.
TEST_F(ChromeWebTrackerTest, IntervalsOfHalfASecondOrLessAreDropped)
{
    const struct {
        std::chrono::milliseconds stay;
        std::optional<double> charged;
    } cases[] = {{400ms, std::nullopt}, {500ms, std::nullopt}, {600ms, 0.6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stay.count());
        const QString url = QStringLiteral("https://s%1.net/").arg(c.stay.count());
        environment.activateApplication(kChrome);
        showChromePage(url);
        webTracker.startTracking();
        scheduler.advanceBy(1s);
        ASSERT_EQ(webTracker.currentURL(), url);
        scheduler.advanceBy(c.stay);
        environment.activateApplication(kNotes);
        const QString domain = QStringLiteral("s%1.net").arg(c.stay.count());
        EXPECT_EQ(websiteSeconds(domain), c.charged);
        EXPECT_EQ(webTracker.websiteTimeSpent().contains(domain), c.charged.has_value());
        EXPECT_FALSE(webTracker.currentURL());
    }
}

// The switch to Firefox at 21.4s charges nothing by itself. The next tick at 22s charges a.com for
// 22 − 1 = 21s and starts timing b.org from that tick. Leaving 5s later charges b.org 5s.
TEST_F(ChromeWebTrackerTest, SwitchingBrowsersChargesTheFirstAndTimesTheSecondAtOneTick)
{
    environment.activateApplication(kChrome);
    showChromePage(QStringLiteral("https://a.com/"));
    showPage(BrowserScripts::firefoxTab(), QStringLiteral("https://b.org/"));
    webTracker.startTracking();
    scheduler.advanceBy(1s);
    scheduler.advanceBy(20s);
    scheduler.advanceBy(400ms);
    environment.activateApplication(kFirefox);
    EXPECT_FALSE(websiteSeconds(QStringLiteral("a.com"))) << "charged at the next tick";
    log.clear();
    scheduler.advanceBy(600ms);

    EXPECT_EQ(websiteSeconds(QStringLiteral("a.com")), 21.0);
    EXPECT_EQ(webTracker.currentWebsite(), QStringLiteral("b.org"));
    EXPECT_EQ(log.lines().last(), QStringLiteral("🌐 切换到新网页: b.org"));
    scheduler.advanceBy(5s);
    environment.activateApplication(kNotes);
    EXPECT_EQ(websiteSeconds(QStringLiteral("b.org")), 5.0);
}

// Neither an error answer nor a refused permission ends the current address: a.com stays current
// with nothing charged. When b.com is read at the 32s tick, a.com gets the whole span from 1s to
// 32s, 31s in one record.
TEST_F(ChromeWebTrackerTest, AnUnreadableTabKeepsThePreviousAddressTiming)
{
    environment.activateApplication(kChrome);
    showChromePage(QStringLiteral("https://a.com/"));
    webTracker.startTracking();
    scheduler.advanceBy(1s);
    scripts.answerText(BrowserScripts::chromeTab(), QStringLiteral("ERROR: no window"));
    scheduler.advanceBy(20s);
    EXPECT_EQ(webTracker.currentWebsite(), QStringLiteral("a.com"));
    scripts.answerText(BrowserScripts::chromePermissionTest(),
                       QStringLiteral("PERMISSION_ERROR:-1743:refused"));
    scheduler.advanceBy(10s);
    EXPECT_FALSE(websiteSeconds(QStringLiteral("a.com")));
    scripts.answerText(BrowserScripts::chromePermissionTest(), QStringLiteral("PERMISSION_OK"));
    showChromePage(QStringLiteral("https://b.com/"));
    scheduler.advanceBy(1s);

    EXPECT_EQ(websiteSeconds(QStringLiteral("a.com")), 31.0) << "charged in one piece";
    EXPECT_EQ(webTracker.currentWebsite(), QStringLiteral("b.com"));
}

// The read at 23:59:00 and the leave at 00:01:30 make 150s, all charged to Tuesday, the day of the
// change. Monday's stored usage still holds application records but no website record.
TEST_F(ChromeWebTrackerTest, AnIntervalOverMidnightGoesWholeToTheDayOfTheChange)
{
    const QDate monday(2026, 3, 2);
    const QDate tuesday(2026, 3, 3);
    clock.setLocalNow(monday, QTime(23, 58, 59));
    environment.activateApplication(kChrome);
    showChromePage(QStringLiteral("https://late.example.org/"));
    webTracker.startTracking();
    scheduler.advanceBy(1s);
    scheduler.advanceBy(150s);
    environment.activateApplication(kNotes);

    EXPECT_EQ(appTracker.currentDate(), tuesday.startOfDay(kBerlin));
    EXPECT_EQ(websiteSeconds(QStringLiteral("example.org")), 150.0);
    const DataStorageManager storage{store, clock};
    const QList<AppUsage> finished = storage.loadUsage(monday.startOfDay(kBerlin));
    EXPECT_FALSE(finished.isEmpty());
    EXPECT_TRUE(std::none_of(finished.cbegin(), finished.cend(), [](const AppUsage& record) {
        return record.usageType == UsageType::website;
    }));
}

// With no browser in front there is no poll and no script runs. Activating Chrome creates one
// poll, and Safari reuses it. Safari's tab has no answer, so a.com keeps timing until Notes comes
// to front at 3s, giving 3 − 1 = 2s. With no front application nothing is polled.
TEST_F(ChromeWebTrackerTest, ThePollRunsOnlyWhileABrowserIsInFront)
{
    environment.activateApplication(kNotes);
    webTracker.startTracking();
    scheduler.advanceBy(1h);
    EXPECT_EQ(pollTimers(), 0u);
    EXPECT_TRUE(scripts.ranScripts().isEmpty());

    showChromePage(QStringLiteral("https://a.com/"));
    environment.activateApplication(kChrome);
    EXPECT_EQ(pollTimers(), 1u);
    scheduler.advanceBy(3s);
    environment.activateApplication(kSafari);
    EXPECT_EQ(pollTimers(), 1u) << "one poll for every browser";
    environment.activateApplication(kNotes);
    EXPECT_EQ(pollTimers(), 0u);
    EXPECT_EQ(websiteSeconds(QStringLiteral("a.com")), 2.0) << "charged when the browsers are left";

    scripts.clearRanScripts();
    environment.clearFrontmostApplication();
    scheduler.advanceBy(1h);
    EXPECT_TRUE(scripts.ranScripts().isEmpty());
}

// Pausing at 11s charges the 10s since the 1s read, removes the poll and clears the current
// address, and no script runs while paused. Resuming recreates the poll, and a fresh read 1s later
// plus 5s more adds 5s, for 15 in total.
TEST_F(ChromeWebTrackerTest, PausedCountingChargesNoWebsiteTime)
{
    environment.activateApplication(kChrome);
    showChromePage(QStringLiteral("https://a.com/"));
    webTracker.startTracking();
    scheduler.advanceBy(11s);
    appTracker.pause();
    EXPECT_EQ(websiteSeconds(QStringLiteral("a.com")), 10.0) << "charged up to the pause";
    EXPECT_EQ(pollTimers(), 0u);
    EXPECT_FALSE(webTracker.currentURL());

    scripts.clearRanScripts();
    scheduler.advanceBy(10min);
    EXPECT_TRUE(scripts.ranScripts().isEmpty());
    appTracker.resume();
    EXPECT_EQ(pollTimers(), 1u);
    scheduler.advanceBy(1s);
    scheduler.advanceBy(5s);
    environment.activateApplication(kNotes);
    EXPECT_EQ(websiteSeconds(QStringLiteral("a.com")), 15.0);
}

// A browser already in front at startTracking gets its poll at once. The second startTracking adds
// neither a poll nor a second start log line.
TEST_F(ChromeWebTrackerTest, ABrowserAlreadyInFrontIsPolledFromTheStart)
{
    environment.activateApplication(kEdge);
    showPage(BrowserScripts::edgeTab(), QStringLiteral("https://e.com/"));
    webTracker.startTracking();
    webTracker.startTracking();
    EXPECT_EQ(pollTimers(), 1u);
    scheduler.advanceBy(1s);
    EXPECT_EQ(webTracker.currentWebsite(), QStringLiteral("e.com"));
    EXPECT_EQ(log.linesStartingWith(QStringLiteral("🌐 开始追踪")).size(), 1);
}

// The first tick at 1s finds permission refused and shows an alert. While the alert is open,
// whileShown advances 5s, and the permission test still runs once per tick (5 runs) without a
// second alert. After the alert closes, the next refusal at the following tick presents another.
TEST_F(ChromeWebTrackerTest, ARefusedPermissionRaisesOneAlertAtATime)
{
    scripts.answerText(BrowserScripts::chromePermissionTest(),
                       QStringLiteral("PERMISSION_ERROR:-1743:refused"));
    environment.activateApplication(kChrome);
    webTracker.startTracking();
    int readsWhileOpen = 0;
    alerts.whileShown = [&] {
        const qsizetype before = scripts.runCount(BrowserScripts::chromePermissionTest());
        scheduler.advanceBy(5s);
        readsWhileOpen += scripts.runCount(BrowserScripts::chromePermissionTest()) - before;
    };
    // The alert comes up at the first tick and stays open for five more.
    scheduler.advanceBy(6s);
    EXPECT_EQ(readsWhileOpen, 5);
    EXPECT_EQ(alerts.presented.size(), 1);

    alerts.whileShown = nullptr;
    scheduler.advanceBy(1s);
    EXPECT_EQ(alerts.presented.size(), 2) << "the next refusal after it closed asks again";
}

// Notes is a work application. While Firefox's tab cannot be read, its 60s count as plain
// application time in the second figure. The first successful read marks Firefox as read today and
// recomputes the figures at once, dropping that 60 to 0. The 30s then spent on a.com shows up as
// 30 after updateIdleRatio. Moving the clock to the next day and updating empties the read set.
TEST_F(ChromeWebTrackerTest, ABrowserCountsAsAnApplicationUntilItsFirstTabIsReadToday)
{
    appTracker.addWorkApp(kNotes);
    environment.activateApplication(kNotes);
    webTracker.startTracking();
    scheduler.advanceBy(60s);
    // No way to read Firefox's tab yet: its own record is ordinary slacking time.
    environment.activateApplication(kFirefox);
    scheduler.advanceBy(60s);
    EXPECT_EQ(appTracker.todayFigures(), DayFigures::live(60, 60));
    EXPECT_TRUE(appTracker.browsersReadToday().isEmpty());

    showPage(BrowserScripts::firefoxTab(), QStringLiteral("https://a.com/"));
    scheduler.advanceBy(1s);
    EXPECT_EQ(appTracker.browsersReadToday(), QSet<QString>{kFirefox});
    EXPECT_EQ(appTracker.todayFigures(), DayFigures::live(60, 0)) << "recomputed at once";

    scheduler.advanceBy(30s);
    environment.activateApplication(kNotes);
    appTracker.updateIdleRatio();
    EXPECT_EQ(appTracker.todayFigures(), DayFigures::live(60, 30));

    clock.setLocalNow(QDate(2026, 3, 3), QTime(9, 0));
    appTracker.updateCurrentApp();
    EXPECT_TRUE(appTracker.browsersReadToday().isEmpty()) << "a new day starts unread";
}

TEST_F(ChromeWebTrackerTest, ReadingOneEdgeReadsTheFamily)
{
    // Only the edgemac identifier is in front, yet one read marks both Edge identifiers, so the
    // family shares the read-today state.
    environment.activateApplication(QStringLiteral("com.microsoft.edgemac"));
    showPage(BrowserScripts::edgeTab(), QStringLiteral("https://e.com/"));
    webTracker.startTracking();
    scheduler.advanceBy(1s);
    EXPECT_EQ(appTracker.browsersReadToday(),
              (QSet<QString>{kEdge, QStringLiteral("com.microsoft.edgemac")}));
}

// With no usage tracker linked, the 10s from the 1s read to leaving at 11s is kept only in
// websiteTimeSpent. No record is created and a warning is logged.
TEST_F(ChromeWebTrackerTest, WithoutAUsageTrackerTheChargeIsOnlyRemembered)
{
    webTracker.setAppTracker(nullptr);
    environment.activateApplication(kChrome);
    showChromePage(QStringLiteral("https://a.com/"));
    webTracker.startTracking();
    scheduler.advanceBy(11s);
    environment.activateApplication(kNotes);
    EXPECT_EQ(webTracker.websiteTimeSpent().value(QStringLiteral("a.com")), 10.0);
    EXPECT_EQ(websiteRecordCount(), 0);
    EXPECT_TRUE(log.contains(
        QStringLiteral("⚠️ AppUsageTracker 未设置，无法保存网站数据")));
}

} // namespace
} // namespace quillet
