#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QVariant>

#include <functional>

namespace quillet {

// Sends call without waiting and hands the first value of its answer to onAnswer on the
// event loop, with any variant wrapping taken off (property values, the settings portal's
// doubly wrapped values). An error answer, or a receiver gone by then, calls nothing.
void whenAnswered(const QDBusConnection& bus, const QDBusMessage& call, QObject* receiver,
                  std::function<void(const QVariant& value)> onAnswer);

} // namespace quillet
