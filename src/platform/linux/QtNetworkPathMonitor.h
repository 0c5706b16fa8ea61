#pragma once

#include "platform/NetworkPathMonitor.h"

#include <optional>

namespace quillet {

// Network state from Qt's network-information backends (NetworkManager over the system
// bus, else GLib). Without any backend the network counts as usable, so that a machine
// without those services still sends what it should. The backend is loaded when the state
// is first asked for, not before: it keeps a socket to the kernel's or the system's
// network service open, and the GLib one brings GIO into memory.
class QtNetworkPathMonitor final : public NetworkPathMonitor {
    Q_OBJECT

public:
    explicit QtNetworkPathMonitor(QObject* parent = nullptr);

    bool isNetworkUsable() const override;

    // Whether a backend answers for the network state; loads it on the first call.
    bool hasBackend() const;

private:
    mutable std::optional<bool> m_hasBackend;
};

} // namespace quillet
