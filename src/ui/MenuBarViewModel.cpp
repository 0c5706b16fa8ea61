#include "ui/MenuBarViewModel.h"

#include "platform/PreferencesStore.h"
#include "services/LaunchAtLoginManager.h"
#include "storage/StoreKeys.h"
#include "tracking/AppUsageTracker.h"
#include "ui/MenuBarCommands.h"

#include <QSet>

#include <cmath>

namespace quillet {
namespace {

const QSet<QString> kBrowserIdentifiers{
    QStringLiteral("com.google.Chrome"), QStringLiteral("com.apple.Safari"),
    QStringLiteral("com.microsoft.Edge"), QStringLiteral("com.microsoft.edgemac")};

QSet<QString> storedSet(const PreferencesStore& store, const QString& key)
{
    const QStringList list = store.stringArrayValue(key).value_or(QStringList());
    return QSet<QString>(list.begin(), list.end());
}

} // namespace

MenuBarViewModel::MenuBarViewModel(MenuBarCommands& commands, AppUsageTracker& tracker,
                                   PreferencesStore& store, LaunchAtLoginManager& launchAtLogin,
                                   QObject* parent)
    : QObject(parent)
    , m_commands(commands)
    , m_tracker(tracker)
    , m_store(store)
    , m_autoStartEnabled(launchAtLogin.applyFirstRunDefault())
{
    for (const auto signal :
         {&AppUsageTracker::todayUsageChanged, &AppUsageTracker::workAppsChanged,
          &AppUsageTracker::ignoredAppsChanged, &AppUsageTracker::currentIdleRatioChanged,
          &AppUsageTracker::isPausedChanged}) {
        connect(&m_tracker, signal, this, &MenuBarViewModel::changed);
    }
}

int MenuBarViewModel::percentage(double ratio)
{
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
    const qint64 s = std::isfinite(seconds) && seconds > 0 ? static_cast<qint64>(seconds) : 0;
    if (s < 3600) {
        return QString::number(s / 60) + QStringLiteral("m");
    }
    return QString::number(s / 3600) + QStringLiteral("h ") + QString::number((s % 3600) / 60) +
           QStringLiteral("m");
}

QString MenuBarViewModel::percentageText() const
{
    return QString::number(percentage(m_tracker.currentIdleRatio()));
}

QuilletTheme MenuBarViewModel::theme() const
{
    return ColorTheme::themeForRatio(m_tracker.currentIdleRatio());
}

MenuBarViewModel::Totals MenuBarViewModel::totals() const
{
    const QSet<QString> workWebsites = storedSet(m_store, keys::kWorkWebsites);
    const QSet<QString> ignoredWebsites = storedSet(m_store, keys::kIgnoredWebsites);
    const QSet<QString>& workApps = m_tracker.workApps();
    const QSet<QString>& ignoredApps = m_tracker.ignoredApps();
    Totals totals;
    for (const AppUsage& record : m_tracker.todayUsage()) {
        if (record.usageType == UsageType::app) {
            if (kBrowserIdentifiers.contains(record.bundleIdentifier) ||
                ignoredApps.contains(record.bundleIdentifier)) {
                continue;
            }
            (workApps.contains(record.bundleIdentifier) ? totals.work : totals.slacking) +=
                record.duration;
        } else if (record.domain) {
            if (workWebsites.contains(*record.domain)) {
                totals.work += record.duration;
            } else if (!ignoredWebsites.contains(*record.domain)) {
                totals.slacking += record.duration;
            }
        }
    }
    return totals;
}

QString MenuBarViewModel::workTotalText() const
{
    return totalText(totals().work);
}

QString MenuBarViewModel::slackingTotalText() const
{
    return totalText(totals().slacking);
}

bool MenuBarViewModel::isPaused() const
{
    return m_tracker.isPaused();
}

void MenuBarViewModel::pauseOrResume()
{
    if (m_tracker.isPaused()) {
        m_commands.resumeTracking();
    } else {
        m_commands.pauseTracking();
    }
}

void MenuBarViewModel::showReport()
{
    m_commands.showReport();
}

void MenuBarViewModel::showAbout()
{
    m_commands.showAbout();
}

void MenuBarViewModel::quit()
{
    m_commands.quit();
}

} // namespace quillet
