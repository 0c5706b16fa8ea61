/*
 * Builds every platform service and shared component in one Components struct, wires the pieces
 * that need each other only after all exist, and queues the launch. Members of Components are
 * initialised in declaration order and destroyed in reverse, so the manager and the signal handler
 * near the end go before the services they hold references to. The constructor links the delegate
 * to the manager, opens the browser bridge, feeds an X11 screen-saver state to the lock monitor,
 * and sends both signal-driven quits and aboutToQuit to the manager's final save. start() then
 * puts the launch work on the scheduler.
 */
#include "app/QuilletApp.h"

#include "app/AppDelegate.h"
#include "app/LazyInstance.h"
#include "app/LocationCheck.h"
#include "app/MenuBarAppManager.h"
#include "app/QuitSignalHandler.h"
#include "app/StoreUnavailableAlert.h"
#include "platform/LockAwareApplicationEnvironment.h"
#include "platform/MemoryRelease.h"
#include "platform/QtPasteboard.h"
#include "platform/QtScheduler.h"
#include "platform/SystemClock.h"
#include "platform/SystemTrayStatusItem.h"
#include "platform/linux/AppcastUpdater.h"
#include "platform/linux/BrowserBridgeScriptRunner.h"
#include "platform/linux/BrowserBridgeServer.h"
#include "platform/linux/LinuxApplicationEnvironment.h"
#include "platform/linux/LinuxHardwareInfo.h"
#include "platform/linux/MessageBoxAlertPresenter.h"
#include "platform/linux/PanelAppearance.h"
#include "platform/linux/QtNetworkPathMonitor.h"
#include "platform/linux/ScreenLockMonitor.h"
#include "platform/linux/SqlitePreferencesStore.h"
#include "platform/linux/TrayHostWatcher.h"
#include "platform/linux/X11ApplicationEnvironment.h"
#include "platform/linux/XEmbedTray.h"
#include "platform/linux/XdgAutostartLoginItemService.h"
#include "services/AnalyticsManager.h"
#include "services/LaunchAtLoginManager.h"
#include "services/ServiceEndpoints.h"
#include "services/UpdateManager.h"
#include "ui/DeferredViewHost.h"
#include "ui/ThemeManager.h"
#include "ui/TrayIconAppearance.h"
#include "ui/TrayIconSetting.h"

#include <QCoreApplication>

#include <chrono>

namespace quillet {
namespace {

using namespace std::chrono_literals;

// Tracking begins a second after launch; by then start-up is over.
constexpr auto kStartUpOver = 3s;

} // namespace

// Declared in the order of construction; each one only refers to those above it.
struct QuilletApp::Components {
    SystemClock clock;
    QtScheduler scheduler;
    // The store may fall back to running in memory; start() checks runsInMemory() and queues the
    // alert in that case.
    SqlitePreferencesStore store{SqlitePreferencesStore::defaultPath()};
    // Kept separately from environment below because the constructor inspects its concrete type
    // for X11 screen-saver support.
    std::unique_ptr<ApplicationEnvironment> sessionEnvironment =
        createApplicationEnvironment(scheduler);
    std::unique_ptr<ScreenLockMonitor> screenLock = ScreenLockMonitor::forThisSession();
    // Wraps the session environment together with the screen-lock monitor; everything after this
    // takes this wrapper, not sessionEnvironment.
    LockAwareApplicationEnvironment environment{*sessionEnvironment, *screenLock};
    LinuxHardwareInfo hardware;
    XEmbedTray xembedTray;
    // The tray-host watcher and the panel appearance both read from the same XEmbed tray member
    // declared just above.
    std::unique_ptr<TrayHostWatcher> trayHosts = TrayHostWatcher::forThisSession(xembedTray);
    std::unique_ptr<PanelAppearance> panelAppearance = PanelAppearance::forThisSession(xembedTray);
    // The settings popover binds the choice; the icon is drawn for it.
    TrayIconSetting trayIconSetting{store};
    // Combines the panel's appearance with the user's icon setting, so both must already exist.
    TrayIconAppearance appearance{*panelAppearance, trayIconSetting};
    // The views are released a minute after the last of them closed.
    DeferredViewHost viewHost{DeferredViewHost::defaultModulePath(), &scheduler};
    MessageBoxAlertPresenter alerts;
    // The browsers' tabs come over the bridge; the host lives beside the program.
    BrowserBridgeServer browserBridge;
    // The manifest names the host binary as quillet-browser-host inside the program's own
    // directory.
    BrowserBridgeScriptRunner scriptRunner{
        browserBridge.state(),
        NativeHostManifest::forCurrentUser(QCoreApplication::applicationDirPath() +
                                           QStringLiteral("/quillet-browser-host")),
        clock};
    ThemeManager themeManager;
    ServiceEndpoints endpoints = ServiceEndpoints::configured();
    XdgAutostartLoginItemService loginItems{QString::fromLatin1(kMainBundleIdentifier),
                                            QCoreApplication::applicationFilePath()};
    LaunchAtLoginManager launchAtLogin{store, loginItems};
    QtNetworkPathMonitor networkMonitor;
    // Receives references to store, clock, scheduler, network monitor and hardware, plus the
    // environment's main bundle, all of which are declared above it.
    AnalyticsManager analytics{store,
                               clock,
                               scheduler,
                               networkMonitor,
                               hardware,
                               environment.mainBundle(),
                               endpoints.analyticsUrl};
    // The factory captures this and reaches only members declared above it; it builds the
    // UpdateManager together with its AppcastUpdater.
    LazyInstance<UpdateManager> updates{[this] {
        return std::make_unique<UpdateManager>(
            store, scheduler, environment.mainBundle(), hardware,
            std::make_unique<AppcastUpdater>(environment, alerts, scheduler), endpoints.appcastUrl);
    }};
    QtPasteboard pasteboard;
    LocationCheck locationCheck{store, environment, alerts, scheduler};
    AppDelegate appDelegate{environment, locationCheck};
    // The manager gets references, not copies; the status-item factory makes a new
    // SystemTrayStatusItem over trayHosts on each call, and passing scriptRunner is what lets
    // websites be tracked.
    MenuBarAppManager appManager{
        ShellServices{store, clock, scheduler, environment, hardware, appearance, viewHost, alerts,
                      themeManager, launchAtLogin, analytics, updates, pasteboard, trayIconSetting,
                      [this] { return std::make_unique<SystemTrayStatusItem>(*trayHosts); },
                      &scriptRunner, endpoints.donationUrl}};
    // Declared after appManager, so it is destroyed first and restores the default signal actions
    // before the manager goes away.
    QuitSignalHandler quitSignals;
    StoreUnavailableAlert storeUnavailable{alerts, scheduler};
};

QuilletApp::QuilletApp()
    : m_components(std::make_unique<Components>())
{
    // Done only after Components is complete, because the delegate and the manager are separate
    // members.
    m_components->appDelegate.setAppManager(&m_components->appManager);
    m_components->browserBridge.listen();
    ScreenLockMonitor& screenLock = *m_components->screenLock;
    // Only an X display reports its own screen saver; Wayland desktops tell it over D-Bus.
    if (auto* x11 =
            qobject_cast<X11ApplicationEnvironment*>(m_components->sessionEnvironment.get())) {
        // Seeds the monitor with the current state, since the connection below reports only later
        // changes.
        screenLock.setDisplayScreenSaverActive(x11->isScreenSaverActive());
        connect(x11, &X11ApplicationEnvironment::screenSaverActiveChanged, &screenLock,
                &ScreenLockMonitor::setDisplayScreenSaverActive);
    }
    // QCoreApplication::quit takes no argument, so the signal number is dropped; the quit then
    // raises aboutToQuit below.
    connect(&m_components->quitSignals, &QuitSignalHandler::quitRequested, qApp,
            &QCoreApplication::quit);
    // Every orderly end (the quit entry, logout, kill) saves what was counted.
    connect(qApp, &QCoreApplication::aboutToQuit, this,
            [this] { m_components->appManager.applicationWillTerminate(); });
}

// Defined here, where Components is a complete type, so the unique_ptr can destroy it.
QuilletApp::~QuilletApp() = default;

void QuilletApp::start()
{
    // Posted rather than called, so the delegate's launch step runs on the event loop after
    // construction has returned.
    m_components->scheduler.post(
        this, [this] { m_components->appDelegate.applicationDidFinishLaunching(); });
    m_components->scheduler.postDelayed(this, kStartUpOver, [this] {
        // Runs after the kStartUpOver delay and hands whatever giveStartUpMemoryBack returns to
        // the view host.
        m_components->viewHost.setMappedBeforeViews(giveStartUpMemoryBack());
    });
    // show() queues the alert itself, so nothing is presented before the loop runs.
    if (m_components->store.runsInMemory()) {
        m_components->storeUnavailable.show(m_components->store.path(),
                                            m_components->store.unusableReason());
    }
}

// Returns a reference into Components; it stays valid as long as this object lives.
MenuBarAppManager& QuilletApp::appManager()
{
    return m_components->appManager;
}

AppDelegate& QuilletApp::appDelegate()
{
    return m_components->appDelegate;
}

} // namespace quillet
