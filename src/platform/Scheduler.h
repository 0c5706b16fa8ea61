#pragma once

#include <chrono>
#include <functional>
#include <memory>

class QObject;

namespace quillet {

// A running timer; destroying the handle stops it, so an owner that goes away takes
// its timers with it.
class TimerHandle {
public:
    virtual ~TimerHandle() = default;
};

// The main loop's queue and timers. Everything runs on the main thread.
class Scheduler {
public:
    using Task = std::function<void()>;

    virtual ~Scheduler() = default;

    // Runs task on a later turn of the main loop, after the current work returns. When
    // guard is given and destroyed first, the task is dropped (it holds its owner weakly).
    virtual void post(const QObject* guard, Task task) = 0;
    // Runs task once, delay from now; dropped like post() when guard goes away.
    virtual void postDelayed(const QObject* guard, std::chrono::milliseconds delay, Task task) = 0;
    // Runs task every interval until the handle is destroyed.
    [[nodiscard]] virtual std::unique_ptr<TimerHandle>
    startRepeating(std::chrono::milliseconds interval, Task task) = 0;
    // Runs task once after delay unless the handle is destroyed before.
    [[nodiscard]] virtual std::unique_ptr<TimerHandle>
    startSingleShot(std::chrono::milliseconds delay, Task task) = 0;
};

} // namespace quillet
