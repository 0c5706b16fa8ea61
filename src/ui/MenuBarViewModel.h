#pragma once

#include "ui/AppSettingsViewModel.h"
#include "ui/ColorTheme.h"
#include "ui/ForegroundAccessHint.h"
#include "ui/IgnoredAppsViewModel.h"
#include "ui/RowListModel.h"
#include "ui/WorkAppChooserViewModel.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QUuid>
#include <QtQmlIntegration>

#include <memory>

namespace quillet {

class AnalyticsManager;
class AppRowModel;
class AppUsageTracker;
class ApplicationEnvironment;
class Clock;
class LaunchAtLoginManager;
class MenuBarCommands;
class PreferencesStore;
class Scheduler;
class TrayIconSetting;
class UpdateManager;
struct AppUsage;
struct PopoverDay;

// What the popover shows, recomputed from the tracker's published state each time it
// changes while the popover is open, and once as it opens: the percentage in the colours
// of its level, the two totals, the work and slacking lists cut to five rows, the update
// banner and the bottom bar. Building it settles the first-run start-at-login default.
class MenuBarViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The shell makes the popover's view model.")
    Q_PROPERTY(QString percentageText READ percentageText NOTIFY changed)
    Q_PROPERTY(quillet::QuilletTheme theme READ theme NOTIFY changed)
    Q_PROPERTY(QString workTotalText READ workTotalText NOTIFY changed)
    Q_PROPERTY(QString slackingTotalText READ slackingTotalText NOTIFY changed)
    Q_PROPERTY(bool isPaused READ isPaused NOTIFY changed)
    Q_PROPERTY(QString pauseResumeText READ pauseResumeText NOTIFY changed)
    Q_PROPERTY(bool hasWorkApps READ hasWorkApps NOTIFY changed)
    Q_PROPERTY(quillet::RowListModel* workRows READ workRows CONSTANT)
    Q_PROPERTY(quillet::RowListModel* slackingRows READ slackingRows CONSTANT)
    Q_PROPERTY(bool showAllWorkApps READ showAllWorkApps WRITE setShowAllWorkApps NOTIFY changed)
    Q_PROPERTY(bool showAllOtherApps READ showAllOtherApps WRITE setShowAllOtherApps NOTIFY changed)
    Q_PROPERTY(bool hasWorkToggle READ hasWorkToggle NOTIFY changed)
    Q_PROPERTY(bool hasOtherToggle READ hasOtherToggle NOTIFY changed)
    Q_PROPERTY(QString workToggleText READ workToggleText NOTIFY changed)
    Q_PROPERTY(QString otherToggleText READ otherToggleText NOTIFY changed)
    Q_PROPERTY(bool hasUpdateBadge READ hasUpdateBadge NOTIFY changed)
    Q_PROPERTY(QString availableUpdateText READ availableUpdateText NOTIFY changed)
    Q_PROPERTY(bool isWebTracking READ isWebTracking WRITE setWebTracking NOTIFY changed)
    Q_PROPERTY(QUuid refreshTrigger READ refreshTrigger NOTIFY changed)
    Q_PROPERTY(quillet::AppSettingsViewModel* settings READ settings CONSTANT)
    Q_PROPERTY(quillet::WorkAppChooserViewModel* workAppChooser READ workAppChooser CONSTANT)
    Q_PROPERTY(quillet::IgnoredAppsViewModel* ignoredApps READ ignoredApps CONSTANT)
    Q_PROPERTY(quillet::ForegroundAccessHint* foregroundHint READ foregroundHint CONSTANT)

public:
    // What the popover reads and calls.
    struct Services {
        MenuBarCommands& actions;
        AppUsageTracker& tracker;
        PreferencesStore& store;
        LaunchAtLoginManager& launchAtLogin;
        AnalyticsManager& analytics;
        Scheduler& scheduler;
        const Clock& clock;
        ApplicationEnvironment& environment;
        // The donation page.
        QUrl donationUrl;
        // The tray icon's colour, chosen in the settings.
        TrayIconSetting& trayIcon;
    };

    explicit MenuBarViewModel(Services services, QObject* parent = nullptr);
    ~MenuBarViewModel() override;

    // The idle ratio as a whole percentage: 100 from 1 up, 0 below 0, truncated between.
    static int percentage(double ratio);
    // Section totals: "59m", "1h 0m", "2h 2m".
    static QString totalText(double seconds);

    QString percentageText() const;
    QuilletTheme theme() const;
    // The totals of today's figures.
    QString workTotalText() const;
    QString slackingTotalText() const;
    bool isPaused() const;
    // The pause button's tooltip and accessible name.
    QString pauseResumeText() const;
    bool hasWorkApps() const;
    RowListModel* workRows() { return &m_workRows; }
    RowListModel* slackingRows() { return &m_slackingRows; }
    bool showAllWorkApps() const { return m_showAllWorkApps; }
    void setShowAllWorkApps(bool showAll);
    bool showAllOtherApps() const { return m_showAllOtherApps; }
    void setShowAllOtherApps(bool showAll);
    bool hasWorkToggle() const { return m_workListSize > kCollapsedRows; }
    bool hasOtherToggle() const { return m_slackingListSize > kCollapsedRows; }
    QString workToggleText() const;
    QString otherToggleText() const;
    bool hasUpdateBadge() const;
    // "版本 <version> 已可用" while a found release is known, else empty.
    QString availableUpdateText() const;
    bool isWebTracking() const { return m_isWebTracking; }
    void setWebTracking(bool tracking);
    QUuid refreshTrigger() const { return m_refreshTrigger; }
    AppSettingsViewModel* settings() const { return m_settings.get(); }
    WorkAppChooserViewModel* workAppChooser() const { return m_chooser.get(); }
    IgnoredAppsViewModel* ignoredApps() const { return m_ignoredApps.get(); }
    // What the desktop lacks for the application in front to be seen, while it lacks it.
    ForegroundAccessHint* foregroundHint() { return &m_foregroundHint; }

    // Whether the popover is open. Closed, it leaves the tracker's changes alone; opening
    // recomputes what it shows from the tracker's state of that moment.
    bool isActive() const { return m_isActive; }
    void setActive(bool active);

    // The update manager once the shell has made it; the banner and the update settings
    // follow it.
    void setUpdateManager(UpdateManager* updates);

    Q_INVOKABLE void pauseOrResume();
    Q_INVOKABLE void showReport();
    Q_INVOKABLE void openDonationPage();
    Q_INVOKABLE void showAvailableUpdate();
    Q_INVOKABLE void ignoreAvailableUpdate();
    // The browser rows' "开始追踪".
    Q_INVOKABLE void startWebTracking();
    // After a website moved between the lists: on the next turn, a new refresh trigger,
    // fresh lists and a recomputed ratio.
    void refreshAfterWebsiteChange();

Q_SIGNALS:
    void changed();
    void webTrackingRequested();

private:
    static constexpr int kCollapsedRows = 5;

    // Recomputes the lists and totals from the tracker and the stored website lists.
    void redraw();
    // A redraw now while the popover is open; closed, at the next opening.
    void redrawIfActive();
    void showList(const PopoverDay& day, const QList<AppUsage>& list, bool isWork,
                  RowListModel& model, QHash<QString, AppRowModel*>& cache, bool showAll);

    Services m_services;
    UpdateManager* m_updates = nullptr;
    bool m_isActive = false;
    bool m_showAllWorkApps = false;
    bool m_showAllOtherApps = false;
    qsizetype m_workListSize = 0;
    qsizetype m_slackingListSize = 0;
    bool m_isWebTracking = false;
    QUuid m_refreshTrigger = QUuid::createUuid();
    RowListModel m_workRows;
    RowListModel m_slackingRows;
    // Rows by identifier, so that a row stays the same object between redraws.
    QHash<QString, AppRowModel*> m_workRowCache;
    QHash<QString, AppRowModel*> m_slackingRowCache;
    std::unique_ptr<AppSettingsViewModel> m_settings;
    std::unique_ptr<WorkAppChooserViewModel> m_chooser;
    std::unique_ptr<IgnoredAppsViewModel> m_ignoredApps;
    ForegroundAccessHint m_foregroundHint{m_services.environment};
};

} // namespace quillet
