/*
 * Follows the settings portal's color-scheme value. The constructor subscribes to SettingChanged
 * before it sends the asynchronous Read, so a change between the two is not missed.
 * m_announcements counts the signals, which lets a late Read answer be dropped when a newer signal
 * has already arrived. setColorScheme() emits only on a real change.
 */
#include "platform/linux/XdgColorSchemeWatcher.h"

#include "platform/linux/DBusAnswer.h"

#include <QDBusMessage>

namespace quillet {
namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString kGroup = QStringLiteral("org.freedesktop.appearance");
const QString kKey = QStringLiteral("color-scheme");

// A value that does not convert to an unsigned number reads as nothing.
std::optional<uint> schemeOf(const QVariant& value)
{
    bool ok = false;
    const uint scheme = value.toUInt(&ok);
    return ok ? std::optional<uint>(scheme) : std::nullopt;
}

} // namespace

XdgColorSchemeWatcher::XdgColorSchemeWatcher(const QDBusConnection& sessionBus, QObject* parent)
    : QObject(parent)
    , m_bus(sessionBus)
{
    // Without a connected bus the scheme stays nothing and no signal is ever emitted.
    if (!m_bus.isConnected()) {
        return;
    }
    m_bus.connect(kService, kPath, kInterface, QStringLiteral("SettingChanged"), this,
                  SLOT(onSettingChanged(QString, QString, QDBusVariant)));
    QDBusMessage call =
        QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Read"));
    call << kGroup << kKey;
    // Example: the Read is sent with sentAfter 0, a signal sets dark and moves the count to 1,
    // then the Read answers light; 0 differs from 1, so the stale answer is ignored.
    whenAnswered(m_bus, call, this, [this, sentAfter = m_announcements](const QVariant& value) {
        if (sentAfter == m_announcements) {
            setColorScheme(schemeOf(value));
        }
    });
}

void XdgColorSchemeWatcher::onSettingChanged(const QString& group, const QString& key,
                                             const QDBusVariant& value)
{
    if (group == kGroup && key == kKey) {
        ++m_announcements;
        setColorScheme(schemeOf(value.variant()));
    }
}

void XdgColorSchemeWatcher::setColorScheme(std::optional<uint> scheme)
{
    if (scheme != m_colorScheme) {
        m_colorScheme = scheme;
        Q_EMIT colorSchemeChanged();
    }
}

} // namespace quillet
