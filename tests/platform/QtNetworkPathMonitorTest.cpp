/*
 * Checks that the network monitor mirrors the Qt backend's reachability when one exists, and
 * otherwise logs a single warning and treats the network as usable on this and every later query.
 */
#include "platform/linux/QtNetworkPathMonitor.h"

#include "support/LogCapture.h"

#include <QNetworkInformation>
#include <gtest/gtest.h>

namespace quillet {
namespace {

TEST(QtNetworkPathMonitorTest, FollowsTheBackendOrAssumesAUsableNetworkWithoutOne)
{
    testing::LogCapture log;
    const bool loadedBefore = QNetworkInformation::instance() != nullptr;
    QtNetworkPathMonitor monitor;
    // The Qt instance is process-wide, so this check only applies when no earlier test has already
    // loaded the backend.
    if (!loadedBefore) {
        EXPECT_EQ(QNetworkInformation::instance(), nullptr) << "loaded only when first asked";
    }
    const bool usable = monitor.isNetworkUsable();
    const QStringList warnings =
        log.linesStartingWith(QStringLiteral("⚠️ 无法读取网络状态"));
    if (monitor.hasBackend()) {
        EXPECT_TRUE(warnings.isEmpty());
        EXPECT_EQ(usable, QNetworkInformation::instance()->reachability() !=
                              QNetworkInformation::Reachability::Disconnected);
    } else {
        EXPECT_EQ(warnings.size(), 1);
        EXPECT_TRUE(usable);
        EXPECT_TRUE(monitor.isNetworkUsable());
        // The second query must not log again, so the count stays at one.
        EXPECT_EQ(log.linesStartingWith(QStringLiteral("⚠️ 无法读取网络状态")).size(),
                  1)
            << "the backend is looked for once";
    }
}

} // namespace
} // namespace quillet
