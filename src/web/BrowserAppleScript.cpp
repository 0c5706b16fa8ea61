#include "web/BrowserAppleScript.h"

#include "platform/AlertPresenter.h"
#include "platform/ApplicationEnvironment.h"
#include "platform/DecimalInteger.h"
#include "platform/Log.h"
#include "platform/Scheduler.h"
#include "platform/ScriptRunner.h"
#include "web/BrowserScripts.h"

#include <QStringList>
#include <QUrl>

#include <algorithm>
#include <array>

namespace quillet {
namespace {

const QString kUnknownScriptError = QStringLiteral("❌ 未知的 AppleScript 执行错误");

// Labels that name a second level under a country, so the domain keeps three labels.
const std::array<QString, 8> kSecondLevelLabels{
    QStringLiteral("co"),  QStringLiteral("com"), QStringLiteral("net"), QStringLiteral("org"),
    QStringLiteral("edu"), QStringLiteral("gov"), QStringLiteral("io"),  QStringLiteral("me"),
};

const std::array<qint64, 3> kNoWindowErrorNumbers{-1728, -1719, -1701};

// Matched against the lowercased error message.
const std::array<QString, 14> kNoWindowPhrases{
    QStringLiteral("active tab"),    QStringLiteral("front window"), QStringLiteral("window 1"),
    QStringLiteral("missing value"), QStringLiteral("no window"),    QStringLiteral("没有前台窗口"),
    QStringLiteral("没有窗口"),      QStringLiteral("没有可用窗口"), QStringLiteral("無法取得視窗"),
    QStringLiteral("沒有前景視窗"),  QStringLiteral("找不到窗口"),   QStringLiteral("找不到視窗"),
    QStringLiteral("活动标签页"),    QStringLiteral("活動標籤頁"),
};

// How one family's tab is read and how its failures are logged.
struct TabReader {
    QString script;
    QString notRunningLine;
    QString readFailedLine;
    QString parseFailedLine;
    // Chrome is read only after its permission test.
    bool testsPermission = false;
};

TabReader tabReader(BrowserFamily family)
{
    switch (family) {
    case BrowserFamily::chrome:
        return {BrowserScripts::chromeTab(), QStringLiteral("❌ Chrome 未运行"),
                QStringLiteral("❌ 获取 Chrome 标签页失败"), QStringLiteral("❌ 解析标签页信息失败"),
                true};
    case BrowserFamily::safari:
        return {BrowserScripts::safariTab(), QStringLiteral("❌ Safari 未运行"),
                QStringLiteral("❌ 获取 Safari 标签页失败"),
                QStringLiteral("❌ 解析 Safari 标签页信息失败")};
    case BrowserFamily::edge:
        return {BrowserScripts::edgeTab(), QStringLiteral("❌ Microsoft Edge 未运行"),
                QStringLiteral("❌ 获取 Edge 标签页失败"),
                QStringLiteral("❌ 解析 Edge 标签页信息失败")};
    case BrowserFamily::firefox:
        return {BrowserScripts::firefoxTab(), QStringLiteral("❌ Firefox 未运行"),
                QStringLiteral("❌ 获取 Firefox 标签页失败"),
                QStringLiteral("❌ 解析 Firefox 标签页信息失败")};
    }
    Q_UNREACHABLE();
}

// The host exactly as the address writes it: the parser lowercases it, but only a
// lowercase "www." is dropped and the other labels keep their case.
QString hostAsWritten(const QString& address, const QString& parsedHost)
{
    const qsizetype authorityStart = address.indexOf(QStringLiteral("//"));
    if (authorityStart < 0) {
        return parsedHost;
    }
    qsizetype authorityEnd = address.size();
    for (const QChar end : {QLatin1Char('/'), QLatin1Char('?'), QLatin1Char('#')}) {
        const qsizetype found = address.indexOf(end, authorityStart + 2);
        if (found >= 0) {
            authorityEnd = std::min(authorityEnd, found);
        }
    }
    const qsizetype userInfoEnd = address.lastIndexOf(QLatin1Char('@'), authorityEnd - 1);
    const qsizetype hostStart = userInfoEnd > authorityStart ? userInfoEnd + 1 : authorityStart + 2;
    const QString written = address.mid(hostStart, parsedHost.size());
    return written.compare(parsedHost, Qt::CaseInsensitive) == 0 ? written : parsedHost;
}

} // namespace

BrowserAppleScript::BrowserAppleScript(ScriptRunner& runner, ApplicationEnvironment& environment,
                                       AlertPresenter& alerts, Scheduler& scheduler,
                                       QObject* parent)
    : QObject(parent)
    , m_runner(runner)
    , m_environment(environment)
    , m_alerts(alerts)
    , m_scheduler(scheduler)
{
}

const QList<SupportedBrowser>& BrowserAppleScript::supportedBrowsers()
{
    static const QList<SupportedBrowser> browsers{
        {QStringLiteral("com.google.Chrome"), QStringLiteral("Google Chrome"),
         BrowserFamily::chrome},
        {QStringLiteral("com.apple.Safari"), QStringLiteral("Safari"), BrowserFamily::safari},
        {QStringLiteral("com.microsoft.Edge"), QStringLiteral("Microsoft Edge"),
         BrowserFamily::edge},
        {QStringLiteral("com.microsoft.edgemac"), QStringLiteral("Microsoft Edge"),
         BrowserFamily::edge},
        {QStringLiteral("org.mozilla.firefox"), QStringLiteral("Firefox"), BrowserFamily::firefox},
    };
    return browsers;
}

std::optional<SupportedBrowser>
BrowserAppleScript::supportedBrowser(const QString& bundleIdentifier)
{
    for (const SupportedBrowser& browser : supportedBrowsers()) {
        if (browser.bundleIdentifier == bundleIdentifier) {
            return browser;
        }
    }
    return std::nullopt;
}

std::optional<QString> BrowserAppleScript::executeAppleScript(const QString& source)
{
    logLine(QStringLiteral("🔄 正在执行 AppleScript..."));
    const ScriptOutcome outcome = m_runner.run(source);
    if (const auto* result = std::get_if<ScriptResult>(&outcome)) {
        logLine(QStringLiteral("✅ AppleScript 执行成功"));
        return result->stringValue;
    }
    if (const auto* error = std::get_if<ScriptError>(&outcome)) {
        logLine(QStringLiteral("❌ AppleScript 错误详情: ") + error->description);
        if (error->message && (error->message->contains(QStringLiteral("not allowed")) ||
                               error->message->contains(QStringLiteral("permission")))) {
            logLine(QStringLiteral("🚨 这是权限问题！请检查系统偏好设置中的自动化权限。"));
            logLine(QStringLiteral("💡 解决方案："));
            logLine(QStringLiteral("   1. 打开 系统偏好设置 → 安全性与隐私 → 隐私 → 自动化"));
            logLine(QStringLiteral("   2. 找到 'Quillet' 并确保 'Google Chrome' 选项被勾选"));
            logLine(QStringLiteral("   3. 如果没有看到Quillet，请先运行一次测试来触发权限请求"));
        }
        return std::nullopt;
    }
    logLine(kUnknownScriptError);
    return std::nullopt;
}

std::optional<BrowserTabInfo> BrowserAppleScript::getChromeTabInfo()
{
    return getTabInfo(BrowserFamily::chrome);
}

std::optional<BrowserTabInfo> BrowserAppleScript::getSafariTabInfo()
{
    return getTabInfo(BrowserFamily::safari);
}

std::optional<BrowserTabInfo> BrowserAppleScript::getEdgeTabInfo()
{
    return getTabInfo(BrowserFamily::edge);
}

std::optional<BrowserTabInfo> BrowserAppleScript::getFirefoxTabInfo()
{
    return getTabInfo(BrowserFamily::firefox);
}

std::optional<BrowserTabInfo> BrowserAppleScript::getTabInfo(BrowserFamily family)
{
    const TabReader reader = tabReader(family);
    const QList<SupportedBrowser>& browsers = supportedBrowsers();
    const bool running = std::any_of(browsers.cbegin(), browsers.cend(), [&](const auto& browser) {
        return browser.family == family && isAppRunning(browser.bundleIdentifier);
    });
    if (!running) {
        logLine(reader.notRunningLine);
        return std::nullopt;
    }
    if (reader.testsPermission && !checkAutomationPermission()) {
        logLine(QStringLiteral("❌ 无法获得自动化权限"));
        return std::nullopt;
    }
    const std::optional<QString> result = executeAppleScript(reader.script);
    if (!result || result->startsWith(QStringLiteral("ERROR:"))) {
        logLine(reader.readFailedLine);
        return std::nullopt;
    }
    std::optional<BrowserTabInfo> tab = parseBrowserTabResult(*result);
    if (!tab) {
        logLine(reader.parseFailedLine);
    }
    return tab;
}

bool BrowserAppleScript::checkAutomationPermission()
{
    const MainBundle bundle = m_environment.mainBundle();
    const QVariant displayName = bundle.info.value(QStringLiteral("CFBundleDisplayName"));
    const QString unknown = QStringLiteral("未知");
    logLine(QStringLiteral("🔐 正在请求自动化权限..."));
    logLine(QStringLiteral("📱 当前应用信息:"));
    logLine(QStringLiteral("   🆔 Bundle ID: ") +
            (bundle.bundleIdentifier.isEmpty() ? unknown : bundle.bundleIdentifier));
    logLine(QStringLiteral("   📛 应用名称: ") +
            (displayName.typeId() == QMetaType::QString ? displayName.toString() : unknown));

    if (!isAppRunning(QStringLiteral("com.google.Chrome"))) {
        logLine(QStringLiteral("⚠️ Chrome 未运行，无法测试权限"));
        return false;
    }

    // Run directly rather than through executeAppleScript, whose lines would say
    // nothing here.
    const ScriptOutcome outcome = m_runner.run(BrowserScripts::chromePermissionTest());
    if (const auto* result = std::get_if<ScriptResult>(&outcome)) {
        const QString answer = result->stringValue.value_or(QString());
        if (answer == QStringLiteral("PERMISSION_OK")) {
            logLine(QStringLiteral("✅ 自动化权限已获得"));
            logLine(QStringLiteral("   📱 Chrome 标签页访问正常"));
            return true;
        }
        if (!answer.startsWith(QStringLiteral("PERMISSION_ERROR:"))) {
            logLine(QStringLiteral("❌ 权限测试返回意外结果: ") + answer);
            return false;
        }
        const QStringList parts = answer.split(QLatin1Char(':'));
        const std::optional<qint64> number = parseDecimalInteger(parts.value(1));
        if (!number) {
            logLine(QStringLiteral("❌ 权限测试失败: ") + answer);
            showAutomationPermissionAlert();
            return false;
        }
        const QString message = parts.mid(2).join(QLatin1Char(':'));
        if (isNoWindowError(number, message)) {
            logLine(
                QStringLiteral(
                    "ℹ️ Chrome 当前没有可用窗口，跳过权限提示 (错误代码: ") +
                QString::number(*number) + QLatin1Char(')'));
            return false;
        }
        logLine(QStringLiteral("❌ 权限测试失败，错误代码: ") + QString::number(*number));
        diagnoseAppleScriptError(*number);
        return false;
    }
    if (const auto* error = std::get_if<ScriptError>(&outcome)) {
        logLine(QStringLiteral("❌ AppleScript 执行失败: ") + error->description);
        if (isNoWindowError(error->number, error->message)) {
            logLine(QStringLiteral("ℹ️ Chrome 当前没有可用窗口，跳过权限提示"));
        } else if (!error->number) {
            showAutomationPermissionAlert();
        } else {
            diagnoseAppleScriptError(*error->number);
        }
        return false;
    }
    logLine(kUnknownScriptError);
    showAutomationPermissionAlert();
    return false;
}

bool BrowserAppleScript::isNoWindowError(std::optional<qint64> number,
                                         const std::optional<QString>& message)
{
    if (number) {
        return std::find(kNoWindowErrorNumbers.cbegin(), kNoWindowErrorNumbers.cend(), *number) !=
               kNoWindowErrorNumbers.cend();
    }
    if (!message) {
        return false;
    }
    const QString lowered = message->toLower();
    return std::any_of(kNoWindowPhrases.cbegin(), kNoWindowPhrases.cend(),
                       [&](const QString& phrase) { return lowered.contains(phrase); });
}

void BrowserAppleScript::diagnoseAppleScriptError(qint64 number)
{
    const QString code = QString::number(number);
    switch (number) {
    case -1743:
        logLine(QStringLiteral("🚨 权限被拒绝 (错误代码: -1743)"));
        logLine(QStringLiteral("💡 需要在系统偏好设置中手动授权"));
        break;
    case -10004:
        logLine(QStringLiteral("🚨 权限不足 (错误代码: -10004)"));
        logLine(QStringLiteral("💡 虽然权限已授予，但可能需要额外配置："));
        logLine(QStringLiteral("   1. 确保在系统偏好设置中勾选了 Chrome"));
        logLine(QStringLiteral("   2. 尝试重启应用"));
        logLine(QStringLiteral("   3. 可能需要临时异常权限"));
        break;
    case -600:
        // Chrome quit between the check and the script: nothing to grant.
        logLine(QStringLiteral("⚠️ Chrome 未运行 (错误代码: -600)"));
        return;
    case -10810:
        logLine(QStringLiteral("🚨 应用被沙盒限制 (错误代码: -10810)"));
        break;
    default:
        logLine(QStringLiteral("❌ 未知错误代码: ") + code);
        break;
    }
    showAutomationPermissionAlert();
}

void BrowserAppleScript::showAutomationPermissionAlert()
{
    // A refused permission fails every read, once a second: one alert is enough.
    if (m_permissionAlertPending) {
        return;
    }
    m_permissionAlertPending = true;
    m_scheduler.post(this, [this] { presentAutomationPermissionAlert(); });
}

void BrowserAppleScript::presentAutomationPermissionAlert()
{
    Alert alert;
    alert.style = AlertStyle::Informational;
    alert.messageText = tr("需要自动化权限");
    alert.informativeText = tr("Quillet统计网页时长需要获得「自动化权限」");
    alert.buttonTitles = {tr("打开系统偏好设置"), tr("取消")};
    alert.cancelButton = 1;
    const int answer = m_alerts.present(alert);
    m_permissionAlertPending = false;
    if (answer == 0) {
        m_environment.openUrl(QUrl(QString::fromLatin1(kPrivacyPaneAddress)));
    }
}

void BrowserAppleScript::triggerAutomationPrompt()
{
    bool anyRunning = false;
    for (const SupportedBrowser& browser : supportedBrowsers()) {
        if (!isAppRunning(browser.bundleIdentifier)) {
            continue;
        }
        anyRunning = true;
        const QString& name = browser.scriptingName;
        const std::optional<QString> result =
            executeAppleScript(BrowserScripts::minimalEvent(name));
        if (!result) {
            logLine(QStringLiteral("❌ 无法向 ") + name + QStringLiteral(" 发送最小事件"));
        } else if (result->startsWith(QStringLiteral("ERROR:"))) {
            logLine(QStringLiteral("⚠️ 触发 ") + name + QStringLiteral(" 授权时返回: ") +
                    *result);
        } else {
            logLine(QStringLiteral("✅ 已向 ") + name +
                    QStringLiteral(" 发送最小事件，系统应出现自动化授权项"));
        }
    }
    if (!anyRunning) {
        logLine(
            QStringLiteral("ℹ️ 未检测到受支持的浏览器正在运行。请先打开 "
                           "Chrome/Safari/Edge 任意一个，再点击‘触发授权’。"));
    }
}

std::optional<QString> BrowserAppleScript::frontmostBrowserBundleId() const
{
    const std::optional<ApplicationInfo> frontmost = m_environment.frontmostApplication();
    if (!frontmost || !frontmost->bundleIdentifier ||
        !supportedBrowser(*frontmost->bundleIdentifier)) {
        return std::nullopt;
    }
    return frontmost->bundleIdentifier;
}

bool BrowserAppleScript::isAppRunning(const QString& bundleIdentifier) const
{
    const QList<ApplicationInfo> running = m_environment.runningApplications();
    return std::any_of(running.cbegin(), running.cend(), [&](const ApplicationInfo& app) {
        return app.bundleIdentifier == bundleIdentifier;
    });
}

QString BrowserAppleScript::extractDomain(const QString& address)
{
    const QUrl url(address);
    if (!url.isValid() || url.host().isEmpty()) {
        return address;
    }
    QString host = hostAsWritten(address, url.host());
    if (host.startsWith(QStringLiteral("www."))) {
        host.remove(0, 4);
    }
    const QStringList labels = host.split(QLatin1Char('.'));
    if (labels.size() < 3) {
        return host;
    }
    const QString& secondToLast = labels[labels.size() - 2];
    const bool secondLevel = std::find(kSecondLevelLabels.cbegin(), kSecondLevelLabels.cend(),
                                       secondToLast) != kSecondLevelLabels.cend();
    return labels.mid(labels.size() - (secondLevel ? 3 : 2)).join(QLatin1Char('.'));
}

} // namespace quillet
