// The browser bridge with real browsers on the virtual desktop: Chromium and Firefox ESR
// load the extension, start the native host registered the way the program registers it,
// and the program's end of the bridge learns their active tabs, which the script runner
// answers the tab reader's scripts with. Pages come from a local HTTP server.
#include "platform/BrowserScriptTexts.h"
#include "platform/linux/BrowserBridgeScriptRunner.h"
#include "platform/linux/BrowserBridgeServer.h"

#include "platform/SystemClock.h"
#include "platform/linux/SqlitePreferencesStore.h"
#include "storage/DataStorageManager.h"
#include "storage/StoreKeys.h"
#include "support/EventLoopWait.h"
#include "support/TestHttpServer.h"
#include "tracking/UsageClassification.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>
#include <gtest/gtest.h>

#include <csignal>
#include <iostream>
#include <unistd.h>

namespace quillet {
namespace {

using namespace std::chrono_literals;
using testing::waitUntil;

const QString kChrome = QStringLiteral("Google Chrome");
const QString kFirefox = QStringLiteral("Firefox");
const QString kTestWindowClass = QStringLiteral("QuilletTestGame");
constexpr auto kBrowserStart = 120s;
constexpr auto kStep = 30s;

QString describe(const ScriptOutcome& outcome)
{
    if (const auto* result = std::get_if<ScriptResult>(&outcome)) {
        return result->stringValue.value_or(QStringLiteral("(no text)"));
    }
    if (const auto* error = std::get_if<ScriptError>(&outcome)) {
        return QStringLiteral("error %1").arg(error->number.value_or(0));
    }
    return QStringLiteral("(nothing)");
}

void xdotool(const QStringList& arguments)
{
    EXPECT_EQ(QProcess::execute(QStringLiteral("xdotool"), arguments), 0)
        << arguments.join(u' ').toStdString();
}

// Types an address into the address bar of the browser window in front and opens it.
void typeAddress(const QString& url)
{
    xdotool({QStringLiteral("key"), QStringLiteral("ctrl+l")});
    xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), url});
    xdotool({QStringLiteral("key"), QStringLiteral("Return")});
}

// The same, after bringing a window of that class to the front, until opened() holds. The
// address bar can take its focus after the first keys have gone elsewhere (the address
// then turns into a search), so a failed opening is typed again.
bool openAddress(const QString& windowClass, const QString& url,
                 const std::function<bool()>& opened)
{
    for (int attempt = 0; attempt < 3; ++attempt) {
        xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                 QStringLiteral("--class"), windowClass, QStringLiteral("windowactivate"),
                 QStringLiteral("--sync")});
        typeAddress(url);
        if (waitUntil(opened, 10s)) {
            return true;
        }
    }
    return false;
}

class BrowserEndToEndTest : public ::testing::Test {
protected:
    QTemporaryDir home;
    quillet::testing::TestHttpServer http;
    std::unique_ptr<BrowserBridgeServer> bridge;
    SystemClock clock;
    std::unique_ptr<BrowserBridgeScriptRunner> runner;
    QProcess browser;
    // Every address the bridge was told of, in order.
    QStringList reported;
    // Where the browser's host looks for the program's socket.
    QString browserRuntime;
    // What the program under test has logged so far.
    QString programLog;
    QProcess testWindow;

    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        for (const char* folder : {"runtime", "config", "home"}) {
            ASSERT_TRUE(QDir(home.path()).mkpath(QString::fromLatin1(folder)));
        }
        QFile::setPermissions(path("runtime"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        browserRuntime = path("runtime");
        page("/a", "Page A");
        page("/b", "Page B");
        page("/pipes", "left|||right");
        page("/private", "Private page");

        bridge = std::make_unique<BrowserBridgeServer>(
            path("runtime") + QStringLiteral("/quillet/browser-bridge.sock"));
        ASSERT_TRUE(bridge->listen());
        QObject::connect(bridge.get(), &BrowserBridgeServer::stateChanged, [this] {
            for (BrowserBridgeFamily family : kBrowserFamilies) {
                if (const auto tab = bridge->state().activeTab(family)) {
                    reported.append(tab->url);
                }
            }
        });
        runner = std::make_unique<BrowserBridgeScriptRunner>(
            bridge->state(),
            NativeHostManifest(QStringLiteral(QUILLET_BROWSER_HOST), path("config"), path("home")),
            clock);
    }

    void TearDown() override
    {
        if (testWindow.state() != QProcess::NotRunning) {
            testWindow.closeWriteChannel();
            testWindow.waitForFinished(20000);
        }
        if (browser.state() != QProcess::NotRunning) {
            browser.terminate();
            if (!browser.waitForFinished(20000)) {
                browser.kill();
                browser.waitForFinished(5000);
            }
        }
    }

    QString path(const char* name) const { return home.filePath(QString::fromLatin1(name)); }

    void page(const char* route, const char* title)
    {
        http.setResponse(route, {200,
                                 "<!DOCTYPE html><html><head><meta charset=utf-8><title>" +
                                     QByteArray(title) + "</title></head><body>" +
                                     QByteArray(title) + "</body></html>",
                                 {{"Content-Type", "text/html; charset=utf-8"}}});
    }

    QString answer(BrowserScriptKind kind, const QString& name)
    {
        return describe(runner->run(browserScriptText(kind, name)));
    }

    // Waits until the tab script for the browser answers expected.
    bool answersWith(BrowserScriptKind kind, const QString& name, const QString& expected,
                     std::chrono::milliseconds timeout = kStep)
    {
        const bool matched = waitUntil([&] { return answer(kind, name) == expected; }, timeout);
        if (!matched) {
            ADD_FAILURE() << "last answer: " << answer(kind, name).toStdString()
                          << "\nexpected: " << expected.toStdString();
        }
        return matched;
    }

    void startBrowser(const QString& program, const QStringList& arguments)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), browserRuntime);
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), path("config"));
        environment.insert(QStringLiteral("HOME"), path("home"));
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        browser.setProcessEnvironment(environment);
        browser.setProcessChannelMode(QProcess::MergedChannels);
        browser.setStandardOutputFile(
            QStringLiteral("%1/%2.log").arg(QDir::currentPath(), program));
        browser.start(program, arguments);
        ASSERT_TRUE(browser.waitForStarted(20000));
    }

    // Registers the native host the way the program does when the user allows website
    // counting: by the minimal event for that browser.
    void registerHost(const QString& name)
    {
        ASSERT_EQ(answer(BrowserScriptKind::MinimalEvent, name), QStringLiteral("OK"));
    }

    void screenshot(const QString& name)
    {
        QProcess::execute(QStringLiteral("import"),
                          {QStringLiteral("-window"), QStringLiteral("root"),
                           QStringLiteral("%1/%2.png").arg(QDir::currentPath(), name)});
    }

    void startChromium(const QStringList& addresses)
    {
        // With a user data folder of its own, Chromium reads the user's hosts from inside it:
        // $XDG_CONFIG_HOME/chromium is where the registration wrote for Chromium.
        QStringList arguments = {
            QStringLiteral("--user-data-dir=") + path("config") + QStringLiteral("/chromium"),
            QStringLiteral("--load-extension=" QUILLET_EXTENSION_DIR "/chromium"),
            QStringLiteral("--disable-features=DisableLoadExtensionCommandLineSwitch"),
            QStringLiteral("--no-first-run"),
            QStringLiteral("--no-default-browser-check"),
            QStringLiteral("--disable-background-networking"),
            QStringLiteral("--disable-component-update"),
            QStringLiteral("--disable-sync"),
            QStringLiteral("--password-store=basic"),
            QStringLiteral("--window-size=1000,700"),
        };
        if (geteuid() == 0) {
            arguments.prepend(QStringLiteral("--no-sandbox"));
        }
        startBrowser(QStringLiteral("chromium"), arguments + addresses);
    }

    // The real program with folders of its own; the browser's host finds its socket.
    void startProgram(QProcess& program)
    {
        browserRuntime = path("program-runtime");
        ASSERT_TRUE(QDir().mkpath(browserRuntime));
        QFile::setPermissions(browserRuntime,
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), browserRuntime);
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), path("config"));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), path("data"));
        environment.insert(QStringLiteral("XDG_DATA_DIRS"), path("no-data-dirs"));
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        program.setProcessEnvironment(environment);
        program.setProcessChannelMode(QProcess::MergedChannels);
        program.start(QStringLiteral(QUILLET_BINARY), {});
        ASSERT_TRUE(program.waitForStarted(20000));
    }

    // Quits the program the orderly way, which saves what it counted.
    void stopProgram(QProcess& program)
    {
        ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
        EXPECT_TRUE(program.waitForFinished(20000));
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        programLog += QString::fromUtf8(program.readAll());
    }

    // Waits until the program has logged line.
    bool logged(QProcess& program, const QString& line, std::chrono::milliseconds timeout = kStep)
    {
        return waitUntil(
            [&] {
                programLog += QString::fromUtf8(program.readAll());
                return programLog.contains(line);
            },
            timeout);
    }

    QString storePath() const
    {
        return path("data") + QStringLiteral("/quillet/preferences.sqlite3");
    }

    // A window of an application that is no browser; answers its ID.
    qulonglong openTestWindow()
    {
        testWindow.start(QStringLiteral(X11_TEST_WINDOW),
                         {QStringLiteral("--instance"), kTestWindowClass.toLower(),
                          QStringLiteral("--class"), kTestWindowClass});
        EXPECT_TRUE(testWindow.waitForStarted(20000));
        EXPECT_TRUE(waitUntil([&] { return testWindow.canReadLine(); }));
        return testWindow.readLine().trimmed().toULongLong();
    }

    static qulonglong activeWindow()
    {
        QProcess xdotool;
        xdotool.start(QStringLiteral("xdotool"), {QStringLiteral("getactivewindow")});
        EXPECT_TRUE(xdotool.waitForFinished(20000));
        return xdotool.readAllStandardOutput().trimmed().toULongLong();
    }

    static void activate(qulonglong window)
    {
        xdotool(
            {QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(window)});
    }

    // Firefox ESR with a profile of its own in which the unsigned package is installed, as
    // Firefox ESR allows.
    void startFirefox(const QStringList& addresses)
    {
        const QString profile = path("profile");
        ASSERT_TRUE(QDir().mkpath(profile + QStringLiteral("/extensions")));
        ASSERT_TRUE(
            QFile::copy(QStringLiteral(QUILLET_EXTENSION_DIR "/quillet-firefox.xpi"),
                        profile + QStringLiteral("/extensions/browser-bridge@quillet.app.xpi")));
        QFile prefs(profile + QStringLiteral("/user.js"));
        ASSERT_TRUE(prefs.open(QIODevice::WriteOnly));
        prefs.write("user_pref(\"xpinstall.signatures.required\", false);\n"
                    "user_pref(\"extensions.autoDisableScopes\", 0);\n"
                    "user_pref(\"extensions.enabledScopes\", 15);\n"
                    "user_pref(\"extensions.update.enabled\", false);\n"
                    "user_pref(\"app.update.enabled\", false);\n"
                    "user_pref(\"browser.shell.checkDefaultBrowser\", false);\n"
                    "user_pref(\"browser.startup.homepage_override.mstone\", \"ignore\");\n"
                    "user_pref(\"browser.aboutwelcome.enabled\", false);\n"
                    "user_pref(\"datareporting.policy.dataSubmissionEnabled\", false);\n"
                    "user_pref(\"toolkit.telemetry.reportingpolicy.firstRun\", false);\n");
        prefs.close();
        startBrowser(QStringLiteral("firefox-esr"),
                     QStringList{QStringLiteral("--profile"), profile,
                                 QStringLiteral("--no-remote"), QStringLiteral("--new-instance")} +
                         addresses);
    }

    // Page A on 127.0.0.1 (domain 0.1), page B on localhost (domain localhost).
    QString pageA() const { return http.url(QStringLiteral("/a")); }
    QString pageB() const
    {
        return QStringLiteral("http://localhost:%1/b")
            .arg(QUrl(http.url(QStringLiteral("/b"))).port());
    }

    // The program past its first-run window and statistics consent, once it counts.
    void startCountingProgram(QProcess& program)
    {
        {
            SqlitePreferencesStore store(storePath());
            store.setBool(QString(keys::kHasCompletedOnboarding), true);
            store.setBool(QString(keys::kAnalyticsEnabled), false);
        }
        startProgram(program);
        // Logged by the step that starts tracking, a second after launch.
        ASSERT_TRUE(logged(program, QStringLiteral("📈 统计已禁用，跳过上报")))
            << programLog.toStdString();
    }

    // From the moment the program read page A in the browser in front: A a while, the other
    // window, A again, page B in the browser's second tab, the other window; then an orderly
    // quit. The store holds each page's time in front under its domain, within a tick of
    // the poll at each start and change of page, and the browser's time counted once.
    void expectPagesStoredUnderTheirDomains(QProcess& program, qulonglong other,
                                            const QString& browserIdentifier)
    {
        QElapsedTimer inFront;
        inFront.start();
        const qulonglong browserWindow = activeWindow();
        QThread::msleep(1500);
        activate(other);
        double secondsA = static_cast<double>(inFront.elapsed()) / 1000.0;
        QThread::msleep(2000);

        inFront.restart();
        activate(browserWindow);
        QThread::msleep(3000);
        xdotool({QStringLiteral("key"), QStringLiteral("ctrl+Next")});
        secondsA += static_cast<double>(inFront.elapsed()) / 1000.0;
        inFront.restart();
        QThread::msleep(3000);
        ASSERT_TRUE(logged(program, QStringLiteral("🌐 切换到新网页: localhost")))
            << programLog.toStdString();
        activate(other);
        const double secondsB = static_cast<double>(inFront.elapsed()) / 1000.0;
        QThread::msleep(2000);
        stopProgram(program);

        SqlitePreferencesStore store(storePath());
        const QList<AppUsage> today = DataStorageManager(store, clock).loadUsage(clock.now());
        const auto duration = [&](const QString& bundleIdentifier) -> std::optional<double> {
            for (const AppUsage& record : today) {
                if (record.bundleIdentifier == bundleIdentifier) {
                    return record.duration;
                }
            }
            return std::nullopt;
        };
        const std::optional<double> websiteA = duration(QStringLiteral("website.0.1"));
        const std::optional<double> websiteB = duration(QStringLiteral("website.localhost"));
        const std::optional<double> browserTime = duration(browserIdentifier);
        const std::optional<double> otherTime = duration(kTestWindowClass);
        ASSERT_TRUE(websiteA && websiteB && browserTime && otherTime) << programLog.toStdString();
        std::cout << "in front: A " << secondsA << " s, B " << secondsB << " s; stored: A "
                  << *websiteA << " s, B " << *websiteB << " s, " << browserIdentifier.toStdString()
                  << " " << *browserTime << " s, other " << *otherTime << " s" << std::endl;
        EXPECT_NEAR(*websiteA, secondsA, 2.0);
        EXPECT_NEAR(*websiteB, secondsB, 1.5);
        // The websites' time is part of the browser's, not more.
        EXPECT_LE(*websiteA + *websiteB, *browserTime + 0.5);
        // Once its tab was read, the browser's own record leaves the live figures: its time
        // is counted once, through the websites.
        const UsageClassification classification({}, {}, {browserIdentifier});
        double counted = 0;
        for (const AppUsage& record : today) {
            if (classification.liveShare(record, {}) != LiveShare::notCounted) {
                counted += record.duration;
            }
        }
        EXPECT_NEAR(counted, *websiteA + *websiteB + *otherTime, 0.01);
    }

    QString tabAnswer(const char* route, const char* title, int tabIndex)
    {
        return http.url(QString::fromLatin1(route)) + QStringLiteral("|||") +
               QString::fromUtf8(title) + QStringLiteral("|||1|||") + QString::number(tabIndex);
    }
};

TEST_F(BrowserEndToEndTest, ChromiumReportsTheActiveTabOfItsFocusedNormalWindowOnly)
{
    registerHost(kChrome);
    startChromium({http.url(QStringLiteral("/a")), http.url(QStringLiteral("/b"))});

    // Two tabs opened; the first one is active.
    ASSERT_TRUE(answersWith(BrowserScriptKind::ChromeTab, kChrome, tabAnswer("/a", "Page A", 1),
                            kBrowserStart));
    EXPECT_EQ(answer(BrowserScriptKind::PermissionTest, kChrome), QStringLiteral("PERMISSION_OK"));

    xdotool({QStringLiteral("key"), QStringLiteral("ctrl+2")});
    ASSERT_TRUE(answersWith(BrowserScriptKind::ChromeTab, kChrome, tabAnswer("/b", "Page B", 2)));
    screenshot(QStringLiteral("chromium-page-b"));

    // A title holding the separator gives more than four fields: the tab reader takes it as
    // a parse failure, and the bridge goes on serving.
    ASSERT_TRUE(openAddress(QStringLiteral("chromium"), http.url(QStringLiteral("/pipes")), [&] {
        const auto tab = bridge->state().activeTab(BrowserBridgeFamily::Chrome);
        return tab && tab->title == QStringLiteral("left|||right");
    }));
    EXPECT_EQ(answer(BrowserScriptKind::ChromeTab, kChrome).split(QStringLiteral("|||")).size(), 5);
    EXPECT_EQ(answer(BrowserScriptKind::PermissionTest, kChrome), QStringLiteral("PERMISSION_OK"));

    // A private window in front is reported as no tab, and its pages never.
    const qsizetype requestsBefore = http.requests().size();
    xdotool({QStringLiteral("key"), QStringLiteral("ctrl+shift+n")});
    ASSERT_TRUE(answersWith(BrowserScriptKind::ChromeTab, kChrome,
                            QStringLiteral("ERROR: Can't get front window of Google Chrome.")));
    typeAddress(http.url(QStringLiteral("/private")));
    ;
    ASSERT_TRUE(waitUntil([&] {
        for (qsizetype i = requestsBefore; i < http.requests().size(); ++i) {
            if (http.requests().at(i).path == "/private") {
                return true;
            }
        }
        return false;
    })) << "the private window opened the page";
    screenshot(QStringLiteral("chromium-private-window"));
    // Time for a report that should not come.
    waitUntil([] { return false; }, 3s);
    EXPECT_FALSE(reported.contains(http.url(QStringLiteral("/private"))));
    EXPECT_EQ(answer(BrowserScriptKind::ChromeTab, kChrome),
              QStringLiteral("ERROR: Can't get front window of Google Chrome."));

    // The browser quits: its host goes, and with it the permission.
    browser.terminate();
    ASSERT_TRUE(browser.waitForFinished(30000));
    ASSERT_TRUE(
        answersWith(BrowserScriptKind::PermissionTest, kChrome, QStringLiteral("error -1743")));
}

TEST_F(BrowserEndToEndTest, TheProgramLearnsOfChromiumOverItsOwnBridge)
{
    registerHost(kChrome);
    QProcess program;
    startProgram(program);
    EXPECT_TRUE(logged(program, QStringLiteral("✅ [浏览器桥] 正在监听 ") + browserRuntime +
                                    QStringLiteral("/quillet/browser-bridge.sock")))
        << programLog.toStdString();

    startChromium({http.url(QStringLiteral("/a"))});
    EXPECT_TRUE(
        logged(program, QStringLiteral("🌐 [浏览器桥] Google Chrome 的扩展已连接"), kBrowserStart))
        << programLog.toStdString();
    browser.terminate();
    ASSERT_TRUE(browser.waitForFinished(30000));
    EXPECT_TRUE(logged(program, QStringLiteral("🌐 [浏览器桥] Google Chrome 的扩展已断开")))
        << programLog.toStdString();
    EXPECT_TRUE(reported.isEmpty()) << "the test's own bridge heard nothing";

    stopProgram(program);
}

// The whole road: the program's tracker reads the tab of Chromium in front through the
// extension, the native host and its own bridge, and after an orderly quit its store holds
// each page's time in front under the page's domain, the browser's time counted once.
TEST_F(BrowserEndToEndTest, TheProgramStoresTheTimeOfEachPageInChromiumUnderItsDomain)
{
    QProcess program;
    startCountingProgram(program);
    const qulonglong other = openTestWindow();
    startChromium({pageA(), pageB()});
    // The browser's window is in front before its extension connects, here by seconds: the
    // host is registered only once the program has asked for the tab. Meanwhile the browser
    // reads as one without a window, and no permission alert takes the front.
    ASSERT_TRUE(logged(
        program, QStringLiteral("ℹ️ Chrome 当前没有可用窗口，跳过权限提示"),
        kBrowserStart))
        << programLog.toStdString();
    registerHost(kChrome);
    ASSERT_TRUE(logged(program, QStringLiteral("🌐 切换到新网页: 0.1"), kStep))
        << programLog.toStdString();
    EXPECT_FALSE(programLog.contains(QStringLiteral("🚨"))) << programLog.toStdString();
    expectPagesStoredUnderTheirDomains(program, other, QStringLiteral("com.google.Chrome"));
}

TEST_F(BrowserEndToEndTest, TheProgramStoresTheTimeOfEachPageInFirefoxUnderItsDomain)
{
    registerHost(kFirefox);
    QProcess program;
    startCountingProgram(program);
    const qulonglong other = openTestWindow();
    startFirefox({pageA(), pageB()});
    ASSERT_TRUE(logged(program, QStringLiteral("🌐 切换到新网页: 0.1"), kBrowserStart))
        << programLog.toStdString();
    expectPagesStoredUnderTheirDomains(program, other, QStringLiteral("org.mozilla.firefox"));
}

TEST_F(BrowserEndToEndTest, FirefoxWithTheUnsignedPackageReportsItsActiveTab)
{
    registerHost(kFirefox);
    startFirefox({http.url(QStringLiteral("/a"))});

    // The Firefox tab script is the Edge one addressed to Firefox: indexes 1 and 1.
    const QString firefoxTab = browserScriptText(BrowserScriptKind::EdgeTab, kFirefox);
    ASSERT_TRUE(
        waitUntil([&] { return describe(runner->run(firefoxTab)) == tabAnswer("/a", "Page A", 1); },
                  kBrowserStart))
        << describe(runner->run(firefoxTab)).toStdString();
    screenshot(QStringLiteral("firefox-page-a"));

    ASSERT_TRUE(openAddress(QStringLiteral("firefox"), http.url(QStringLiteral("/b")), [&] {
        return describe(runner->run(firefoxTab)) == tabAnswer("/b", "Page B", 1);
    })) << describe(runner->run(firefoxTab)).toStdString();
    EXPECT_FALSE(bridge->state().isConnected(BrowserBridgeFamily::Chrome));

    browser.terminate();
    ASSERT_TRUE(browser.waitForFinished(30000));
    ASSERT_TRUE(
        waitUntil([&] { return !bridge->state().isConnected(BrowserBridgeFamily::Firefox); }));
}

} // namespace
} // namespace quillet
