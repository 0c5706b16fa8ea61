#include "app/QuilletApp.h"

#include "app/AppDelegate.h"
#include "app/LazyInstance.h"
#include "app/LocationCheck.h"
#include "app/MenuBarAppManager.h"
#include "app/QuitSignalHandler.h"
#include "platform/QtAppearance.h"
#include "platform/QtPasteboard.h"
#include "platform/QtScheduler.h"
#include "platform/SystemClock.h"
#include "platform/SystemTrayStatusItem.h"
#include "platform/linux/AppcastUpdater.h"
#include "platform/linux/LinuxHardwareInfo.h"
#include "platform/linux/MessageBoxAlertPresenter.h"
#include "platform/linux/QtNetworkPathMonitor.h"
#include "platform/linux/SqlitePreferencesStore.h"
#include "platform/linux/X11ApplicationEnvironment.h"
#include "platform/linux/XdgAutostartLoginItemService.h"
#include "services/AnalyticsManager.h"
#include "services/LaunchAtLoginManager.h"
#include "services/ServiceEndpoints.h"
#include "services/UpdateManager.h"
#include "ui/DeferredViewHost.h"
#include "ui/ThemeManager.h"

#include <QCoreApplication>

namespace quillet {

// Declared in the order of construction; each one only refers to those above it.
struct QuilletApp::Components {
    SystemClock clock;
    QtScheduler scheduler;
    SqlitePreferencesStore store{SqlitePreferencesStore::defaultPath()};
    X11ApplicationEnvironment environment;
    LinuxHardwareInfo hardware;
    QtAppearance appearance;
    DeferredViewHost viewHost{DeferredViewHost::defaultModulePath()};
    MessageBoxAlertPresenter alerts;
    ThemeManager themeManager;
    ServiceEndpoints endpoints = ServiceEndpoints::configured();
    XdgAutostartLoginItemService loginItems{QString::fromLatin1(kMainBundleIdentifier),
                                            QCoreApplication::applicationFilePath()};
    LaunchAtLoginManager launchAtLogin{store, loginItems};
    QtNetworkPathMonitor networkMonitor;
    AnalyticsManager analytics{store,
                               clock,
                               scheduler,
                               networkMonitor,
                               hardware,
                               environment.mainBundle(),
                               endpoints.analyticsUrl};
    LazyInstance<UpdateManager> updates{[this] {
        return std::make_unique<UpdateManager>(
            store, scheduler, environment.mainBundle(), hardware,
            std::make_unique<AppcastUpdater>(environment, alerts, scheduler), endpoints.appcastUrl);
    }};
    QtPasteboard pasteboard;
    LocationCheck locationCheck{store, environment, alerts, scheduler};
    AppDelegate appDelegate{environment, locationCheck};
    MenuBarAppManager appManager{
        ShellServices{store, clock, scheduler, environment, hardware, appearance, viewHost, alerts,
                      themeManager, launchAtLogin, analytics, updates, pasteboard,
                      [] { return std::unique_ptr<StatusItem>(SystemTrayStatusItem::create()); },
                      nullptr, endpoints.donationUrl}};
    QuitSignalHandler quitSignals;
};

QuilletApp::QuilletApp()
    : m_components(std::make_unique<Components>())
{
    m_components->appDelegate.setAppManager(&m_components->appManager);
    connect(&m_components->quitSignals, &QuitSignalHandler::quitRequested, qApp,
            &QCoreApplication::quit);
    // Every orderly end (the quit entry, logout, kill) saves what was counted.
    connect(qApp, &QCoreApplication::aboutToQuit, this,
            [this] { m_components->appManager.applicationWillTerminate(); });
}

QuilletApp::~QuilletApp() = default;

void QuilletApp::start()
{
    m_components->scheduler.post(
        this, [this] { m_components->appDelegate.applicationDidFinishLaunching(); });
}

MenuBarAppManager& QuilletApp::appManager()
{
    return m_components->appManager;
}

AppDelegate& QuilletApp::appDelegate()
{
    return m_components->appDelegate;
}

} // namespace quillet
