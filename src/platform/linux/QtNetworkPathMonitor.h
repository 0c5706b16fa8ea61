#pragma once

#include "platform/NetworkPathMonitor.h"

namespace quillet {

// Network state from Qt's network-information backends (NetworkManager over the system
// bus, else GLib). Without any backend the network counts as usable, so that a machine
// without those services still sends what it should.
class QtNetworkPathMonitor final : public NetworkPathMonitor {
    Q_OBJECT

public:
    explicit QtNetworkPathMonitor(QObject* parent = nullptr);

    bool isNetworkUsable() const override;

    // Whether a backend answers for the network state.
    bool hasBackend() const { return m_hasBackend; }

private:
    bool m_hasBackend = false;
};

} // namespace quillet
