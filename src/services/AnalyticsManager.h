#pragma once

#include "platform/MainBundle.h"
#include "platform/TransientNetwork.h"
#include "services/AnalyticsData.h"

#include <QDateTime>
#include <QObject>
#include <QTimeZone>
#include <functional>
#include <memory>
#include <optional>

namespace quillet {

class Clock;
class HardwareInfo;
class NetworkPathMonitor;
class PreferencesStore;
class Scheduler;
class TimerHandle;

// Counts daily active installations: every two hours, at a minute drawn once per run,
// it posts one anonymous record (AnalyticsData) to the statistics endpoint, unless the
// user switched reporting off. Failures are logged and wait for the next slot.
class AnalyticsManager : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isEnabled READ isEnabled WRITE setEnabled NOTIFY isEnabledChanged)
    Q_PROPERTY(QDateTime lastReportDate READ lastReportDate NOTIFY lastReportDateChanged)

public:
    static constexpr std::chrono::seconds kTimeout{30};

    // apiEndpoint: the statistics address; only https (or http to a loopback address)
    // is ever sent to.
    AnalyticsManager(PreferencesStore& store, const Clock& clock, Scheduler& scheduler,
                     NetworkPathMonitor& monitor, const HardwareInfo& hardware, MainBundle bundle,
                     QString apiEndpoint, QObject* parent = nullptr);
    ~AnalyticsManager() override;

    bool isEnabled() const { return m_isEnabled; }
    // When the last report succeeded; invalid when none did.
    QDateTime lastReportDate() const { return m_lastReportDate; }
    // The minute of the hour at which this run reports, once drawn.
    std::optional<int> scheduledMinute() const { return m_scheduledMinute; }

    // Counts this launch (when reporting is on) and schedules the next report.
    void recordLaunch();
    // Switches reporting on or off and remembers the choice.
    void setEnabled(bool enabled);

    // Launches counted on the current day.
    qint64 todaySessionCount() const;
    void setTodaySessionCount(qint64 count);

    // The report slot after `after`: an even hour at `minute`, in the calendar of zone.
    // The slot of an odd hour's following even hour is taken when it is still ahead; past
    // 22:xx the search moves to the next day's 02:xx when the 24th hour would be needed.
    static QDateTime nextReportDate(const QDateTime& after, int minute, const QTimeZone& zone);

Q_SIGNALS:
    void isEnabledChanged();
    void lastReportDateChanged();

private:
    void loadAnalyticsSettings();
    void startNetworkMonitoring();
    void scheduleReporting();
    void scheduleNextReport(const QDateTime& from);
    void performReport();
    void sendAnalytics(const AnalyticsData& record, std::function<void(bool)> completion);
    void markReported();
    AnalyticsData buildRecord() const;
    void assignEnabled(bool enabled);
    void assignLastReportDate(const QDateTime& date);

    PreferencesStore& m_store;
    const Clock& m_clock;
    Scheduler& m_scheduler;
    NetworkPathMonitor& m_monitor;
    const HardwareInfo& m_hardware;
    MainBundle m_bundle;
    QString m_apiEndpoint;

    bool m_isEnabled = true;
    QDateTime m_lastReportDate;
    bool m_isMonitoringNetwork = false;
    bool m_isNetworkAvailable = false;
    std::unique_ptr<TimerHandle> m_scheduleTimer;
    std::optional<int> m_scheduledMinute;
    // Made for each report and gone again after it. Destroyed first, so that no reply
    // ends into a half-destroyed manager.
    TransientNetwork m_network;
};

} // namespace quillet
