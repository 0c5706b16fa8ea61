#include "ui/OnboardingViewModel.h"

#include "platform/ApplicationEnvironment.h"
#include "tracking/OnboardingProposal.h"

#include <QVariantMap>

namespace quillet {

OnboardingViewModel::OnboardingViewModel(ApplicationEnvironment& environment, Completion onComplete,
                                         QObject* parent)
    : QObject(parent)
    , m_environment(environment)
    , m_onComplete(std::move(onComplete))
{
}

void OnboardingViewModel::setAnalyticsEnabled(bool enabled)
{
    m_analyticsEnabled = enabled;
    Q_EMIT changed();
}

QVariantList OnboardingViewModel::runningApps() const
{
    QVariantList apps;
    for (const Offer& offer : m_runningApps) {
        apps.append(QVariantMap{
            {QStringLiteral("bundleIdentifier"), offer.bundleIdentifier},
            {QStringLiteral("name"), offer.name},
            {QStringLiteral("selected"), m_selectedApps.contains(offer.bundleIdentifier)}});
    }
    return apps;
}

QStringList OnboardingViewModel::selectedApps() const
{
    QStringList selected;
    for (const Offer& offer : m_runningApps) {
        if (m_selectedApps.contains(offer.bundleIdentifier)) {
            selected.append(offer.bundleIdentifier);
        }
    }
    return selected;
}

void OnboardingViewModel::loadRunningApps()
{
    const OnboardingProposal proposal = OnboardingProposal::make(
        m_environment.runningApplications(), m_environment.mainBundle().bundleIdentifier);
    m_runningApps.clear();
    for (const ApplicationInfo& application : proposal.applications) {
        m_runningApps.append(Offer{application.bundleIdentifier.value_or(QString()),
                                   application.localizedName.value_or(tr("Unknown"))});
    }
    m_selectedApps = proposal.proposedBundleIdentifiers;
    Q_EMIT changed();
}

void OnboardingViewModel::toggle(const QString& bundleIdentifier)
{
    if (!m_selectedApps.remove(bundleIdentifier)) {
        m_selectedApps.insert(bundleIdentifier);
    }
    Q_EMIT changed();
}

void OnboardingViewModel::start()
{
    if (m_onComplete) {
        m_onComplete(m_analyticsEnabled, m_launchAtLoginEnabled, selectedApps());
    }
}

} // namespace quillet
