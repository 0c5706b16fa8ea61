#pragma once

#include "platform/NetworkPathMonitor.h"

namespace quillet {

// A network state that a test switches.
class FakeNetworkPathMonitor final : public NetworkPathMonitor {
    Q_OBJECT

public:
    using NetworkPathMonitor::NetworkPathMonitor;

    bool isNetworkUsable() const override
    {
        ++m_queries;
        return m_usable;
    }
    // How often the state was asked for.
    int queries() const { return m_queries; }

    void setNetworkUsable(bool usable)
    {
        m_usable = usable;
        Q_EMIT networkUsabilityChanged(usable);
    }

private:
    bool m_usable = true;
    mutable int m_queries = 0;
};

} // namespace quillet
