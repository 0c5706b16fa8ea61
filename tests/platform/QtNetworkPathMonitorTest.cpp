#include "platform/linux/QtNetworkPathMonitor.h"

#include "support/LogCapture.h"

#include <QNetworkInformation>
#include <gtest/gtest.h>

namespace quillet {
namespace {

TEST(QtNetworkPathMonitorTest, FollowsTheBackendOrAssumesAUsableNetworkWithoutOne)
{
    testing::LogCapture log;
    QtNetworkPathMonitor monitor;
    const QStringList warnings =
        log.linesStartingWith(QStringLiteral("⚠️ 无法读取网络状态"));
    if (monitor.hasBackend()) {
        EXPECT_TRUE(warnings.isEmpty());
        EXPECT_EQ(monitor.isNetworkUsable(), QNetworkInformation::instance()->reachability() !=
                                                 QNetworkInformation::Reachability::Disconnected);
    } else {
        EXPECT_EQ(warnings.size(), 1);
        EXPECT_TRUE(monitor.isNetworkUsable());
    }
}

} // namespace
} // namespace quillet
