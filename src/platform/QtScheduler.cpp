/*
 * Implements the scheduler with QTimer. Posted tasks are one-shot timers bound to a context
 * object, so Qt drops them if that object is destroyed first. Started timers are owned by handles:
 * destroying a handle destroys its QTimer, which stops it and ends its connection.
 */
#include "platform/QtScheduler.h"

#include <QTimer>

namespace quillet {
namespace {

class QtTimerHandle final : public TimerHandle {
public:
    QtTimerHandle(std::chrono::milliseconds interval, bool singleShot, Scheduler::Task task)
    {
        m_timer.setInterval(interval);
        m_timer.setSingleShot(singleShot);
        // The timer itself is the receiver context, so the task's connection lives exactly as long
        // as the handle.
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, std::move(task));
        m_timer.start();
    }

private:
    QTimer m_timer;
};

} // namespace

QtScheduler::QtScheduler() = default;
QtScheduler::~QtScheduler() = default;

void QtScheduler::post(const QObject* guard, Task task)
{
    // A zero delay runs the task on a later turn of the event loop, not at once.
    postDelayed(guard, std::chrono::milliseconds::zero(), std::move(task));
}

void QtScheduler::postDelayed(const QObject* guard, std::chrono::milliseconds delay, Task task)
{
    QTimer::singleShot(delay, guard ? guard : &m_context, std::move(task));
}

std::unique_ptr<TimerHandle> QtScheduler::startRepeating(std::chrono::milliseconds interval,
                                                         Task task)
{
    return std::make_unique<QtTimerHandle>(interval, false, std::move(task));
}

std::unique_ptr<TimerHandle> QtScheduler::startSingleShot(std::chrono::milliseconds delay,
                                                          Task task)
{
    return std::make_unique<QtTimerHandle>(delay, true, std::move(task));
}

} // namespace quillet
