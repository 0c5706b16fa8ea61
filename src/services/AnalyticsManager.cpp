/*
 * Schedules and sends the anonymous daily-active statistics. The constructor loads the on/off
 * choice and the last success date from the store and, when reporting is on, starts the schedule.
 * Each object draws one minute of the hour. A single-shot timer fires at the next even-hour slot
 * at that minute, reports if still enabled, then rearms from that slot. A report needs a usable
 * network path; it builds an AnalyticsData record and posts it. Only a 2xx answer stores the
 * success date and resets the day's launch count, which lives in the store under a per-day key.
 */
#include "services/AnalyticsManager.h"

#include "platform/Clock.h"
#include "platform/EndpointUrl.h"
#include "platform/HardwareInfo.h"
#include "platform/Log.h"
#include "platform/NetworkPathMonitor.h"
#include "platform/PreferencesStore.h"
#include "platform/Scheduler.h"
#include "report/DeviceIdManager.h"
#include "storage/StoreKeys.h"

#include <QLocale>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRandomGenerator>

namespace quillet {
namespace {

// Floor for the timer delay. A slot that is already due, or seems passed because the clock moved,
// still fires one second later instead of with a zero or negative delay.
constexpr std::chrono::milliseconds kShortestDelay{1000};

// The first instant at which the clocks of zone show time on day. Of a time shown twice
// (clocks set back) the first; of a time never shown (clocks set forward) the next time
// that is shown, the instant of the jump.
QDateTime firstInstantShowing(QDate day, QTime time, const QTimeZone& zone)
{
    // The wall-clock reading written as if it were UTC; reading − offset is the instant.
    const QDateTime reading(day, time, Qt::UTC);
    // Two days on either side is wider than any zone offset. Every offset that could apply to this
    // reading therefore shows up as the start offset or as a transition inside the window.
    const QDateTime windowStart = reading.addDays(-2);
    const QDateTime windowEnd = reading.addDays(2);

    QList<QTimeZone::OffsetData> transitions;
    // A zone without transition data contributes only the start offset.
    if (zone.hasTransitions()) {
        transitions = zone.transitions(windowStart, windowEnd);
    }
    // The offset at the window start covers readings before the first transition in the window;
    // each transition adds the offset in force after it.
    QList<int> offsets{zone.offsetFromUtc(windowStart)};
    for (const QTimeZone::OffsetData& transition : transitions) {
        offsets.append(transition.offsetFromUtc);
    }

    std::optional<QDateTime> earliest;
    for (const int offset : offsets) {
        const QDateTime candidate = reading.addSecs(-offset);
        // A candidate is real only if the zone actually uses that offset at that instant. When
        // clocks go back, two candidates pass and the earlier wins. Example: the offset falls from
        // +2h to +1h at 01:00 UTC, and the reading is 02:30. Both 00:30 UTC (+2h) and 01:30 UTC
        // (+1h) pass, and 00:30 UTC is returned.
        if (zone.offsetFromUtc(candidate) == offset && (!earliest || candidate < *earliest)) {
            earliest = candidate;
        }
    }
    if (earliest) {
        return *earliest;
    }
    // No offset fits only when the reading lies in a gap made by clocks going forward; the
    // transition whose before and after readings enclose it is returned. Example: the offset rises
    // from +1h to +2h at 01:00 UTC. The clocks show 02:00 before the jump and 03:00 after it. A
    // reading of 02:30 lies in [02:00, 03:00), so the answer is 01:00 UTC.
    for (const QTimeZone::OffsetData& transition : transitions) {
        const int before = zone.offsetFromUtc(transition.atUtc.addSecs(-1));
        const QDateTime shownBefore = transition.atUtc.addSecs(before);
        const QDateTime shownAfter = transition.atUtc.addSecs(transition.offsetFromUtc);
        if (shownBefore <= reading && reading < shownAfter) {
            return transition.atUtc.toUTC();
        }
    }
    // Last resort when no transition encloses the reading: subtract the offset that the zone has
    // at the reading taken as UTC.
    return reading.addSecs(-zone.offsetFromUtc(reading));
}

} // namespace

AnalyticsManager::AnalyticsManager(PreferencesStore& store, const Clock& clock,
                                   Scheduler& scheduler, NetworkPathMonitor& monitor,
                                   const HardwareInfo& hardware, MainBundle bundle,
                                   QString apiEndpoint, QObject* parent)
    : QObject(parent)
    , m_store(store)
    , m_clock(clock)
    , m_scheduler(scheduler)
    , m_monitor(monitor)
    , m_hardware(hardware)
    , m_bundle(std::move(bundle))
    , m_apiEndpoint(std::move(apiEndpoint))
{
    // Loaded before the check because m_isEnabled starts true; only the stored choice can switch
    // the schedule off here. This launch is not counted until recordLaunch runs.
    loadAnalyticsSettings();
    if (m_isEnabled) {
        scheduleReporting();
    }
}

AnalyticsManager::~AnalyticsManager() = default;

void AnalyticsManager::assignEnabled(bool enabled)
{
    m_isEnabled = enabled;
    Q_EMIT isEnabledChanged();
}

void AnalyticsManager::assignLastReportDate(const QDateTime& date)
{
    m_lastReportDate = date;
    Q_EMIT lastReportDateChanged();
}

void AnalyticsManager::loadAnalyticsSettings()
{
    assignEnabled(m_store.boolValue(keys::kAnalyticsEnabled).value_or(true));
    assignLastReportDate(m_store.dateValue(keys::kLastAnalyticsReportDate).value_or(QDateTime()));
}

void AnalyticsManager::startNetworkMonitoring()
{
    if (m_isMonitoringNetwork) {
        return;
    }
    m_isMonitoringNetwork = true;
    // Sampled once here and then kept current by the signal. The guard above keeps the connection
    // from being made a second time.
    m_isNetworkAvailable = m_monitor.isNetworkUsable();
    connect(&m_monitor, &NetworkPathMonitor::networkUsabilityChanged, this,
            [this](bool usable) { m_isNetworkAvailable = usable; });
}

void AnalyticsManager::recordLaunch()
{
    if (!m_isEnabled) {
        logLine(QStringLiteral("📈 统计已禁用，跳过上报"));
        return;
    }
    // Read and written under today's key, so each calendar day keeps its own count.
    setTodaySessionCount(todaySessionCount() + 1);
    // Rescheduling replaces the timer but keeps the minute already drawn, so repeated calls in one
    // run do not move the slot.
    scheduleReporting();
}

void AnalyticsManager::setEnabled(bool enabled)
{
    assignEnabled(enabled);
    m_store.setBool(keys::kAnalyticsEnabled, enabled);
    logLine(QStringLiteral("📈 统计设置已更新: ") +
            (enabled ? QStringLiteral("开启") : QStringLiteral("关闭")));
    if (enabled) {
        scheduleReporting();
    } else {
        // Releasing the handle drops the pending slot. The timer callback also checks m_isEnabled
        // before reporting.
        m_scheduleTimer.reset();
    }
}

qint64 AnalyticsManager::todaySessionCount() const
{
    return m_store.integerForKey(keys::sessionCountKey(m_clock.dayText(m_clock.now())));
}

void AnalyticsManager::setTodaySessionCount(qint64 count)
{
    m_store.setInteger(keys::sessionCountKey(m_clock.dayText(m_clock.now())), count);
}

void AnalyticsManager::scheduleReporting()
{
    m_scheduleTimer.reset();
    if (!m_scheduledMinute) {
        // Drawn once per object: bounded(60) gives 0 to 59, and later calls keep that value.
        m_scheduledMinute = static_cast<int>(QRandomGenerator::global()->bounded(60));
        logLine(
            QStringLiteral("⏰ 本次启动的统计上报分钟为: %1 分（每2小时）").arg(*m_scheduledMinute));
    }
    scheduleNextReport(m_clock.now());
}

QDateTime AnalyticsManager::nextReportDate(const QDateTime& after, int minute,
                                           const QTimeZone& zone)
{
    const QDateTime local = after.toTimeZone(zone);
    const int hour = local.time().hour();
    // An odd hour rounds up to the next even hour, and an even hour stays. With minute 25: after
    // 13:40 the slot is 14, giving 14:25 today. After 14:40 the 14:25 slot has passed, so the
    // answer is 16:25. After 23:10 the slot is 24 and is skipped; following is 26, which gives
    // 02:25 the next day.
    const int slot = hour % 2 == 0 ? hour : hour + 1;
    if (slot < 24) {
        const QDateTime sameDay = firstInstantShowing(local.date(), QTime(slot, minute), zone);
        // Compared as instants, so the test holds across offset changes. Equality counts as
        // passed: when the timer hands over the slot that just fired, the search moves on to the
        // next slot.
        if (sameDay > after) {
            return sameDay;
        }
    }
    const int following = slot + 2;
    if (following < 24) {
        return firstInstantShowing(local.date(), QTime(following, minute), zone);
    }
    return firstInstantShowing(local.date().addDays(1), QTime(following % 24, minute), zone);
}

void AnalyticsManager::scheduleNextReport(const QDateTime& from)
{
    // value_or(0) matters only before a minute is drawn; scheduleReporting always draws one first.
    const int minute = m_scheduledMinute.value_or(0);
    const QDateTime next = nextReportDate(from, minute, m_clock.timeZone());
    // Measured from the clock's current time, not from `from`. When called with the slot that just
    // fired, the delay is the time still left until the new slot.
    const auto delay =
        std::max(std::chrono::milliseconds(m_clock.now().msecsTo(next)), kShortestDelay);
    // The next slot is computed from the slot that fired rather than from now, so an early or late
    // firing still advances exactly one slot. The callback rearms whether or not it reported.
    m_scheduleTimer = m_scheduler.startSingleShot(delay, [this, next] {
        if (m_isEnabled) {
            performReport();
        }
        scheduleNextReport(next);
    });
    logLine(QStringLiteral("⏰ 已计划下一次统计上报: %1（每2小时的 %2 分）")
                .arg(m_clock.toLocal(next).toString(Qt::ISODate))
                .arg(minute));
}

AnalyticsData AnalyticsManager::buildRecord() const
{
    AnalyticsData record;
    record.deviceId =
        DeviceIdManager::hashedDeviceId(DeviceIdManager::rawDeviceId(m_hardware, m_store));
    record.appVersion = applicationVersion(m_bundle);
    record.osVersion = m_hardware.operatingSystemVersion();
    record.timestamp = m_clock.now().toSecsSinceEpoch();
    record.timezone = QString::fromUtf8(m_clock.timeZone().id());
    record.locale = QLocale().name();
    // Clamped to at least 1. The count can be 0 when the schedule was started by the constructor
    // and no launch was recorded today.
    record.sessionCount = std::max<qint64>(todaySessionCount(), 1);
    return record;
}

void AnalyticsManager::performReport()
{
    // The network path is watched from the first report on: before, nothing needs it.
    startNetworkMonitoring();
    // A report skipped here is not retried sooner; the next slot tries again. The first time
    // through, availability comes from the sample taken in startNetworkMonitoring.
    if (!m_isNetworkAvailable) {
        logLine(QStringLiteral("📈 网络不可用，稍后重试"));
        return;
    }
    // Only success changes state. After a failure the count and the last date stay as they were,
    // so the next slot sends the accumulated count.
    sendAnalytics(buildRecord(), [this](bool success) {
        if (success) {
            markReported();
        }
    });
}

void AnalyticsManager::sendAnalytics(const AnalyticsData& record,
                                     std::function<void(bool)> completion)
{
    // An address refused here ends the attempt without calling completion, so nothing is marked as
    // reported.
    const std::optional<QUrl> endpoint = permittedEndpointUrl(m_apiEndpoint);
    if (!endpoint) {
        logLine(QStringLiteral("❌ 无效的API地址"));
        return;
    }

    QNetworkRequest request(*endpoint);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    request.setHeader(QNetworkRequest::UserAgentHeader,
                      QStringLiteral("Quillet/") + record.appVersion);
    // kTimeout of 30 s becomes the 30000 milliseconds the request expects as an int.
    request.setTransferTimeout(
        static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(kTimeout).count()));
    // A redirect is an answer like any other: only a 2xx status counts as delivered.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);

    const QByteArray body = record.toPrettyJson();
    logLine(QStringLiteral("📈 [统计数据] 发送内容:"));
    logLine(QStringLiteral("📈 [统计数据] API地址: ") + m_apiEndpoint);
    logLine(QStringLiteral("📈 [统计数据] JSON内容:"));
    logLine(QString::fromUtf8(body));
    logLine(QStringLiteral("📈 [统计数据] ──────────────────"));

    QNetworkReply* reply = m_network.post(request, body);
    connect(reply, &QNetworkReply::finished, this, [reply, completion = std::move(completion)] {
        // deleteLater frees the reply once control returns to the event loop, so it is still
        // readable for the rest of this handler.
        reply->deleteLater();
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        // A valid status means an HTTP answer arrived. 200 to 299 is success; anything else is
        // failure, including 3xx, since redirects are not followed. Without a status the transfer
        // itself failed, for example on timeout; its error is logged when set.
        if (status.isValid()) {
            const int code = status.toInt();
            if (code >= 200 && code <= 299) {
                logLine(QStringLiteral("✅ 统计上报成功"));
                completion(true);
            } else {
                logLine(QStringLiteral("❌ 统计上报失败: HTTP %1").arg(code));
                completion(false);
            }
            return;
        }
        if (reply->error() != QNetworkReply::NoError) {
            logLine(QStringLiteral("❌ 统计上报失败: ") + reply->errorString());
        }
        completion(false);
    });
}

void AnalyticsManager::markReported()
{
    const QDateTime now = m_clock.now();
    assignLastReportDate(now);
    m_store.setDate(keys::kLastAnalyticsReportDate, now);
    // Reset to 1, not 0, so the running session still counts toward the next report.
    setTodaySessionCount(1);
    logLine(QStringLiteral("✅ 日活统计上报完成"));
}

} // namespace quillet
