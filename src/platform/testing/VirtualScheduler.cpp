/*
 * Runs tasks in virtual time. Entries sit in a map keyed by due time and a sequence number, and
 * m_keyOfId finds an entry from the id that a handle holds. advanceBy() takes the earliest entry
 * each time, moves the FakeClock to its due time, and runs it; tasks that a task schedules within
 * the target run in the same call.
 */
#include "platform/testing/VirtualScheduler.h"

#include "platform/testing/FakeClock.h"

#include <algorithm>

namespace quillet {

// Destroying the handle cancels its timer. It holds only a weak reference to m_self, so a handle
// that outlives the scheduler does nothing.
class VirtualScheduler::Handle final : public TimerHandle {
public:
    Handle(std::weak_ptr<VirtualScheduler*> scheduler, std::uint64_t id)
        : m_scheduler(std::move(scheduler))
        , m_id(id)
    {
    }
    ~Handle() override
    {
        if (const auto scheduler = m_scheduler.lock()) {
            (*scheduler)->cancel(m_id);
        }
    }

private:
    std::weak_ptr<VirtualScheduler*> m_scheduler;
    std::uint64_t m_id;
};

VirtualScheduler::VirtualScheduler(FakeClock& clock)
    : m_clock(clock)
    , m_self(std::make_shared<VirtualScheduler*>(this))
{
}

VirtualScheduler::~VirtualScheduler() = default;

std::uint64_t VirtualScheduler::schedule(std::chrono::milliseconds due, Entry entry)
{
    // The sequence number breaks ties, so entries due at the same moment run in the order they
    // were scheduled.
    const Key key{due, m_nextSequence++};
    // A rescheduled repeating entry keeps its id, so its handle can still cancel it. A fresh id is
    // the sequence plus one and is therefore never 0.
    if (entry.id == 0) {
        entry.id = key.second + 1;
    }
    const std::uint64_t id = entry.id;
    m_keyOfId[id] = key;
    m_entries.emplace(key, std::move(entry));
    return id;
}

void VirtualScheduler::cancel(std::uint64_t id)
{
    const auto found = m_keyOfId.find(id);
    if (found == m_keyOfId.end()) {
        return;
    }
    // Cancelling an id that already fired or was cancelled finds nothing and returns.
    m_entries.erase(found->second);
    m_keyOfId.erase(found);
}

void VirtualScheduler::post(const QObject* guard, Task task)
{
    postDelayed(guard, std::chrono::milliseconds::zero(), std::move(task));
}

void VirtualScheduler::postDelayed(const QObject* guard, std::chrono::milliseconds delay, Task task)
{
    Entry entry;
    entry.guard = guard;
    entry.guarded = guard != nullptr;
    entry.task = std::make_shared<Task>(std::move(task));
    // A negative delay is clamped to now.
    schedule(m_elapsed + std::max(delay, std::chrono::milliseconds::zero()), std::move(entry));
}

std::unique_ptr<TimerHandle> VirtualScheduler::startTimer(std::chrono::milliseconds delay,
                                                          std::chrono::milliseconds interval,
                                                          bool repeating, Task task)
{
    Entry entry;
    // Because the interval is at least 1 ms, a repeating timer cannot fire endlessly at a single
    // instant.
    entry.interval = std::max(interval, std::chrono::milliseconds(1));
    entry.repeating = repeating;
    entry.task = std::make_shared<Task>(std::move(task));
    const std::uint64_t id =
        schedule(m_elapsed + std::max(delay, std::chrono::milliseconds::zero()), std::move(entry));
    return std::make_unique<Handle>(m_self, id);
}

std::unique_ptr<TimerHandle> VirtualScheduler::startRepeating(std::chrono::milliseconds interval,
                                                              Task task)
{
    return startTimer(interval, interval, true, std::move(task));
}

std::unique_ptr<TimerHandle> VirtualScheduler::startSingleShot(std::chrono::milliseconds delay,
                                                               Task task)
{
    return startTimer(delay, delay, false, std::move(task));
}

void VirtualScheduler::advanceBy(std::chrono::milliseconds duration)
{
    const std::chrono::milliseconds target =
        m_elapsed + std::max(duration, std::chrono::milliseconds::zero());
    // Example: a 1000 ms repeating timer and advanceBy(2500) fire it at 1000 and 2000, and the
    // clock ends at 2500.
    while (!m_entries.empty() && m_entries.begin()->first.first <= target) {
        auto node = m_entries.extract(m_entries.begin());
        const std::chrono::milliseconds due = node.key().first;
        Entry entry = std::move(node.mapped());
        // The id is dropped here; a repeating entry puts it back when it is rescheduled below.
        m_keyOfId.erase(entry.id);

        // The clock reaches each due time before the task runs, so the task sees its own moment.
        m_clock.advance(due - m_elapsed);
        m_elapsed = due;

        // A task whose guard object is gone is dropped, but time still moves to its due time.
        if (entry.guarded && entry.guard.isNull()) {
            continue;
        }
        // The task pointer is copied first because the entry is moved into schedule().
        const std::shared_ptr<Task> task = entry.task;
        if (entry.repeating) {
            // Rescheduled before it runs, so that the task may stop its own timer.
            schedule(due + entry.interval, std::move(entry));
        }
        (*task)();
    }
    // Time always reaches the target, even when nothing was due.
    m_clock.advance(target - m_elapsed);
    m_elapsed = target;
}

std::size_t VirtualScheduler::repeatingTimerCount() const
{
    // Only repeating entries still scheduled count; a cancelled timer or a fired single shot does
    // not.
    return static_cast<std::size_t>(
        std::count_if(m_entries.begin(), m_entries.end(),
                      [](const auto& pair) { return pair.second.repeating; }));
}

} // namespace quillet
