#pragma once

#include <QObject>

#include <memory>

class QDBusConnection;
class QDBusServiceWatcher;

namespace quillet {

class XEmbedTray;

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
    // Over the session bus of this session.
    static std::unique_ptr<TrayHostWatcher> forThisSession(const XEmbedTray& xembedTray);
    ~TrayHostWatcher() override;

    bool hasTray() const;

Q_SIGNALS:
    // A tray appeared, or a tray was replaced by a new one (a restarted panel).
    void trayAppeared();

private Q_SLOTS:
    void onNotifierHostRegistered();

private:
    void queryNotifierHost();
    void setNotifierHost(bool present);

    const XEmbedTray& m_xembedTray;
    std::unique_ptr<QDBusConnection> m_bus;
    std::unique_ptr<QDBusServiceWatcher> m_notifierWatcher;
    bool m_notifierHost = false;
};

} // namespace quillet
