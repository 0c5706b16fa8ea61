/*
 * Keeps each connection's latest report stamped with a rising sequence number; per-family lookups
 * scan all reports and pick the highest number, so disconnecting a browser falls back to the
 * newest report among the family's remaining connections.
 */
#include "platform/linux/BrowserBridgeState.h"

namespace quillet {

void BrowserBridgeState::report(ConnectionId connection, const BrowserTabMessage& message)
{
    // Replaces the connection's earlier report; the pre-increment gives the very first report
    // sequence 1.
    m_reports.insert(connection, Report{message, ++m_sequence});
}

void BrowserBridgeState::disconnect(ConnectionId connection)
{
    m_reports.remove(connection);
}

bool BrowserBridgeState::isConnected(BrowserBridgeFamily family) const
{
    return latestReport(family) != nullptr;
}

std::optional<BrowserTab> BrowserBridgeState::activeTab(BrowserBridgeFamily family) const
{
    const Report* report = latestReport(family);
    return report ? report->message.tab : std::nullopt;
}

const BrowserBridgeState::Report* BrowserBridgeState::latestReport(BrowserBridgeFamily family) const
{
    const Report* latest = nullptr;
    for (const Report& report : m_reports) {
        if (report.message.family == family && (!latest || report.sequence > latest->sequence)) {
            latest = &report;
        }
    }
    return latest;
}

} // namespace quillet
