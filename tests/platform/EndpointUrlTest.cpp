/*
 * Checks permittedEndpointUrl against a table of URL texts. Each case states only whether a value
 * should come back, so the test reads has_value() and never looks at the parsed result.
 */
#include "platform/EndpointUrl.h"

#include <gtest/gtest.h>

namespace quillet {
namespace {

TEST(EndpointUrlTest, OnlyHttpsOrPlainHttpToThisMachineIsPermitted)
{
    // Only https, in any letter case, or plain http to a loopback address (127.x.x.x or [::1]) is
    // permitted. Plain http to localhost by name, to a private address or to any other host is
    // refused, as are other schemes, a missing host, a missing scheme, empty text and a space in
    // the host.
    const struct {
        const char* text;
        bool permitted;
    } cases[] = {
        {"https://quillet.example/analytics.php", true},
        {"HTTPS://quillet.example/appcast.xml", true},
        {"http://127.0.0.1:8080/analytics.php", true},
        {"http://127.8.9.10/appcast.xml", true},
        {"http://[::1]:9000/appcast.xml", true},
        {"http://quillet.example/analytics.php", false},
        {"http://localhost/analytics.php", false},
        {"http://10.0.0.1/analytics.php", false},
        {"ftp://quillet.example/appcast.xml", false},
        {"file:///etc/passwd", false},
        {"https:///no-host", false},
        {"quillet.example/analytics.php", false},
        {"", false},
        {"https://bad host/analytics.php", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(permittedEndpointUrl(QString::fromUtf8(c.text)).has_value(), c.permitted)
            << c.text;
    }
}

} // namespace
} // namespace quillet
