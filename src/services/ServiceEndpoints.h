#pragma once

#include <QString>

namespace quillet {

// The servers the services talk to: the build's settings, each overridden by its
// environment variable when that is set and not empty.
struct ServiceEndpoints {
    static constexpr const char* kAnalyticsVariable = "QUILLET_ANALYTICS_URL";
    static constexpr const char* kAppcastVariable = "QUILLET_APPCAST_URL";
    static constexpr const char* kDonationVariable = "QUILLET_DONATION_URL";

    // Where the usage statistics are posted.
    QString analyticsUrl;
    // The update feed.
    QString appcastUrl;
    // The donation page, on the project's own host.
    QString donationUrl;

    static ServiceEndpoints configured();
};

} // namespace quillet
