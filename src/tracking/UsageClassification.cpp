/*
 * Classifies a day's records by the work and ignored application sets. The filters and
 * reportFigures serve the stored report, while liveShare serves the live ratio and also consults
 * the website lists and the browsers read today. dailyReport splits the counted records, takes its
 * totals from reportFigures and sorts both groups longest first.
 */
#include "tracking/UsageClassification.h"

#include <algorithm>

namespace quillet {
namespace {

constexpr int kTopIdleCount = 5;

double totalDuration(const QList<AppUsage>& records)
{
    double total = 0;
    for (const AppUsage& record : records) {
        total += record.duration;
    }
    return total;
}

QList<AppUsage> longestFirst(QList<AppUsage> records)
{
    // stable_sort keeps list order among equal durations, which is the tie order dailyReport
    // gives.
    std::stable_sort(records.begin(), records.end(),
                     [](const AppUsage& a, const AppUsage& b) { return a.duration > b.duration; });
    return records;
}

} // namespace

const QSet<QString>& UsageClassification::browserBundleIdentifiers()
{
    static const QSet<QString> identifiers{
        QStringLiteral("com.google.Chrome"),   QStringLiteral("com.apple.Safari"),
        QStringLiteral("com.microsoft.Edge"),  QStringLiteral("com.microsoft.edgemac"),
        QStringLiteral("org.mozilla.firefox"),
    };
    return identifiers;
}

UsageClassification::UsageClassification(QSet<QString> workApps, QSet<QString> ignoredApps,
                                         QSet<QString> browsersReadToday)
    : m_workApps(std::move(workApps))
    , m_ignoredApps(std::move(ignoredApps))
    , m_browsersReadToday(std::move(browsersReadToday))
{
}

QList<AppUsage> UsageClassification::nonIgnoredUsage(const QList<AppUsage>& records) const
{
    QList<AppUsage> kept;
    std::copy_if(records.cbegin(), records.cend(), std::back_inserter(kept),
                 [this](const AppUsage& record) { return !isIgnored(record); });
    return kept;
}

QList<AppUsage> UsageClassification::workUsage(const QList<AppUsage>& records) const
{
    QList<AppUsage> kept;
    std::copy_if(records.cbegin(), records.cend(), std::back_inserter(kept),
                 [this](const AppUsage& record) { return isWork(record); });
    return kept;
}

LiveShare UsageClassification::liveShare(const AppUsage& record, const WebsiteLists& websites) const
{
    if (record.usageType == UsageType::app) {
        // Both conditions are needed: a browser not yet read today, or an identifier read today
        // that is not a known browser, stays counted as an application.
        const bool carriedByWebsites =
            browserBundleIdentifiers().contains(record.bundleIdentifier) &&
            m_browsersReadToday.contains(record.bundleIdentifier);
        if (carriedByWebsites || isIgnored(record)) {
            return LiveShare::notCounted;
        }
        return isWork(record) ? LiveShare::work : LiveShare::slacking;
    }
    // Any record that is not an application is treated as a website; a missing domain becomes the
    // empty string, which is slacking unless one of the lists holds it.
    const QString domain = record.domain.value_or(QString());
    if (websites.workWebsites.contains(domain)) {
        return LiveShare::work;
    }
    return websites.ignoredWebsites.contains(domain) ? LiveShare::notCounted : LiveShare::slacking;
}

DayFigures UsageClassification::reportFigures(const QList<AppUsage>& records) const
{
    const QList<AppUsage> counted = nonIgnoredUsage(records);
    return DayFigures::report(totalDuration(workUsage(counted)), totalDuration(counted));
}

DailyReport UsageClassification::dailyReport(const QList<AppUsage>& records) const
{
    QList<AppUsage> work;
    QList<AppUsage> idle;
    // Ignored records are dropped first, so every counted record lands in exactly one of the two
    // groups.
    for (const AppUsage& record : nonIgnoredUsage(records)) {
        (isWork(record) ? work : idle).append(record);
    }

    // The totals are computed from the whole list through reportFigures, so a report always agrees
    // with reportFigures for the same records.
    const DayFigures figures = reportFigures(records);
    DailyReport report;
    report.totalAppTime = figures.countedSeconds;
    report.totalWorkTime = figures.workSeconds;
    report.totalIdleTime = figures.slackingSeconds;
    report.idleRatio = figures.idleRatio;
    // mid(0, 5) keeps at most five records, and fewer on a quieter day; work records are not
    // capped.
    report.topIdleApps = longestFirst(std::move(idle)).mid(0, kTopIdleCount);
    report.topWorkApps = longestFirst(std::move(work));
    return report;
}

} // namespace quillet
