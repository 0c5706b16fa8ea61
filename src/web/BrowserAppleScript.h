#pragma once

#include "web/BrowserTabInfo.h"

#include <QList>
#include <QObject>
#include <QString>

#include <optional>

namespace quillet {

class AlertPresenter;
class ApplicationEnvironment;
class Scheduler;
class ScriptRunner;

// The tab readers: one for each family of supported browsers.
enum class BrowserFamily { chrome, safari, edge, firefox };

// A browser whose active tab the program reads.
struct SupportedBrowser {
    QString bundleIdentifier;
    // The name its scripts address it by.
    QString scriptingName;
    BrowserFamily family;
};

// Reads the active tab of the supported browsers by running scripts through the script
// runner, turns a tab address into the domain its time is booked under, and diagnoses and
// explains a refused automation permission. It remembers nothing between calls but
// whether a permission alert is waiting, so that at most one is queued or open at a time.
// Every operation runs synchronously on the main thread.
class BrowserAppleScript : public QObject {
    Q_OBJECT

public:
    // The address of the system's automation privacy pane, opened from the alert.
    static constexpr const char* kPrivacyPaneAddress =
        "x-apple.systempreferences:com.apple.preference.security?Privacy_Automation";

    BrowserAppleScript(ScriptRunner& runner, ApplicationEnvironment& environment,
                       AlertPresenter& alerts, Scheduler& scheduler, QObject* parent = nullptr);

    // Chrome, Safari, both Edge identifiers and Firefox, in this order.
    static const QList<SupportedBrowser>& supportedBrowsers();
    // The supported browser with that identifier, or nothing.
    static std::optional<SupportedBrowser> supportedBrowser(const QString& bundleIdentifier);

    // Runs a script: its string value, or nothing when it failed or gave no string.
    std::optional<QString> executeAppleScript(const QString& source);

    // The browser's active tab, or nothing when the browser does not run, its tab cannot
    // be read or the answer makes no sense. Chrome is read only after its permission test.
    std::optional<BrowserTabInfo> getChromeTabInfo();
    std::optional<BrowserTabInfo> getSafariTabInfo();
    std::optional<BrowserTabInfo> getEdgeTabInfo();
    std::optional<BrowserTabInfo> getFirefoxTabInfo();

    // Whether the program may script Chrome; explains a refusal in the log and an alert.
    bool checkAutomationPermission();
    // Whether a script error means the browser has no usable window or tab, which is no
    // permission problem.
    static bool isNoWindowError(std::optional<qint64> number,
                                const std::optional<QString>& message);
    // Logs what the error number means and queues the permission alert where it helps.
    void diagnoseAppleScriptError(qint64 number);
    // Queues the permission alert, unless one is already queued or open; returns at once.
    void showAutomationPermissionAlert();
    // Sends every running supported browser its minimal event, so that the platform asks
    // the user for permission.
    void triggerAutomationPrompt();

    // The frontmost application's identifier when it is a supported browser.
    std::optional<QString> frontmostBrowserBundleId() const;
    // Whether an application with exactly that identifier runs.
    bool isAppRunning(const QString& bundleIdentifier) const;

    // The domain a tab address's time is booked under: the host without a lowercase
    // "www.", cut to its last two labels, or three when the second-to-last is a common
    // second-level label ("b.co.uk"). An address without a host comes back unchanged.
    static QString extractDomain(const QString& address);

private:
    // The tab reader of that family.
    std::optional<BrowserTabInfo> getTabInfo(BrowserFamily family);
    void presentAutomationPermissionAlert();

    ScriptRunner& m_runner;
    ApplicationEnvironment& m_environment;
    AlertPresenter& m_alerts;
    Scheduler& m_scheduler;
    bool m_permissionAlertPending = false;
};

} // namespace quillet
