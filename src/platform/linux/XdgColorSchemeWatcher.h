#pragma once

#include <QDBusConnection>
#include <QDBusVariant>
#include <QObject>

#include <optional>

namespace quillet {

// The desktop's colour scheme from the XDG settings portal (org.freedesktop.appearance
// color-scheme): read once, then followed through the portal's SettingChanged signal.
class XdgColorSchemeWatcher : public QObject {
    Q_OBJECT

public:
    explicit XdgColorSchemeWatcher(const QDBusConnection& sessionBus, QObject* parent = nullptr);

    // 0 no preference, 1 dark, 2 light; nothing while the portal has not answered or has
    // no such setting.
    std::optional<uint> colorScheme() const { return m_colorScheme; }

Q_SIGNALS:
    void colorSchemeChanged();

private Q_SLOTS:
    void onSettingChanged(const QString& group, const QString& key, const QDBusVariant& value);

private:
    void setColorScheme(std::optional<uint> scheme);

    QDBusConnection m_bus;
    std::optional<uint> m_colorScheme;
    quint64 m_announcements = 0;
};

} // namespace quillet
