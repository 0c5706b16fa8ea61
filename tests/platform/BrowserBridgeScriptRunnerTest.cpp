/*
 * Tests BrowserBridgeScriptRunner, which recognizes the fixed script texts built by
 * browserScriptText and answers them from what browser extensions have reported into a
 * BrowserBridgeState, instead of running them. The fixture shares one state and one FakeClock with
 * the runner. A test reports or disconnects tabs on the state, advances the clock, then reads the
 * runner's answer as one string through describe. The clock matters because a browser with no
 * connected extension reads as still starting until kExtensionStartGrace has passed. The minimal
 * event also writes native messaging host manifests under a temporary home, and any text the
 * runner doesn't know yields no outcome.
 */
#include "platform/linux/BrowserBridgeScriptRunner.h"
#include "platform/BrowserScriptTexts.h"

#include "platform/testing/FakeClock.h"
#include "support/LogCapture.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace quillet {
namespace {

// An outcome as one text, so that a table can name what it expects.
QString describe(const ScriptOutcome& outcome)
{
    // A result without a string reads as "result without text", so a table can tell it apart from
    // an empty string, which reads as "result ".
    if (const auto* result = std::get_if<ScriptResult>(&outcome)) {
        return result->stringValue ? QStringLiteral("result ") + *result->stringValue
                                   : QStringLiteral("result without text");
    }
    if (const auto* error = std::get_if<ScriptError>(&outcome)) {
        // A missing number or message shows as "?", so partial errors can still be compared as
        // text.
        return QStringLiteral("error %1: %2")
            .arg(error->number ? QString::number(*error->number) : QStringLiteral("?"),
                 error->message.value_or(QStringLiteral("?")));
    }
    // Any other alternative of the outcome, which the runner gives for text it does not recognize.
    return QStringLiteral("nothing");
}

const QString kChrome = QStringLiteral("Google Chrome");
const QString kEdge = QStringLiteral("Microsoft Edge");
const QString kFirefox = QStringLiteral("Firefox");
const QString kSafari = QStringLiteral("Safari");

TEST(BrowserScriptTextsTest, TheScriptsHaveTheirExactLengths)
{
    // Exact UTF-8 byte lengths pin each script text, so any change to one, even in whitespace,
    // fails here as well as in the runner tests that match texts exactly.
    EXPECT_EQ(browserScriptText(BrowserScriptKind::ChromeTab, kChrome).toUtf8().size(), 472);
    EXPECT_EQ(browserScriptText(BrowserScriptKind::SafariTab, kSafari).toUtf8().size(), 392);
    EXPECT_EQ(browserScriptText(BrowserScriptKind::EdgeTab, kEdge).toUtf8().size(), 340);
    EXPECT_EQ(browserScriptText(BrowserScriptKind::PermissionTest, kChrome).toUtf8().size(), 231);
    // The minimal event text is checked only by its opening, which holds the application name in
    // quotes and an indent of four spaces.
    EXPECT_TRUE(browserScriptText(BrowserScriptKind::MinimalEvent, kChrome)
                    .startsWith(QStringLiteral("tell application \"Google Chrome\"\n    try\n")));
}

class BrowserBridgeScriptRunnerTest : public ::testing::Test {
protected:
    QTemporaryDir home;
    BrowserBridgeState state;
    FakeClock clock;
    // The runner is given the state and clock declared above it; members are built in declaration
    // order, so both exist before the runner. The configuration folder and home lie in the
    // temporary folder, and the host path is only checked as text in the written manifests.
    BrowserBridgeScriptRunner runner{
        state,
        NativeHostManifest(QStringLiteral("/opt/quillet/bin/quillet-browser-host"),
                           home.filePath(QStringLiteral("config")), home.path()),
        clock};

    // Builds the exact text for a kind and a browser name, so these calls hit the recognized form.
    QString run(BrowserScriptKind kind, const QString& name)
    {
        return describe(runner.run(browserScriptText(kind, name)));
    }
};

TEST_F(BrowserBridgeScriptRunnerTest, AnswersEachScriptFromWhatTheExtensionsReported)
{
    // Chrome shows a tab, Edge's extension is connected while a private window is in
    // front, Firefox has had no extension connected for longer than one may take to start.
    state.report(1, {BrowserBridgeFamily::Chrome, BrowserTab{"https://a.com/x", "Page A", 2, 5}});
    state.report(2, {BrowserBridgeFamily::Edge, std::nullopt});
    // Asking once about Firefox starts its grace period, and advancing by the full grace then
    // makes it read as refusing rather than starting.
    run(BrowserScriptKind::PermissionTest, kFirefox);
    clock.advance(BrowserBridgeScriptRunner::kExtensionStartGrace);

    struct Case {
        BrowserScriptKind kind;
        QString name;
        QString expected;
    };
    // Tab fields are joined with "|||" in the order address, title, window index, tab index. Edge
    // was reported without a tab, so it reads as having no front window, and Safari, which has no
    // reports, reads as not running in each script's form.
    const Case cases[] = {
        {BrowserScriptKind::ChromeTab, kChrome, "result https://a.com/x|||Page A|||2|||5"},
        {BrowserScriptKind::PermissionTest, kChrome, "result PERMISSION_OK"},
        // The Edge form of the tab script always answers 1 and 1 as indexes.
        {BrowserScriptKind::EdgeTab, kChrome, "result https://a.com/x|||Page A|||1|||1"},
        {BrowserScriptKind::EdgeTab, kEdge,
         "result ERROR: Can't get front window of Microsoft Edge."},
        {BrowserScriptKind::PermissionTest, kEdge,
         "result PERMISSION_ERROR:-1728:Can't get front window of Microsoft Edge."},
        {BrowserScriptKind::EdgeTab, kFirefox,
         "result ERROR: The Quillet browser extension is not connected to Firefox."},
        {BrowserScriptKind::PermissionTest, kFirefox,
         "error -1743: Not authorized to read the tabs of Firefox: the Quillet browser extension "
         "is not connected."},
        {BrowserScriptKind::SafariTab, kSafari, "result ERROR: Safari is not running."},
        {BrowserScriptKind::PermissionTest, kSafari,
         "result PERMISSION_ERROR:-600:Safari is not running."},
        {BrowserScriptKind::MinimalEvent, kSafari, "result ERROR:-600:Safari is not running."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(run(c.kind, c.name), c.expected)
            << c.name.toStdString() << " script " << static_cast<int>(c.kind);
    }
}

TEST_F(BrowserBridgeScriptRunnerTest, TheLatestReportOfAConnectedBrowserWinsAndLeavesWithIt)
{
    // Two connections of one family report in turn, and the state answers from the latest report
    // of a connection that is still there.
    state.report(1, {BrowserBridgeFamily::Chrome, BrowserTab{"https://one.org/", "One", 1, 1}});
    state.report(2, {BrowserBridgeFamily::Chrome, BrowserTab{"https://two.org/", "Two", 1, 3}});
    EXPECT_EQ(run(BrowserScriptKind::ChromeTab, kChrome), "result https://two.org/|||Two|||1|||3");

    // Removing connection 2 drops its report, so connection 1's older tab is answered again.
    state.disconnect(2);
    EXPECT_EQ(run(BrowserScriptKind::ChromeTab, kChrome), "result https://one.org/|||One|||1|||1");

    // A report without a tab replaces connection 1's tab, so there is no front window until
    // another report arrives.
    state.report(1, {BrowserBridgeFamily::Chrome, std::nullopt});
    EXPECT_EQ(run(BrowserScriptKind::ChromeTab, kChrome),
              "result ERROR: Can't get front window of Google Chrome.");

    state.disconnect(1);
    // After the last disconnect, a first ask starts the grace period, and only once it has passed
    // does the browser read as refusing.
    run(BrowserScriptKind::PermissionTest, kChrome);
    clock.advance(BrowserBridgeScriptRunner::kExtensionStartGrace);
    EXPECT_EQ(run(BrowserScriptKind::PermissionTest, kChrome),
              "error -1743: Not authorized to read the tabs of Google Chrome: the Quillet browser "
              "extension is not connected.");
}

// A browser's window comes before its extension has connected: asked about once a second
// meanwhile, the browser reads as one without a window until the grace has passed, and
// only then as refusing; asks after a pause, or after a connection, wait afresh.
TEST_F(BrowserBridgeScriptRunnerTest, AnUnconnectedBrowserMayStillBeStartingItsExtension)
{
    using namespace std::chrono_literals;
    const QString starting =
        QStringLiteral("result PERMISSION_ERROR:-1728:Can't get front window of Google Chrome.");
    const QString refused =
        QStringLiteral("error -1743: Not authorized to read the tabs of Google Chrome: the "
                       "Quillet browser extension is not connected.");
    // Asks at 0, 1, …, span−1 seconds and advances one second after each, so after a grace of N
    // seconds the clock stands exactly N seconds past the first ask.
    const auto askEverySecondFor = [&](std::chrono::seconds span) {
        for (auto asked = 0s; asked < span; asked += 1s) {
            EXPECT_EQ(run(BrowserScriptKind::PermissionTest, kChrome), starting)
                << asked.count() << " s";
            clock.advance(1s);
        }
    };

    askEverySecondFor(BrowserBridgeScriptRunner::kExtensionStartGrace);
    // A second ask with no pause stays refused, so asking right after the grace does not start a
    // new one.
    EXPECT_EQ(run(BrowserScriptKind::PermissionTest, kChrome), refused);
    EXPECT_EQ(run(BrowserScriptKind::PermissionTest, kChrome), refused);

    // The browser was behind other windows for a while.
    clock.advance(BrowserBridgeScriptRunner::kExtensionStartGrace + 1s);
    askEverySecondFor(3s);

    // It connects, and quits.
    state.report(1, {BrowserBridgeFamily::Chrome, BrowserTab{"https://a.com/", "A", 1, 1}});
    EXPECT_EQ(run(BrowserScriptKind::PermissionTest, kChrome), "result PERMISSION_OK");
    state.disconnect(1);
    // A connection resets the wait too: once it ends, the full grace passes again before the
    // refusal.
    askEverySecondFor(BrowserBridgeScriptRunner::kExtensionStartGrace);
    EXPECT_EQ(run(BrowserScriptKind::PermissionTest, kChrome), refused);
}

TEST_F(BrowserBridgeScriptRunnerTest, AnyOtherTextIsNoScript)
{
    state.report(1, {BrowserBridgeFamily::Chrome, BrowserTab{"https://a.com/", "A", 1, 1}});
    const QString chromeTab = browserScriptText(BrowserScriptKind::ChromeTab, kChrome);
    // Recognition is by exact text. A trailing newline, a changed delay, a tab instead of spaces,
    // CRLF line ends, a quote inside the name, a mere prefix, an empty text or any other command
    // each give no outcome.
    const QString texts[] = {
        chromeTab + u'\n',
        QString(chromeTab).replace(QStringLiteral("delay 0.3"), QStringLiteral("delay 0.4")),
        QString(chromeTab).replace(QStringLiteral("    try"), QStringLiteral("\ttry")),
        QString(chromeTab).replace(u'\n', QStringLiteral("\r\n")),
        browserScriptText(BrowserScriptKind::ChromeTab, QStringLiteral("Google \" Chrome")),
        QStringLiteral("tell application \"Google Chrome\""),
        QString(),
        QStringLiteral("do shell script \"rm -rf ~\""),
    };
    for (const QString& text : texts) {
        EXPECT_EQ(describe(runner.run(text)), QStringLiteral("nothing")) << text.toStdString();
    }
}

TEST_F(BrowserBridgeScriptRunnerTest, TheMinimalEventRegistersTheHostForThatBrowserFamily)
{
    testing::LogCapture log;
    // Registering for Chrome writes manifests in both the google-chrome and chromium folders under
    // the configuration folder, and Firefox writes under home's .mozilla. Each manifest must name
    // the host path and the host name.
    EXPECT_EQ(run(BrowserScriptKind::MinimalEvent, kChrome), "result OK");
    EXPECT_EQ(run(BrowserScriptKind::MinimalEvent, kFirefox), "result OK");
    // The log must hold this exact line naming Google Chrome.
    EXPECT_TRUE(log.contains(QStringLiteral("✅ [浏览器桥] 已为 Google Chrome 注册本地消息主机")));

    const QString written[] = {
        "config/google-chrome/NativeMessagingHosts/app.quillet.browser_bridge.json",
        "config/chromium/NativeMessagingHosts/app.quillet.browser_bridge.json",
        ".mozilla/native-messaging-hosts/app.quillet.browser_bridge.json",
    };
    for (const QString& path : written) {
        QFile file(home.filePath(path));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        const QJsonObject manifest = QJsonDocument::fromJson(file.readAll()).object();
        EXPECT_EQ(manifest.value(QStringLiteral("path")).toString(),
                  QStringLiteral("/opt/quillet/bin/quillet-browser-host"));
        EXPECT_EQ(manifest.value(QStringLiteral("name")).toString(),
                  QStringLiteral("app.quillet.browser_bridge"));
    }
    // Registration covers only the families that were asked for, so no Edge manifest appears.
    EXPECT_FALSE(QFile::exists(home.filePath(QStringLiteral(
        "config/microsoft-edge/NativeMessagingHosts/app.quillet.browser_bridge.json"))))
        << "Edge was not asked";
}

TEST_F(BrowserBridgeScriptRunnerTest, AFailedRegistrationAnswersAnError)
{
    // The configuration folder is a file, so no folder can be made inside it.
    QFile blocker(home.filePath(QStringLiteral("config")));
    // An empty file named config makes creating the manifest folders under it fail. The answer
    // must then be a result text starting with ERROR:-1:, not an error outcome.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_TRUE(
        run(BrowserScriptKind::MinimalEvent, kEdge).startsWith(QStringLiteral("result ERROR:-1:")));
}

} // namespace
} // namespace quillet
