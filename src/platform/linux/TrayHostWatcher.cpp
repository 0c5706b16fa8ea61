#include "platform/linux/TrayHostWatcher.h"

#include "platform/linux/DBusAnswer.h"
#include "platform/linux/XEmbedTray.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusServiceWatcher>

namespace quillet {
namespace {

const QString kWatcherService = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString kWatcherPath = QStringLiteral("/StatusNotifierWatcher");

} // namespace

TrayHostWatcher::TrayHostWatcher(const XEmbedTray& xembedTray, const QDBusConnection& sessionBus,
                                 QObject* parent)
    : QObject(parent)
    , m_xembedTray(xembedTray)
    , m_bus(std::make_unique<QDBusConnection>(sessionBus))
    , m_notifierWatcher(std::make_unique<QDBusServiceWatcher>(
          kWatcherService, sessionBus,
          QDBusServiceWatcher::WatchForRegistration | QDBusServiceWatcher::WatchForUnregistration))
{
    connect(&m_xembedTray, &XEmbedTray::windowChanged, this, [this](quint32 window) {
        if (window != 0) {
            Q_EMIT trayAppeared();
        }
    });
    if (!m_bus->isConnected()) {
        return;
    }
    m_bus->connect(kWatcherService, kWatcherPath, kWatcherService,
                   QStringLiteral("StatusNotifierHostRegistered"), this,
                   SLOT(onNotifierHostRegistered()));
    connect(m_notifierWatcher.get(), &QDBusServiceWatcher::serviceRegistered, this,
            &TrayHostWatcher::queryNotifierHost);
    connect(m_notifierWatcher.get(), &QDBusServiceWatcher::serviceUnregistered, this,
            [this] { setNotifierHost(false); });
    queryNotifierHost();
}

std::unique_ptr<TrayHostWatcher> TrayHostWatcher::forThisSession(const XEmbedTray& xembedTray)
{
    return std::make_unique<TrayHostWatcher>(xembedTray, QDBusConnection::sessionBus());
}

TrayHostWatcher::~TrayHostWatcher() = default;

bool TrayHostWatcher::hasTray() const
{
    return m_xembedTray.window() != 0 || m_notifierHost;
}

void TrayHostWatcher::onNotifierHostRegistered()
{
    setNotifierHost(true);
}

void TrayHostWatcher::queryNotifierHost()
{
    QDBusMessage call = QDBusMessage::createMethodCall(
        kWatcherService, kWatcherPath, QStringLiteral("org.freedesktop.DBus.Properties"),
        QStringLiteral("Get"));
    call << kWatcherService << QStringLiteral("IsStatusNotifierHostRegistered");
    whenAnswered(*m_bus, call, this, [this](const QVariant& registered) {
        if (registered.toBool()) {
            setNotifierHost(true);
        }
    });
}

void TrayHostWatcher::setNotifierHost(bool present)
{
    const bool appeared = present && !m_notifierHost;
    m_notifierHost = present;
    if (appeared) {
        Q_EMIT trayAppeared();
    }
}

} // namespace quillet
