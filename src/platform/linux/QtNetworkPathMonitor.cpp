#include "platform/linux/QtNetworkPathMonitor.h"

#include "platform/Log.h"

#include <QNetworkInformation>

namespace quillet {
namespace {

bool loadBackend()
{
    if (QNetworkInformation::instance()) {
        return true;
    }
    return QNetworkInformation::loadDefaultBackend() ||
           QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
}

// Reachable only on the local network still counts: the path itself is up.
bool usable(QNetworkInformation::Reachability reachability)
{
    return reachability != QNetworkInformation::Reachability::Disconnected;
}

} // namespace

QtNetworkPathMonitor::QtNetworkPathMonitor(QObject* parent)
    : NetworkPathMonitor(parent)
{
}

bool QtNetworkPathMonitor::hasBackend() const
{
    if (m_hasBackend) {
        return *m_hasBackend;
    }
    m_hasBackend = loadBackend();
    if (!*m_hasBackend) {
        logLine(QStringLiteral("⚠️ 无法读取网络状态，按网络可用处理"));
        return false;
    }
    // Loading on first read is a detail of reading; the signal is this object's own.
    auto* self = const_cast<QtNetworkPathMonitor*>(this);
    connect(QNetworkInformation::instance(), &QNetworkInformation::reachabilityChanged, self,
            [self](QNetworkInformation::Reachability reachability) {
                Q_EMIT self->networkUsabilityChanged(usable(reachability));
            });
    return true;
}

bool QtNetworkPathMonitor::isNetworkUsable() const
{
    if (!hasBackend()) {
        return true;
    }
    return usable(QNetworkInformation::instance()->reachability());
}

} // namespace quillet
