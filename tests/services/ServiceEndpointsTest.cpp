#include "services/ServiceEndpoints.h"

#include "BuildInfo.h"
#include "support/ScopedEnvironmentVariable.h"

#include <gtest/gtest.h>

namespace quillet {
namespace {

TEST(ServiceEndpointsTest, TheEnvironmentOverridesTheBuildSettings)
{
    {
        testing::ScopedEnvironmentVariable analytics("QUILLET_ANALYTICS_URL", "");
        testing::ScopedEnvironmentVariable appcast("QUILLET_APPCAST_URL", "  ");
        const ServiceEndpoints endpoints = ServiceEndpoints::configured();
        EXPECT_EQ(endpoints.analyticsUrl, QString::fromUtf8(buildinfo::kAnalyticsUrl));
        EXPECT_EQ(endpoints.appcastUrl, QString::fromUtf8(buildinfo::kAppcastUrl));
    }
    testing::ScopedEnvironmentVariable analytics("QUILLET_ANALYTICS_URL",
                                                 "http://127.0.0.1:8080/analytics.php");
    testing::ScopedEnvironmentVariable appcast("QUILLET_APPCAST_URL",
                                               "https://updates.example/appcast.xml");
    const ServiceEndpoints endpoints = ServiceEndpoints::configured();
    EXPECT_EQ(endpoints.analyticsUrl, QStringLiteral("http://127.0.0.1:8080/analytics.php"));
    EXPECT_EQ(endpoints.appcastUrl, QStringLiteral("https://updates.example/appcast.xml"));
}

} // namespace
} // namespace quillet
