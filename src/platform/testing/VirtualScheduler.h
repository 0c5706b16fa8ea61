#pragma once

#include "platform/Scheduler.h"

#include <QPointer>

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>

namespace quillet {

class FakeClock;

// Timers in virtual time. advanceBy() moves a FakeClock forward and fires every due
// task in time order (tasks due at the same moment in the order they were scheduled),
// so a test of an hour of ticks runs in microseconds. Virtual time is monotonic like a
// real timer's: a test that sets the clock directly (a clock set back, a machine that
// slept) does not move the timers.
class VirtualScheduler final : public Scheduler {
public:
    explicit VirtualScheduler(FakeClock& clock);
    ~VirtualScheduler() override;

    void post(const QObject* guard, Task task) override;
    void postDelayed(const QObject* guard, std::chrono::milliseconds delay, Task task) override;
    std::unique_ptr<TimerHandle> startRepeating(std::chrono::milliseconds interval,
                                                Task task) override;
    std::unique_ptr<TimerHandle> startSingleShot(std::chrono::milliseconds delay,
                                                 Task task) override;

    // Moves virtual time (and the clock) forward by duration, firing what falls due.
    void advanceBy(std::chrono::milliseconds duration);
    // Runs every task that is due now, including tasks that they post.
    void runUntilIdle() { advanceBy(std::chrono::milliseconds::zero()); }

    // Virtual time since construction.
    std::chrono::milliseconds elapsed() const { return m_elapsed; }
    // Tasks and timers waiting to fire.
    std::size_t pendingCount() const { return m_entries.size(); }
    // Repeating timers alive.
    std::size_t repeatingTimerCount() const;

private:
    struct Entry {
        QPointer<const QObject> guard;
        bool guarded = false;
        std::chrono::milliseconds interval{0};
        bool repeating = false;
        std::uint64_t id = 0;
        std::shared_ptr<Task> task;
    };
    using Key = std::pair<std::chrono::milliseconds, std::uint64_t>;

    std::uint64_t schedule(std::chrono::milliseconds due, Entry entry);
    std::unique_ptr<TimerHandle> startTimer(std::chrono::milliseconds delay,
                                            std::chrono::milliseconds interval, bool repeating,
                                            Task task);
    void cancel(std::uint64_t id);

    class Handle;

    FakeClock& m_clock;
    std::chrono::milliseconds m_elapsed{0};
    std::uint64_t m_nextSequence = 0;
    std::map<Key, Entry> m_entries;
    std::map<std::uint64_t, Key> m_keyOfId;
    std::shared_ptr<VirtualScheduler*> m_self;
};

} // namespace quillet
