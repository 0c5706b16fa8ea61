#pragma once

#include "platform/NetworkPathMonitor.h"

namespace quillet {

// A network state that a test switches.
class FakeNetworkPathMonitor final : public NetworkPathMonitor {
    Q_OBJECT

public:
    using NetworkPathMonitor::NetworkPathMonitor;

    bool isNetworkUsable() const override { return m_usable; }

    void setNetworkUsable(bool usable)
    {
        m_usable = usable;
        Q_EMIT networkUsabilityChanged(usable);
    }

private:
    bool m_usable = true;
};

} // namespace quillet
