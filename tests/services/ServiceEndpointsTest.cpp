/*
 * Checks ServiceEndpoints::configured. Each of the three addresses comes from its environment
 * variable when that variable holds text, and from the build constants otherwise; empty and blank
 * values count as unset.
 */
#include "services/ServiceEndpoints.h"

#include "BuildInfo.h"
#include "support/ScopedEnvironmentVariable.h"

#include <gtest/gtest.h>

namespace quillet {
namespace {

TEST(ServiceEndpointsTest, TheEnvironmentOverridesTheBuildSettings)
{
    {
        // Each guard sets a variable and restores it when it goes out of scope, so this block ends
        // with the original values back.
        testing::ScopedEnvironmentVariable analytics("QUILLET_ANALYTICS_URL", "");
        testing::ScopedEnvironmentVariable appcast("QUILLET_APPCAST_URL", "  ");
        testing::ScopedEnvironmentVariable donation("QUILLET_DONATION_URL", "");
        const ServiceEndpoints endpoints = ServiceEndpoints::configured();
        EXPECT_EQ(endpoints.analyticsUrl, QString::fromUtf8(buildinfo::kAnalyticsUrl));
        EXPECT_EQ(endpoints.appcastUrl, QString::fromUtf8(buildinfo::kAppcastUrl));
        EXPECT_EQ(endpoints.donationUrl, QString::fromUtf8(buildinfo::kDonationUrl));
    }
    // These guards outlive the block above, so the second call sees only their values.
    testing::ScopedEnvironmentVariable analytics("QUILLET_ANALYTICS_URL",
                                                 "http://127.0.0.1:8080/analytics.php");
    testing::ScopedEnvironmentVariable appcast("QUILLET_APPCAST_URL",
                                               "https://updates.example/appcast.xml");
    testing::ScopedEnvironmentVariable donation("QUILLET_DONATION_URL",
                                                "http://127.0.0.1:8080/?payment=show");
    const ServiceEndpoints endpoints = ServiceEndpoints::configured();
    EXPECT_EQ(endpoints.analyticsUrl, QStringLiteral("http://127.0.0.1:8080/analytics.php"));
    EXPECT_EQ(endpoints.appcastUrl, QStringLiteral("https://updates.example/appcast.xml"));
    EXPECT_EQ(endpoints.donationUrl, QStringLiteral("http://127.0.0.1:8080/?payment=show"));
}

} // namespace
} // namespace quillet
