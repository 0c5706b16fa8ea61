#include "PrivateBus.h"
#include "StandInLockServices.h"
#include "support/EventLoopWait.h"

#include "platform/LockAwareApplicationEnvironment.h"
#include "platform/linux/ScreenLockMonitor.h"
#include "platform/testing/FakeApplicationEnvironment.h"
#include "platform/testing/FakeClock.h"
#include "platform/testing/MemoryPreferencesStore.h"
#include "platform/testing/VirtualScheduler.h"
#include "tracking/AppUsageTracker.h"

#include <QDBusMessage>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

using namespace std::chrono_literals;

namespace quillet::testing {
namespace {

// The three ways a desktop tells that the screen is locked.
enum class LockSource { freedesktopScreenSaver, gnomeScreenSaver, logind };

// The label exists only for SCOPED_TRACE, so a failure names the source it came from.
const char* nameOf(LockSource source)
{
    switch (source) {
    case LockSource::freedesktopScreenSaver:
        return "org.freedesktop.ScreenSaver";
    case LockSource::gnomeScreenSaver:
        return "org.gnome.ScreenSaver";
    case LockSource::logind:
        return "logind LockedHint";
    }
    // Not reached for the three listed sources; it gives the function a return after the switch.
    return "";
}

// The order in which the looping tests visit the sources.
constexpr LockSource kSources[] = {LockSource::freedesktopScreenSaver, LockSource::gnomeScreenSaver,
                                   LockSource::logind};

// One stand-in desktop service on its own connection to the private bus.
class StandIn {
public:
    StandIn(LockSource source, QDBusConnection connection, bool locked)
    {
        switch (source) {
        case LockSource::freedesktopScreenSaver:
            m_screenSaver = std::make_unique<StandInScreenSaver>(
                connection, QStringLiteral("org.freedesktop.ScreenSaver"),
                QStringLiteral("/org/freedesktop/ScreenSaver"), locked);
            break;
        case LockSource::gnomeScreenSaver:
            m_screenSaver = std::make_unique<StandInScreenSaver>(
                connection, QStringLiteral("org.gnome.ScreenSaver"),
                QStringLiteral("/org/gnome/ScreenSaver"), locked);
            break;
        case LockSource::logind:
            m_logind = std::make_unique<StandInLogind>(connection, locked);
            break;
        }
    }

    void setLocked(bool locked)
    {
        if (m_screenSaver) {
            m_screenSaver->setActive(locked);
        } else {
            m_logind->setLockedHint(locked);
        }
    }
    StandInScreenSaver* screenSaver() const { return m_screenSaver.get(); }

private:
    std::unique_ptr<StandInScreenSaver> m_screenSaver;
    std::unique_ptr<StandInLogind> m_logind;
};

class ScreenLockMonitorTest : public ::testing::Test {
protected:
    // Every test needs the daemon; an empty address means PrivateBus could not start it.
    void SetUp() override { ASSERT_FALSE(bus.address().isEmpty()) << "dbus-daemon did not start"; }

    QDBusConnection newConnection()
    {
        // A fresh name per call matters because QDBusConnection::connectToBus with a name already
        // in use returns that existing connection instead of a new one.
        return bus.connect(QStringLiteral("connection-%1").arg(++m_connections));
    }
    std::unique_ptr<StandIn> startStandIn(LockSource source, bool locked)
    {
        return std::make_unique<StandIn>(source, newConnection(), locked);
    }
    // The session and the system bus are both the private bus here.
    std::unique_ptr<ScreenLockMonitor> startMonitor()
    {
        const QDBusConnection connection = newConnection();
        // Passing one connection twice puts both the session-bus and the system-bus sources on the
        // private bus.
        return std::make_unique<ScreenLockMonitor>(connection, connection,
                                                   StandInLogind::sessionId());
    }
    // Lets every message sent so far be answered: one call to the bus and its reply pass
    // after all of them.
    void settle()
    {
        QDBusConnection connection = newConnection();
        // A blocking call answered by the bus itself. The two processEvents calls then let queued
        // signals, and the work they start, run.
        connection.call(QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
            QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetId")));
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

    PrivateBus bus;

private:
    int m_connections = 0;
};

TEST_F(ScreenLockMonitorTest, EachSourceLocksAndUnlocksWithItsAnnouncements)
{
    for (const LockSource source : kSources) {
        SCOPED_TRACE(nameOf(source));
        auto standIn = startStandIn(source, false);
        auto monitor = startMonitor();
        QSignalSpy changes(monitor.get(), &ScreenLock::lockedChanged);
        // Lets the monitor's start-up queries be answered before the unlocked state is checked.
        settle();
        EXPECT_FALSE(monitor->isLocked());

        standIn->setLocked(true);
        ASSERT_TRUE(waitUntil([&] { return monitor->isLocked(); }));
        standIn->setLocked(false);
        ASSERT_TRUE(waitUntil([&] { return !monitor->isLocked(); }));
        // Exactly two changes: one lock and one unlock, with no repeated announcement.
        ASSERT_EQ(changes.size(), 2);
        EXPECT_EQ(changes.at(0).at(0), true);
        EXPECT_EQ(changes.at(1).at(0), false);
    }
}

TEST_F(ScreenLockMonitorTest, AScreenLockedBeforeStartIsFoundLocked)
{
    for (const LockSource source : kSources) {
        SCOPED_TRACE(nameOf(source));
        auto standIn = startStandIn(source, true);
        auto monitor = startMonitor();
        EXPECT_TRUE(waitUntil([&] { return monitor->isLocked(); }));
    }
}

TEST_F(ScreenLockMonitorTest, TheScreenStaysLockedWhileAnySourceSaysSo)
{
    auto gnome = startStandIn(LockSource::gnomeScreenSaver, false);
    auto logind = startStandIn(LockSource::logind, false);
    auto monitor = startMonitor();
    // settle is used here because the gnome unlock below must change nothing, leaving no condition
    // for waitUntil to wait on.
    settle();

    logind->setLocked(true);
    ASSERT_TRUE(waitUntil([&] { return monitor->isLocked(); }));
    gnome->setLocked(true);
    settle();
    gnome->setLocked(false);
    settle();
    EXPECT_TRUE(monitor->isLocked()) << "logind still says locked";
    logind->setLocked(false);
    EXPECT_TRUE(waitUntil([&] { return !monitor->isLocked(); }));

    // The display's own screen saver is one more lock source, set directly rather than over D-Bus.
    monitor->setDisplayScreenSaverActive(true);
    EXPECT_TRUE(monitor->isLocked()) << "the display's own screen saver";
    monitor->setDisplayScreenSaverActive(false);
    EXPECT_FALSE(monitor->isLocked());
}

TEST_F(ScreenLockMonitorTest, AScreenSaverThatLeavesTheBusCoversNothing)
{
    auto standIn = startStandIn(LockSource::freedesktopScreenSaver, true);
    auto monitor = startMonitor();
    ASSERT_TRUE(waitUntil([&] { return monitor->isLocked(); }));

    // The service leaves the bus while still locked, and its lock must then no longer count.
    standIn->screenSaver()->leave();
    EXPECT_TRUE(waitUntil([&] { return !monitor->isLocked(); }));
}

// The tracker over the windows seen through the lock, with virtual time: a lock stops the
// charging at once and an unlock resumes it from that moment.
TEST_F(ScreenLockMonitorTest, LockingStopsChargingAndUnlockingResumesFromThatMoment)
{
    const QTimeZone zone(QByteArrayLiteral("Europe/Berlin"));
    const QString notes = QStringLiteral("com.example.Notes");
    for (const LockSource source : kSources) {
        SCOPED_TRACE(nameOf(source));
        auto standIn = startStandIn(source, false);
        auto monitor = startMonitor();
        settle();
        // A fixed time in a fixed zone makes today and the tick times deterministic.
        FakeClock clock{QDateTime(QDate(2026, 3, 2), QTime(9, 0), zone), zone};
        VirtualScheduler scheduler{clock};
        MemoryPreferencesStore store;
        FakeApplicationEnvironment windows;
        LockAwareApplicationEnvironment environment{windows, *monitor};
        windows.activateApplication(notes);
        // The tracker sees windows only through the lock-aware environment, which is how the
        // monitor's lock reaches it.
        AppUsageTracker tracker(store, clock, scheduler, environment, [] { return SystemInfo{}; });
        tracker.startTracking();
        // Runs the work startTracking scheduled, so charging starts at the clock's start time.
        scheduler.runUntilIdle();
        const auto notesTime = [&] {
            const QList<AppUsage> today = tracker.todayUsage();
            return today.isEmpty() ? 0.0 : today.first().duration;
        };

        // 5 min 4 s is 304 s. The expected 304 shows the part of the interval up to the lock is
        // charged.
        scheduler.advanceBy(5min + 4s);
        standIn->setLocked(true);
        ASSERT_TRUE(waitUntil([&] { return monitor->isLocked(); }));
        EXPECT_EQ(notesTime(), 304.0) << "charged up to the lock";

        // One hour of virtual time passes while locked, and the total must stay at 304.
        scheduler.advanceBy(1h);
        EXPECT_EQ(notesTime(), 304.0) << "nothing while locked";

        standIn->setLocked(false);
        ASSERT_TRUE(waitUntil([&] { return !monitor->isLocked(); }));
        // The unlock came 4 s after a tick; the next tick is 6 s later.
        scheduler.advanceBy(6s);
        // 304 plus the 6 s since the unlock gives 310, so none of the locked hour is charged.
        EXPECT_EQ(notesTime(), 310.0) << "charged again from the unlock";
        // Still one record: unlocking resumes charging Notes rather than starting a new entry.
        EXPECT_EQ(tracker.todayUsage().size(), 1);
    }
}

} // namespace
} // namespace quillet::testing
