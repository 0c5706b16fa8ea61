/*
 * Exercises VirtualScheduler driven by a FakeClock. advanceBy runs due tasks in time order while
 * moving the clock, and repeating timers live only as long as the handle returned to the caller.
 * Tasks guarded by a QObject are dropped when the guard dies, and handles may outlive their
 * scheduler. The fixture records each task's name with the scheduler's elapsed milliseconds.
 */
#include "platform/testing/VirtualScheduler.h"
#include "platform/testing/FakeClock.h"

#include <QObject>

#include <gtest/gtest.h>

#include <memory>

using namespace std::chrono_literals;

namespace quillet {
namespace {

class VirtualSchedulerTest : public ::testing::Test {
protected:
    FakeClock clock;
    VirtualScheduler scheduler{clock};
    QStringList fired;

    // Returns a task that appends name@elapsed-milliseconds, so "tick@10000" means a tick at 10 s;
    // a single list then shows both order and timing.
    Scheduler::Task record(const QString& name)
    {
        return [this, name] {
            fired.append(name + QLatin1Char('@') + QString::number(scheduler.elapsed().count()));
        };
    }
};

TEST_F(VirtualSchedulerTest, FiresDueTasksInTimeOrderAndMovesTheClock)
{
    const QDateTime start = clock.now();
    // The handles must stay alive in this scope, because destroying one stops its timer, as the
    // next test shows.
    auto tick = scheduler.startRepeating(10s, record(QStringLiteral("tick")));
    auto save = scheduler.startRepeating(60s, record(QStringLiteral("save")));
    scheduler.postDelayed(nullptr, 15s, record(QStringLiteral("once")));
    scheduler.post(nullptr, record(QStringLiteral("now")));

    scheduler.advanceBy(60s);

    // At 60 s the autosave was due before the tick was rescheduled for that moment.
    EXPECT_EQ(fired, (QStringList{"now@0", "tick@10000", "once@15000", "tick@20000", "tick@30000",
                                  "tick@40000", "tick@50000", "save@60000", "tick@60000"}));
    EXPECT_EQ(start.secsTo(clock.now()), 60);
}

TEST_F(VirtualSchedulerTest, DestroyingTheHandleStopsTheTimer)
{
    auto tick = scheduler.startRepeating(10s, record(QStringLiteral("tick")));
    auto once = scheduler.startSingleShot(5s, record(QStringLiteral("once")));
    scheduler.advanceBy(10s);
    // By now the tick has fired once, at 10 s. After the reset nothing runs in the next 60 s, and
    // the fired single-shot leaves nothing pending either.
    tick.reset();
    scheduler.advanceBy(60s);
    EXPECT_EQ(fired, (QStringList{"once@5000", "tick@10000"}));
    EXPECT_EQ(scheduler.pendingCount(), 0u);
    EXPECT_EQ(scheduler.repeatingTimerCount(), 0u);
}

TEST_F(VirtualSchedulerTest, ATimerMayStopItselfAndTasksMayPostMore)
{
    std::unique_ptr<TimerHandle> tick;
    // The task resets the handle that owns it, so the scheduler must cope with a timer stopped
    // during its own run; the post made just before still runs once.
    tick = scheduler.startRepeating(10s, [&] {
        fired.append(QStringLiteral("tick"));
        scheduler.post(nullptr, [&] { fired.append(QStringLiteral("posted")); });
        tick.reset();
    });
    scheduler.advanceBy(30s);
    EXPECT_EQ(fired, (QStringList{"tick", "posted"}));
}

TEST_F(VirtualSchedulerTest, GuardedTasksAreDroppedWithTheirGuard)
{
    auto guard = std::make_unique<QObject>();
    scheduler.post(guard.get(), record(QStringLiteral("guarded")));
    scheduler.postDelayed(guard.get(), 1s, record(QStringLiteral("later")));
    scheduler.post(nullptr, record(QStringLiteral("free")));
    // Both guarded tasks are dropped, including the delayed one that was not yet due.
    guard.reset();
    scheduler.advanceBy(2s);
    EXPECT_EQ(fired, (QStringList{"free@0"}));
}

TEST_F(VirtualSchedulerTest, SettingTheClockDirectlyDoesNotMoveTheTimers)
{
    auto tick = scheduler.startRepeating(10s, record(QStringLiteral("tick")));
    clock.advance(2h); // the machine slept: timers are monotonic
    scheduler.advanceBy(9s);
    EXPECT_TRUE(fired.isEmpty());
    scheduler.advanceBy(1s);
    EXPECT_EQ(fired, (QStringList{"tick@10000"}));
}

// Under AddressSanitizer a handle that reached into the dead scheduler fails this test.
TEST_F(VirtualSchedulerTest, HandlesOutlivingTheSchedulerAreHarmless)
{
    // A second scheduler on the same clock whose handle is destroyed after it; the fixture's own
    // scheduler must stay empty.
    auto other = std::make_unique<VirtualScheduler>(clock);
    auto handle = other->startRepeating(1s, [] {});
    other.reset();
    handle.reset();
    EXPECT_EQ(scheduler.pendingCount(), 0u);
}

} // namespace
} // namespace quillet
