/*
 * Sums a day's work and slacking seconds and remembers each record's share by its position, so a
 * tick classifies only records that are new or whose identity changed. The remembered shares are
 * dropped whenever the classification or either website list differs from the previous call.
 */
#include "tracking/IdleRatioCalculator.h"

namespace quillet {
namespace {

// The records keep their strings from tick to tick, so equal texts are mostly shared ones.
bool sameText(const QString& a, const QString& b)
{
    // isSharedWith compares data pointers and answers at once for shared strings; strings that are
    // not shared still get a full comparison.
    return a.isSharedWith(b) || a == b;
}

} // namespace

bool IdleRatioCalculator::Entry::describes(const AppUsage& record) const
{
    if (usageType != record.usageType || !sameText(bundleIdentifier, record.bundleIdentifier) ||
        domain.has_value() != record.domain.has_value()) {
        return false;
    }
    return !domain || sameText(*domain, *record.domain);
}

DayFigures IdleRatioCalculator::liveFigures(const QList<AppUsage>& records,
                                            const UsageClassification& classification,
                                            const QStringList& workWebsites,
                                            const QStringList& ignoredWebsites)
{
    if (m_classification != classification || m_workWebsites != workWebsites ||
        m_ignoredWebsites != ignoredWebsites) {
        m_classification = classification;
        m_workWebsites = workWebsites;
        m_ignoredWebsites = ignoredWebsites;
        m_websites = WebsiteLists{QSet<QString>(workWebsites.cbegin(), workWebsites.cend()),
                                  QSet<QString>(ignoredWebsites.cbegin(), ignoredWebsites.cend())};
        m_entries.clear();
    }

    double work = 0;
    double slacking = 0;
    for (qsizetype i = 0; i < records.size(); ++i) {
        const AppUsage& record = records[i];
        const auto index = static_cast<std::size_t>(i);
        // A record that differs from the entry at its position invalidates that entry and every
        // later one, so each record from here on is classified afresh.
        if (index < m_entries.size() && !m_entries[index].describes(record)) {
            m_entries.erase(m_entries.begin() + i, m_entries.end());
        }
        if (index == m_entries.size()) {
            m_entries.push_back(Entry{record.usageType, record.bundleIdentifier, record.domain,
                                      m_classification->liveShare(record, m_websites)});
        }
        if (m_entries[index].share == LiveShare::work) {
            work += record.duration;
        } else if (m_entries[index].share == LiveShare::slacking) {
            slacking += record.duration;
        }
    }
    // Drops the entries past the current records, for a list that shrank since the last call.
    m_entries.erase(m_entries.begin() + records.size(), m_entries.end());
    return DayFigures::live(work, slacking);
}

} // namespace quillet
