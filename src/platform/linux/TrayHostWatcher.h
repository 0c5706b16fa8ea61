#pragma once

#include "platform/linux/XEmbedTray.h"

#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <QObject>

namespace quillet {

// Whether the desktop has a tray, and when one (re)appears: an XEmbed tray (the owner of
// the _NET_SYSTEM_TRAY_S<n> selection) or a StatusNotifierItem host behind a
// StatusNotifierWatcher on the session bus. Both are announced; nothing is polled. Panels
// start after the program at login and restart while it runs, so the tray item follows
// this rather than asking once.
class TrayHostWatcher : public QObject {
    Q_OBJECT

public:
    TrayHostWatcher(const XEmbedTray& xembedTray, const QDBusConnection& sessionBus,
                    QObject* parent = nullptr);

    bool hasTray() const { return m_xembedTray.window() != 0 || m_notifierHost; }

Q_SIGNALS:
    // A tray appeared, or a tray was replaced by a new one (a restarted panel).
    void trayAppeared();

private Q_SLOTS:
    void onNotifierHostRegistered();

private:
    void queryNotifierHost();
    void setNotifierHost(bool present);

    const XEmbedTray& m_xembedTray;
    QDBusConnection m_bus;
    QDBusServiceWatcher m_notifierWatcher;
    bool m_notifierHost = false;
};

} // namespace quillet
