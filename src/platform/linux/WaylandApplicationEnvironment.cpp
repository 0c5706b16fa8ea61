#include "platform/linux/WaylandApplicationEnvironment.h"

#include "platform/linux/ApplicationCatalog.h"
#include "platform/linux/ApplicationIdentityResolver.h"
#include "platform/linux/DesktopEntryIndex.h"
#include "platform/linux/DesktopSession.h"
#include "platform/linux/ForegroundWindowSource.h"

#include <QCoreApplication>

namespace quillet {
namespace {

bool sameApplication(const ApplicationInfo& a, const ApplicationInfo& b)
{
    return a.bundleIdentifier == b.bundleIdentifier && a.processIdentifier == b.processIdentifier;
}

} // namespace

WaylandApplicationEnvironment::Options WaylandApplicationEnvironment::Options::fromEnvironment()
{
    Options options;
    options.applicationFolders = DesktopEntryIndex::standardApplicationFolders();
    options.locale = desktopsession::messagesLocale();
    options.ownProcessId = QCoreApplication::applicationPid();
    return options;
}

WaylandApplicationEnvironment::WaylandApplicationEnvironment(
    std::unique_ptr<ForegroundWindowSource> source, const Options& options, QObject* parent)
    : ApplicationEnvironment(parent)
    , m_mainBundle(MainBundle::current())
    , m_index(std::make_unique<DesktopEntryIndex>(options.applicationFolders))
    , m_resolver(std::make_unique<ApplicationIdentityResolver>(*m_index, options.ownProcessId))
    , m_catalog(std::make_unique<ApplicationCatalog>(*m_resolver, m_mainBundle, options.locale))
    , m_source(std::move(source))
{
    if (const std::optional<ToplevelWindow> active = m_source->activeWindow()) {
        m_frontmost = m_catalog->frontmostApplication(*active);
    }
    m_announced = m_frontmost;
    connect(m_source.get(), &ForegroundWindowSource::activeWindowChanged, this,
            &WaylandApplicationEnvironment::onActiveWindowChanged);
    connect(m_source.get(), &ForegroundWindowSource::accessChanged, this,
            &ApplicationEnvironment::foregroundAccessChanged);
}

WaylandApplicationEnvironment::~WaylandApplicationEnvironment() = default;

void WaylandApplicationEnvironment::onActiveWindowChanged(
    const std::optional<ToplevelWindow>& window)
{
    m_frontmost = window ? m_catalog->frontmostApplication(*window) : std::nullopt;
    if (m_frontmost && !(m_announced && sameApplication(*m_announced, *m_frontmost))) {
        m_announced = m_frontmost;
        Q_EMIT applicationActivated(*m_frontmost);
    }
}

std::optional<ApplicationInfo> WaylandApplicationEnvironment::frontmostApplication() const
{
    return m_frontmost;
}

QList<ApplicationInfo> WaylandApplicationEnvironment::runningApplications() const
{
    return m_catalog->runningApplications(m_source->windows());
}

std::optional<ApplicationInfo>
WaylandApplicationEnvironment::installedApplication(const QString& bundleIdentifier) const
{
    return m_catalog->installedApplication(bundleIdentifier);
}

MainBundle WaylandApplicationEnvironment::mainBundle() const
{
    return m_mainBundle;
}

bool WaylandApplicationEnvironment::openUrl(const QUrl& url)
{
    return desktopsession::openUrl(url);
}

void WaylandApplicationEnvironment::setAccessoryActivationPolicy()
{
    m_catalog->setOwnApplicationAccessory();
}

void WaylandApplicationEnvironment::activate(bool ignoringOtherApps)
{
    desktopsession::raiseOwnWindows(ignoringOtherApps);
}

void WaylandApplicationEnvironment::terminate()
{
    QCoreApplication::exit(0);
}

ForegroundAccess WaylandApplicationEnvironment::foregroundAccess() const
{
    return m_source->access();
}

} // namespace quillet
