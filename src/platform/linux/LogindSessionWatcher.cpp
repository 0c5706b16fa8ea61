/*
 * Tracks whether this login session is locked through logind on the system bus. The constructor
 * asks the Manager for the session's object path, by id or by PID, without blocking. Once
 * answered, watchSession subscribes to PropertiesChanged on that path and reads LockedHint once.
 * Announced values are applied directly, while an invalidation triggers a fresh read. setLocked
 * emits lockedChanged only on a real change, and m_locked starts false, so a first reading of
 * false emits nothing.
 */
#include "platform/linux/LogindSessionWatcher.h"

#include "platform/Log.h"
#include "platform/linux/DBusAnswer.h"

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace quillet {
namespace {

const QString kService = QStringLiteral("org.freedesktop.login1");
const QString kSessionInterface = QStringLiteral("org.freedesktop.login1.Session");
const QString kPropertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");
const QString kLockedHint = QStringLiteral("LockedHint");

} // namespace

LogindSessionWatcher::LogindSessionWatcher(const QDBusConnection& systemBus,
                                           const QString& sessionId, quint32 processId,
                                           QObject* parent)
    : QObject(parent)
    , m_bus(systemBus)
{
    // Without a system bus the watcher stays unlocked and never emits.
    if (!m_bus.isConnected()) {
        logLine(QStringLiteral(
            "ℹ️ [锁屏] 没有系统 D-Bus，只从屏幕保护程序得知锁屏"));
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        kService, QStringLiteral("/org/freedesktop/login1"),
        QStringLiteral("org.freedesktop.login1.Manager"),
        sessionId.isEmpty() ? QStringLiteral("GetSessionByPID") : QStringLiteral("GetSession"));
    // GetSessionByPID takes the process ID as a D-Bus uint32, and GetSession takes the session id
    // string.
    if (sessionId.isEmpty()) {
        call << processId;
    } else {
        call << sessionId;
    }
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this](QDBusPendingCallWatcher* finished) {
                finished->deleteLater();
                const QDBusPendingReply<QDBusObjectPath> reply = *finished;
                // On failure nothing is subscribed and m_sessionPath stays empty, so the watcher
                // never emits.
                if (!reply.isValid()) {
                    logLine(QStringLiteral("ℹ️ [锁屏] 找不到 logind "
                                           "会话（%1），只从屏幕保护程序得知锁屏")
                                .arg(reply.error().message()));
                    return;
                }
                watchSession(reply.value().path());
            });
}

void LogindSessionWatcher::watchSession(const QString& path)
{
    m_sessionPath = path;
    // Subscribing before the first read means a change made while the Get is in flight is still
    // announced.
    m_bus.connect(kService, m_sessionPath, kPropertiesInterface,
                  QStringLiteral("PropertiesChanged"), this,
                  SLOT(onPropertiesChanged(QString, QVariantMap, QStringList)));
    queryLockedHint();
}

void LogindSessionWatcher::onPropertiesChanged(const QString& interface, const QVariantMap& changed,
                                               const QStringList& invalidated)
{
    if (interface != kSessionInterface) {
        return;
    }
    // A value carried in the signal wins over an invalidation, and it counts as an announcement so
    // that pending reads are discarded.
    if (const auto value = changed.constFind(kLockedHint); value != changed.cend()) {
        ++m_announcements;
        setLocked(value->toBool());
    } else if (invalidated.contains(kLockedHint)) {
        queryLockedHint();
    }
}

void LogindSessionWatcher::queryLockedHint()
{
    QDBusMessage call = QDBusMessage::createMethodCall(kService, m_sessionPath,
                                                       kPropertiesInterface, QStringLiteral("Get"));
    call << kSessionInterface << kLockedHint;
    // sentAfter is the count when the Get was sent. For example, a Get is sent at count 0, then a
    // signal with LockedHint true makes the count 1; when the Get's older answer false arrives, 0
    // differs from 1 and it is ignored.
    whenAnswered(m_bus, call, this, [this, sentAfter = m_announcements](const QVariant& locked) {
        if (sentAfter == m_announcements) {
            setLocked(locked.toBool());
        }
    });
}

void LogindSessionWatcher::setLocked(bool locked)
{
    // Repeated equal values, from both signals and reads, emit nothing.
    if (locked == m_locked) {
        return;
    }
    m_locked = locked;
    Q_EMIT lockedChanged(locked);
}

} // namespace quillet
