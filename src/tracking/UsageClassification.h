#pragma once

#include "model/AppUsage.h"
#include "model/DailyReport.h"
#include "tracking/DayFigures.h"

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

// Sorts a day's records into work, slacking and time that does not count, by the user's
// work and ignored applications. Ignoring wins over work; everything counted that is not
// work is slacking. Records are told apart by bundleIdentifier alone: their isWork flag
// is not read.
class UsageClassification {
public:
    // The browsers whose time is counted through website records once their tabs are
    // read.
    static const QSet<QString>& browserBundleIdentifiers();

    // browsersReadToday: the browsers whose tabs have been read today. Until a browser's
    // tab is read (no way to read it is installed), its own record counts as an ordinary
    // application, so that its time does not vanish.
    UsageClassification(QSet<QString> workApps, QSet<QString> ignoredApps,
                        QSet<QString> browsersReadToday = {});

    // The records, in order, whose identifier is not ignored.
    QList<AppUsage> nonIgnoredUsage(const QList<AppUsage>& records) const;
    // The records, in order, whose identifier is a work application.
    QList<AppUsage> workUsage(const QList<AppUsage>& records) const;

    // Where one record's time goes in the live slacking share, in the ratio and in the
    // popover: counted application time outside the work applications and website time
    // outside both website lists is slacking; the records of browsers read today are left
    // out, as website records carry their time; websites are sorted by domain (one in
    // both lists is work).
    LiveShare liveShare(const AppUsage& record, const WebsiteLists& websites) const;

    // The figures of the report's rule, simpler than the live share: every record that is
    // not ignored counts, browsers and websites included; those of work applications are
    // work, the rest is idle time; the ratio is 0 for a day without counted time.
    DayFigures reportFigures(const QList<AppUsage>& records) const;
    // A day's report (its date and system block left empty): the report figures, up to
    // five idle records and every work record, longest first, equal durations in list
    // order.
    DailyReport dailyReport(const QList<AppUsage>& records) const;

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
    QSet<QString> m_browsersReadToday;
};

} // namespace quillet
