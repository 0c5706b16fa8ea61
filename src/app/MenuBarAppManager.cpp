/*
 * Owns the tray shell: the usage tracker, the browser trackers when a script runner is given, the
 * status icon, the popover and the onboarding, report and about windows. The constructor builds
 * the trackers. setup makes the status item, the popover's model and the popover, then posts the
 * first icon update and, one second later, setupTracking. setupTracking starts tracking, creates
 * the update manager on first use and may open onboarding. The tracker reports ratio changes
 * through idleRatioDidChange, which updates the theme and the icon on a later scheduler turn.
 * Windows are built on first request, and closed windows are dropped on a later turn.
 */
#include "app/MenuBarAppManager.h"

#include "platform/ApplicationEnvironment.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/PreferencesStore.h"
#include "platform/Scheduler.h"
#include "platform/StatusItem.h"
#include "report/CurrentSystemInfo.h"
#include "services/AnalyticsManager.h"
#include "services/LaunchAtLoginManager.h"
#include "services/UpdateManager.h"
#include "storage/StoreKeys.h"
#include "tracking/AppUsageTracker.h"
#include "ui/AboutViewModel.h"
#include "ui/ColorTheme.h"
#include "ui/DailyReportViewModel.h"
#include "ui/MenuBarViewModel.h"
#include "ui/OnboardingViewModel.h"
#include "ui/ReportImageRenderer.h"
#include "ui/StatusItemView.h"
#include "ui/ThemeManager.h"
#include "ui/ViewHost.h"
#include "web/BrowserAppleScript.h"
#include "web/ChromeWebTracker.h"

#include <QCoreApplication>

#include <chrono>
#include <cmath>

namespace quillet {
namespace {

using namespace std::chrono_literals;

// The gap between setup and setupTracking, so the tracker and the update manager start one second
// after the shell is built.
constexpr auto kTrackingStartDelay = 1000ms;

// A view of the program's QML module, in the theme, showing viewModel.
RootView themedView(const char* name, ThemeManager& themeManager, QObject* viewModel)
{
    // For example, "MenuBarView" gives qrc:/qt/qml/Quillet/MenuBarView.qml, with themeManager and
    // viewModel handed to the view as its two initial properties.
    return RootView{QUrl(QStringLiteral("qrc:/qt/qml/Quillet/%1.qml").arg(QLatin1String(name))),
                    {{QStringLiteral("themeManager"), QVariant::fromValue(&themeManager)},
                     {QStringLiteral("viewModel"), QVariant::fromValue(viewModel)}}};
}

} // namespace

MenuBarAppManager::MenuBarAppManager(ShellServices services, QObject* parent)
    : QObject(parent)
    , m_services(std::move(services))
{
    // The system-info factory reads the hardware, the store and the main bundle on each call, so
    // it reflects their state at that moment.
    m_appTracker = std::make_unique<AppUsageTracker>(
        m_services.store, m_services.clock, m_services.scheduler, m_services.environment, [this] {
            return currentSystemInfo(m_services.hardware, m_services.store,
                                     m_services.environment.mainBundle());
        });
    // Without a script runner, m_browserAppleScript and m_webTracker stay null. setupTracking,
    // applicationWillTerminate and the onboarding prompt each test them before use.
    if (m_services.scriptRunner != nullptr) {
        m_browserAppleScript =
            std::make_unique<BrowserAppleScript>(*m_services.scriptRunner, m_services.environment,
                                                 m_services.alerts, m_services.scheduler);
        m_webTracker = std::make_unique<ChromeWebTracker>(
            *m_browserAppleScript, m_services.environment, m_services.clock, m_services.scheduler);
        m_webTracker->setAppTracker(m_appTracker.get());
    }
    // Starts at a ratio of 1.0, so the theme and the value the icon shows are set before the
    // tracker reports anything.
    setCurrentIdleRatio(1.0);
}

MenuBarAppManager::~MenuBarAppManager()
{
    // Clears the delegate that setupTracking installed, before the members, the tracker among
    // them, are destroyed.
    m_appTracker->setDelegate(nullptr);
}

void MenuBarAppManager::setCurrentIdleRatio(double ratio)
{
    m_currentIdleRatio = ratio;
    // Every view follows the theme: one that stays is not handed to them again.
    const QuilletTheme theme = ColorTheme::themeForRatio(ratio);
    // The theme is set only when themeForRatio gives a different one. currentIdleRatioChanged is
    // still emitted on every call.
    if (!(theme == m_services.themeManager.currentTheme())) {
        m_services.themeManager.setCurrentTheme(theme);
    }
    Q_EMIT currentIdleRatioChanged();
}

void MenuBarAppManager::setIsSettingsShown(bool shown)
{
    m_isSettingsShown = shown;
    Q_EMIT isSettingsShownChanged();
}

void MenuBarAppManager::setup()
{
    m_statusItem = m_services.makeStatusItem();
    // With no tray there is no icon view and no popover. Later code tests both pointers, so
    // tracking and the windows still work without a tray.
    if (m_statusItem) {
        m_statusItemView = std::make_unique<StatusItemView>(
            m_statusItem->iconSize(), m_services.appearance, m_services.scheduler, [this] {
                // ifCreated only reads the update manager, so the badge check never creates it.
                // Before setupTracking has run, no badge is shown.
                const UpdateManager* updates = m_services.updates.ifCreated();
                return updates && updates->hasUpdateBadge();
            });
        m_statusItem->setImage(m_statusItemView->image());
        connect(m_statusItemView.get(), &StatusItemView::imageChanged, m_statusItem.get(),
                &StatusItem::setImage);
        connect(m_statusItem.get(), &StatusItem::clicked, this, &MenuBarAppManager::togglePopover);
        connect(m_statusItem.get(), &StatusItem::openRequested, this,
                &MenuBarAppManager::showPopover);
        // One menu entry toggles between pausing and resuming, according to the tracker's current
        // state.
        connect(m_statusItem.get(), &StatusItem::pauseResumeRequested, this, [this] {
            if (m_appTracker->isPaused()) {
                resumeTracking();
            } else {
                pauseTracking();
            }
        });
        connect(m_statusItem.get(), &StatusItem::quitRequested, this, &MenuBarAppManager::quit);
        connect(m_statusItem.get(), &StatusItem::iconSizeChanged, m_statusItemView.get(),
                [this] { m_statusItemView->setBounds(m_statusItem->iconSize()); });
    }
    // Building the popover's model applies the first-run start-at-login default, with a
    // tray or without one.
    m_menuBarViewModel = std::make_unique<MenuBarViewModel>(MenuBarViewModel::Services{
        *this, *m_appTracker, m_services.store, m_services.launchAtLogin, m_services.analytics,
        m_services.scheduler, m_services.clock, m_services.environment,
        QUrl(m_services.donationUrl), m_services.trayIconSetting});
    // The host calls this whenever one of its views changes visibility, which keeps each view
    // model's active flag in step with the screen.
    m_services.viewHost.setVisibilityObserver([this] { followViewsOnScreen(); });
    if (m_statusItem) {
        m_popover = m_services.viewHost.createPopover(
            themedView("MenuBarView", m_services.themeManager, m_menuBarViewModel.get()));
    } else {
        logLine(QStringLiteral(
            "⚠️ 没有可用的系统托盘，图标与弹出面板不会显示"));
    }
    // The first icon update and the start of tracking are both posted, so they run after setup has
    // returned and the event loop has turned.
    m_services.scheduler.post(this, [this] { updateStatusItem(); });
    m_services.scheduler.postDelayed(this, kTrackingStartDelay, [this] { setupTracking(); });
}

void MenuBarAppManager::setupTracking()
{
    m_appTracker->setDelegate(this);
    m_appTracker->startTracking();
    // Websites are counted from the start, not only once the popover has been opened.
    if (m_webTracker) {
        m_webTracker->startTracking();
    }
    m_services.analytics.recordLaunch();
    // Whether the manager exists is checked before get() can create it. The view model and the
    // icon badge are wired only when this call is the one that creates it.
    const bool firstUpdateManager = m_services.updates.ifCreated() == nullptr;
    UpdateManager& updates = m_services.updates.get();
    if (firstUpdateManager && m_menuBarViewModel) {
        m_menuBarViewModel->setUpdateManager(&updates);
    }
    if (firstUpdateManager && m_statusItemView) {
        connect(&updates, &UpdateManager::updateBadgeStateChanged, m_statusItemView.get(),
                &StatusItemView::updateBadgeStateChanged);
        // Called once by hand, so the icon shows the badge state the manager already holds when it
        // is connected.
        m_statusItemView->updateBadgeStateChanged();
    }
    if (!m_services.store.boolForKey(keys::kHasCompletedOnboarding)) {
        showOnboarding();
    }
}

void MenuBarAppManager::idleRatioDidChange(double ratio)
{
    // A tick that leaves the ratio as it was changes nothing the icon or a theme shows.
    if (m_handedRatio == ratio) {
        return;
    }
    m_handedRatio = ratio;
    // ratio is captured by value, so each posted update applies the ratio of its own tick, even if
    // m_handedRatio has changed by then.
    m_services.scheduler.post(this, [this, ratio] {
        setCurrentIdleRatio(ratio);
        updateStatusItem();
    });
}

void MenuBarAppManager::updateStatusItem()
{
    const bool paused = m_appTracker->isPaused();
    // setPaused reaches the status item only when the paused state differs from the last one it
    // was given.
    if (m_statusItem && m_statusItemPaused != paused) {
        m_statusItemPaused = paused;
        m_statusItem->setPaused(paused);
    }
    if (!m_statusItemView) {
        return;
    }
    if (paused) {
        m_statusItemView->showPlayIcon();
    } else {
        // The value is truncated, not rounded: a ratio of 0.427 shows 42 and 0.999 shows 99.
        m_statusItemView->updatePercentage(
            static_cast<int>(std::trunc(m_currentIdleRatio * 100.0)));
    }
}

void MenuBarAppManager::togglePopover()
{
    // A click while tracking is paused resumes tracking and does not open the popover.
    if (m_appTracker->isPaused()) {
        m_appTracker->resume();
        updateStatusItem();
        return;
    }
    if (m_popover && m_popover->isShown()) {
        m_popover->close();
    } else if (!m_popover || !m_popover->wasJustDismissed()) {
        showPopover();
    }
}

void MenuBarAppManager::showPopover()
{
    if (!m_statusItem || !m_popover) {
        return;
    }
    m_services.environment.activate(false);
    // Recomputed before the first frame, not after it.
    m_menuBarViewModel->setActive(true);
    m_popover->show(m_statusItem->geometry());
    followViewsOnScreen();
    // makeKey is posted, so it runs on a later turn after show and after the view models have been
    // updated.
    m_services.scheduler.post(this, [this] { m_popover->makeKey(); });
}

void MenuBarAppManager::closePopover()
{
    if (m_popover) {
        m_popover->close();
    }
}

void MenuBarAppManager::pauseTracking()
{
    m_appTracker->pause();
    updateStatusItem();
    // Pausing and resuming both close the popover after the icon has been updated.
    closePopover();
}

void MenuBarAppManager::resumeTracking()
{
    m_appTracker->resume();
    updateStatusItem();
    closePopover();
}

void MenuBarAppManager::showOnboarding()
{
    // The onboarding view model and window are built on a later turn, after setupTracking has
    // returned.
    m_services.scheduler.post(this, [this] {
        m_onboardingViewModel = std::make_unique<OnboardingViewModel>(
            m_services.environment,
            [this](bool analytics, bool launchAtLogin, const QStringList& apps) {
                completeOnboarding(analytics, launchAtLogin, apps);
            },
            [this] {
                if (m_browserAppleScript) {
                    m_browserAppleScript->triggerAutomationPrompt();
                }
            });
        m_onboardingWindow = m_services.viewHost.createWindow(WindowSpec{
            tr("Quillet - 欢迎使用"), QSize(560, 480), true,
            themedView("OnboardingView", m_services.themeManager, m_onboardingViewModel.get())});
        present(*m_onboardingWindow);
    });
}

void MenuBarAppManager::completeOnboarding(bool analyticsEnabled, bool launchAtLogin,
                                           const QStringList& workApps)
{
    m_services.analytics.setEnabled(analyticsEnabled);
    m_services.launchAtLogin.setLaunchAtLogin(launchAtLogin);
    m_services.store.setStringArray(keys::kWorkApps, workApps);
    // The tracker reloads its settings only after the new work list is stored, so it classifies by
    // that list. The completion flag is written last.
    m_appTracker->loadSettings();
    m_services.store.setBool(keys::kHasCompletedOnboarding, true);
    if (m_onboardingWindow) {
        m_onboardingWindow->close();
    }
    // Dropped on a later turn: the call comes from a button inside that window.
    m_services.scheduler.post(this, [this] {
        m_onboardingWindow.reset();
        m_onboardingViewModel.reset();
    });
}

void MenuBarAppManager::showReport()
{
    closePopover();
    // The report window and its view model are built together on the first request and reused
    // afterwards, until the close callback drops both.
    if (!m_reportWindow) {
        m_reportViewModel = std::make_unique<DailyReportViewModel>(
            *m_appTracker, m_services.clock, m_services.scheduler,
            m_services.viewHost.createReportImageRenderer(), m_services.pasteboard, [this] {
                if (m_reportWindow) {
                    m_reportWindow->close();
                }
                // Dropped on a later turn: the call comes from inside that window.
                m_services.scheduler.post(this, [this] {
                    m_reportWindow.reset();
                    m_reportViewModel.reset();
                });
            });
        m_reportWindow = m_services.viewHost.createWindow(WindowSpec{
            tr("今日摸鱼报告分享图"), QSize(740, 450), false,
            themedView("DailyReportView", m_services.themeManager, m_reportViewModel.get())});
    }
    // The model is marked active before the window is shown, and appear is called only after
    // present.
    m_reportViewModel->setActive(true);
    present(*m_reportWindow);
    m_reportViewModel->appear();
}

void MenuBarAppManager::showAbout()
{
    closePopover();
    if (!m_aboutWindow) {
        m_aboutViewModel = std::make_unique<AboutViewModel>(m_services.environment);
        m_aboutWindow = m_services.viewHost.createWindow(
            WindowSpec{tr("关于"), QSize(300, 400), false,
                       themedView("AboutView", m_services.themeManager, m_aboutViewModel.get())});
    }
    present(*m_aboutWindow);
}

// Called by the host's visibility observer and by showPopover. Each model is active only while its
// own window is on screen.
void MenuBarAppManager::followViewsOnScreen()
{
    if (m_menuBarViewModel) {
        m_menuBarViewModel->setActive(m_popover && m_popover->isShown());
    }
    if (m_reportViewModel) {
        m_reportViewModel->setActive(m_reportWindow && m_reportWindow->isVisible());
    }
}

void MenuBarAppManager::present(HostedWindow& window)
{
    // Windows activate the program with true, while showPopover passes false.
    m_services.environment.activate(true);
    window.showAndActivate();
}

void MenuBarAppManager::quit()
{
    m_services.environment.terminate();
}

void MenuBarAppManager::applicationWillTerminate()
{
    // Charged up to this moment, as pausing does, then saved: the page being timed as well
    // as the application in front.
    if (m_webTracker) {
        // The page being timed is charged before the application tick, and stopTracking comes
        // last, after both have been charged.
        m_webTracker->recordWebsiteUsage();
    }
    m_appTracker->updateCurrentApp();
    m_appTracker->stopTracking();
}

} // namespace quillet
