#pragma once

#include "platform/linux/BrowserBridgeProtocol.h"

#include <QHash>

#include <optional>

namespace quillet {

// What the connected browser extensions last reported. Every connection is one running
// browser (one native host); for each family the most recent report of its still
// connected browsers is the active tab, so a browser that quits takes its tab along.
class BrowserBridgeState {
public:
    using ConnectionId = quint64;

    void report(ConnectionId connection, const BrowserTabMessage& message);
    void disconnect(ConnectionId connection);

    // Whether a browser of the family has reported over a live connection.
    bool isConnected(BrowserBridgeFamily family) const;
    // The active tab of the family's last reporting browser; nothing when it has no tab
    // to show or no browser of the family is connected.
    std::optional<BrowserTab> activeTab(BrowserBridgeFamily family) const;

private:
    struct Report {
        BrowserTabMessage message;
        quint64 sequence = 0;
    };
    const Report* latestReport(BrowserBridgeFamily family) const;

    QHash<ConnectionId, Report> m_reports;
    quint64 m_sequence = 0;
};

} // namespace quillet
