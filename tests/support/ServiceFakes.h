#pragma once

#include "platform/testing/FakeApplicationEnvironment.h"
#include "platform/testing/FakeClock.h"
#include "platform/testing/FakeHardwareInfo.h"
#include "platform/testing/FakeLoginItemService.h"
#include "platform/testing/FakeNetworkPathMonitor.h"
#include "platform/testing/MemoryPreferencesStore.h"
#include "platform/testing/VirtualScheduler.h"
#include "services/AnalyticsManager.h"
#include "services/LaunchAtLoginManager.h"
#include "storage/DataStorageManager.h"
#include "ui/TrayIconSetting.h"

namespace quillet::testing {

// The services the shell and the popover are built over, all fake or in memory: a clock
// standing at now, virtual timers, an in-memory store, a desktop, hardware, login items and
// a network of fakes, and the real statistics and settings over them.
struct ServiceFakes {
    explicit ServiceFakes(const QDateTime& now)
        : clock(now)
    {
    }

    // Stores records as today's usage.
    void seedToday(const QList<AppUsage>& records)
    {
        DataStorageManager(store, clock).saveUsage(records, clock.now());
    }

    FakeClock clock;
    VirtualScheduler scheduler{clock};
    MemoryPreferencesStore store;
    FakeApplicationEnvironment environment;
    FakeHardwareInfo hardware;
    FakeLoginItemService loginItems;
    LaunchAtLoginManager launchAtLogin{store, loginItems};
    FakeNetworkPathMonitor network;
    AnalyticsManager analytics{store,
                               clock,
                               scheduler,
                               network,
                               hardware,
                               environment.mainBundle(),
                               QStringLiteral("https://127.0.0.1/analytics.php")};
    TrayIconSetting trayIconSetting{store};
};

} // namespace quillet::testing
