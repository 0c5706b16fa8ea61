#pragma once

#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <QObject>
#include <QString>

namespace quillet {

// Follows one screen-saver service on the session bus (org.freedesktop.ScreenSaver, or
// GNOME's org.gnome.ScreenSaver): its ActiveChanged signal, its GetActive answer when it
// starts and when watching begins, and inactive when it leaves the bus.
class DBusScreenSaverWatcher : public QObject {
    Q_OBJECT

public:
    // service: the bus name, which is also the interface; path: where GetActive is asked.
    DBusScreenSaverWatcher(const QDBusConnection& bus, const QString& service, const QString& path,
                           QObject* parent = nullptr);

    bool isActive() const { return m_active; }

Q_SIGNALS:
    void activeChanged(bool active);

private Q_SLOTS:
    void onActiveChanged(bool active);

private:
    void queryActive();
    void setActive(bool active);

    QDBusConnection m_bus;
    QString m_service;
    QString m_path;
    QDBusServiceWatcher m_serviceWatcher;
    bool m_active = false;
    // Counts the announcements, so that an answer to GetActive sent before the latest one
    // does not undo it.
    quint64 m_announcements = 0;
};

} // namespace quillet
