#pragma once

#include "platform/Scheduler.h"
#include "platform/linux/ForegroundWindowSource.h"
#include "platform/linux/ToplevelList.h"

#include <QByteArray>
#include <chrono>

namespace quillet {

// The windows as a script or extension inside the desktop shell (KWin, GNOME Shell)
// reports them: each window as a JSON object when it opens and when it gets the focus,
// its ID when it closes, and an empty report when no window has the focus. The shells
// report "no window" on the way from one window to the next, so that report counts only
// when no other window follows it within kNoWindowDelay.
//
// A window: {"id": "…", "appId": "…", "wmClass": "…", "wmClassInstance": "…",
//            "title": "…", "pid": 123, "kind": "normal" | "desktop" | "dock" | "auxiliary",
//            "skipTaskbar": false}
class ShellWindowSource : public ForegroundWindowSource {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kNoWindowDelay{250};
    // How long the start waits for the shell's first report.
    static constexpr std::chrono::milliseconds kFirstReportTimeout{3000};

    explicit ShellWindowSource(Scheduler& scheduler, QObject* parent = nullptr);
    ~ShellWindowSource() override;

    QList<ToplevelWindow> windows() const override { return m_list.windows(); }
    std::optional<ToplevelWindow> activeWindow() const override { return m_list.activeWindow(); }

    // The shell's reports; a report that is not a window is ignored.
    void windowOpened(const QByteArray& json);
    void windowClosed(const QString& id);
    // An empty report: no window has the focus.
    void windowActivated(const QByteArray& json);

    // The shell stopped reporting: no window is known, none is in front.
    void forgetWindows();

    // Runs the event loop until the shell's first full report (every window it has, then
    // the one in front), or the news that none will come, for at most timeout, so that
    // the windows are known from the start. Answers whether the wait ended in time.
    bool awaitFirstReport(std::chrono::milliseconds timeout = kFirstReportTimeout);
    // The first full report is in, or none will come (the shell's extension does not
    // run): the wait ends.
    void endFirstReportWait();

    // A window report read, or nothing when it is no JSON object with an ID.
    static std::optional<ToplevelWindow> parseWindow(const QByteArray& json);

Q_SIGNALS:
    void firstReportWaitEnded();

private:
    void setActiveWindow(const std::optional<ToplevelWindow>& window);

    Scheduler& m_scheduler;
    ToplevelList m_list;
    // Counts the activation reports, so that a pending "no window" knows whether
    // another report followed it.
    quint64 m_activationReports = 0;
    bool m_firstReportWaitEnded = false;
};

} // namespace quillet
