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
    std::stable_sort(records.begin(), records.end(),
                     [](const AppUsage& a, const AppUsage& b) { return a.duration > b.duration; });
    return records;
}

} // namespace

const QSet<QString>& UsageClassification::browserBundleIdentifiers()
{
    static const QSet<QString> identifiers{
        QStringLiteral("com.google.Chrome"),
        QStringLiteral("com.apple.Safari"),
        QStringLiteral("com.microsoft.Edge"),
        QStringLiteral("com.microsoft.edgemac"),
    };
    return identifiers;
}

UsageClassification::UsageClassification(QSet<QString> workApps, QSet<QString> ignoredApps)
    : m_workApps(std::move(workApps))
    , m_ignoredApps(std::move(ignoredApps))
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

double LiveTotals::idleRatio() const
{
    const double total = work + slacking;
    if (!(total > 0)) {
        return 1.0;
    }
    return std::clamp(slacking / total, 0.0, 1.0);
}

LiveShare UsageClassification::liveShare(const AppUsage& record, const WebsiteLists& websites) const
{
    if (record.usageType == UsageType::app) {
        if (browserBundleIdentifiers().contains(record.bundleIdentifier) || isIgnored(record)) {
            return LiveShare::notCounted;
        }
        return isWork(record) ? LiveShare::work : LiveShare::slacking;
    }
    const QString domain = record.domain.value_or(QString());
    if (websites.workWebsites.contains(domain)) {
        return LiveShare::work;
    }
    return websites.ignoredWebsites.contains(domain) ? LiveShare::notCounted : LiveShare::slacking;
}

DailyReport UsageClassification::dailyFigures(const QList<AppUsage>& records) const
{
    const QList<AppUsage> counted = nonIgnoredUsage(records);
    QList<AppUsage> work;
    QList<AppUsage> idle;
    for (const AppUsage& record : counted) {
        (isWork(record) ? work : idle).append(record);
    }

    DailyReport figures;
    figures.totalAppTime = totalDuration(counted);
    figures.totalWorkTime = totalDuration(work);
    figures.totalIdleTime = figures.totalAppTime - figures.totalWorkTime;
    figures.idleRatio = figures.totalAppTime > 0
                            ? std::clamp(figures.totalIdleTime / figures.totalAppTime, 0.0, 1.0)
                            : 0.0;
    figures.topIdleApps = longestFirst(std::move(idle)).mid(0, kTopIdleCount);
    figures.topWorkApps = longestFirst(std::move(work));
    return figures;
}

} // namespace quillet
