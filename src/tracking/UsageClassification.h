#pragma once

#include "model/AppUsage.h"
#include "model/DailyReport.h"

#include <QList>
#include <QSet>
#include <QString>

namespace quillet {

// The domains the user named as work websites and as websites that do not count.
struct WebsiteLists {
    QSet<QString> workWebsites;
    QSet<QString> ignoredWebsites;
};

// Where a record's time goes in the live ratio.
enum class LiveShare { notCounted, work, slacking };

// The work and slacking time of the live ratio, added up record by record.
struct LiveTotals {
    double work = 0;
    double slacking = 0;

    void add(LiveShare share, double duration)
    {
        if (share == LiveShare::work) {
            work += duration;
        } else if (share == LiveShare::slacking) {
            slacking += duration;
        }
    }
    // Slacking over all counted time, within 0…1; 1.0 when nothing counts.
    double idleRatio() const;
};

// Sorts a day's records into work, slacking and time that does not count, by the user's
// work and ignored applications. Ignoring wins over work; everything counted that is not
// work is slacking. Records are told apart by bundleIdentifier alone: their isWork flag
// is not read.
class UsageClassification {
public:
    // The browsers whose own application time the live ratio leaves out, because their
    // time is counted through website records.
    static const QSet<QString>& browserBundleIdentifiers();

    UsageClassification(QSet<QString> workApps, QSet<QString> ignoredApps);

    // The records, in order, whose identifier is not ignored.
    QList<AppUsage> nonIgnoredUsage(const QList<AppUsage>& records) const;
    // The records, in order, whose identifier is a work application.
    QList<AppUsage> workUsage(const QList<AppUsage>& records) const;

    // Where one record's time goes in the live slacking share: counted application time
    // outside the work applications and website time outside both website lists is
    // slacking; browser application records are left out, websites are sorted by domain
    // (one in both lists is work).
    LiveShare liveShare(const AppUsage& record, const WebsiteLists& websites) const;

    // The figures of a day's report (its date and system block left empty), by a simpler
    // rule: every record that is not ignored counts, browsers and websites included; those
    // of work applications are work, the rest is idle time. Up to five idle records and
    // every work record, longest first, equal durations in list order; the ratio is 0 for
    // a day without counted time.
    DailyReport dailyFigures(const QList<AppUsage>& records) const;

    bool operator==(const UsageClassification& other) const = default;

private:
    bool isIgnored(const AppUsage& record) const
    {
        return m_ignoredApps.contains(record.bundleIdentifier);
    }
    bool isWork(const AppUsage& record) const
    {
        return m_workApps.contains(record.bundleIdentifier);
    }

    QSet<QString> m_workApps;
    QSet<QString> m_ignoredApps;
};

} // namespace quillet
