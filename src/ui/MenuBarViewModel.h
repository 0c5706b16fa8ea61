#pragma once

#include <QObject>
#include <QString>

namespace quillet {

class AppUsageTracker;
class LaunchAtLoginManager;
class MenuBarCommands;

// What the popover shows, from the tracker's published state each time it changes: the
// percentage and the work and slacking totals, all three from today's figures, and the
// pause state. Building it settles the first-run start-at-login default.
class MenuBarViewModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString percentageText READ percentageText NOTIFY changed)
    Q_PROPERTY(QString workTotalText READ workTotalText NOTIFY changed)
    Q_PROPERTY(QString slackingTotalText READ slackingTotalText NOTIFY changed)
    Q_PROPERTY(bool isPaused READ isPaused NOTIFY changed)
    Q_PROPERTY(bool autoStartEnabled READ autoStartEnabled CONSTANT)

public:
    MenuBarViewModel(MenuBarCommands& commands, AppUsageTracker& tracker,
                     LaunchAtLoginManager& launchAtLogin, QObject* parent = nullptr);

    // The idle ratio as a whole percentage: 100 from 1 up, 0 below 0, truncated between.
    static int percentage(double ratio);
    // Section totals: "59m", "1h 0m", "2h 2m".
    static QString totalText(double seconds);

    QString percentageText() const;
    QString workTotalText() const;
    QString slackingTotalText() const;
    bool isPaused() const;
    bool autoStartEnabled() const { return m_autoStartEnabled; }

    Q_INVOKABLE void pauseOrResume();
    Q_INVOKABLE void showReport();
    Q_INVOKABLE void showAbout();
    Q_INVOKABLE void quit();

Q_SIGNALS:
    void changed();

private:
    MenuBarCommands& m_commands;
    AppUsageTracker& m_tracker;
    bool m_autoStartEnabled = false;
};

} // namespace quillet
