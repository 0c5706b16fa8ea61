#include "platform/linux/X11ApplicationEnvironment.h"

#include "platform/Log.h"
#include "platform/linux/ActiveWindowTracker.h"
#include "platform/linux/ApplicationCatalog.h"
#include "platform/linux/ApplicationIdentityResolver.h"
#include "platform/linux/DesktopEntryIndex.h"
#include "platform/linux/DesktopSession.h"
#include "platform/linux/XcbConnection.h"
#include "platform/linux/XcbEventWatcher.h"
#include "platform/linux/XcbWindowReader.h"

#include <QCoreApplication>

namespace quillet {

X11ApplicationEnvironment::Options X11ApplicationEnvironment::Options::fromEnvironment()
{
    Options options;
    options.displayName = qgetenv("DISPLAY");
    options.applicationFolders = DesktopEntryIndex::standardApplicationFolders();
    options.locale = desktopsession::messagesLocale();
    options.waylandSession = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
                             qEnvironmentVariable("XDG_SESSION_TYPE") == QLatin1String("wayland");
    return options;
}

X11ApplicationEnvironment::X11ApplicationEnvironment(Options options, QObject* parent)
    : ApplicationEnvironment(parent)
    , m_mainBundle(MainBundle::current())
    , m_index(std::make_unique<DesktopEntryIndex>(options.applicationFolders))
    , m_resolver(std::make_unique<ApplicationIdentityResolver>(*m_index,
                                                               QCoreApplication::applicationPid()))
    , m_catalog(std::make_unique<ApplicationCatalog>(*m_resolver, m_mainBundle, options.locale))
{
    connectToDisplay(options);
}

X11ApplicationEnvironment::~X11ApplicationEnvironment() = default;

void X11ApplicationEnvironment::connectToDisplay(const Options& options)
{
    XcbConnection::Opened opened = XcbConnection::open(options.displayName);
    if (!opened.connection) {
        const QString why = options.waylandSession
                                ? QStringLiteral("Wayland 会话中无法访问 XWayland（%1）")
                                : QStringLiteral("无法连接 X11 显示（%1）");
        logLine(QStringLiteral("⚠️ [前台应用] ") + why.arg(opened.error) +
                QStringLiteral("：前台应用跟踪需要 X11 或 XWayland，本次运行不计时"));
        return;
    }
    if (options.waylandSession) {
        logLine(QStringLiteral("⚠️ [前台应用] Wayland 会话：只能识别通过 XWayland "
                               "运行的应用窗口"));
    }
    m_connection = std::move(opened.connection);
    m_reader = std::make_unique<XcbWindowReader>(*m_connection);
    m_watcher = std::make_unique<XcbEventWatcher>(*m_connection);
    m_tracker =
        std::make_unique<ActiveWindowTracker>(*m_connection, *m_reader, *m_watcher, *m_catalog);
    connect(m_tracker.get(), &ActiveWindowTracker::applicationActivated, this,
            &ApplicationEnvironment::applicationActivated);
    connect(m_watcher.get(), &XcbEventWatcher::connectionLost, this, [this] {
        logLine(QStringLiteral("❌ [前台应用] 与 X11 显示的连接已断开，前台应用跟踪停止"));
        m_tracker->clear();
    });
    m_tracker->start();
    if (m_connection->screenSaverEventBase()) {
        m_watcher->watchScreenSaver();
        m_screenSaverActive = m_reader->screenSaverActive();
        connect(m_watcher.get(), &XcbEventWatcher::screenSaverChanged, this, [this](bool active) {
            if (active != m_screenSaverActive) {
                m_screenSaverActive = active;
                Q_EMIT screenSaverActiveChanged(active);
            }
        });
    }
}

std::optional<ApplicationInfo> X11ApplicationEnvironment::frontmostApplication() const
{
    return m_tracker ? m_tracker->frontmostApplication() : std::nullopt;
}

QList<ApplicationInfo> X11ApplicationEnvironment::runningApplications() const
{
    if (!m_reader || m_connection->hasError()) {
        return {};
    }
    const QList<WindowInfo> windows = m_reader->windows(m_reader->clientList());
    QList<ApplicationInfo> applications = m_catalog->runningApplications(
        windows, [this](quint32 window) { return m_reader->iconData(window); });
    m_watcher->deliverQueuedEventsSoon();
    return applications;
}

std::optional<ApplicationInfo>
X11ApplicationEnvironment::installedApplication(const QString& bundleIdentifier) const
{
    return m_catalog->installedApplication(bundleIdentifier);
}

MainBundle X11ApplicationEnvironment::mainBundle() const
{
    return m_mainBundle;
}

bool X11ApplicationEnvironment::openUrl(const QUrl& url)
{
    return desktopsession::openUrl(url);
}

void X11ApplicationEnvironment::setAccessoryActivationPolicy()
{
    // The program's windows keep themselves out of the taskbar; what is left is to
    // report the program as an accessory application.
    m_catalog->setOwnApplicationAccessory();
}

void X11ApplicationEnvironment::activate(bool ignoringOtherApps)
{
    desktopsession::raiseOwnWindows(ignoringOtherApps);
}

void X11ApplicationEnvironment::terminate()
{
    QCoreApplication::exit(0);
}

} // namespace quillet
