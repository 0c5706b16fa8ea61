#pragma once

#include "platform/Scheduler.h"

#include <QObject>

namespace quillet {

// Scheduler on the Qt event loop of the main thread.
class QtScheduler final : public Scheduler {
public:
    QtScheduler();
    ~QtScheduler() override;

    void post(const QObject* guard, Task task) override;
    void postDelayed(const QObject* guard, std::chrono::milliseconds delay, Task task) override;
    std::unique_ptr<TimerHandle> startRepeating(std::chrono::milliseconds interval,
                                                Task task) override;
    std::unique_ptr<TimerHandle> startSingleShot(std::chrono::milliseconds delay,
                                                 Task task) override;

private:
    // Context of unguarded tasks: they die with the scheduler.
    QObject m_context;
};

} // namespace quillet
