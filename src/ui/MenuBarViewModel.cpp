/*
 * Backs the popover. On construction it applies the launch-at-login first-run default, makes the
 * settings, work-app chooser and ignored-apps view models, and redraws whenever the tracker's
 * usage, lists, idle ratio or pause state change. A redraw runs only while active: it takes a
 * PopoverDay snapshot, derives the work and slacking lists through PopoverLists, and fills each
 * row model from a cache keyed by bundle identifier, so rows survive redraws. Text properties read
 * today's figures on each call and are all announced by the single changed signal.
 */
#include "ui/MenuBarViewModel.h"

#include "platform/ApplicationEnvironment.h"
#include "platform/Clock.h"
#include "platform/Scheduler.h"
#include "services/LaunchAtLoginManager.h"
#include "services/UpdateManager.h"
#include "tracking/AppUsageTracker.h"
#include "ui/AppRowModel.h"
#include "ui/AppSettingsViewModel.h"
#include "ui/IgnoredAppsViewModel.h"
#include "ui/MenuBarCommands.h"
#include "ui/PopoverLists.h"
#include "ui/WorkAppChooserViewModel.h"

#include <cmath>

namespace quillet {

MenuBarViewModel::MenuBarViewModel(Services services, QObject* parent)
    : QObject(parent)
    , m_services(std::move(services))
{
    // Applied before the settings model is made, which receives the resulting state as its
    // starting value.
    const bool autoStartEnabled = m_services.launchAtLogin.applyFirstRunDefault();
    m_settings = std::make_unique<AppSettingsViewModel>(
        AppSettingsViewModel::Services{m_services.actions, m_services.store,
                                       m_services.launchAtLogin, m_services.analytics,
                                       m_services.environment.mainBundle(), m_services.trayIcon},
        autoStartEnabled);
    m_chooser =
        std::make_unique<WorkAppChooserViewModel>(m_services.tracker, m_services.environment);
    m_ignoredApps = std::make_unique<IgnoredAppsViewModel>(m_services.tracker);
    // While active, each of these signals triggers a full redraw. A hidden popover skips them, and
    // setActive(true) catches up.
    for (const auto signal :
         {&AppUsageTracker::todayUsageChanged, &AppUsageTracker::workAppsChanged,
          &AppUsageTracker::ignoredAppsChanged, &AppUsageTracker::currentIdleRatioChanged,
          &AppUsageTracker::isPausedChanged}) {
        connect(&m_services.tracker, signal, this, &MenuBarViewModel::redrawIfActive);
    }
}

MenuBarViewModel::~MenuBarViewModel() = default;

int MenuBarViewModel::percentage(double ratio)
{
    // Ratios of 1 or more give 100. Zero, negatives and NaN give 0, since !(ratio > 0) holds for
    // NaN. Anything else is truncated, e.g. 0.999 gives 99, never 100.
    if (ratio >= 1.0) {
        return 100;
    }
    if (!(ratio > 0.0)) {
        return 0;
    }
    return static_cast<int>(std::trunc(ratio * 100.0));
}

QString MenuBarViewModel::totalText(double seconds)
{
    // Non-finite or non-positive seconds count as zero, and seconds are truncated. Under an hour
    // only minutes show, e.g. 3599 gives 59m. From an hour on, 3725 gives 1h 2m.
    const qint64 s = std::isfinite(seconds) && seconds > 0 ? static_cast<qint64>(seconds) : 0;
    if (s < 3600) {
        return QString::number(s / 60) + QStringLiteral("m");
    }
    return QString::number(s / 3600) + QStringLiteral("h ") + QString::number((s % 3600) / 60) +
           QStringLiteral("m");
}

QString MenuBarViewModel::percentageText() const
{
    return QString::number(percentage(m_services.tracker.todayFigures().idleRatio));
}

QString MenuBarViewModel::workTotalText() const
{
    return totalText(m_services.tracker.todayFigures().workSeconds);
}

QString MenuBarViewModel::slackingTotalText() const
{
    return totalText(m_services.tracker.todayFigures().slackingSeconds);
}

QuilletTheme MenuBarViewModel::theme() const
{
    return ColorTheme::themeForRatio(m_services.tracker.todayFigures().idleRatio);
}

bool MenuBarViewModel::isPaused() const
{
    return m_services.tracker.isPaused();
}

QString MenuBarViewModel::pauseResumeText() const
{
    return isPaused() ? tr("恢复计时") : tr("暂停计时");
}

bool MenuBarViewModel::hasWorkApps() const
{
    return !m_services.tracker.workApps().isEmpty();
}

void MenuBarViewModel::setShowAllWorkApps(bool showAll)
{
    // There is no equality check, so setting the same value still redraws.
    m_showAllWorkApps = showAll;
    redrawIfActive();
}

void MenuBarViewModel::setShowAllOtherApps(bool showAll)
{
    m_showAllOtherApps = showAll;
    redrawIfActive();
}

QString MenuBarViewModel::workToggleText() const
{
    return m_showAllWorkApps ? tr("收起") : tr("更多");
}

QString MenuBarViewModel::otherToggleText() const
{
    return m_showAllOtherApps ? tr("收起") : tr("更多");
}

bool MenuBarViewModel::hasUpdateBadge() const
{
    // False while no update manager has been set.
    return m_updates && m_updates->hasUpdateBadge();
}

QString MenuBarViewModel::availableUpdateText() const
{
    if (!m_updates || !m_updates->availableUpdate()) {
        return {};
    }
    return tr("版本 ") + m_updates->availableUpdateDisplayVersion() + tr(" 已可用");
}

void MenuBarViewModel::setWebTracking(bool tracking)
{
    m_isWebTracking = tracking;
    redrawIfActive();
}

void MenuBarViewModel::setUpdateManager(UpdateManager* updates)
{
    // Drops every connection from the old manager to this object before switching to the new one.
    if (m_updates) {
        disconnect(m_updates, nullptr, this, nullptr);
    }
    m_updates = updates;
    m_settings->setUpdateManager(updates);
    if (m_updates) {
        for (const auto signal :
             {&UpdateManager::hasUpdateBadgeChanged, &UpdateManager::availableUpdateChanged}) {
            connect(m_updates, signal, this, &MenuBarViewModel::changed);
        }
    }
    // Emitted even when the manager is cleared, so the badge and text are read again.
    Q_EMIT changed();
}

void MenuBarViewModel::setActive(bool active)
{
    // Only a real change redraws, so becoming active brings the lists up to date once.
    if (active == m_isActive) {
        return;
    }
    m_isActive = active;
    redrawIfActive();
}

void MenuBarViewModel::redrawIfActive()
{
    if (m_isActive) {
        redraw();
    }
}

void MenuBarViewModel::redraw()
{
    AppUsageTracker& tracker = m_services.tracker;
    // One snapshot feeds both lists, so they are derived from the same state.
    const PopoverDay day{tracker.todayUsage(), tracker.workApps(), tracker.ignoredApps(),
                         PopoverDay::storedWebsites(m_services.store), tracker.browsersReadToday()};

    // Only the work list is given the zero-usage cache, a name lookup and the current time.
    const QList<AppUsage> workList = PopoverLists::workList(
        day, {tracker.zeroUsageCache(),
              [&tracker](const QString& identifier) { return tracker.appName(identifier); },
              m_services.clock.now()});
    const QList<AppUsage> slackingList = PopoverLists::slackingList(day);
    m_workListSize = workList.size();
    m_slackingListSize = slackingList.size();
    showList(day, workList, true, m_workRows, m_workRowCache, m_showAllWorkApps);
    showList(day, slackingList, false, m_slackingRows, m_slackingRowCache, m_showAllOtherApps);
    Q_EMIT changed();
}

void MenuBarViewModel::showList(const PopoverDay& day, const QList<AppUsage>& list, bool isWork,
                                RowListModel& model, QHash<QString, AppRowModel*>& cache,
                                bool showAll)
{
    // A collapsed list shows min(size, kCollapsedRows) records, and an expanded one shows all.
    const qsizetype shown =
        showAll ? list.size() : std::min<qsizetype>(list.size(), kCollapsedRows);
    QList<QObject*> rows;
    QHash<QString, AppRowModel*> kept;
    for (qsizetype i = 0; i < shown; ++i) {
        const AppUsage& record = list.at(i);
        // take removes the row from the old cache, so what is left after the loop is exactly the
        // rows no longer shown.
        AppRowModel* row = cache.take(record.bundleIdentifier);
        if (!row) {
            // A new row keeps two callbacks into this object: a website change refreshes the
            // lists, and a request to start web tracking becomes webTrackingRequested.
            row = new AppRowModel(m_services.tracker, m_services.store,
                                  {[this] { refreshAfterWebsiteChange(); },
                                   [this] {
                                       startWebTracking();
                                   }},
                                  record.bundleIdentifier, isWork, this);
        }
        // Browser rows also get a duration text and the day's websites for their side, and whether
        // web tracking is on.
        if (row->isBrowser()) {
            row->setBrowserUsage(record, PopoverLists::browserDurationText(day, record, isWork),
                                 PopoverLists::browserWebsites(day, isWork), m_isWebTracking);
        } else {
            row->setUsage(record);
        }
        kept.insert(record.bundleIdentifier, row);
        rows.append(row);
    }
    model.setRows(rows);
    // A row may be the one whose action led here: it goes once that action has returned.
    for (AppRowModel* gone : std::as_const(cache)) {
        gone->deleteLater();
    }
    // The rows shown become the cache for the next redraw.
    cache = kept;
}

void MenuBarViewModel::pauseOrResume()
{
    // Goes through the shell rather than the tracker; isPausedChanged then redraws the button
    // text.
    if (isPaused()) {
        m_services.actions.resumeTracking();
    } else {
        m_services.actions.pauseTracking();
    }
}

void MenuBarViewModel::showReport()
{
    m_services.actions.showReport();
}

void MenuBarViewModel::openDonationPage()
{
    // An invalid donation address is ignored.
    if (m_services.donationUrl.isValid()) {
        m_services.environment.openUrl(m_services.donationUrl);
    }
}

void MenuBarViewModel::showAvailableUpdate()
{
    if (m_updates) {
        m_updates->showAvailableUpdate();
    }
}

void MenuBarViewModel::ignoreAvailableUpdate()
{
    if (m_updates) {
        m_updates->ignoreAvailableUpdate();
    }
}

void MenuBarViewModel::startWebTracking()
{
    Q_EMIT webTrackingRequested();
}

void MenuBarViewModel::refreshAfterWebsiteChange()
{
    // Posted rather than run now, so the row whose callback asked for it has returned before a
    // redraw can replace it.
    m_services.scheduler.post(this, [this] {
        // A new UUID each time, so anything bound to m_refreshTrigger sees a changed value.
        m_refreshTrigger = QUuid::createUuid();
        redrawIfActive();
        m_services.tracker.updateIdleRatio();
    });
}

} // namespace quillet
