/*
 * Collects the first-run choices and hands them to the completion callback when start is called.
 * loadRunningApps fills the running-app list from an OnboardingProposal built from the
 * environment's running applications and this application's own bundle identifier. The analytics
 * switch lives here, while the app choices live in m_runningApps until start reads them back in
 * display order.
 */
#include "ui/OnboardingViewModel.h"

#include "platform/ApplicationEnvironment.h"
#include "tracking/OnboardingProposal.h"

#include <QUrl>

namespace quillet {

OnboardingViewModel::OnboardingViewModel(ApplicationEnvironment& environment, Completion onComplete,
                                         AutomationPrompt automationPrompt, QObject* parent)
    : QObject(parent)
    , m_environment(environment)
    , m_onComplete(std::move(onComplete))
    , m_automationPrompt(std::move(automationPrompt))
{
}

void OnboardingViewModel::setAnalyticsEnabled(bool enabled)
{
    m_analyticsEnabled = enabled;
    // Emits on every call, even when the value is unchanged.
    Q_EMIT analyticsEnabledChanged();
}

void OnboardingViewModel::loadRunningApps()
{
    const OnboardingProposal proposal = OnboardingProposal::make(
        m_environment.runningApplications(), m_environment.mainBundle().bundleIdentifier);
    QList<RunningAppList::Offer> offers;
    for (const ApplicationInfo& application : proposal.applications) {
        // A missing identifier becomes an empty string and a missing name becomes the translated
        // "Unknown", so every proposed application gets a tag.
        offers.append({application.bundleIdentifier.value_or(QString()),
                       application.localizedName.value_or(tr("Unknown"))});
    }
    // Replaces both the offers and the choices, so toggles made before a reload are lost and the
    // proposal's identifiers start out chosen.
    m_runningApps.reset(std::move(offers), proposal.proposedBundleIdentifiers);
}

void OnboardingViewModel::toggle(const QString& bundleIdentifier)
{
    m_runningApps.toggle(bundleIdentifier);
}

void OnboardingViewModel::requestAutomation()
{
    // Without a prompt this does nothing; canRequestAutomation reports the same absence to QML.
    if (m_automationPrompt) {
        m_automationPrompt();
    }
}

void OnboardingViewModel::openAutomationSettings()
{
    m_environment.openUrl(QUrl(QString::fromLatin1(kAutomationSettingsAddress)));
}

void OnboardingViewModel::start()
{
    // Without a callback, start does nothing; launch at login is always passed as true.
    if (m_onComplete) {
        m_onComplete(m_analyticsEnabled, m_launchAtLoginEnabled, selectedApps());
    }
}

} // namespace quillet
