/*
 * Fakes two D-Bus services for integration tests: a screen saver that reports and announces
 * whether it is active, and a logind manager with one session whose LockedHint can be read and
 * changed. Each constructor registers a virtual object on the given connection and then takes a
 * well-known name, so a client under test can call it. Each setter stores the new state before it
 * emits the change signal, so a client that reads the value on that signal sees the new state.
 */
#include "StandInLockServices.h"

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QVariantMap>

namespace quillet::testing {

StandInScreenSaver::StandInScreenSaver(QDBusConnection connection, QString service, QString path,
                                       bool active)
    : m_connection(std::move(connection))
    , m_service(std::move(service))
    , m_path(std::move(path))
    , m_active(active)
{
    // The object is registered before the name is taken, so a client that calls as soon as the
    // name appears finds something to answer it.
    m_connection.registerVirtualObject(m_path, this);
    m_connection.registerService(m_service);
}

StandInScreenSaver::~StandInScreenSaver()
{
    m_connection.unregisterObject(m_path);
}

void StandInScreenSaver::setActive(bool active)
{
    m_active = active;
    QDBusMessage signal =
        QDBusMessage::createSignal(m_path, m_service, QStringLiteral("ActiveChanged"));
    // The signal's interface is the service name. handleMessage checks the interface against the
    // same name, so clients use one name for both.
    signal << active;
    m_connection.send(signal);
}

void StandInScreenSaver::leave()
{
    m_connection.unregisterService(m_service);
}

bool StandInScreenSaver::handleMessage(const QDBusMessage& message,
                                       const QDBusConnection& connection)
{
    // Any other interface or method is returned unhandled.
    if (message.interface() != m_service || message.member() != QLatin1String("GetActive")) {
        return false;
    }
    connection.send(message.createReply(m_active));
    return true;
}

StandInLogind::StandInLogind(QDBusConnection connection, bool lockedHint)
    : m_connection(std::move(connection))
    , m_lockedHint(lockedHint)
{
    // SubPath also routes the session path below this one to handleMessage.
    m_connection.registerVirtualObject(QStringLiteral("/org/freedesktop/login1"), this,
                                       QDBusConnection::SubPath);
    m_connection.registerService(QStringLiteral("org.freedesktop.login1"));
}

StandInLogind::~StandInLogind()
{
    m_connection.unregisterObject(QStringLiteral("/org/freedesktop/login1"));
}

void StandInLogind::setLockedHint(bool locked)
{
    m_lockedHint = locked;
    QDBusMessage signal = QDBusMessage::createSignal(
        QString::fromLatin1(kSessionPath), QStringLiteral("org.freedesktop.DBus.Properties"),
        QStringLiteral("PropertiesChanged"));
    // These are the PropertiesChanged arguments: the interface, a map of changed values, and an
    // empty list of invalidated properties.
    signal << QStringLiteral("org.freedesktop.login1.Session")
           << QVariantMap{{QStringLiteral("LockedHint"), locked}} << QStringList();
    m_connection.send(signal);
}

bool StandInLogind::handleMessage(const QDBusMessage& message, const QDBusConnection& connection)
{
    const QString member = message.member();
    if (message.path() == QLatin1String("/org/freedesktop/login1")) {
        // GetSessionByPID knows every PID. GetSession knows only sessionId(), so GetSession("3")
        // or any other method on this path gets NoSuchSession.
        const bool known =
            member == QLatin1String("GetSessionByPID") ||
            (member == QLatin1String("GetSession") && message.arguments().value(0) == sessionId());
        connection.send(
            known ? message.createReply(
                        QVariant::fromValue(QDBusObjectPath(QString::fromLatin1(kSessionPath))))
                  : message.createErrorReply(QStringLiteral("org.freedesktop.login1.NoSuchSession"),
                                             QStringLiteral("No such session")));
        return true;
    }
    // Only the property name is checked. The interface argument of Get is not read.
    if (message.path() == QLatin1String(kSessionPath) && member == QLatin1String("Get") &&
        message.arguments().value(1) == QLatin1String("LockedHint")) {
        // The QDBusVariant wrapping gives the reply the variant signature that Properties.Get
        // returns.
        connection.send(message.createReply(QVariant::fromValue(QDBusVariant(m_lockedHint))));
        return true;
    }
    return false;
}

} // namespace quillet::testing
