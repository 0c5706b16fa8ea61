#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace quillet {

// Follows the LockedHint of this login session in systemd-logind (or elogind) on the
// system bus: the session is found once, then every change is announced by logind.
class LogindSessionWatcher : public QObject {
    Q_OBJECT

public:
    // sessionId: the session to follow ($XDG_SESSION_ID); when empty, the session of the
    // process processId.
    LogindSessionWatcher(const QDBusConnection& systemBus, const QString& sessionId,
                         quint32 processId, QObject* parent = nullptr);

    bool isLocked() const { return m_locked; }

Q_SIGNALS:
    void lockedChanged(bool locked);

private Q_SLOTS:
    void onPropertiesChanged(const QString& interface, const QVariantMap& changed,
                             const QStringList& invalidated);

private:
    void watchSession(const QString& path);
    void queryLockedHint();
    void setLocked(bool locked);

    QDBusConnection m_bus;
    QString m_sessionPath;
    bool m_locked = false;
    // Counts the announcements, so that an older answer does not undo a newer one.
    quint64 m_announcements = 0;
};

} // namespace quillet
