#pragma once

#include <QDBusConnection>
#include <QDBusVirtualObject>
#include <QString>

namespace quillet::testing {

// A screen-saver service as the desktops run it (org.freedesktop.ScreenSaver or
// org.gnome.ScreenSaver): it answers GetActive and announces ActiveChanged.
class StandInScreenSaver final : public QDBusVirtualObject {
    Q_OBJECT

public:
    // Takes the service name on the bus at once, active or not.
    StandInScreenSaver(QDBusConnection connection, QString service, QString path, bool active);
    ~StandInScreenSaver() override;

    void setActive(bool active);
    // Leaves the bus as a screen saver that ended would.
    void leave();

    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

private:
    QDBusConnection m_connection;
    QString m_service;
    QString m_path;
    bool m_active;
};

// systemd-logind with one session: the manager finds it by ID or process, the session
// answers its LockedHint property and announces its changes.
class StandInLogind final : public QDBusVirtualObject {
    Q_OBJECT

public:
    static constexpr const char* kSessionPath = "/org/freedesktop/login1/session/_32";

    StandInLogind(QDBusConnection connection, bool lockedHint);
    ~StandInLogind() override;

    void setLockedHint(bool locked);
    // The session ID the manager knows.
    static QString sessionId() { return QStringLiteral("2"); }

    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

private:
    QDBusConnection m_connection;
    bool m_lockedHint;
};

} // namespace quillet::testing
