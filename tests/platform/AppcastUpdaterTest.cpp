/*
 * Tests AppcastUpdater against a local HTTP server that serves a generated one-item appcast. A
 * fake clock, a virtual scheduler, a fake alert presenter and a fake application environment
 * replace the system. The fixture gives the program version 1.1.0, build 14, points the recording
 * delegate at the server's feed and starts the updater in its constructor, so each test only
 * serves a feed and starts a check. Checks reach the server through the event loop. finishCheck
 * waits until the delegate records an outcome, then drains the scheduler so queued dialogs are
 * presented. Tests then compare the delegate's call log, the requests the server saw, the alerts
 * shown and the URLs the environment opened.
 */
#include "platform/linux/AppcastUpdater.h"

#include "platform/testing/FakeAlertPresenter.h"
#include "platform/testing/FakeApplicationEnvironment.h"
#include "platform/testing/FakeClock.h"
#include "platform/testing/VirtualScheduler.h"
#include "support/EventLoopWait.h"
#include "support/TestHttpServer.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace quillet {
namespace {

using testing::TestHttpServer;
using testing::waitUntil;

// The version is compared with the fixture's build: 15 counts as newer than build 14 and 14 does
// not. The display string is what alerts and the "show" call report, and the link is the page the
// alert may open.
QByteArray feedWith(const QByteArray& version, const QByteArray& display, const QByteArray& link)
{
    return "<rss version=\"2.0\" "
           "xmlns:sparkle=\"http://www.andymatuschak.org/xml-namespaces/sparkle\">"
           "<channel><item><title>Quillet</title><link>" +
           link + "</link><sparkle:version>" + version +
           "</sparkle:version><sparkle:shortVersionString>" + display +
           "</sparkle:shortVersionString></item></channel></rss>";
}

// Records the updater's calls in order.
class RecordingDelegate final : public UpdaterDelegate {
public:
    // Read by the updater each time it asks for the feed, so a test can point a later check
    // elsewhere.
    QString feed;
    // One entry per callback, with the version or error text appended; tests compare the whole
    // list.
    QStringList calls;

    QString feedUrlString() override
    {
        calls.append(QStringLiteral("feed"));
        return feed;
    }
    void didFinishLoadingAppcast() override { calls.append(QStringLiteral("loaded")); }
    void didFindValidUpdate(const AppcastItem& item) override
    {
        calls.append(QStringLiteral("found ") + item.versionString);
    }
    void didNotFindUpdate() override { calls.append(QStringLiteral("not found")); }
    void didAbortWithError(const QString& description) override
    {
        calls.append(QStringLiteral("error ") + description);
    }
    void willHandleShowingUpdate(const AppcastItem& item) override
    {
        calls.append(QStringLiteral("show ") + item.displayVersionString);
    }

    // True once the last call is an outcome. "found" ends the wait because a quiet check stops
    // there, and any dialog that follows is left to finishCheck's scheduler run. "feed" or
    // "loaded" alone never ends it.
    bool ended() const
    {
        return !calls.isEmpty() && (calls.last().startsWith(QStringLiteral("found")) ||
                                    calls.last().startsWith(QStringLiteral("show")) ||
                                    calls.last() == QStringLiteral("not found") ||
                                    calls.last().startsWith(QStringLiteral("error")));
    }
};

class AppcastUpdaterTest : public ::testing::Test {
protected:
    AppcastUpdaterTest()
    {
        // "1.1.0" and "14" are what the alerts later show as "1.1.0 (14)".
        environment.setMainBundle(MainBundle{
            QStringLiteral("app.quillet.Quillet"),
            QStringLiteral("/usr/bin/quillet"),
            {{QStringLiteral("CFBundleShortVersionString"), QStringLiteral("1.1.0")},
             {QStringLiteral("CFBundleVersion"), QStringLiteral("14")}},
        });
        delegate.feed = server.url(QStringLiteral("/appcast.xml"));
        // The newline inside the agent string is deliberate: the first test expects it to reach
        // the server as a space.
        updater.setUserAgentString(QStringLiteral("Quillet/1.1.0 (Build 14; Test\nOS)"));
        // Called last, after the feed address is set.
        updater.start(delegate);
    }

    void serveFeed(const QByteArray& feed, int status = 200)
    {
        // The third field is the header list, empty here; the redirect test passes a Location
        // header in it.
        server.setResponse("/appcast.xml", TestHttpServer::Response{status, feed, {}, true});
    }

    // Waits for the check's outcome and for the dialog it queued.
    void finishCheck()
    {
        // An ASSERT inside a helper returns only from the helper, so after a timeout the test goes
        // on and its later expectations report what is missing.
        ASSERT_TRUE(waitUntil([&] { return delegate.ended(); }));
        scheduler.runUntilIdle();
    }

    FakeClock clock;
    // Driven by the fake clock: advanceBy moves virtual time, so interval checks need no real
    // waiting.
    VirtualScheduler scheduler{clock};
    FakeApplicationEnvironment environment;
    FakeAlertPresenter alerts;
    TestHttpServer server;
    RecordingDelegate delegate;
    // Declared after environment, alerts and scheduler, which it takes, so those are built before
    // it and destroyed after it.
    AppcastUpdater updater{environment, alerts, scheduler};
};

TEST_F(AppcastUpdaterTest, AFoundReleaseIsShownAndItsPageOpensOnRequest)
{
    serveFeed(feedWith("15", "1.2.0", "https://quillet.example/releases/1.2.0"));

    // Version 15 beats build 14: the delegate sees "found 15", then the dialog reports display
    // version 1.2.0.
    updater.checkForUpdates();
    finishCheck();

    EXPECT_EQ(delegate.calls, (QStringList{"feed", "loaded", "found 15", "show 1.2.0"}));
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_EQ(server.requests().first().method, "GET");
    EXPECT_EQ(server.requests().first().headers.value("user-agent"),
              "Quillet/1.1.0 (Build 14; Test OS)");
    ASSERT_EQ(alerts.presented.size(), 1);
    const Alert& alert = alerts.presented.first();
    EXPECT_TRUE(alert.messageText.contains(QStringLiteral("1.2.0")));
    EXPECT_TRUE(alert.informativeText.contains(QStringLiteral("1.1.0 (14)")));
    // The second button is the cancel button, index 1.
    EXPECT_EQ(alert.buttonTitles, (QStringList{"前往下载页", "以后再说"}));
    EXPECT_EQ(alert.cancelButton, 1);
    // The presenter's answer is left as it is, and the release page is opened.
    EXPECT_EQ(environment.openedUrls(),
              (QList<QUrl>{QUrl("https://quillet.example/releases/1.2.0")}));
}

TEST_F(AppcastUpdaterTest, LaterOpensNothingAndAFeedWithoutWebLinkOffersNoPage)
{
    serveFeed(feedWith("15", "1.2.0", "https://quillet.example/releases/1.2.0"));
    // Answer 1 picks the cancel button, so the first alert opens nothing.
    alerts.answer = 1;
    updater.checkForUpdates();
    finishCheck();

    // A file link is no web page: the alert gets a single button, and answering 0 still opens
    // nothing.
    serveFeed(feedWith("15", "1.2.0", "file:///usr/bin/xterm"));
    alerts.answer = 0;
    delegate.calls.clear();
    updater.checkForUpdates();
    finishCheck();

    ASSERT_EQ(alerts.presented.size(), 2);
    EXPECT_EQ(alerts.presented.last().buttonTitles, (QStringList{"好"}));
    EXPECT_TRUE(environment.openedUrls().isEmpty());
}

TEST_F(AppcastUpdaterTest, ACheckWithInterfaceAlsoTellsNothingNewAndErrors)
{
    // Version 14 equals the build, so nothing new is found; this interface check still shows an
    // informational alert naming the current version.
    serveFeed(feedWith("14", "1.1.0", "https://quillet.example/"));
    updater.checkForUpdates();
    finishCheck();
    EXPECT_EQ(delegate.calls, (QStringList{"feed", "loaded", "not found"}));

    // A 404 aborts before "loaded", and its text becomes the warning alert's informative text.
    serveFeed("gone", 404);
    delegate.calls.clear();
    updater.checkForUpdates();
    finishCheck();
    EXPECT_EQ(delegate.calls, (QStringList{"feed", "error 更新源回答 HTTP 404"}));

    ASSERT_EQ(alerts.presented.size(), 2);
    EXPECT_EQ(alerts.presented[0].style, AlertStyle::Informational);
    EXPECT_TRUE(alerts.presented[0].informativeText.contains(QStringLiteral("1.1.0 (14)")));
    EXPECT_EQ(alerts.presented[1].style, AlertStyle::Warning);
    EXPECT_EQ(alerts.presented[1].informativeText, QStringLiteral("更新源回答 HTTP 404"));
}

TEST_F(AppcastUpdaterTest, AQuietCheckShowsNothing)
{
    serveFeed(feedWith("15", "1.2.0", "https://quillet.example/"));
    updater.checkForUpdateInformation();
    finishCheck();
    EXPECT_EQ(delegate.calls, (QStringList{"feed", "loaded", "found 15"}));
    EXPECT_TRUE(alerts.presented.isEmpty());
}

TEST_F(AppcastUpdaterTest, ChecksRequestedWhileOneRunsJoinIt)
{
    serveFeed(feedWith("15", "1.2.0", "https://quillet.example/"));
    // The interface check, asked while the quiet one runs, joins it: one request and one "feed",
    // yet the joined run still shows the dialog.
    updater.checkForUpdateInformation();
    updater.checkForUpdates();
    finishCheck();
    EXPECT_EQ(server.requests().size(), 1);
    EXPECT_EQ(delegate.calls, (QStringList{"feed", "loaded", "found 15", "show 1.2.0"}));
    EXPECT_EQ(alerts.presented.size(), 1);
}

TEST_F(AppcastUpdaterTest, AnAddressThatIsNotPermittedIsNeverFetched)
{
    delegate.feed = QStringLiteral("http://quillet.example/appcast.xml");
    // No finishCheck: the refusal is recorded before the call returns, and the server is never
    // asked.
    updater.checkForUpdateInformation();
    EXPECT_EQ(delegate.calls,
              (QStringList{"feed", "error 更新源地址无效: http://quillet.example/appcast.xml"}));
}

TEST_F(AppcastUpdaterTest, RedirectsAreFollowedOnlyToPermittedAddresses)
{
    // moved.xml redirects to the served feed on the same server; away.xml redirects to the address
    // the previous test shows is refused.
    server.setResponse(
        "/moved.xml",
        {301, {}, {{"Location", server.url(QStringLiteral("/appcast.xml")).toUtf8()}}, true});
    server.setResponse("/away.xml",
                       {301, {}, {{"Location", "http://quillet.example/appcast.xml"}}, true});
    serveFeed(feedWith("15", "1.2.0", "https://quillet.example/"));

    delegate.feed = server.url(QStringLiteral("/moved.xml"));
    updater.checkForUpdateInformation();
    // The feed was reached through the redirect.
    finishCheck();
    EXPECT_EQ(delegate.calls.last(), QStringLiteral("found 15"));

    delegate.feed = server.url(QStringLiteral("/away.xml"));
    delegate.calls.clear();
    updater.checkForUpdateInformation();
    finishCheck();
    EXPECT_TRUE(delegate.calls.last().startsWith(QStringLiteral("error ")))
        << delegate.calls.last().toStdString();
}

TEST_F(AppcastUpdaterTest, AutomaticChecksRunAtTheIntervalAndShowOnlyAFoundRelease)
{
    serveFeed(feedWith("14", "1.1.0", "https://quillet.example/"));
    updater.setUpdateCheckInterval(86400s);
    updater.setAutomaticallyChecksForUpdates(true);

    // One second short of the interval nothing runs; the next second starts the first automatic
    // check.
    scheduler.advanceBy(86399s);
    EXPECT_TRUE(delegate.calls.isEmpty());
    scheduler.advanceBy(1s);
    finishCheck();
    // An automatic check that finds nothing shows no alert, unlike the interface check in an
    // earlier test.
    EXPECT_EQ(delegate.calls.last(), QStringLiteral("not found"));

    serveFeed(feedWith("15", "1.2.0", "https://quillet.example/"));
    delegate.calls.clear();
    // The second interval finds version 15, and its dialog is the only alert in this test.
    scheduler.advanceBy(86400s);
    finishCheck();
    EXPECT_EQ(delegate.calls.last(), QStringLiteral("show 1.2.0"));
    EXPECT_EQ(alerts.presented.size(), 1);

    // Once switched off, three more intervals pass without a request; the count stays at the two
    // earlier checks.
    updater.setAutomaticallyChecksForUpdates(false);
    scheduler.advanceBy(86400s * 3);
    EXPECT_EQ(server.requests().size(), 2);
}

} // namespace
} // namespace quillet
