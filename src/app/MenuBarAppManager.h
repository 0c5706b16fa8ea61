#pragma once

#include "app/ShellServices.h"
#include "tracking/AppUsageTrackerDelegate.h"
#include "ui/MenuBarCommands.h"

#include <QObject>
#include <QStringList>

#include <memory>
#include <optional>

namespace quillet {

class AboutViewModel;
class AppUsageTracker;
class BrowserAppleScript;
class ChromeWebTracker;
class DailyReportViewModel;
class HostedWindow;
class MenuBarViewModel;
class OnboardingViewModel;
class Popover;
class StatusItem;
class StatusItemView;

// Owns the tray item, the popover, the usage tracker and the onboarding, report and about
// windows; turns the tracker's idle ratio into the icon and the theme; pauses and resumes.
class MenuBarAppManager : public QObject, public AppUsageTrackerDelegate, public MenuBarCommands {
    Q_OBJECT
    Q_PROPERTY(double currentIdleRatio READ currentIdleRatio WRITE setCurrentIdleRatio NOTIFY
                   currentIdleRatioChanged)
    Q_PROPERTY(bool isSettingsShown READ isSettingsShown WRITE setIsSettingsShown NOTIFY
                   isSettingsShownChanged)

public:
    // Creates the tracker, which loads and repairs the stored data; nothing is shown yet.
    explicit MenuBarAppManager(ShellServices services, QObject* parent = nullptr);
    ~MenuBarAppManager() override;

    // Installs the tray item and the popover; the first icon update and the start of
    // tracking one second later are queued.
    void setup();
    // Becomes the tracker's delegate, starts tracking and the services, opens onboarding
    // on the first run.
    void setupTracking();
    // A click on the tray item.
    Q_INVOKABLE void togglePopover();
    Q_INVOKABLE void showPopover();
    void updateStatusItem();
    Q_INVOKABLE void pauseTracking() override;
    Q_INVOKABLE void resumeTracking() override;
    void showOnboarding();
    void completeOnboarding(bool analyticsEnabled, bool launchAtLogin, const QStringList& workApps);
    Q_INVOKABLE void showReport() override;
    Q_INVOKABLE void showAbout() override;
    // Ends the program; what is counted so far is saved on the way out.
    Q_INVOKABLE void quit() override;
    // The last step of every orderly end: today's list is saved.
    void applicationWillTerminate();

    void idleRatioDidChange(double ratio) override;

    double currentIdleRatio() const { return m_currentIdleRatio; }
    void setCurrentIdleRatio(double ratio);
    bool isSettingsShown() const { return m_isSettingsShown; }
    void setIsSettingsShown(bool shown);

    AppUsageTracker& appTracker() { return *m_appTracker; }
    // The website tracker, or nothing without a script runner.
    ChromeWebTracker* webTracker() const { return m_webTracker.get(); }
    StatusItem* statusItem() const { return m_statusItem.get(); }
    StatusItemView* statusItemView() const { return m_statusItemView.get(); }
    Popover* popover() const { return m_popover.get(); }
    HostedWindow* onboardingWindow() const { return m_onboardingWindow.get(); }
    HostedWindow* reportWindow() const { return m_reportWindow.get(); }
    HostedWindow* aboutWindow() const { return m_aboutWindow.get(); }
    MenuBarViewModel* menuBarViewModel() const { return m_menuBarViewModel.get(); }
    OnboardingViewModel* onboardingViewModel() const { return m_onboardingViewModel.get(); }
    DailyReportViewModel* reportViewModel() const { return m_reportViewModel.get(); }

Q_SIGNALS:
    void currentIdleRatioChanged();
    void isSettingsShownChanged();

private:
    void closePopover();
    // The view models of the popover and the report window work only while these are on
    // screen.
    void followViewsOnScreen();
    // Brings a window to the front, taking the focus.
    void present(HostedWindow& window);

    // Declared so that what refers to others goes first on destruction: the windows and
    // the popover before the view models they show, those before the tracker.
    ShellServices m_services;
    double m_currentIdleRatio = 0.0;
    bool m_isSettingsShown = false;
    // What the tray item's menu was last told, so that a tick that changes nothing sets
    // no text.
    std::optional<bool> m_statusItemPaused;
    // The last ratio the tracker handed over, stored on the turn after.
    std::optional<double> m_handedRatio;
    std::unique_ptr<AppUsageTracker> m_appTracker;
    std::unique_ptr<BrowserAppleScript> m_browserAppleScript;
    std::unique_ptr<ChromeWebTracker> m_webTracker;
    std::unique_ptr<MenuBarViewModel> m_menuBarViewModel;
    std::unique_ptr<OnboardingViewModel> m_onboardingViewModel;
    std::unique_ptr<DailyReportViewModel> m_reportViewModel;
    std::unique_ptr<AboutViewModel> m_aboutViewModel;
    std::unique_ptr<StatusItem> m_statusItem;
    std::unique_ptr<StatusItemView> m_statusItemView;
    std::unique_ptr<Popover> m_popover;
    std::unique_ptr<HostedWindow> m_onboardingWindow;
    std::unique_ptr<HostedWindow> m_reportWindow;
    std::unique_ptr<HostedWindow> m_aboutWindow;
};

} // namespace quillet
