#include "web/BrowserAppleScript.h"

#include "platform/testing/FakeAlertPresenter.h"
#include "platform/testing/FakeApplicationEnvironment.h"
#include "platform/testing/FakeClock.h"
#include "platform/testing/FakeScriptRunner.h"
#include "platform/testing/VirtualScheduler.h"
#include "support/LogCapture.h"
#include "web/BrowserScripts.h"

#include "web/WebPrinters.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace quillet {
namespace {

const QString kChrome = QStringLiteral("com.google.Chrome");
const QString kSafari = QStringLiteral("com.apple.Safari");
const QString kEdge = QStringLiteral("com.microsoft.Edge");
const QString kEdgeMac = QStringLiteral("com.microsoft.edgemac");
const QString kFirefox = QStringLiteral("org.mozilla.firefox");

ApplicationInfo running(const QString& bundleIdentifier)
{
    ApplicationInfo application;
    application.bundleIdentifier = bundleIdentifier;
    return application;
}

// What the permission test logs before it runs its script.
const QStringList kPermissionHeader{
    QStringLiteral("🔐 正在请求自动化权限..."),
    QStringLiteral("📱 当前应用信息:"),
    QStringLiteral("   🆔 Bundle ID: app.quillet.Quillet"),
    QStringLiteral("   📛 应用名称: Quillet"),
};
const QStringList kPermissionGranted =
    kPermissionHeader + QStringList{
                            QStringLiteral("✅ 自动化权限已获得"),
                            QStringLiteral("   📱 Chrome 标签页访问正常"),
                        };
const QString kRunning = QStringLiteral("🔄 正在执行 AppleScript...");
const QString kRan = QStringLiteral("✅ AppleScript 执行成功");
const QString kUnknownError = QStringLiteral("❌ 未知的 AppleScript 执行错误");
const QString kNoPermission = QStringLiteral("❌ 无法获得自动化权限");
const QStringList kPermissionAdvice{
    QStringLiteral("🚨 这是权限问题！请检查系统偏好设置中的自动化权限。"),
    QStringLiteral("💡 解决方案："),
    QStringLiteral("   1. 打开 系统偏好设置 → 安全性与隐私 → 隐私 → 自动化"),
    QStringLiteral("   2. 找到 'Quillet' 并确保 'Google Chrome' 选项被勾选"),
    QStringLiteral("   3. 如果没有看到Quillet，请先运行一次测试来触发权限请求"),
};

ScriptOutcome text(const char* value)
{
    return ScriptResult{QString::fromUtf8(value)};
}

ScriptOutcome failure(std::optional<qint64> number, std::optional<QString> message)
{
    return ScriptError{number, std::move(message), QStringLiteral("{error}")};
}

class BrowserAppleScriptTest : public ::testing::Test {
protected:
    FakeClock clock;
    VirtualScheduler scheduler{clock};
    FakeScriptRunner runner;
    FakeApplicationEnvironment environment;
    FakeAlertPresenter alerts;
    testing::LogCapture log;
    BrowserAppleScript browsers{runner, environment, alerts, scheduler};

    void setRunning(const QStringList& identifiers)
    {
        QList<ApplicationInfo> applications{running(QStringLiteral("org.gnome.Nautilus"))};
        for (const QString& identifier : identifiers) {
            applications.append(running(identifier));
        }
        environment.setRunningApplications(applications);
    }
};

TEST_F(BrowserAppleScriptTest, EveryReaderPathLogsItsLinesAndAlertsOnlyWherePermissionHelps)
{
    const BrowserTabInfo page{QStringLiteral("https://a.com/x"), QStringLiteral("A"), 2, 3};
    const struct {
        const char* name;
        BrowserFamily family;
        QStringList running;
        ScriptOutcome permission;
        ScriptOutcome tab;
        std::optional<BrowserTabInfo> result;
        QStringList lines;
        bool alerted;
    } cases[] = {
        {"Chrome not running",
         BrowserFamily::chrome,
         {kSafari},
         {},
         text("https://a.com/x|||A|||2|||3"),
         std::nullopt,
         {QStringLiteral("❌ Chrome 未运行")},
         false},
        {"Chrome read",
         BrowserFamily::chrome,
         {kChrome},
         text("PERMISSION_OK"),
         text("https://a.com/x|||A|||2|||3"),
         page,
         kPermissionGranted + QStringList{kRunning, kRan},
         false},
        {"permission refused",
         BrowserFamily::chrome,
         {kChrome},
         text("PERMISSION_ERROR:-1743:Not authorized to send Apple events."),
         {},
         std::nullopt,
         kPermissionHeader + QStringList{QStringLiteral("❌ 权限测试失败，错误代码: -1743"),
                                         QStringLiteral("🚨 权限被拒绝 (错误代码: -1743)"),
                                         QStringLiteral("💡 需要在系统偏好设置中手动授权"),
                                         kNoPermission},
         true},
        {"no window in the permission answer",
         BrowserFamily::chrome,
         {kChrome},
         text("PERMISSION_ERROR:-1728:Can't get window 1."),
         {},
         std::nullopt,
         kPermissionHeader +
             QStringList{
                 QStringLiteral(
                     "ℹ️ Chrome 当前没有可用窗口，跳过权限提示 (错误代码: "
                     "-1728)"),
                 kNoPermission},
         false},
        {"message with colons, number outside the no-window list",
         BrowserFamily::chrome,
         {kChrome},
         text("PERMISSION_ERROR:-10004:a:b"),
         {},
         std::nullopt,
         kPermissionHeader + QStringList{QStringLiteral("❌ 权限测试失败，错误代码: -10004"),
                                         QStringLiteral("🚨 权限不足 (错误代码: -10004)"),
                                         QStringLiteral("💡 虽然权限已授予，但可能需要额外配置："),
                                         QStringLiteral("   1. 确保在系统偏好设置中勾选了 Chrome"),
                                         QStringLiteral("   2. 尝试重启应用"),
                                         QStringLiteral("   3. 可能需要临时异常权限"),
                                         kNoPermission},
         true},
        {"permission answer without a number",
         BrowserFamily::chrome,
         {kChrome},
         text("PERMISSION_ERROR:oops"),
         {},
         std::nullopt,
         kPermissionHeader +
             QStringList{QStringLiteral("❌ 权限测试失败: PERMISSION_ERROR:oops"), kNoPermission},
         true},
        {"unexpected permission answer",
         BrowserFamily::chrome,
         {kChrome},
         text("hello"),
         {},
         std::nullopt,
         kPermissionHeader +
             QStringList{QStringLiteral("❌ 权限测试返回意外结果: hello"), kNoPermission},
         false},
        {"permission answer without a string",
         BrowserFamily::chrome,
         {kChrome},
         ScriptResult{std::nullopt},
         {},
         std::nullopt,
         kPermissionHeader + QStringList{QStringLiteral("❌ 权限测试返回意外结果: "), kNoPermission},
         false},
        {"permission test that gives nothing",
         BrowserFamily::chrome,
         {kChrome},
         {},
         {},
         std::nullopt,
         kPermissionHeader + QStringList{kUnknownError, kNoPermission},
         true},
        {"permission error with a no-window message",
         BrowserFamily::chrome,
         {kChrome},
         failure(std::nullopt, QStringLiteral("Chrome got an error: Can't get Front Window.")),
         {},
         std::nullopt,
         kPermissionHeader +
             QStringList{
                 QStringLiteral("❌ AppleScript 执行失败: {error}"),
                 QStringLiteral("ℹ️ Chrome 当前没有可用窗口，跳过权限提示"),
                 kNoPermission},
         false},
        {"permission error without number or message",
         BrowserFamily::chrome,
         {kChrome},
         failure(std::nullopt, std::nullopt),
         {},
         std::nullopt,
         kPermissionHeader +
             QStringList{QStringLiteral("❌ AppleScript 执行失败: {error}"), kNoPermission},
         true},
        {"permission error -600",
         BrowserFamily::chrome,
         {kChrome},
         failure(-600, std::nullopt),
         {},
         std::nullopt,
         kPermissionHeader +
             QStringList{QStringLiteral("❌ AppleScript 执行失败: {error}"),
                         QStringLiteral("⚠️ Chrome 未运行 (错误代码: -600)"),
                         kNoPermission},
         false},
        {"permission error -10810",
         BrowserFamily::chrome,
         {kChrome},
         failure(-10810, QStringLiteral("sandbox")),
         {},
         std::nullopt,
         kPermissionHeader + QStringList{QStringLiteral("❌ AppleScript 执行失败: {error}"),
                                         QStringLiteral("🚨 应用被沙盒限制 (错误代码: -10810)"),
                                         kNoPermission},
         true},
        {"permission error of an unknown number",
         BrowserFamily::chrome,
         {kChrome},
         failure(-42, QStringLiteral("front window")),
         {},
         std::nullopt,
         kPermissionHeader + QStringList{QStringLiteral("❌ AppleScript 执行失败: {error}"),
                                         QStringLiteral("❌ 未知错误代码: -42"), kNoPermission},
         true},
        {"Chrome tab error",
         BrowserFamily::chrome,
         {kChrome},
         text("PERMISSION_OK"),
         text("ERROR: no tab"),
         std::nullopt,
         kPermissionGranted +
             QStringList{kRunning, kRan, QStringLiteral("❌ 获取 Chrome 标签页失败")},
         false},
        {"Chrome title holding the separator",
         BrowserFamily::chrome,
         {kChrome},
         text("PERMISSION_OK"),
         text("https://a.com|||a|||b|||1|||1"),
         std::nullopt,
         kPermissionGranted + QStringList{kRunning, kRan, QStringLiteral("❌ 解析标签页信息失败")},
         false},
        {"Chrome window index empty",
         BrowserFamily::chrome,
         {kChrome},
         text("PERMISSION_OK"),
         text("https://a.com|||a||||||1"),
         std::nullopt,
         kPermissionGranted + QStringList{kRunning, kRan, QStringLiteral("❌ 解析标签页信息失败")},
         false},
        {"Chrome script refused",
         BrowserFamily::chrome,
         {kChrome},
         text("PERMISSION_OK"),
         failure(-1743, QStringLiteral("Sending Apple events is not allowed.")),
         std::nullopt,
         kPermissionGranted +
             QStringList{kRunning, QStringLiteral("❌ AppleScript 错误详情: {error}")} +
             kPermissionAdvice + QStringList{QStringLiteral("❌ 获取 Chrome 标签页失败")},
         false},
        {"advice only for the lowercase words",
         BrowserFamily::chrome,
         {kChrome},
         text("PERMISSION_OK"),
         failure(-1743, QStringLiteral("Not Allowed, no Permission")),
         std::nullopt,
         kPermissionGranted + QStringList{kRunning,
                                          QStringLiteral("❌ AppleScript 错误详情: {error}"),
                                          QStringLiteral("❌ 获取 Chrome 标签页失败")},
         false},
        {"Chrome script without a string",
         BrowserFamily::chrome,
         {kChrome},
         text("PERMISSION_OK"),
         ScriptResult{std::nullopt},
         std::nullopt,
         kPermissionGranted +
             QStringList{kRunning, kRan, QStringLiteral("❌ 获取 Chrome 标签页失败")},
         false},
        {"Chrome script that gives nothing",
         BrowserFamily::chrome,
         {kChrome},
         text("PERMISSION_OK"),
         {},
         std::nullopt,
         kPermissionGranted +
             QStringList{kRunning, kUnknownError, QStringLiteral("❌ 获取 Chrome 标签页失败")},
         false},
        {"Safari not running",
         BrowserFamily::safari,
         {kChrome},
         {},
         text("u|||t|||1|||1"),
         std::nullopt,
         {QStringLiteral("❌ Safari 未运行")},
         false},
        {"Safari read without a permission test",
         BrowserFamily::safari,
         {kSafari},
         {},
         text("https://a.com/x|||A|||2|||3"),
         page,
         {kRunning, kRan},
         false},
        {"Safari parse failure",
         BrowserFamily::safari,
         {kSafari},
         {},
         text("u|||t"),
         std::nullopt,
         {kRunning, kRan, QStringLiteral("❌ 解析 Safari 标签页信息失败")},
         false},
        {"Safari tab error",
         BrowserFamily::safari,
         {kSafari},
         {},
         text("ERROR:x"),
         std::nullopt,
         {kRunning, kRan, QStringLiteral("❌ 获取 Safari 标签页失败")},
         false},
        {"Edge not running",
         BrowserFamily::edge,
         {kFirefox},
         {},
         text("u|||t|||1|||1"),
         std::nullopt,
         {QStringLiteral("❌ Microsoft Edge 未运行")},
         false},
        {"Edge under its other identifier",
         BrowserFamily::edge,
         {kEdgeMac},
         {},
         text("https://a.com/x|||A|||2|||3"),
         page,
         {kRunning, kRan},
         false},
        {"Edge parse failure",
         BrowserFamily::edge,
         {kEdge},
         {},
         text("u|||t|||1|||1.0"),
         std::nullopt,
         {kRunning, kRan, QStringLiteral("❌ 解析 Edge 标签页信息失败")},
         false},
        {"Edge script error",
         BrowserFamily::edge,
         {kEdge},
         {},
         failure(-1728, QStringLiteral("x")),
         std::nullopt,
         {kRunning, QStringLiteral("❌ AppleScript 错误详情: {error}"),
          QStringLiteral("❌ 获取 Edge 标签页失败")},
         false},
        {"Firefox not running",
         BrowserFamily::firefox,
         {kEdge},
         {},
         text("u|||t|||1|||1"),
         std::nullopt,
         {QStringLiteral("❌ Firefox 未运行")},
         false},
        {"Firefox read",
         BrowserFamily::firefox,
         {kFirefox},
         {},
         text("https://a.com/x|||A|||2|||3"),
         page,
         {kRunning, kRan},
         false},
        {"Firefox parse failure",
         BrowserFamily::firefox,
         {kFirefox},
         {},
         text("u|||t|||1"),
         std::nullopt,
         {kRunning, kRan, QStringLiteral("❌ 解析 Firefox 标签页信息失败")},
         false},
        {"Firefox tab error",
         BrowserFamily::firefox,
         {kFirefox},
         {},
         text("ERROR: none"),
         std::nullopt,
         {kRunning, kRan, QStringLiteral("❌ 获取 Firefox 标签页失败")},
         false},
    };
    using Reader = std::optional<BrowserTabInfo> (BrowserAppleScript::*)();
    const Reader readers[] = {
        &BrowserAppleScript::getChromeTabInfo, &BrowserAppleScript::getSafariTabInfo,
        &BrowserAppleScript::getEdgeTabInfo, &BrowserAppleScript::getFirefoxTabInfo};
    const QString tabScripts[] = {BrowserScripts::chromeTab(), BrowserScripts::safariTab(),
                                  BrowserScripts::edgeTab(), BrowserScripts::firefoxTab()};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeScriptRunner scripts;
        BrowserAppleScript reader{scripts, environment, alerts, scheduler};
        const QString tabScript = tabScripts[static_cast<int>(c.family)];
        scripts.answer(BrowserScripts::chromePermissionTest(), c.permission);
        scripts.answer(tabScript, c.tab);
        setRunning(c.running);
        log.clear();
        alerts.presented.clear();

        EXPECT_EQ((reader.*readers[static_cast<int>(c.family)])(), c.result);
        EXPECT_EQ(log.lines(), c.lines);
        scheduler.runUntilIdle();
        EXPECT_EQ(alerts.presented.size(), c.alerted ? 1 : 0);
        // Only Chrome is tested for permission, and a refused test reads no tab.
        const bool tested = c.lines.startsWith(kPermissionHeader.first());
        EXPECT_EQ(scripts.runCount(BrowserScripts::chromePermissionTest()), tested ? 1 : 0);
        EXPECT_EQ(scripts.runCount(tabScript), c.lines.contains(kRunning) ? 1 : 0);
    }
}

TEST_F(BrowserAppleScriptTest, ThePermissionAlertOffersThePrivacyPane)
{
    const struct {
        int answer;
        QList<QUrl> opened;
    } cases[] = {
        {0,
         {QUrl(QStringLiteral(
             "x-apple.systempreferences:com.apple.preference.security?Privacy_Automation"))}},
        {1, {}},
        {-1, {}},
    };
    for (const auto& c : cases) {
        FakeApplicationEnvironment fresh;
        BrowserAppleScript reader{runner, fresh, alerts, scheduler};
        alerts.presented.clear();
        alerts.answer = c.answer;
        reader.showAutomationPermissionAlert();
        EXPECT_TRUE(alerts.presented.isEmpty()) << "shown only after the caller returned";
        scheduler.runUntilIdle();
        ASSERT_EQ(alerts.presented.size(), 1);
        const Alert& alert = alerts.presented.first();
        EXPECT_EQ(alert.style, AlertStyle::Informational);
        EXPECT_EQ(alert.messageText, QStringLiteral("需要自动化权限"));
        EXPECT_EQ(alert.informativeText,
                  QStringLiteral("Quillet统计网页时长需要获得「自动化权限」"));
        EXPECT_EQ(alert.buttonTitles,
                  (QStringList{QStringLiteral("打开系统偏好设置"), QStringLiteral("取消")}));
        EXPECT_EQ(fresh.openedUrls(), c.opened) << c.answer;
    }
}

TEST_F(BrowserAppleScriptTest, AtMostOnePermissionAlertIsQueuedOrOpen)
{
    FakeAlertPresenter presenter;
    BrowserAppleScript reader{runner, environment, presenter, scheduler};
    setRunning({kChrome});
    runner.answerText(BrowserScripts::chromePermissionTest(),
                      QStringLiteral("PERMISSION_ERROR:-1743:refused"));
    int readsWhileOpen = 0;
    presenter.whileShown = [&] {
        ++readsWhileOpen;
        reader.getChromeTabInfo();
        scheduler.runUntilIdle();
    };

    for (int read = 0; read < 3; ++read) {
        reader.getChromeTabInfo();
    }
    scheduler.runUntilIdle();
    EXPECT_EQ(presenter.presented.size(), 1);
    EXPECT_EQ(readsWhileOpen, 1);

    presenter.whileShown = nullptr;
    reader.getChromeTabInfo();
    scheduler.runUntilIdle();
    EXPECT_EQ(presenter.presented.size(), 2) << "a refusal after the alert closed asks again";
}

TEST_F(BrowserAppleScriptTest, ThePromptTriggerSendsEveryRunningBrowserItsEvent)
{
    const QString chromeEvent = BrowserScripts::minimalEvent(QStringLiteral("Google Chrome"));
    const QString safariEvent = BrowserScripts::minimalEvent(QStringLiteral("Safari"));
    const QString firefoxEvent = BrowserScripts::minimalEvent(QStringLiteral("Firefox"));
    const struct {
        const char* name;
        QStringList running;
        QList<std::pair<QString, ScriptOutcome>> answers;
        QStringList scripts;
        QStringList outcomeLines;
    } cases[] = {
        {"Chrome and Safari",
         {kSafari, kChrome},
         {{chromeEvent, text("OK")}, {safariEvent, text("OK")}},
         {chromeEvent, safariEvent},
         {QStringLiteral("✅ 已向 Google Chrome 发送最小事件，系统应出现自动化授权项"),
          QStringLiteral("✅ 已向 Safari 发送最小事件，系统应出现自动化授权项")}},
        {"refused and silent",
         {kFirefox, kChrome},
         {{chromeEvent, text("ERROR:-1743:refused")}},
         {chromeEvent, firefoxEvent},
         {QStringLiteral("⚠️ 触发 Google Chrome 授权时返回: ERROR:-1743:refused"),
          QStringLiteral("❌ 无法向 Firefox 发送最小事件")}},
        {"none running",
         {},
         {},
         {},
         {QStringLiteral("ℹ️ 未检测到受支持的浏览器正在运行。请先打开 "
                         "Chrome/Safari/Edge "
                         "任意一个，再点击‘触发授权’。")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeScriptRunner scripts;
        BrowserAppleScript reader{scripts, environment, alerts, scheduler};
        for (const auto& [script, outcome] : c.answers) {
            scripts.answer(script, outcome);
        }
        setRunning(c.running);
        log.clear();
        reader.triggerAutomationPrompt();
        EXPECT_EQ(scripts.ranScripts(), c.scripts);
        QStringList outcomeLines = log.lines();
        outcomeLines.removeAll(kRunning);
        outcomeLines.removeAll(kRan);
        outcomeLines.removeAll(kUnknownError);
        EXPECT_EQ(outcomeLines, c.outcomeLines);
        scheduler.runUntilIdle();
        EXPECT_TRUE(alerts.presented.isEmpty());
    }
}

TEST_F(BrowserAppleScriptTest, OnlyASupportedBrowserInFrontIsReported)
{
    const struct {
        const char* frontmost;
        std::optional<QString> browser;
    } cases[] = {
        {nullptr, std::nullopt},
        {"", std::nullopt},
        {"org.gnome.Nautilus", std::nullopt},
        {"com.google.chrome", std::nullopt},
        {"com.google.Chrome", kChrome},
        {"com.apple.Safari", kSafari},
        {"com.microsoft.Edge", kEdge},
        {"com.microsoft.edgemac", kEdgeMac},
        {"org.mozilla.firefox", kFirefox},
    };
    for (const auto& c : cases) {
        if (c.frontmost) {
            environment.activateApplication(QString::fromUtf8(c.frontmost));
        } else {
            environment.clearFrontmostApplication();
        }
        EXPECT_EQ(browsers.frontmostBrowserBundleId(), c.browser)
            << (c.frontmost ? c.frontmost : "none");
    }
}

TEST_F(BrowserAppleScriptTest, RunningIsTestedByTheExactIdentifier)
{
    environment.setRunningApplications({ApplicationInfo{}, running(kChrome)});
    EXPECT_TRUE(browsers.isAppRunning(kChrome));
    EXPECT_FALSE(browsers.isAppRunning(QStringLiteral("com.google.chrome")));
    EXPECT_FALSE(browsers.isAppRunning(QStringLiteral("com.google")));
}

TEST(BrowserNoWindowErrorTest, ANoWindowAnswerIsToldByNumberOrElseByMessage)
{
    const struct {
        std::optional<qint64> number;
        std::optional<const char*> message;
        bool noWindow;
    } cases[] = {
        {-1728, std::nullopt, true},
        {-1719, "anything", true},
        {-1701, std::nullopt, true},
        {-1743, "Can't get front window", false},
        {std::nullopt, "Can't get Front Window.", true},
        {std::nullopt, "MISSING VALUE", true},
        {std::nullopt, "错误：没有可用窗口", true},
        {std::nullopt, "沒有前景視窗", true},
        {std::nullopt, "Not authorized", false},
        {std::nullopt, "", false},
        {std::nullopt, std::nullopt, false},
    };
    for (const auto& c : cases) {
        const std::optional<QString> message =
            c.message ? std::optional(QString::fromUtf8(*c.message)) : std::nullopt;
        EXPECT_EQ(BrowserAppleScript::isNoWindowError(c.number, message), c.noWindow)
            << c.number.value_or(0) << " " << message.value_or(QStringLiteral("(none)"));
    }
}

} // namespace
} // namespace quillet
