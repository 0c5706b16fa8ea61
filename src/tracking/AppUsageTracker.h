#pragma once

#include "model/AppUsage.h"
#include "model/DailyReport.h"
#include "model/SystemInfo.h"
#include "storage/DataStorageManager.h"
#include "tracking/ApplicationNames.h"
#include "tracking/DayFigures.h"
#include "tracking/IdleRatioCalculator.h"
#include "tracking/UsageClassification.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMap>
#include <QMetaObject>
#include <QObject>
#include <QSet>
#include <QString>
#include <QTimeZone>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace quillet {

class AppUsageTrackerDelegate;
class ApplicationEnvironment;
class Clock;
class PreferencesStore;
class Scheduler;
class TimerHandle;

// The machine and program block of a report, as of now.
using SystemInfoSource = std::function<SystemInfo()>;

// Turns foreground changes and a ten-second tick into per-application durations for the
// current local day; saves the day every minute when it changed, rolls over at midnight
// (storing the finished day and its report) and recomputes the idle ratio after every
// tick, telling its delegate.
//
// Construction cleans and repairs the stored data and loads today's and yesterday's lists
// and the work and ignored applications; counting starts with startTracking().
// Destruction stops tracking, which saves the day.
class AppUsageTracker : public QObject {
    Q_OBJECT
    Q_PROPERTY(QList<quillet::AppUsage> todayUsage READ todayUsage WRITE setTodayUsage NOTIFY
                   todayUsageChanged)
    Q_PROPERTY(
        QList<quillet::AppUsage> yesterdayUsage READ yesterdayUsage NOTIFY yesterdayUsageChanged)
    Q_PROPERTY(QSet<QString> workApps READ workApps NOTIFY workAppsChanged)
    Q_PROPERTY(QSet<QString> ignoredApps READ ignoredApps NOTIFY ignoredAppsChanged)
    Q_PROPERTY(double currentIdleRatio READ currentIdleRatio NOTIFY currentIdleRatioChanged)
    Q_PROPERTY(quillet::DayFigures todayFigures READ todayFigures NOTIFY currentIdleRatioChanged)
    Q_PROPERTY(bool isPaused READ isPaused WRITE setPaused NOTIFY isPausedChanged)

public:
    static constexpr std::chrono::seconds kTickInterval{10};
    static constexpr std::chrono::seconds kAutoSaveInterval{60};
    // Days of lists and reports kept, and emergency backups kept, at start-up.
    static constexpr int kDaysKept = 90;
    static constexpr int kBackupsKept = 5;
    // Every how many writing autosaves an emergency backup is taken.
    static constexpr qint64 kSavesPerBackup = 10;

    AppUsageTracker(PreferencesStore& store, const Clock& clock, Scheduler& scheduler,
                    ApplicationEnvironment& environment, SystemInfoSource systemInfo,
                    QObject* parent = nullptr);
    ~AppUsageTracker() override;

    // The 17 system components whose time is never recorded, and the program itself.
    QSet<QString> systemAppBlacklist() const { return m_systemAppBlacklist; }

    AppUsageTrackerDelegate* delegate() const { return m_delegate; }
    // Not owned; the owner clears it (or destroys the tracker) before it goes away.
    void setDelegate(AppUsageTrackerDelegate* delegate) { m_delegate = delegate; }

    // Records of the day being recorded, in order of first use (websites included).
    QList<AppUsage> todayUsage() const { return m_todayUsage; }
    // The website tracker books its records through this.
    void setTodayUsage(const QList<AppUsage>& usage);
    // Records of the previous recorded day.
    QList<AppUsage> yesterdayUsage() const { return m_yesterdayUsage; }
    QSet<QString> workApps() const { return m_workApps; }
    QSet<QString> ignoredApps() const { return m_ignoredApps; }
    // Slacking share of today's counted time, 0.0 to 1.0; 1.0 for an empty day.
    double currentIdleRatio() const { return m_todayFigures.idleRatio; }
    // Today's live figures, of which currentIdleRatio is the ratio; computed with it.
    const DayFigures& todayFigures() const { return m_todayFigures; }

    bool isPaused() const { return m_isPaused; }
    void setPaused(bool paused);
    // End of the last charged interval.
    QDateTime lastUpdateTime() const { return m_lastUpdateTime; }
    // Whether todayUsage differs from what was last stored; the website tracker sets it
    // after each booking.
    bool hasUnsavedChanges() const { return m_hasUnsavedChanges; }
    void setHasUnsavedChanges(bool changed) { m_hasUnsavedChanges = changed; }

    // The application time is being charged to; empty before the first tick.
    QString currentApp() const { return m_currentApp; }
    // The local start of the day todayUsage belongs to.
    QDateTime currentDate() const;
    // Autosaves that wrote since construction.
    qint64 autoSaveCount() const { return m_autoSaveCount; }
    // Zero-duration records of work applications not used yet today, kept by the popover
    // so that their rows keep their identity between redraws.
    QHash<QString, AppUsage>& zeroUsageCache() { return m_zeroUsageCache; }
    // An application's display name, remembered for the rest of the run.
    QString appName(const QString& bundleIdentifier)
    {
        return m_applicationNames.appName(bundleIdentifier);
    }

    // Subscribes to foreground changes, starts the tick and autosave timers and queues a
    // first tick; does nothing while already tracking.
    void startTracking();
    // Stops the timers and the subscription and saves the day.
    void stopTracking();
    // Charges the time up to now, then stops charging.
    void pause();
    // Charges nothing for the paused interval and counts on from now.
    void resume();

    // One tick: day rollover, then the time since the last tick is charged to the
    // application that was in front.
    void updateCurrentApp();
    // Adds seconds to the application's record of today, creating it on first use;
    // system components and the program itself are never recorded.
    void recordUsage(const QString& bundleIdentifier, double duration);
    // Writes todayUsage under day, by default the day it belongs to.
    void saveTodayData(const std::optional<QDateTime>& day = std::nullopt);
    // Rolls over to a new day when the local day has changed (in either direction).
    void checkDateChange();
    // Whether instant falls on the current day in the clock's zone.
    bool isOnCurrentDay(const QDateTime& instant) const;
    // Builds and stores the report of the day that began at date.
    void generateDailyReport(const QDateTime& date, const QList<AppUsage>& usage);

    // Recomputes today's figures and currentIdleRatio (reading the website lists afresh)
    // and tells the delegate.
    void updateIdleRatio();
    // Reloads the work and ignored applications, refreshes isWork of today's records and
    // recomputes the ratio.
    void loadSettings();
    void addWorkApp(const QString& bundleIdentifier);
    void removeWorkApp(const QString& bundleIdentifier);
    void addIgnoredApp(const QString& bundleIdentifier);
    void removeIgnoredApp(const QString& bundleIdentifier);

    // The browsers whose tabs have been read today: from then on website records carry
    // their time, and their own records leave the live figures. Forgotten when the day ends.
    QSet<QString> browsersReadToday() const { return m_browsersReadToday; }
    // The website tracker tells it after each tab read; the first read of a browser today
    // recomputes the figures.
    void noteBrowserRead(const QString& bundleIdentifier);

    // Today's slacking seconds by the report's rule.
    double todayIdleTime() const;
    QList<AppUsage> nonIgnoredUsage(const QList<AppUsage>& records) const;
    QList<AppUsage> workUsage(const QList<AppUsage>& records) const;

Q_SIGNALS:
    void todayUsageChanged();
    void yesterdayUsageChanged();
    void workAppsChanged();
    void ignoredAppsChanged();
    void currentIdleRatioChanged();
    void isPausedChanged();

private:
    // Loads today's and yesterday's stored lists.
    void loadData();
    // One autosave step: writes the day when it changed, with a backup every tenth time.
    void autoSave();
    // Writes again the finished days and reports whose write failed.
    void writeUnsavedDays();
    UsageClassification classification() const;
    // Publishes, stores and reloads a changed list.
    void replaceWorkApps(const QSet<QString>& applications);
    void replaceIgnoredApps(const QSet<QString>& applications);
    void storeApplicationList(const QString& key, const QSet<QString>& applications);
    // Where the browsers read on the current day are kept.
    QString browsersReadKey() const;
    // usage with isWork set from workApps.
    QList<AppUsage> withWorkFlags(QList<AppUsage> usage) const;
    void refreshWorkFlags();
    // Assigns a published field and notifies, also when the value is unchanged.
    template <typename T, typename V>
    void publish(void (AppUsageTracker::*changed)(), T& field, V&& value)
    {
        field = std::forward<V>(value);
        Q_EMIT(this->*changed)();
    }

    PreferencesStore& m_store;
    const Clock& m_clock;
    Scheduler& m_scheduler;
    ApplicationEnvironment& m_environment;
    SystemInfoSource m_systemInfo;

    AppUsageTrackerDelegate* m_delegate = nullptr;
    QList<AppUsage> m_todayUsage;
    QList<AppUsage> m_yesterdayUsage;
    QSet<QString> m_workApps;
    QSet<QString> m_ignoredApps;
    QSet<QString> m_browsersReadToday;
    DayFigures m_todayFigures;
    bool m_isPaused = false;
    std::unique_ptr<TimerHandle> m_usageUpdateTimer;
    std::unique_ptr<TimerHandle> m_autoSaveTimer;
    QMetaObject::Connection m_appSwitchObserver;
    QString m_currentApp;
    QDateTime m_lastUpdateTime;
    // The calendar day rather than its first instant, so that the day keeps its date
    // when the time zone changes.
    QDate m_currentDay;
    // The instants the current day spans in the zone they were worked out in: a tick that
    // falls between them needs no calendar arithmetic.
    struct DaySpan {
        QDate day;
        QTimeZone zone;
        QDateTime start;
        QDateTime end;
    };
    mutable std::optional<DaySpan> m_currentDaySpan;
    DataStorageManager m_storageManager;
    bool m_hasUnsavedChanges = false;
    // Finished days and their reports that could not be written (a full disk), kept until
    // a later write succeeds so that the day is not lost with the rollover.
    QMap<QDate, QList<AppUsage>> m_unsavedDays;
    QMap<QDate, DailyReport> m_unsavedReports;
    qint64 m_autoSaveCount = 0;
    QHash<QString, AppUsage> m_zeroUsageCache;
    QSet<QString> m_systemAppBlacklist;
    ApplicationNames m_applicationNames;
    IdleRatioCalculator m_idleRatioCalculator;
};

} // namespace quillet
