#pragma once

#include "ui/ForegroundAccessHint.h"
#include "ui/RunningAppList.h"

#include <QObject>
#include <QStringList>
#include <QtQmlIntegration>

#include <functional>

namespace quillet {

class ApplicationEnvironment;

// The first-run choices: the statistics switch, the browsers' automation permission and
// the main work applications, picked from the running ones with a proposal. "开始使用"
// hands them to the shell.
class OnboardingViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The shell makes first-run setup's view model.")
    Q_PROPERTY(bool analyticsEnabled READ analyticsEnabled WRITE setAnalyticsEnabled NOTIFY
                   analyticsEnabledChanged)
    Q_PROPERTY(quillet::RunningAppList* runningApps READ runningApps CONSTANT)
    Q_PROPERTY(bool canRequestAutomation READ canRequestAutomation CONSTANT)
    Q_PROPERTY(quillet::ForegroundAccessHint* foregroundHint READ foregroundHint CONSTANT)

public:
    using Completion =
        std::function<void(bool analyticsEnabled, bool launchAtLogin, const QStringList& workApps)>;
    // Sends the running supported browsers the request that makes the desktop ask for
    // the automation permission.
    using AutomationPrompt = std::function<void()>;

    // The address of the desktop's automation privacy settings.
    static constexpr const char* kAutomationSettingsAddress =
        "x-apple.systempreferences:com.apple.preference.security?Privacy_Automation";

    OnboardingViewModel(ApplicationEnvironment& environment, Completion onComplete,
                        AutomationPrompt automationPrompt = {}, QObject* parent = nullptr);

    bool analyticsEnabled() const { return m_analyticsEnabled; }
    void setAnalyticsEnabled(bool enabled);
    RunningAppList* runningApps() { return &m_runningApps; }
    QStringList selectedApps() const { return m_runningApps.selectedBundleIdentifiers(); }
    bool canRequestAutomation() const { return static_cast<bool>(m_automationPrompt); }
    // What the desktop lacks for the running applications to be seen, while it lacks it.
    ForegroundAccessHint* foregroundHint() { return &m_foregroundHint; }

    // Offers the running applications afresh, the proposed ones first and chosen; earlier
    // choices are dropped.
    Q_INVOKABLE void loadRunningApps();
    Q_INVOKABLE void toggle(const QString& bundleIdentifier);
    // "同意授权"
    Q_INVOKABLE void requestAutomation();
    // "勾选浏览器"
    Q_INVOKABLE void openAutomationSettings();
    // "开始使用"
    Q_INVOKABLE void start();

Q_SIGNALS:
    void analyticsEnabledChanged();

private:
    ApplicationEnvironment& m_environment;
    Completion m_onComplete;
    AutomationPrompt m_automationPrompt;
    bool m_analyticsEnabled = true;
    // Always on: onboarding has no control for it.
    bool m_launchAtLoginEnabled = true;
    RunningAppList m_runningApps;
    ForegroundAccessHint m_foregroundHint{m_environment};
};

} // namespace quillet
