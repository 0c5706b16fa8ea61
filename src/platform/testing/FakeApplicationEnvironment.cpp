#include "platform/testing/FakeApplicationEnvironment.h"

namespace quillet {

FakeApplicationEnvironment::FakeApplicationEnvironment(QObject* parent)
    : ApplicationEnvironment(parent)
    , m_mainBundle(MainBundle::current())
{
}

std::optional<RunningApplication> FakeApplicationEnvironment::frontmostApplication() const
{
    return m_frontmost;
}

std::optional<ApplicationBundle>
FakeApplicationEnvironment::applicationBundle(const QString& bundleIdentifier) const
{
    ++m_bundleLookups;
    const auto found = m_bundles.constFind(bundleIdentifier);
    if (found == m_bundles.constEnd()) {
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
    RunningApplication application;
    if (!bundleIdentifier.isEmpty()) {
        application.bundleIdentifier = bundleIdentifier;
        application.localizedName = bundleIdentifier.section(QLatin1Char('.'), -1);
    }
    m_frontmost = application;
    Q_EMIT applicationActivated();
}

void FakeApplicationEnvironment::installBundle(const QString& bundleIdentifier,
                                               ApplicationBundle bundle)
{
    m_bundles.insert(bundleIdentifier, std::move(bundle));
}

} // namespace quillet
