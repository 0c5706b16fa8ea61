/*
 * Checks charging while the screen is locked, using a tracker built on the lock-aware environment.
 * That environment wraps the fixture's fake environment and a fake screen lock. The tests lock and
 * unlock at chosen moments of virtual time and compare the charged seconds.
 */
#include "TrackerFixture.h"

#include "platform/LockAwareApplicationEnvironment.h"
#include "platform/SystemComponents.h"
#include "platform/testing/FakeScreenLock.h"

#include <functional>
#include <vector>

using namespace std::chrono_literals;

namespace quillet::testing {
namespace {

// The tracker sees the windows through the lock: while the screen is locked the locked
// screen is in front, whatever window has the focus underneath.
class LockedScreenChargingTest : public TrackerFixture {
protected:
    // The tracker is built here rather than by the fixture because it must use the lock-aware
    // environment. It gets a system-info supplier that returns default values, and the fixture's
    // delegate.
    AppUsageTracker& createLockAwareTracker()
    {
        tracker = std::make_unique<AppUsageTracker>(store, clock, scheduler, lockAware,
                                                    [] { return SystemInfo{}; });
        tracker->setDelegate(&delegate);
        return *tracker;
    }

    // The lock is declared before the lock-aware environment because members are initialised in
    // declaration order, and the environment takes the lock when it is constructed.
    FakeScreenLock lock;
    LockAwareApplicationEnvironment lockAware{environment, lock};
};

TEST_F(LockedScreenChargingTest, ALockedHourIsChargedToNobody)
{
    struct Step {
        const char* event;
        std::function<void()> act;
        std::optional<double> notes;
        std::optional<double> editor;
    };
    environment.activateApplication(kNotes);
    createLockAwareTracker().startTracking();
    // Startup work queued on the scheduler runs before the first step, so the steps measure from a
    // settled start.
    scheduler.runUntilIdle();
    // The steps run in order and their totals are cumulative. An empty optional means the
    // application has no record at all.
    const std::vector<Step> steps{
        {"locked after 5 min 4 s",
         [&] {
             scheduler.advanceBy(5min + 4s);
             lock.setLocked(true);
         },
         304.0, std::nullopt},
        {"an hour behind the lock", [&] { scheduler.advanceBy(1h); }, 304.0, std::nullopt},
        {"a window takes the focus behind the lock",
         [&] {
             environment.activateApplication(kEditor);
             scheduler.advanceBy(10min);
         },
         304.0, std::nullopt},
        {"unlocked 7 s after a tick",
         [&] {
             scheduler.advanceBy(3s);
             lock.setLocked(false);
         },
         304.0, std::nullopt},
        {"the tick 3 s after unlocking", [&] { scheduler.advanceBy(3s); }, 304.0, 3.0},
        {"ten minutes later", [&] { scheduler.advanceBy(10min); }, 304.0, 603.0},
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(todayDuration(kNotes), step.notes) << step.event;
        EXPECT_EQ(todayDuration(kEditor), step.editor) << step.event;
    }
    // Only Notes and Editor have records.
    EXPECT_EQ(tracker->todayUsage().size(), 2) << "the locked screen has no record";
}

TEST_F(LockedScreenChargingTest, UnlockingResumesTheApplicationThatWasInFront)
{
    environment.activateApplication(kNotes);
    createLockAwareTracker().startTracking();
    scheduler.runUntilIdle();
    scheduler.advanceBy(30s);
    lock.setLocked(true);
    EXPECT_EQ(tracker->currentApp(), QString::fromLatin1(kLockedScreenBundleIdentifier));

    // After 30 s on Notes, 2 h 7 s pass behind the lock.
    scheduler.advanceBy(2h + 7s);
    lock.setLocked(false);
    EXPECT_EQ(tracker->currentApp(), kNotes);
    scheduler.advanceBy(3s);
    // 30 s before locking plus 3 s after unlocking makes 33 s.
    EXPECT_EQ(todayDuration(kNotes), 33.0) << "the 3 s since the unlock, none of the lock";
}

} // namespace
} // namespace quillet::testing
