/*
 * Wraps an asynchronous D-Bus call so that its first reply argument, with any nested QDBusVariant
 * unwrapped, reaches a callback on the receiver's event loop.
 */
#include "platform/linux/DBusAnswer.h"

#include <QDBusPendingCallWatcher>
#include <QDBusVariant>

namespace quillet {

void whenAnswered(const QDBusConnection& bus, const QDBusMessage& call, QObject* receiver,
                  std::function<void(const QVariant& value)> onAnswer)
{
    // Parenting to receiver deletes the watcher along with it, and using receiver as the
    // connection's context drops the connection at that point as well.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), receiver);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, receiver,
                     [onAnswer = std::move(onAnswer)](QDBusPendingCallWatcher* finished) {
                         finished->deleteLater();
                         const QDBusMessage reply = finished->reply();
                         if (reply.type() != QDBusMessage::ReplyMessage ||
                             reply.arguments().isEmpty()) {
                             return;
                         }
                         QVariant value = reply.arguments().constFirst();
                         // Loops because a value may be wrapped twice, a variant inside a variant.
                         while (value.userType() == qMetaTypeId<QDBusVariant>()) {
                             value = value.value<QDBusVariant>().variant();
                         }
                         onAnswer(value);
                     });
}

} // namespace quillet
