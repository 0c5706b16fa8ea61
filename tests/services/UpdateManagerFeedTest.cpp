/*
 * Runs UpdateManager with the appcast updater against a feed served by a local HTTP server, with
 * virtual time driving the quiet checks. Each test serves a feed, advances to the next due check
 * and waits for its outcome line. It then reads the badge, the release found, the alerts shown and
 * the URLs opened. A newer build raises the badge once, while an ignored or older build does not.
 * Broken feeds end either as nothing new or as an error that keeps the earlier badge.
 */
#include "platform/linux/AppcastUpdater.h"
#include "platform/testing/FakeAlertPresenter.h"
#include "platform/testing/FakeApplicationEnvironment.h"
#include "platform/testing/FakeClock.h"
#include "platform/testing/FakeHardwareInfo.h"
#include "platform/testing/MemoryPreferencesStore.h"
#include "platform/testing/VirtualScheduler.h"
#include "services/UpdateManager.h"
#include "support/EventLoopWait.h"
#include "support/LogCapture.h"
#include "support/TestHttpServer.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace quillet {
namespace {

using testing::TestHttpServer;
using testing::waitUntil;

// Each pair gives a build number, written as sparkle:version, and a display version. The display
// version is used in the title, the release link, the archive name and sparkle:shortVersionString.
// An empty list gives a channel with no items.
QByteArray appcast(const QList<std::pair<QByteArray, QByteArray>>& releases)
{
    QByteArray items;
    for (const auto& [build, display] : releases) {
        items += "<item><title>Quillet " + display +
                 "</title>"
                 "<link>https://quillet.example/releases/" +
                 display +
                 "</link>"
                 "<enclosure url=\"https://quillet.example/Quillet-" +
                 display + ".tar.gz\" sparkle:version=\"" + build +
                 "\" sparkle:shortVersionString=\"" + display +
                 "\" length=\"1\" type=\"application/octet-stream\"/></item>";
    }
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
           "<rss version=\"2.0\" "
           "xmlns:sparkle=\"http://www.andymatuschak.org/xml-namespaces/sparkle\">"
           "<channel><title>Quillet</title>" +
           items + "</channel></rss>";
}

// The update manager with the appcast updater against a feed served on this machine.
class UpdateManagerFeedTest : public ::testing::Test {
protected:
    UpdateManagerFeedTest()
    {
        // The environment is given the same bundle that the manager receives below.
        environment.setMainBundle(bundle);
        auto appcastUpdater = std::make_unique<AppcastUpdater>(environment, alerts, scheduler);
        // The updater is moved into the manager, which owns it from here on; the feed URL points
        // at the local server.
        manager = std::make_unique<UpdateManager>(store, scheduler, bundle, hardware,
                                                  std::move(appcastUpdater),
                                                  server.url(QStringLiteral("/appcast.xml")));
    }

    void serve(TestHttpServer::Response response)
    {
        server.setResponse("/appcast.xml", std::move(response));
    }
    void serveFeed(const QList<std::pair<QByteArray, QByteArray>>& releases)
    {
        // Serves a 200 reply carrying the RSS content type.
        serve({200, appcast(releases), {{"Content-Type", "application/rss+xml"}}, true});
    }

    int outcomes() const
    {
        return static_cast<int>(log.linesStartingWith(QStringLiteral("🆕 发现新版本: ")).size() +
                                log.linesStartingWith(QStringLiteral("✅ 当前已是最新版本")).size() +
                                log.linesStartingWith(QStringLiteral("❌ 更新检查失败: ")).size());
    }

    // Runs the next quiet check (one minute after start, then every twelve hours) to its end.
    void runSilentCheck()
    {
        // Check n is due 60 s after start for n = 0 and at 43200 s × n after that, giving 60 s,
        // then 43200 s, then 86400 s; subtracting the time already elapsed turns that due time
        // into a step.
        const std::chrono::milliseconds due = m_checks == 0 ? 60s : 43200s * m_checks;
        ++m_checks;
        const int before = outcomes();
        scheduler.advanceBy(due - scheduler.elapsed());
        // The wait is for one more outcome line than before, because earlier checks have already
        // logged theirs.
        ASSERT_TRUE(waitUntil([&] { return outcomes() == before + 1; }));
        // Runs the tasks queued by the outcome, so the state is settled before the test reads it.
        scheduler.runUntilIdle();
    }

    FakeClock clock;
    VirtualScheduler scheduler{clock};
    MemoryPreferencesStore store;
    FakeHardwareInfo hardware;
    FakeApplicationEnvironment environment;
    FakeAlertPresenter alerts;
    TestHttpServer server;
    testing::LogCapture log;
    // The installed build is 14, and feed builds are compared against it.
    MainBundle bundle{QStringLiteral("app.quillet.Quillet"),
                      QStringLiteral("/usr/bin/quillet"),
                      {{QStringLiteral("CFBundleShortVersionString"), QStringLiteral("1.1.0")},
                       {QStringLiteral("CFBundleVersion"), QStringLiteral("14")}}};
    std::unique_ptr<UpdateManager> manager;

private:
    // Counts the quiet checks this test has run, which alone decides the next due time.
    int m_checks = 0;
};

TEST_F(UpdateManagerFeedTest, ANewerReleaseRaisesTheBadgeAndNotifiesOnce)
{
    // The items are out of order, and build 15 is the only one above the installed 14, so it is
    // picked.
    serveFeed({{"13", "1.0.9"}, {"15", "1.2.0"}, {"14", "1.1.0"}});
    QSignalSpy badgeChanges(manager.get(), &UpdateManager::updateBadgeStateChanged);

    runSilentCheck();

    EXPECT_TRUE(manager->hasUpdateBadge());
    EXPECT_TRUE(manager->updateAvailable());
    EXPECT_EQ(badgeChanges.size(), 1);
    // versionString holds the build number, while the display version is kept separately.
    EXPECT_EQ(manager->availableUpdate()->versionString, QStringLiteral("15"));
    EXPECT_EQ(manager->availableUpdateDisplayVersion(), QStringLiteral("1.2.0"));
    EXPECT_TRUE(log.contains(QStringLiteral("📦 应用更新源加载完成")));
    EXPECT_TRUE(alerts.presented.isEmpty()) << "a quiet check shows no dialog";

    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_EQ(server.requests().first().path, "/appcast.xml");
    // The user agent combines the display version, the build and the fake OS version.
    EXPECT_EQ(server.requests().first().headers.value("user-agent"),
              "Quillet/1.1.0 (Build 14; Test OS 1.0)");
}

TEST_F(UpdateManagerFeedTest, TheIgnoredReleaseFoundAgainRaisesNoBadge)
{
    serveFeed({{"15", "1.2.0"}});
    runSilentCheck();
    // Ignoring the found release means the next identical find raises no badge, although the
    // release is still reported as available.
    manager->ignoreAvailableUpdate();
    QSignalSpy badgeChanges(manager.get(), &UpdateManager::updateBadgeStateChanged);

    runSilentCheck();

    EXPECT_FALSE(manager->hasUpdateBadge());
    EXPECT_TRUE(manager->updateAvailable());
    EXPECT_EQ(badgeChanges.size(), 0);
    // The ignored release is logged as its build and display version joined by a dot.
    EXPECT_TRUE(log.contains(QStringLiteral("🙈 用户已忽略版本 15.1.2.0，不显示提示")));
}

TEST_F(UpdateManagerFeedTest, AFeedWithNothingNewerHidesTheBadge)
{
    serveFeed({{"15", "1.2.0"}});
    runSilentCheck();
    ASSERT_TRUE(manager->hasUpdateBadge());

    // The feed now holds only builds 13 and 14, neither above 14, so the badge and the found
    // release are cleared.
    serveFeed({{"13", "1.0.9"}, {"14", "1.1.0"}});
    runSilentCheck();
    EXPECT_FALSE(manager->hasUpdateBadge());
    EXPECT_FALSE(manager->updateAvailable());
    EXPECT_FALSE(manager->availableUpdate().has_value());
}

TEST_F(UpdateManagerFeedTest, TheInstallButtonShowsTheReleaseAndOpensItsPage)
{
    serveFeed({{"15", "1.2.0"}});
    runSilentCheck();

    // Showing the update clears the badge at once and starts a check that is not quiet. The test
    // waits for that second outcome before reading the alert and the opened link.
    manager->showAvailableUpdate();
    EXPECT_FALSE(manager->hasUpdateBadge());
    ASSERT_TRUE(waitUntil([&] { return outcomes() == 2; }));
    scheduler.runUntilIdle();

    ASSERT_EQ(alerts.presented.size(), 1);
    EXPECT_TRUE(alerts.presented.first().messageText.contains(QStringLiteral("1.2.0")));
    EXPECT_EQ(environment.openedUrls(),
              (QList<QUrl>{QUrl(QStringLiteral("https://quillet.example/releases/1.2.0"))}));
    EXPECT_TRUE(log.contains(QStringLiteral("🔄 准备显示更新: 1.2.0")));
}

struct BrokenFeed {
    const char* name;
    TestHttpServer::Response response;
    // A feed that was read but holds nothing newer hides the badge; a failed check keeps it.
    bool readAsNothingNew;
};

class UpdateManagerBrokenFeedTest : public UpdateManagerFeedTest,
                                    public ::testing::WithParamInterface<BrokenFeed> {};

TEST_P(UpdateManagerBrokenFeedTest, EndsAsNothingNewOrAsAnErrorWithoutHarm)
{
    // A badge is raised first, so each case can show whether it survives.
    serveFeed({{"15", "1.2.0"}});
    runSilentCheck();
    ASSERT_TRUE(manager->hasUpdateBadge());

    serve(GetParam().response);
    runSilentCheck();

    if (GetParam().readAsNothingNew) {
        EXPECT_EQ(log.linesStartingWith(QStringLiteral("✅ 当前已是最新版本")).size(), 1);
        EXPECT_FALSE(manager->hasUpdateBadge());
    } else {
        EXPECT_EQ(log.linesStartingWith(QStringLiteral("❌ 更新检查失败: ")).size(), 1);
        EXPECT_TRUE(manager->hasUpdateBadge());
        EXPECT_TRUE(manager->updateAvailable());
    }
    // Whatever the outcome, the check is no longer running.
    EXPECT_FALSE(manager->isCheckingForUpdates());
}

QByteArray tenMegabyteFeed()
{
    QByteArray feed = appcast({{"16", "1.3.0"}});
    // Nine is the length of "<channel>", so the ten-megabyte description lands right after that
    // tag.
    feed.insert(feed.indexOf("<channel>") + 9,
                "<description>" + QByteArray(10 * 1024 * 1024, 'x') + "</description>");
    return feed;
}

// Only an empty but well-formed channel counts as nothing new. Malformed XML, an empty body, a 404
// and both ten-megabyte feeds end as errors. The two large cases differ only in the reply's last
// flag.
INSTANTIATE_TEST_SUITE_P(
    Feeds, UpdateManagerBrokenFeedTest,
    ::testing::Values(
        BrokenFeed{
            "MalformedXml", {200, "<rss><channel><item><title>1.3</channel>", {}, true}, false},
        BrokenFeed{"EmptyChannel", {200, appcast({}), {}, true}, true},
        BrokenFeed{"EmptyBody", {200, {}, {}, true}, false},
        BrokenFeed{"NotFound", {404, "<html>Not Found</html>", {}, true}, false},
        BrokenFeed{"TenMegabytes", {200, tenMegabyteFeed(), {}, true}, false},
        BrokenFeed{"TenMegabytesWithoutLength", {200, tenMegabyteFeed(), {}, false}, false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace quillet
