#pragma once

#include "tracking/UsageClassification.h"

#include <QStringList>

#include <optional>
#include <vector>

namespace quillet {

// The live figures of a day, tick after tick. Between two ticks mostly durations change, so the
// share of each record is remembered and looked up again only for records that are new or
// changed, or after a list changed: a tick adds up durations instead of hashing every
// identifier of the day.
class IdleRatioCalculator {
public:
    // The work and slacking time of the records by each record's live share under
    // classification and the website lists as stored, and the idle ratio they give.
    DayFigures liveFigures(const QList<AppUsage>& records,
                           const UsageClassification& classification,
                           const QStringList& workWebsites, const QStringList& ignoredWebsites);

private:
    // What a record's share depends on, and the share.
    struct Entry {
        UsageType usageType;
        QString bundleIdentifier;
        std::optional<QString> domain;
        LiveShare share;

        bool describes(const AppUsage& record) const;
    };

    std::optional<UsageClassification> m_classification;
    QStringList m_workWebsites;
    QStringList m_ignoredWebsites;
    WebsiteLists m_websites;
    // One entry per record, in the records' order.
    std::vector<Entry> m_entries;
};

} // namespace quillet
