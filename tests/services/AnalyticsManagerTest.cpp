/*
 * Drives AnalyticsManager against a local HTTP server, using a virtual clock and scheduler, a fake
 * network monitor and an in-memory store. A launch raises a per-day session counter. At each
 * report slot, two hours apart at a minute drawn once per run, the manager checks the network and
 * the endpoint and then posts a JSON record. Tests read the server's requests, the store and
 * captured log lines, and wait on the event loop because replies arrive asynchronously. Success
 * resets the counter and stores the report date; a failure changes neither and retries two hours
 * later.
 */
#include "services/AnalyticsManager.h"

#include "platform/testing/FakeClock.h"
#include "platform/testing/FakeHardwareInfo.h"
#include "platform/testing/FakeNetworkPathMonitor.h"
#include "platform/testing/MemoryPreferencesStore.h"
#include "platform/testing/VirtualScheduler.h"
#include "report/DeviceIdManager.h"
#include "support/EventLoopWait.h"
#include "support/LogCapture.h"
#include "support/TestHttpServer.h"

#include <QJsonDocument>
#include <QLocale>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace quillet {
namespace {

using testing::TestHttpServer;
using testing::waitUntil;

// Every failed report logs one line that starts with this prefix, followed by the reason.
const QString kFailure = QStringLiteral("❌ 统计上报失败: ");

class AnalyticsManagerTest : public ::testing::Test {
protected:
    // Every request gets a 204 reply unless a test sets another response.
    AnalyticsManagerTest() { server.setDefaultResponse({204, {}, {}, true}); }

    void create(const QString& endpoint = QString())
    {
        // A null endpoint means the local server's path. An explicitly empty string is not null
        // and is passed through, which the endpoint test relies on. Calling create again replaces
        // the previous manager.
        manager = std::make_unique<AnalyticsManager>(
            store, clock, scheduler, network, hardware, bundle,
            endpoint.isNull() ? server.url(QStringLiteral("/analytics.php")) : endpoint);
    }

    // Moves virtual time to the next report slot of this run.
    void advanceToNextSlot()
    {
        // value() throws when no minute was drawn, so this needs reporting to be enabled;
        // advancing by the exact gap fires the timers due at the slot.
        const QDateTime next = AnalyticsManager::nextReportDate(
            clock.now(), manager->scheduledMinute().value(), clock.timeZone());
        scheduler.advanceBy(std::chrono::milliseconds(clock.now().msecsTo(next)));
    }

    int outcomes() const
    {
        // A report ends with exactly one success line or one failure line, so their sum counts
        // finished reports and lets waitUntil wait for asynchronous replies.
        return static_cast<int>(log.linesStartingWith(QStringLiteral("✅ 统计上报成功")).size() +
                                log.linesStartingWith(kFailure).size());
    }

    QString sessionKey() const
    {
        // The key changes with the clock's day, so moving the clock past midnight starts a fresh
        // counter.
        return QStringLiteral("sessionCount_") + clock.dayText(clock.now());
    }

    // 09:00 is an odd hour, so the first slot falls at 10:mm, at least an hour away.
    FakeClock clock{QDateTime(QDate(2026, 3, 2), QTime(9, 0), Qt::UTC)};
    VirtualScheduler scheduler{clock};
    MemoryPreferencesStore store;
    FakeNetworkPathMonitor network;
    FakeHardwareInfo hardware;
    MainBundle bundle{QStringLiteral("app.quillet.Quillet"),
                      QStringLiteral("/usr/bin/quillet"),
                      {{QStringLiteral("CFBundleShortVersionString"), QStringLiteral("2.3.4")}}};
    TestHttpServer server;
    testing::LogCapture log;
    std::unique_ptr<AnalyticsManager> manager;
};

TEST_F(AnalyticsManagerTest, PostsTheRecordAtTheNextSlotAndSuccessResetsTheCounter)
{
    // Two stored launches plus this one make 3, which the posted record must carry.
    store.setInteger(sessionKey(), 2);
    create();
    manager->recordLaunch();
    EXPECT_EQ(manager->todaySessionCount(), 3);

    advanceToNextSlot();
    const QDateTime slot = clock.now();
    EXPECT_EQ(slot.time().minute(), *manager->scheduledMinute());
    // The report date is set only once the reply is handled, so its validity marks the end of the
    // round trip.
    ASSERT_TRUE(waitUntil([&] { return manager->lastReportDate().isValid(); }));

    ASSERT_EQ(server.requests().size(), 1);
    const TestHttpServer::Request& request = server.requests().first();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/analytics.php");
    EXPECT_EQ(request.headers.value("content-type"), "application/json");
    EXPECT_EQ(request.headers.value("user-agent"), "Quillet/2.3.4");

    const QJsonObject body = QJsonDocument::fromJson(request.body).object();
    // QJsonObject::keys() returns the keys sorted, so this checks for exactly the seven fields and
    // nothing more.
    EXPECT_EQ(body.keys(), (QStringList{"appVersion", "deviceId", "locale", "osVersion",
                                        "sessionCount", "timestamp", "timezone"}));
    // The timestamp is the slot in whole seconds, and the timezone is the name of the fake clock's
    // UTC zone.
    const AnalyticsData expected{DeviceIdManager::hashedDeviceId(*hardware.uuid),
                                 QStringLiteral("2.3.4"),
                                 hardware.osVersion,
                                 slot.toSecsSinceEpoch(),
                                 QStringLiteral("UTC"),
                                 QLocale().name(),
                                 3};
    EXPECT_EQ(AnalyticsData::fromJson(body), expected);
    EXPECT_TRUE(request.body.contains("\n    \"sessionCount\": 3"))
        << "pretty-printed, one key a line";

    // After a successful post, today's counter reads 1 and the slot is saved as the last report
    // date, both in memory and in the store.
    EXPECT_EQ(manager->todaySessionCount(), 1);
    EXPECT_EQ(manager->lastReportDate(), slot);
    EXPECT_EQ(store.dateValue("lastAnalyticsReportDate"), slot);

    QStringList lines = log.lines();
    // Scheduling lines are removed so the comparison covers only the report's own lines, in their
    // order.
    lines.removeIf([](const QString& line) { return line.startsWith(QStringLiteral("⏰")); });
    const qsizetype first = lines.indexOf(QStringLiteral("📈 [统计数据] 发送内容:"));
    ASSERT_GE(first, 0);
    EXPECT_EQ(
        lines.mid(first),
        (QStringList{"📈 [统计数据] 发送内容:",
                     "📈 [统计数据] API地址: " + server.url(QStringLiteral("/analytics.php")),
                     "📈 [统计数据] JSON内容:", QString::fromUtf8(request.body),
                     "📈 [统计数据] ──────────────────", "✅ 统计上报成功", "✅ 日活统计上报完成"}));
}

TEST_F(AnalyticsManagerTest, ACounterOfZeroIsSentAsOne)
{
    // Nothing is stored for today and recordLaunch is never called, yet the record must carry 1.
    create();
    advanceToNextSlot();
    ASSERT_TRUE(waitUntil([&] { return outcomes() == 1; }));
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_EQ(QJsonDocument::fromJson(server.requests().first().body)["sessionCount"].toInteger(),
              1);
}

struct FailureCase {
    const char* name;
    int status; // 0: nothing listens
    const char* logged;
};

class AnalyticsFailureTest : public AnalyticsManagerTest,
                             public ::testing::WithParamInterface<FailureCase> {};

TEST_P(AnalyticsFailureTest, AFailureChangesNothingAndTheNextTryIsTwoHoursLater)
{
    const FailureCase& failure = GetParam();
    // With status 0 no request reaches this server; with 301 the Location header offers a target
    // that must not be followed.
    server.setDefaultResponse({failure.status,
                               "moved or broken",
                               {{"Location", server.url("/elsewhere").toUtf8()}},
                               true});
    store.setInteger(sessionKey(), 2);
    // unusedPort gives a local address with nothing listening on it, so the connection is refused.
    create(
        failure.status == 0
            ? QStringLiteral("http://127.0.0.1:%1/analytics.php").arg(TestHttpServer::unusedPort())
            : QString());

    advanceToNextSlot();
    ASSERT_TRUE(waitUntil([&] { return outcomes() == 1; }));
    const QStringList failures = log.linesStartingWith(kFailure);
    ASSERT_EQ(failures.size(), 1);
    if (failure.status == 0) {
        // The connection error leaves some text after the prefix, unlike the HTTP status lines;
        // the empty logged text of this case is never compared.
        EXPECT_GT(failures.first().size(), kFailure.size());
        EXPECT_FALSE(failures.first().contains(QStringLiteral("HTTP")));
    } else {
        EXPECT_EQ(failures.first(), QString::fromUtf8(failure.logged));
        EXPECT_EQ(server.requests().size(), 1) << "a redirect is not followed";
    }
    // The counter stays at 2, and no report date appears either in memory or in the store.
    EXPECT_EQ(manager->todaySessionCount(), 2);
    EXPECT_FALSE(manager->lastReportDate().isValid());
    EXPECT_FALSE(store.contains("lastAnalyticsReportDate"));
    EXPECT_FALSE(log.contains(QStringLiteral("✅ 日活统计上报完成")));

    // The retry comes 7200 s after the failed slot: one second short of that nothing new is sent,
    // and at 7200 s a second send begins.
    scheduler.advanceBy(7199s);
    EXPECT_EQ(log.linesStartingWith(QStringLiteral("📈 [统计数据] 发送内容:")).size(), 1);
    scheduler.advanceBy(1s);
    EXPECT_EQ(log.linesStartingWith(QStringLiteral("📈 [统计数据] 发送内容:")).size(), 2);
    ASSERT_TRUE(waitUntil([&] { return outcomes() == 2; }));
}

INSTANTIATE_TEST_SUITE_P(
    Answers, AnalyticsFailureTest,
    ::testing::Values(FailureCase{"MovedPermanently", 301, "❌ 统计上报失败: HTTP 301"},
                      FailureCase{"ServerError", 500, "❌ 统计上报失败: HTTP 500"},
                      FailureCase{"ConnectionRefused", 0, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnalyticsManagerTest, ReportingOffSendsNothingAndLeavesTheCounterAlone)
{
    // A stored false turns reporting off before the manager is built, so no minute is drawn.
    store.setBool("analyticsEnabled", false);
    create();
    EXPECT_FALSE(manager->isEnabled());
    EXPECT_FALSE(manager->scheduledMinute().has_value());

    manager->recordLaunch();
    EXPECT_TRUE(log.contains(QStringLiteral("📈 统计已禁用，跳过上报")));
    EXPECT_FALSE(store.contains(sessionKey()));
    // A disabled manager neither counts the launch nor arms a timer.
    EXPECT_EQ(scheduler.pendingCount(), 0u);

    QSignalSpy changed(manager.get(), &AnalyticsManager::isEnabledChanged);
    // Turning reporting on stores true and arms one timer; turning it off removes that timer
    // again.
    manager->setEnabled(true);
    EXPECT_EQ(store.boolValue("analyticsEnabled"), true);
    EXPECT_EQ(scheduler.pendingCount(), 1u);
    manager->setEnabled(false);
    manager->setEnabled(false);
    // Three assignments give three signals and three log lines, even though the last one changes
    // nothing.
    EXPECT_EQ(changed.size(), 3) << "every assignment notifies";
    EXPECT_EQ(store.boolValue("analyticsEnabled"), false);
    EXPECT_EQ(log.linesStartingWith(QStringLiteral("📈 统计设置已更新: ")),
              (QStringList{"📈 统计设置已更新: 开启", "📈 统计设置已更新: 关闭",
                           "📈 统计设置已更新: 关闭"}));
    EXPECT_EQ(scheduler.pendingCount(), 0u);

    // Six hours span three slots, and none of them sends a report or counts a launch.
    scheduler.advanceBy(6h);
    EXPECT_FALSE(log.contains(QStringLiteral("📈 [统计数据] 发送内容:")));
    EXPECT_FALSE(store.contains(sessionKey()));
}

TEST_F(AnalyticsManagerTest, StartsEnabledWhenNothingIsStoredAndDrawsItsMinuteOnce)
{
    // Only a previous report date is stored, so the enabled flag takes its default of on.
    const QDateTime earlier(QDate(2026, 3, 1), QTime(20, 17), Qt::UTC);
    store.setDate("lastAnalyticsReportDate", earlier);
    create();
    EXPECT_TRUE(manager->isEnabled());
    EXPECT_EQ(manager->lastReportDate(), earlier);
    const int minute = manager->scheduledMinute().value();
    EXPECT_GE(minute, 0);
    EXPECT_LT(minute, 60);

    // Neither a launch nor turning reporting on again draws a new minute, and the draw is logged
    // only once.
    manager->recordLaunch();
    manager->setEnabled(true);
    EXPECT_EQ(manager->scheduledMinute(), minute);
    EXPECT_EQ(
        log.linesStartingWith(QStringLiteral("⏰ 本次启动的统计上报分钟为: ")),
        (QStringList{QStringLiteral("⏰ 本次启动的统计上报分钟为: %1 分（每2小时）").arg(minute)}));
    const QDateTime next = AnalyticsManager::nextReportDate(clock.now(), minute, clock.timeZone());
    // The latest scheduling line shows the next slot in local ISO time, together with the minute.
    EXPECT_EQ(log.linesStartingWith(QStringLiteral("⏰ 已计划下一次统计上报: ")).last(),
              QStringLiteral("⏰ 已计划下一次统计上报: %1（每2小时的 %2 分）")
                  .arg(clock.toLocal(next).toString(Qt::ISODate))
                  .arg(minute));
    EXPECT_EQ(scheduler.pendingCount(), 1u) << "rescheduling replaces the timer";
}

TEST_F(AnalyticsManagerTest, WithoutNetworkTheSlotIsSkipped)
{
    // With the network path unusable, the slot logs a retry notice and sends nothing; the
    // following slot then succeeds with a single request.
    network.setNetworkUsable(false);
    create();
    advanceToNextSlot();
    EXPECT_TRUE(log.contains(QStringLiteral("📈 网络不可用，稍后重试")));
    EXPECT_FALSE(log.contains(QStringLiteral("📈 [统计数据] 发送内容:")));

    network.setNetworkUsable(true);
    advanceToNextSlot();
    ASSERT_TRUE(waitUntil([&] { return outcomes() == 1; }));
    EXPECT_EQ(server.requests().size(), 1);
}

TEST_F(AnalyticsManagerTest, TheNetworkIsLookedAtFromTheFirstReportSlotOn)
{
    create();
    manager->recordLaunch();
    // One minute cannot reach the first slot, so the network has not been queried and nothing has
    // been sent yet.
    scheduler.advanceBy(1min);
    EXPECT_EQ(network.queries(), 0);
    EXPECT_EQ(server.requests().size(), 0);

    advanceToNextSlot();
    EXPECT_GE(network.queries(), 1);
    ASSERT_TRUE(waitUntil([&] { return outcomes() == 1; }));
}

TEST_F(AnalyticsManagerTest, AnEndpointThatIsNotPermittedIsNeverSentTo)
{
    // The endpoints are plain http to a named host, an ftp address, unparsable text and an empty
    // string. Each one is refused at the slot, whereas the fixture's local http server is
    // accepted.
    for (const QString& endpoint : {QStringLiteral("http://quillet.example/analytics.php"),
                                    QStringLiteral("ftp://quillet.example/analytics.php"),
                                    QStringLiteral("not an address"), QStringLiteral("")}) {
        log.clear();
        // The counter is reset on each pass and must still read 4 afterwards, because a refused
        // endpoint sends nothing.
        store.setInteger(sessionKey(), 4);
        create(endpoint);
        advanceToNextSlot();
        EXPECT_TRUE(log.contains(QStringLiteral("❌ 无效的API地址"))) << endpoint.toStdString();
        EXPECT_FALSE(log.contains(QStringLiteral("📈 [统计数据] 发送内容:")));
        EXPECT_EQ(manager->todaySessionCount(), 4);
    }
}

TEST_F(AnalyticsManagerTest, LaunchesAreCountedPerDay)
{
    create();
    manager->recordLaunch();
    manager->recordLaunch();
    const QString firstDay = sessionKey();
    // Moving the clock one day ahead also moves sessionKey, so the third launch is counted under a
    // new key.
    clock.setNow(clock.now().addDays(1));
    manager->recordLaunch();
    EXPECT_EQ(store.integerValue(firstDay), 2);
    EXPECT_EQ(store.integerValue(sessionKey()), 1);
}

TEST(AnalyticsDataTest, EveryKeyIsRequiredWithItsType)
{
    const AnalyticsData data{"abc", "1.0.0", "Debian 12", 1772442000, "Asia/Shanghai", "zh_CN", 5};
    // The pretty-printed text must parse back into a record equal to the original.
    EXPECT_EQ(AnalyticsData::fromJson(QJsonDocument::fromJson(data.toPrettyJson()).object()), data);
    // Removing any one of the seven keys makes fromJson return nothing.
    for (const char* key : {"deviceId", "appVersion", "osVersion", "timestamp", "timezone",
                            "locale", "sessionCount"}) {
        QJsonObject missing = data.toJson();
        missing.remove(QLatin1StringView(key));
        EXPECT_FALSE(AnalyticsData::fromJson(missing).has_value()) << key;
    }
    QJsonObject wrongType = data.toJson();
    // A numeric string for the counter is rejected, and so, below, is a fractional timestamp.
    wrongType["sessionCount"] = "5";
    EXPECT_FALSE(AnalyticsData::fromJson(wrongType).has_value());
    wrongType = data.toJson();
    wrongType["timestamp"] = 1.5;
    EXPECT_FALSE(AnalyticsData::fromJson(wrongType).has_value());
}

} // namespace
} // namespace quillet
