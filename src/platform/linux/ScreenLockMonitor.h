#pragma once

#include "platform/ScreenLock.h"

#include <memory>

class QDBusConnection;

namespace quillet {

class DBusScreenSaverWatcher;
class LogindSessionWatcher;

// The screen lock of a Linux session, from every source that tells it, each announcing its
// changes (nothing is polled): logind's LockedHint of the session, the
// org.freedesktop.ScreenSaver and org.gnome.ScreenSaver services, and the display
// server's own screen saver, which the foreground source reports. The screen counts as
// locked while any of them says so. Works the same under X11 and Wayland.
class ScreenLockMonitor final : public ScreenLock {
    Q_OBJECT

public:
    // logindSessionId: the session to follow; when empty, the session of this process.
    ScreenLockMonitor(const QDBusConnection& sessionBus, const QDBusConnection& systemBus,
                      const QString& logindSessionId, QObject* parent = nullptr);
    // This session: the session and system buses, $XDG_SESSION_ID.
    static std::unique_ptr<ScreenLockMonitor> forThisSession();
    ~ScreenLockMonitor() override;

    bool isLocked() const override { return m_locked; }
    // The display server's screen saver (on X11 the MIT-SCREEN-SAVER extension) came on or
    // went off.
    void setDisplayScreenSaverActive(bool active);

private:
    void update();

    std::unique_ptr<LogindSessionWatcher> m_logind;
    std::unique_ptr<DBusScreenSaverWatcher> m_freedesktopScreenSaver;
    std::unique_ptr<DBusScreenSaverWatcher> m_gnomeScreenSaver;
    bool m_displayScreenSaverActive = false;
    bool m_locked = false;
};

} // namespace quillet
