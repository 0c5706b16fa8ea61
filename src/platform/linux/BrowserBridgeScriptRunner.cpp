#include "platform/linux/BrowserBridgeScriptRunner.h"

#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/BrowserScriptTexts.h"

namespace quillet {
namespace {

constexpr qint64 kNotRunning = -600;
constexpr qint64 kNoSuchObject = -1728;
constexpr qint64 kNotAuthorized = -1743;
constexpr qint64 kRegistrationFailed = -1;

ScriptResult result(QString text)
{
    return ScriptResult{std::move(text)};
}

QString tabAnswer(const BrowserTab& tab, BrowserScriptKind kind)
{
    const QString separator = QStringLiteral("|||");
    if (kind != BrowserScriptKind::ChromeTab) {
        return tab.url + separator + tab.title + QStringLiteral("|||1|||1");
    }
    return tab.url + separator + tab.title + separator + QString::number(tab.windowIndex) +
           separator + QString::number(tab.tabIndex);
}

bool isTabScript(BrowserScriptKind kind)
{
    return kind == BrowserScriptKind::ChromeTab || kind == BrowserScriptKind::SafariTab ||
           kind == BrowserScriptKind::EdgeTab;
}

// How a browser that does not run here answers each script.
ScriptOutcome answerNotRunning(const BrowserScript& script)
{
    const QString message = script.applicationName + QStringLiteral(" is not running.");
    switch (script.kind) {
    case BrowserScriptKind::PermissionTest:
        return result(QStringLiteral("PERMISSION_ERROR:%1:").arg(kNotRunning) + message);
    case BrowserScriptKind::MinimalEvent:
        return result(QStringLiteral("ERROR:%1:").arg(kNotRunning) + message);
    default:
        return result(QStringLiteral("ERROR: ") + message);
    }
}

} // namespace

BrowserBridgeScriptRunner::BrowserBridgeScriptRunner(const BrowserBridgeState& state,
                                                     NativeHostManifest manifest,
                                                     const Clock& clock)
    : m_state(state)
    , m_manifest(std::move(manifest))
    , m_clock(clock)
{
}

bool BrowserBridgeScriptRunner::mayStillConnect(BrowserBridgeFamily family)
{
    const QDateTime now = m_clock.now();
    const qint64 graceMs = std::chrono::milliseconds(kExtensionStartGrace).count();
    auto wait = m_waits.find(family);
    // A pause in the asks, or a clock set back, starts a new wait.
    if (wait == m_waits.end() || wait->lastAsked.msecsTo(now) > graceMs || wait->lastAsked > now) {
        wait = m_waits.insert(family, Wait{now, now});
    }
    wait->lastAsked = now;
    return wait->since.msecsTo(now) < graceMs;
}

ScriptOutcome BrowserBridgeScriptRunner::run(const QString& source)
{
    const auto script = recognizeBrowserScript(source);
    if (!script) {
        return std::monostate{};
    }
    const auto family = browserFamilyForScriptingName(script->applicationName);
    if (!family) {
        return answerNotRunning(*script);
    }
    const QString name = script->applicationName;
    const bool connected = m_state.isConnected(*family);
    if (connected) {
        m_waits.remove(*family);
    }
    const auto tab = m_state.activeTab(*family);
    const QString noWindow = QStringLiteral("Can't get front window of ") + name + u'.';

    if (isTabScript(script->kind)) {
        if (tab) {
            return result(tabAnswer(*tab, script->kind));
        }
        return result(QStringLiteral("ERROR: ") +
                      (connected ? noWindow
                                 : QStringLiteral("The Quillet browser extension is not "
                                                  "connected to ") +
                                       name + u'.'));
    }
    if (script->kind == BrowserScriptKind::PermissionTest) {
        if (tab) {
            return result(QStringLiteral("PERMISSION_OK"));
        }
        if (connected || mayStillConnect(*family)) {
            return result(QStringLiteral("PERMISSION_ERROR:%1:").arg(kNoSuchObject) + noWindow);
        }
        const QString message = QStringLiteral("Not authorized to read the tabs of ") + name +
                                QStringLiteral(": the Quillet browser extension is not connected.");
        return ScriptError{
            kNotAuthorized, message,
            QStringLiteral("{number = %1; message = \"%2\"}").arg(kNotAuthorized).arg(message)};
    }
    if (const auto error = m_manifest.install(*family)) {
        logLine(QStringLiteral("❌ [浏览器桥] 无法为 ") + name +
                QStringLiteral(" 注册本地消息主机: ") + *error);
        return result(QStringLiteral("ERROR:%1:").arg(kRegistrationFailed) + *error);
    }
    logLine(QStringLiteral("✅ [浏览器桥] 已为 ") + name + QStringLiteral(" 注册本地消息主机"));
    return result(QStringLiteral("OK"));
}

} // namespace quillet
