#pragma once

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

#include <chrono>
#include <memory>
#include <optional>

namespace quillet {

class AppUsageTracker;
class ApplicationEnvironment;
enum class BrowserFamily;
class BrowserAppleScript;
class Clock;
class Scheduler;
class TimerHandle;

// Books the time spent on websites in the supported browsers. While a supported browser
// is in front it reads the active tab once a second; when the address changes, or the
// user leaves the browsers, the time on the previous address is charged to its domain in
// a website record of the usage tracker's today. The poll runs only while a browser is in
// front and counting is not paused: a day without a browser costs no wakeups.
class ChromeWebTracker : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isTracking READ isTracking NOTIFY isTrackingChanged)
    Q_PROPERTY(
        std::optional<QString> currentWebsite READ currentWebsite NOTIFY currentWebsiteChanged)
    Q_PROPERTY(std::optional<QString> currentURL READ currentURL NOTIFY currentURLChanged)
    Q_PROPERTY(QHash<QString, double> websiteTimeSpent READ websiteTimeSpent NOTIFY
                   websiteTimeSpentChanged)

public:
    static constexpr std::chrono::seconds kPollInterval{1};

    ChromeWebTracker(BrowserAppleScript& tabReader, ApplicationEnvironment& environment,
                     const Clock& clock, Scheduler& scheduler, QObject* parent = nullptr);
    ~ChromeWebTracker() override;

    // Where website records are booked, and whose pause stops the counting; held weakly.
    void setAppTracker(AppUsageTracker* tracker);

    // Whether tracking has been started; it never stops.
    bool isTracking() const { return m_isTracking; }
    // The domain and address being timed, or nothing.
    std::optional<QString> currentWebsite() const { return m_currentWebsite; }
    std::optional<QString> currentURL() const { return m_currentURL; }
    // Seconds charged per domain since this object was made; kept in memory only.
    QHash<QString, double> websiteTimeSpent() const { return m_websiteTimeSpent; }

    // Follows the foreground from now on, polling whenever a browser is in front; does
    // nothing while already tracking.
    void startTracking();
    // One poll step: reads the frontmost browser's tab and charges the previous address
    // when it changed or no browser is in front any more. An unreadable tab changes
    // nothing, so the address being timed runs on.
    void checkCurrentTab();
    // Charges the time since the address being timed began; intervals of half a second or
    // less are dropped.
    void recordWebsiteUsage();
    // Adds duration seconds to the website record of domain in the usage tracker's today,
    // creating it with the address url.
    void saveWebsiteUsage(const QString& url, const QString& domain, double duration);

Q_SIGNALS:
    void isTrackingChanged();
    void currentWebsiteChanged();
    void currentURLChanged();
    void websiteTimeSpentChanged();

private:
    // The supported browser in front, unless counting is paused.
    std::optional<QString> countedBrowser() const;
    // Starts the poll when a browser came to the front or counting resumed with one in
    // front; on leaving the browsers, or pausing, charges the address being timed at once
    // and stops the poll.
    void followForeground();
    // Website records carry the time of every browser of the family from now on.
    void noteFamilyRead(BrowserFamily family);
    void setTimedAddress(const std::optional<QString>& url, const std::optional<QString>& domain);

    BrowserAppleScript& m_tabReader;
    ApplicationEnvironment& m_environment;
    const Clock& m_clock;
    Scheduler& m_scheduler;

    bool m_isTracking = false;
    std::optional<QString> m_currentWebsite;
    std::optional<QString> m_currentURL;
    QHash<QString, double> m_websiteTimeSpent;
    std::unique_ptr<TimerHandle> m_trackingTimer;
    std::optional<QString> m_lastTabURL;
    std::optional<QDateTime> m_lastTabStartTime;
    QPointer<AppUsageTracker> m_appTracker;
};

} // namespace quillet
