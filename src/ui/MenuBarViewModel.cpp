#include "ui/MenuBarViewModel.h"

#include "services/LaunchAtLoginManager.h"
#include "tracking/AppUsageTracker.h"
#include "ui/MenuBarCommands.h"

#include <cmath>

namespace quillet {

MenuBarViewModel::MenuBarViewModel(MenuBarCommands& commands, AppUsageTracker& tracker,
                                   LaunchAtLoginManager& launchAtLogin, QObject* parent)
    : QObject(parent)
    , m_commands(commands)
    , m_tracker(tracker)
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
    return QString::number(percentage(m_tracker.todayFigures().idleRatio));
}

QString MenuBarViewModel::workTotalText() const
{
    return totalText(m_tracker.todayFigures().workSeconds);
}

QString MenuBarViewModel::slackingTotalText() const
{
    return totalText(m_tracker.todayFigures().slackingSeconds);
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
