#include "platform/linux/ScreenLockMonitor.h"

#include "platform/Log.h"
#include "platform/linux/DBusScreenSaverWatcher.h"
#include "platform/linux/LogindSessionWatcher.h"

#include <QCoreApplication>
#include <QDBusConnection>

namespace quillet {

ScreenLockMonitor::ScreenLockMonitor(const QDBusConnection& sessionBus,
                                     const QDBusConnection& systemBus,
                                     const QString& logindSessionId, QObject* parent)
    : ScreenLock(parent)
    , m_logind(std::make_unique<LogindSessionWatcher>(
          systemBus, logindSessionId, static_cast<quint32>(QCoreApplication::applicationPid())))
    , m_freedesktopScreenSaver(std::make_unique<DBusScreenSaverWatcher>(
          sessionBus, QStringLiteral("org.freedesktop.ScreenSaver"),
          QStringLiteral("/org/freedesktop/ScreenSaver")))
    , m_gnomeScreenSaver(std::make_unique<DBusScreenSaverWatcher>(
          sessionBus, QStringLiteral("org.gnome.ScreenSaver"),
          QStringLiteral("/org/gnome/ScreenSaver")))
{
    connect(m_logind.get(), &LogindSessionWatcher::lockedChanged, this, &ScreenLockMonitor::update);
    for (DBusScreenSaverWatcher* watcher :
         {m_freedesktopScreenSaver.get(), m_gnomeScreenSaver.get()}) {
        connect(watcher, &DBusScreenSaverWatcher::activeChanged, this, &ScreenLockMonitor::update);
    }
}

std::unique_ptr<ScreenLockMonitor> ScreenLockMonitor::forThisSession()
{
    return std::make_unique<ScreenLockMonitor>(QDBusConnection::sessionBus(),
                                               QDBusConnection::systemBus(),
                                               qEnvironmentVariable("XDG_SESSION_ID"));
}

ScreenLockMonitor::~ScreenLockMonitor() = default;

void ScreenLockMonitor::setDisplayScreenSaverActive(bool active)
{
    m_displayScreenSaverActive = active;
    update();
}

void ScreenLockMonitor::update()
{
    const bool locked = m_logind->isLocked() || m_freedesktopScreenSaver->isActive() ||
                        m_gnomeScreenSaver->isActive() || m_displayScreenSaverActive;
    if (locked == m_locked) {
        return;
    }
    m_locked = locked;
    logLine(locked ? QStringLiteral("ℹ️ [锁屏] "
                                    "屏幕已锁定或屏幕保护程序已启动，锁屏期间不计时")
                   : QStringLiteral("ℹ️ [锁屏] 屏幕已解锁，从现在起继续计时"));
    Q_EMIT lockedChanged(locked);
}

} // namespace quillet
