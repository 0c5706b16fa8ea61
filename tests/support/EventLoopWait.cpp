/*
 * Polls a condition, letting queued events and timers run between checks, until it holds or the
 * deadline passes.
 */
#include "support/EventLoopWait.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

namespace quillet::testing {

bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout)
{
    const QDeadlineTimer deadline(timeout);
    while (!condition()) {
        if (deadline.hasExpired()) {
            return false;
        }
        // A nested loop lets signals be delivered, then quits after 5 ms so the condition is
        // rechecked promptly.
        QEventLoop loop;
        QTimer::singleShot(std::chrono::milliseconds(5), &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

} // namespace quillet::testing
