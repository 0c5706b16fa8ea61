/*
 * Records what the program asks of the environment and lets a test set up what it sees.
 * activateApplication() both changes the frontmost application and emits applicationActivated().
 */
#include "platform/testing/FakeApplicationEnvironment.h"

namespace quillet {

// The main bundle starts as the real current one until setMainBundle() replaces it.
FakeApplicationEnvironment::FakeApplicationEnvironment(QObject* parent)
    : ApplicationEnvironment(parent)
    , m_mainBundle(MainBundle::current())
{
}

std::optional<ApplicationInfo> FakeApplicationEnvironment::frontmostApplication() const
{
    return m_frontmost;
}

std::optional<ApplicationInfo>
FakeApplicationEnvironment::installedApplication(const QString& bundleIdentifier) const
{
    // Counts every lookup, found or not.
    ++m_installedLookups;
    const auto found = m_installed.constFind(bundleIdentifier);
    if (found == m_installed.constEnd()) {
        return std::nullopt;
    }
    return *found;
}

bool FakeApplicationEnvironment::openUrl(const QUrl& url)
{
    m_openedUrls.append(url);
    return true;
}

void FakeApplicationEnvironment::activate(bool ignoringOtherApps)
{
    m_activations.append(ignoringOtherApps);
}

void FakeApplicationEnvironment::activateApplication(const QString& bundleIdentifier)
{
    // An empty identifier leaves a default ApplicationInfo with no identifier and no name.
    ApplicationInfo application;
    if (!bundleIdentifier.isEmpty()) {
        application.bundleIdentifier = bundleIdentifier;
        // The name is the last dot-separated part: "com.example.Notes" gives "Notes".
        application.localizedName = bundleIdentifier.section(QLatin1Char('.'), -1);
    }
    m_frontmost = application;
    // Emitted even when that application was already in front.
    Q_EMIT applicationActivated(application);
}

void FakeApplicationEnvironment::installApplication(ApplicationInfo application)
{
    // An application without an identifier is stored under the empty string.
    const QString bundleIdentifier = application.bundleIdentifier.value_or(QString());
    m_installed.insert(bundleIdentifier, std::move(application));
}

void FakeApplicationEnvironment::setForegroundAccess(ForegroundAccess access)
{
    m_foregroundAccess = std::move(access);
    Q_EMIT foregroundAccessChanged();
}

} // namespace quillet
