#pragma once

#include <QObject>

namespace quillet {

// Watches whether the machine's network can carry traffic.
class NetworkPathMonitor : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // Whether the current network path is usable.
    virtual bool isNetworkUsable() const = 0;

Q_SIGNALS:
    // The path changed; emitted on the main thread.
    void networkUsabilityChanged(bool usable);
};

} // namespace quillet
