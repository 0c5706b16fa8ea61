/*
 * Tracks each application's time in front for the current calendar day and keeps the records in
 * the store. Once startTracking runs, ticks, application-switch notifications and one posted call
 * all go through updateCurrentApp. That method first checks for a day change, then charges the
 * time since m_lastUpdateTime to the application that was in front. Today's records are written by
 * autoSave, stopTracking and the day rollover. Failed writes wait in m_unsavedDays and
 * m_unsavedReports and are retried on each autosave. classification is rebuilt from the work,
 * ignored and browsers-read sets on every call.
 */
#include "tracking/AppUsageTracker.h"

#include "model/DailyReport.h"
#include "platform/ApplicationEnvironment.h"
#include "platform/Clock.h"
#include "platform/PreferencesStore.h"
#include "platform/Scheduler.h"
#include "platform/SystemComponents.h"
#include "storage/StoreKeys.h"
#include "tracking/AppUsageTrackerDelegate.h"

#include <QStringList>

#include <algorithm>

namespace quillet {
namespace {

// A stored list of strings; anything unreadable counts as empty.
QStringList storedList(const PreferencesStore& store, const QString& key)
{
    return store.stringArrayValue(key).value_or(QStringList());
}

} // namespace

// The startup order matters. Old days are removed first. A damaged today is restored from the
// newest backup before loadData reads it. The browsers-read set is loaded before loadSettings,
// because the idle figures use it. Backups are trimmed last.
AppUsageTracker::AppUsageTracker(PreferencesStore& store, const Clock& clock, Scheduler& scheduler,
                                 ApplicationEnvironment& environment, SystemInfoSource systemInfo,
                                 QObject* parent)
    : QObject(parent)
    , m_store(store)
    , m_clock(clock)
    , m_scheduler(scheduler)
    , m_environment(environment)
    , m_systemInfo(std::move(systemInfo))
    , m_lastUpdateTime(clock.now())
    , m_currentDay(clock.toLocal(clock.now()).date())
    , m_storageManager(store, clock)
    , m_systemAppBlacklist(systemComponentIdentifiers())
    , m_applicationNames(environment)
{
    // The program's own bundle joins the system components, so recordUsage never charges time to
    // it.
    m_systemAppBlacklist.insert(environment.mainBundle().bundleIdentifier);

    m_storageManager.cleanupOldData(kDaysKept);
    if (!m_storageManager.validateTodayData()) {
        m_storageManager.restoreFromEmergencyBackup();
    }
    loadData();
    m_browsersReadToday = m_store.stringSetValue(browsersReadKey());
    loadSettings();
    m_storageManager.cleanupOldBackups(kBackupsKept);
}

AppUsageTracker::~AppUsageTracker()
{
    // Destruction goes through stopTracking, which writes pending days and today's list to the
    // store.
    stopTracking();
}

QDateTime AppUsageTracker::currentDate() const
{
    // The start of m_currentDay in the clock's zone, given in UTC. This date keys today's list and
    // report.
    return m_currentDay.startOfDay(m_clock.timeZone()).toUTC();
}

QString AppUsageTracker::browsersReadKey() const
{
    // The key follows m_currentDay, not the clock, so it changes only when checkDateChange rolls
    // the day over.
    return keys::browsersReadKey(m_currentDay.toString(QStringLiteral("yyyy-MM-dd")));
}

void AppUsageTracker::setTodayUsage(const QList<AppUsage>& usage)
{
    publish(&AppUsageTracker::todayUsageChanged, m_todayUsage, usage);
}

void AppUsageTracker::setPaused(bool paused)
{
    publish(&AppUsageTracker::isPausedChanged, m_isPaused, paused);
}

void AppUsageTracker::startTracking()
{
    // Either handle being set means tracking is already on, so a second call starts nothing.
    if (m_usageUpdateTimer || m_appSwitchObserver) {
        return;
    }
    m_appSwitchObserver = connect(&m_environment, &ApplicationEnvironment::applicationActivated,
                                  this, &AppUsageTracker::updateCurrentApp);
    m_usageUpdateTimer = m_scheduler.startRepeating(kTickInterval, [this] { updateCurrentApp(); });
    m_autoSaveTimer = m_scheduler.startRepeating(kAutoSaveInterval, [this] { autoSave(); });
    // The posted call records the front application soon after start, instead of one tick interval
    // later.
    m_scheduler.post(this, [this] { updateCurrentApp(); });
}

// Timers and the observer stop first, so no tick changes the list during the final writes. Pending
// days are written even when tracking was never started.
void AppUsageTracker::stopTracking()
{
    m_usageUpdateTimer.reset();
    if (m_appSwitchObserver) {
        disconnect(m_appSwitchObserver);
        m_appSwitchObserver = {};
    }
    m_autoSaveTimer.reset();
    writeUnsavedDays();
    saveTodayData();
}

void AppUsageTracker::pause()
{
    if (m_isPaused) {
        return;
    }
    // Charges the time up to now to the front application before the pause begins. Resetting
    // m_lastUpdateTime afterwards keeps the paused span from being charged.
    updateCurrentApp();
    setPaused(true);
    m_lastUpdateTime = m_clock.now();
}

void AppUsageTracker::resume()
{
    if (!m_isPaused) {
        return;
    }
    setPaused(false);
    // Counting from now keeps the whole paused span out of the next tick's elapsed time.
    m_lastUpdateTime = m_clock.now();
}

// Example: last tick at 10.0 s and now at 12.5 s. The 2.5 s go to m_currentApp, which then becomes
// the front application. When no identifier is found, m_currentApp stays as it is and keeps
// collecting time on later ticks.
void AppUsageTracker::updateCurrentApp()
{
    checkDateChange();
    if (m_isPaused) {
        m_lastUpdateTime = m_clock.now();
        return;
    }

    const std::optional<ApplicationInfo> frontmost = m_environment.frontmostApplication();
    const QString bundleIdentifier =
        frontmost ? frontmost->bundleIdentifier.value_or(QString()) : QString();
    const QDateTime now = m_clock.now();
    const double elapsed = static_cast<double>(m_lastUpdateTime.msecsTo(now)) / 1000.0;

    // The interval since the last tick belongs to the application that was in front
    // until now; a clock set back (elapsed <= 0) charges nothing.
    if (!m_currentApp.isEmpty() && elapsed > 0) {
        recordUsage(m_currentApp, elapsed);
    }
    m_lastUpdateTime = now;
    if (bundleIdentifier.isEmpty()) {
        return;
    }
    m_currentApp = bundleIdentifier;
    updateIdleRatio();
}

void AppUsageTracker::recordUsage(const QString& bundleIdentifier, double duration)
{
    // The test !(duration > 0) also drops a NaN duration.
    if (bundleIdentifier.isEmpty() || !(duration > 0) ||
        m_systemAppBlacklist.contains(bundleIdentifier)) {
        return;
    }
    const QString name = m_applicationNames.appName(bundleIdentifier);
    const QDateTime now = m_clock.now();

    const auto found =
        std::find_if(m_todayUsage.begin(), m_todayUsage.end(), [&](const AppUsage& record) {
            return record.bundleIdentifier == bundleIdentifier;
        });
    if (found != m_todayUsage.end()) {
        found->duration += duration;
        found->lastUpdated = now;
    } else {
        AppUsage record;
        record.bundleIdentifier = bundleIdentifier;
        record.appName = name;
        record.duration = duration;
        record.createdAt = now;
        record.lastUpdated = now;
        // A new record takes its work flag from m_workApps when it is created. Later changes to
        // the set reach it through refreshWorkFlags.
        record.isWork = m_workApps.contains(bundleIdentifier);
        record.dataVersion = 2;
        record.usageType = UsageType::app;
        m_todayUsage.append(record);
        // Once an identifier has a record, it no longer belongs in m_zeroUsageCache.
        m_zeroUsageCache.remove(bundleIdentifier);
    }
    m_hasUnsavedChanges = true;
    Q_EMIT todayUsageChanged();
}

void AppUsageTracker::autoSave()
{
    // Pending days and reports are retried on every autosave, even when today has no changes.
    writeUnsavedDays();
    if (!m_hasUnsavedChanges) {
        return;
    }
    saveTodayData();
    // The counter rises even when the save failed. Every kSavesPerBackup-th autosave with changes
    // also takes a backup; for example, with a value of 3 that is the 3rd, 6th and 9th.
    ++m_autoSaveCount;
    if (m_autoSaveCount % kSavesPerBackup == 0) {
        m_storageManager.createEmergencyBackup();
    }
}

void AppUsageTracker::saveTodayData(const std::optional<QDateTime>& day)
{
    // By default the list goes under the day it belongs to, not the clock's day: a save
    // that runs after midnight but before the rollover tick must not file the finished
    // day under the new one.
    const bool saved = m_storageManager.saveUsage(m_todayUsage, day.value_or(currentDate()));
    // A failed write stays pending, so the next autosave tries again.
    m_hasUnsavedChanges = !saved;
}

void AppUsageTracker::writeUnsavedDays()
{
    for (auto day = m_unsavedDays.begin(); day != m_unsavedDays.end();) {
        // Each pending day is saved under its start in the clock's current zone. Successful days
        // are erased while iterating, and failures stay for the next call.
        if (m_storageManager.saveUsage(day.value(), day.key().startOfDay(m_clock.timeZone()))) {
            day = m_unsavedDays.erase(day);
        } else {
            ++day;
        }
    }
    for (auto report = m_unsavedReports.begin(); report != m_unsavedReports.end();) {
        if (m_storageManager.saveDailyReport(report.value())) {
            report = m_unsavedReports.erase(report);
        } else {
            ++report;
        }
    }
}

void AppUsageTracker::checkDateChange()
{
    const QDateTime now = m_clock.now();
    // The fast path compares against the cached span of the current day. Only outside that span
    // does the calendar date decide.
    if (isOnCurrentDay(now)) {
        return;
    }
    // Compared as calendar dates, so that a new time zone alone does not end the day.
    const QDate today = m_clock.toLocal(now).date();
    if (today == m_currentDay) {
        return;
    }
    // The finished day's report and list are saved under that day's own date before m_currentDay
    // moves.
    const QDateTime finished = currentDate();
    generateDailyReport(finished, m_todayUsage);
    if (m_storageManager.saveUsage(m_todayUsage, finished)) {
        m_unsavedDays.remove(m_currentDay);
    } else {
        m_unsavedDays.insert(m_currentDay, m_todayUsage);
    }
    // Yesterday becomes the list just finished, whether or not it was stored.
    publish(&AppUsageTracker::yesterdayUsageChanged, m_yesterdayUsage, m_todayUsage);
    m_currentDay = today;
    // Empty when the day is new. When the clock went back to a day already recorded, that
    // day's records are continued rather than overwritten by the next save: those that
    // wait to be written when they could not be, else the stored ones.
    const bool unsaved = m_unsavedDays.contains(today);
    QList<AppUsage> continued =
        unsaved ? m_unsavedDays.take(today) : m_storageManager.loadUsage(currentDate());
    // A list taken from the pending days was never stored, so it is marked unsaved. A list loaded
    // from the store needs no write.
    m_hasUnsavedChanges = unsaved;
    publish(&AppUsageTracker::todayUsageChanged, m_todayUsage, withWorkFlags(std::move(continued)));
    // The cache is cleared and the browsers-read set is read again under the new day's key.
    m_zeroUsageCache.clear();
    m_browsersReadToday = m_store.stringSetValue(browsersReadKey());
    updateIdleRatio();
}

bool AppUsageTracker::isOnCurrentDay(const QDateTime& instant) const
{
    const QTimeZone zone = m_clock.timeZone();
    // The span is rebuilt when the day or the zone differs from the cached one, and the range runs
    // from the day's start up to, but not including, the next day's start. The span is assigned
    // inside a const method, so m_currentDaySpan is mutable.
    if (!m_currentDaySpan || m_currentDaySpan->day != m_currentDay ||
        m_currentDaySpan->zone != zone) {
        m_currentDaySpan = DaySpan{m_currentDay, zone, m_currentDay.startOfDay(zone),
                                   m_currentDay.addDays(1).startOfDay(zone)};
    }
    // A day the zone skips, or one at the end of its range, has no span: the calendar
    // answers then.
    const DaySpan& span = *m_currentDaySpan;
    return span.start.isValid() && span.end.isValid() && span.start <= instant &&
           instant < span.end;
}

void AppUsageTracker::generateDailyReport(const QDateTime& date, const QList<AppUsage>& usage)
{
    DailyReport report = classification().dailyReport(usage);
    report.date = date;
    report.systemInfo = m_systemInfo();
    const QDate day = m_clock.toLocal(date).date();
    // A report that fails to save is kept under its local day for writeUnsavedDays to retry. A
    // successful save drops any pending report for that day.
    if (m_storageManager.saveDailyReport(report)) {
        m_unsavedReports.remove(day);
    } else {
        m_unsavedReports.insert(day, report);
    }
}

void AppUsageTracker::updateIdleRatio()
{
    // The website lists are read afresh each time: other parts of the program change them
    // in the store.
    publish(&AppUsageTracker::currentIdleRatioChanged, m_todayFigures,
            m_idleRatioCalculator.liveFigures(m_todayUsage, classification(),
                                              storedList(m_store, keys::kWorkWebsites),
                                              storedList(m_store, keys::kIgnoredWebsites)));
    if (m_delegate != nullptr) {
        // The delegate hears the new idle ratio after each recomputation.
        m_delegate->idleRatioDidChange(m_todayFigures.idleRatio);
    }
}

void AppUsageTracker::loadSettings()
{
    // Reading both sets from the store and then reapplying the work flags keeps today's records in
    // line with what is stored.
    publish(&AppUsageTracker::workAppsChanged, m_workApps, m_store.stringSetValue(keys::kWorkApps));
    publish(&AppUsageTracker::ignoredAppsChanged, m_ignoredApps,
            m_store.stringSetValue(keys::kIgnoredApps));
    refreshWorkFlags();
    updateIdleRatio();
}

void AppUsageTracker::loadData()
{
    // loadData uses the clock's today, not m_currentDay. If the clock cannot move back a day,
    // yesterday is taken as exactly 86400 seconds earlier.
    const QDateTime today = m_clock.startOfToday();
    QDateTime yesterday = m_clock.addDays(today, -1);
    if (!yesterday.isValid()) {
        yesterday = today.addSecs(-86400);
    }
    publish(&AppUsageTracker::todayUsageChanged, m_todayUsage, m_storageManager.loadUsage(today));
    publish(&AppUsageTracker::yesterdayUsageChanged, m_yesterdayUsage,
            m_storageManager.loadUsage(yesterday));
}

void AppUsageTracker::addWorkApp(const QString& bundleIdentifier)
{
    // Adds and removals build a new set and go through replaceWorkApps. Adding an identifier that
    // is already present still stores the set and reloads it.
    replaceWorkApps(m_workApps + QSet<QString>{bundleIdentifier});
}

void AppUsageTracker::removeWorkApp(const QString& bundleIdentifier)
{
    replaceWorkApps(m_workApps - QSet<QString>{bundleIdentifier});
}

void AppUsageTracker::addIgnoredApp(const QString& bundleIdentifier)
{
    replaceIgnoredApps(m_ignoredApps + QSet<QString>{bundleIdentifier});
}

void AppUsageTracker::removeIgnoredApp(const QString& bundleIdentifier)
{
    replaceIgnoredApps(m_ignoredApps - QSet<QString>{bundleIdentifier});
}

double AppUsageTracker::todayIdleTime() const
{
    // Today's idle time is the slackingSeconds figure under the current classification.
    return classification().reportFigures(m_todayUsage).slackingSeconds;
}

QList<AppUsage> AppUsageTracker::nonIgnoredUsage(const QList<AppUsage>& records) const
{
    return classification().nonIgnoredUsage(records);
}

QList<AppUsage> AppUsageTracker::workUsage(const QList<AppUsage>& records) const
{
    return classification().workUsage(records);
}

UsageClassification AppUsageTracker::classification() const
{
    return UsageClassification(m_workApps, m_ignoredApps, m_browsersReadToday);
}

void AppUsageTracker::noteBrowserRead(const QString& bundleIdentifier)
{
    // Each browser is stored once per day; a repeat call returns before touching the store.
    if (m_browsersReadToday.contains(bundleIdentifier)) {
        return;
    }
    m_browsersReadToday.insert(bundleIdentifier);
    storeApplicationList(browsersReadKey(), m_browsersReadToday);
    updateIdleRatio();
}

void AppUsageTracker::replaceWorkApps(const QSet<QString>& applications)
{
    // The set is published, stored sorted, and then read back by loadSettings. If the write did
    // not take, the reload replaces the published set with the stored one.
    publish(&AppUsageTracker::workAppsChanged, m_workApps, applications);
    storeApplicationList(keys::kWorkApps, applications);
    loadSettings();
}

void AppUsageTracker::replaceIgnoredApps(const QSet<QString>& applications)
{
    publish(&AppUsageTracker::ignoredAppsChanged, m_ignoredApps, applications);
    storeApplicationList(keys::kIgnoredApps, applications);
    loadSettings();
}

void AppUsageTracker::storeApplicationList(const QString& key, const QSet<QString>& applications)
{
    QStringList list(applications.cbegin(), applications.cend());
    // Set order means nothing; sorted, the stored value stays the same between runs.
    list.sort();
    m_store.setStringArray(key, list);
}

QList<AppUsage> AppUsageTracker::withWorkFlags(QList<AppUsage> usage) const
{
    for (AppUsage& record : usage) {
        record.isWork = m_workApps.contains(record.bundleIdentifier);
    }
    return usage;
}

void AppUsageTracker::refreshWorkFlags()
{
    // Moves the list out and back, with each record's isWork recomputed from m_workApps.
    publish(&AppUsageTracker::todayUsageChanged, m_todayUsage,
            withWorkFlags(std::move(m_todayUsage)));
}

} // namespace quillet
