#include "platform/linux/DBusScreenSaverWatcher.h"

#include "platform/linux/DBusAnswer.h"

#include <QDBusMessage>

namespace quillet {

DBusScreenSaverWatcher::DBusScreenSaverWatcher(const QDBusConnection& bus, const QString& service,
                                               const QString& path, QObject* parent)
    : QObject(parent)
    , m_bus(bus)
    , m_service(service)
    , m_path(path)
    , m_serviceWatcher(service, bus,
                       QDBusServiceWatcher::WatchForRegistration |
                           QDBusServiceWatcher::WatchForUnregistration)
{
    if (!m_bus.isConnected()) {
        return;
    }
    // Any path: KDE announces on /ScreenSaver as well as on the standard one.
    m_bus.connect(m_service, QString(), m_service, QStringLiteral("ActiveChanged"), this,
                  SLOT(onActiveChanged(bool)));
    connect(&m_serviceWatcher, &QDBusServiceWatcher::serviceRegistered, this,
            &DBusScreenSaverWatcher::queryActive);
    // A screen saver that ended (or crashed) covers nothing any more.
    connect(&m_serviceWatcher, &QDBusServiceWatcher::serviceUnregistered, this, [this] {
        ++m_announcements;
        setActive(false);
    });
    queryActive();
}

void DBusScreenSaverWatcher::onActiveChanged(bool active)
{
    ++m_announcements;
    setActive(active);
}

void DBusScreenSaverWatcher::queryActive()
{
    const QDBusMessage call =
        QDBusMessage::createMethodCall(m_service, m_path, m_service, QStringLiteral("GetActive"));
    // No such service is the common case: that desktop has another locker.
    whenAnswered(m_bus, call, this, [this, sentAfter = m_announcements](const QVariant& active) {
        if (sentAfter == m_announcements) {
            setActive(active.toBool());
        }
    });
}

void DBusScreenSaverWatcher::setActive(bool active)
{
    if (active == m_active) {
        return;
    }
    m_active = active;
    Q_EMIT activeChanged(active);
}

} // namespace quillet
