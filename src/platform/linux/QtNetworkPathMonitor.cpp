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
    , m_hasBackend(loadBackend())
{
    if (!m_hasBackend) {
        logLine(QStringLiteral("⚠️ 无法读取网络状态，按网络可用处理"));
        return;
    }
    connect(QNetworkInformation::instance(), &QNetworkInformation::reachabilityChanged, this,
            [this](QNetworkInformation::Reachability reachability) {
                Q_EMIT networkUsabilityChanged(usable(reachability));
            });
}

bool QtNetworkPathMonitor::isNetworkUsable() const
{
    if (!m_hasBackend) {
        return true;
    }
    return usable(QNetworkInformation::instance()->reachability());
}

} // namespace quillet
