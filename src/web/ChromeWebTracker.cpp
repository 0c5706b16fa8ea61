#include "web/ChromeWebTracker.h"

#include "model/AppUsage.h"
#include "platform/ApplicationEnvironment.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Scheduler.h"
#include "tracking/AppUsageTracker.h"
#include "web/BrowserAppleScript.h"

#include <algorithm>

namespace quillet {
namespace {

// "42 秒", "2 分 5 秒".
QString durationText(double seconds)
{
    const auto whole = static_cast<qint64>(seconds);
    if (whole < 60) {
        return QString::number(whole) + QStringLiteral(" 秒");
    }
    return QString::number(whole / 60) + QStringLiteral(" 分 ") + QString::number(whole % 60) +
           QStringLiteral(" 秒");
}

// The key a record of today is found under: a website by its domain (or, without one, by
// its identifier) behind "website.", an application by its identifier.
QString websiteKey(const AppUsage& record)
{
    if (record.usageType != UsageType::website) {
        return record.bundleIdentifier;
    }
    return QStringLiteral("website.") + record.domain.value_or(record.bundleIdentifier);
}

} // namespace

ChromeWebTracker::ChromeWebTracker(BrowserAppleScript& tabReader,
                                   ApplicationEnvironment& environment, const Clock& clock,
                                   Scheduler& scheduler, QObject* parent)
    : QObject(parent)
    , m_tabReader(tabReader)
    , m_environment(environment)
    , m_clock(clock)
    , m_scheduler(scheduler)
{
}

ChromeWebTracker::~ChromeWebTracker() = default;

void ChromeWebTracker::setAppTracker(AppUsageTracker* tracker)
{
    if (m_appTracker) {
        disconnect(m_appTracker, nullptr, this, nullptr);
    }
    m_appTracker = tracker;
    if (tracker != nullptr) {
        connect(tracker, &AppUsageTracker::isPausedChanged, this, [this] {
            if (m_isTracking) {
                followForeground();
            }
        });
    }
}

void ChromeWebTracker::startTracking()
{
    if (m_isTracking) {
        return;
    }
    logLine(QStringLiteral("🌐 开始追踪浏览器网页使用..."));
    m_isTracking = true;
    Q_EMIT isTrackingChanged();
    connect(&m_environment, &ApplicationEnvironment::applicationActivated, this,
            &ChromeWebTracker::followForeground);
    followForeground();
}

std::optional<QString> ChromeWebTracker::countedBrowser() const
{
    // A paused day counts no website time, as it counts no application time.
    if (m_appTracker && m_appTracker->isPaused()) {
        return std::nullopt;
    }
    return m_tabReader.frontmostBrowserBundleId();
}

void ChromeWebTracker::followForeground()
{
    if (countedBrowser()) {
        if (!m_trackingTimer) {
            m_trackingTimer =
                m_scheduler.startRepeating(kPollInterval, [this] { checkCurrentTab(); });
        }
        return;
    }
    if (m_trackingTimer) {
        m_trackingTimer.reset();
        checkCurrentTab();
    }
}

void ChromeWebTracker::checkCurrentTab()
{
    const std::optional<QString> browser = countedBrowser();
    if (!browser) {
        if (m_lastTabURL) {
            recordWebsiteUsage();
            m_lastTabStartTime.reset();
            m_lastTabURL.reset();
            setTimedAddress(std::nullopt, std::nullopt);
        }
        return;
    }

    const BrowserFamily family = BrowserAppleScript::supportedBrowser(*browser)->family;
    std::optional<BrowserTabInfo> tab;
    switch (family) {
    case BrowserFamily::chrome:
        tab = m_tabReader.getChromeTabInfo();
        break;
    case BrowserFamily::safari:
        tab = m_tabReader.getSafariTabInfo();
        break;
    case BrowserFamily::edge:
        tab = m_tabReader.getEdgeTabInfo();
        break;
    case BrowserFamily::firefox:
        tab = m_tabReader.getFirefoxTabInfo();
        break;
    }
    // An unreadable tab neither starts nor ends timing: the address being timed runs on
    // and is charged later in one piece.
    if (!tab) {
        return;
    }
    noteFamilyRead(family);
    if (tab->url == m_lastTabURL) {
        return;
    }

    recordWebsiteUsage();
    const QString domain = BrowserAppleScript::extractDomain(tab->url);
    m_lastTabURL = tab->url;
    m_lastTabStartTime = m_clock.now();
    setTimedAddress(tab->url, domain);
    logLine(QStringLiteral("🌐 切换到新网页: ") + domain);
}

void ChromeWebTracker::recordWebsiteUsage()
{
    if (!m_lastTabURL || !m_lastTabStartTime) {
        return;
    }
    // Measured between instants: a tick may come late while a script blocks.
    const double elapsed = static_cast<double>(m_lastTabStartTime->msecsTo(m_clock.now())) / 1000.0;
    if (elapsed <= 0.5) {
        return;
    }
    const QString domain = BrowserAppleScript::extractDomain(*m_lastTabURL);
    m_websiteTimeSpent[domain] += elapsed;
    Q_EMIT websiteTimeSpentChanged();
    saveWebsiteUsage(*m_lastTabURL, domain, elapsed);
    logLine(QStringLiteral("⏱️ 记录网站使用: ") + domain + QStringLiteral(" - ") +
            durationText(elapsed));
}

void ChromeWebTracker::saveWebsiteUsage(const QString& url, const QString& domain, double duration)
{
    if (!m_appTracker) {
        logLine(QStringLiteral("⚠️ AppUsageTracker 未设置，无法保存网站数据"));
        return;
    }
    const QString key = QStringLiteral("website.") + domain;
    const QString seconds = QString::number(static_cast<qint64>(duration));
    QList<AppUsage> usage = m_appTracker->todayUsage();
    const auto found = std::find_if(usage.begin(), usage.end(), [&](const AppUsage& record) {
        return websiteKey(record) == key;
    });
    if (found != usage.end()) {
        found->duration += duration;
        found->lastUpdated = m_clock.now();
        logLine(QStringLiteral("📊 更新网站记录: ") + domain + QStringLiteral(" +") + seconds +
                QLatin1Char('s'));
    } else {
        usage.append(AppUsage::website(url, domain, domain, false, duration, m_clock));
        logLine(QStringLiteral("📊 创建网站记录: ") + domain + QLatin1Char(' ') + seconds +
                QLatin1Char('s'));
    }
    m_appTracker->setTodayUsage(usage);
    m_appTracker->setHasUnsavedChanges(true);
}

void ChromeWebTracker::noteFamilyRead(BrowserFamily family)
{
    if (!m_appTracker) {
        return;
    }
    for (const SupportedBrowser& browser : BrowserAppleScript::supportedBrowsers()) {
        if (browser.family == family) {
            m_appTracker->noteBrowserRead(browser.bundleIdentifier);
        }
    }
}

void ChromeWebTracker::setTimedAddress(const std::optional<QString>& url,
                                       const std::optional<QString>& domain)
{
    m_currentWebsite = domain;
    Q_EMIT currentWebsiteChanged();
    m_currentURL = url;
    Q_EMIT currentURLChanged();
}

} // namespace quillet
