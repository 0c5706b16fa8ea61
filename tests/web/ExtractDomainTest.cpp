/*
 * Tests extractDomain, which reduces an address to the host part that usage is booked under. The
 * host's last two labels are kept, or three when the last two form a two-part suffix such as
 * co.uk, com.cn or net.au. Case is preserved, and only a lowercase "www" is removed. User info,
 * port, path, query and IPv6 brackets are dropped. Input that does not parse as a host is returned
 * unchanged.
 */
#include "web/BrowserAppleScript.h"

#include <gtest/gtest.h>

namespace quillet {
namespace {

TEST(ExtractDomainTest, AddressesBookUnderTheirRegistrableDomain)
{
    // An IPv4 host is treated like any dotted name and keeps its last two numbers, and a trailing
    // dot survives.
    const struct {
        const char* address;
        const char* domain;
    } cases[] = {
        {"https://www.b.com/page", "b.com"},
        {"https://a.b.com", "b.com"},
        {"https://a.b.co.uk/x?y#z", "b.co.uk"},
        {"https://www.b.com.cn/", "b.com.cn"},
        {"http://a.b.io", "b.io"},
        {"https://x.y.b.me/", "b.me"},
        {"https://deep.a.b.net.au", "b.net.au"},
        {"http://localhost:8080/page", "localhost"},
        {"http://localhost", "localhost"},
        {"about:blank", "about:blank"},
        {"http://192.168.1.10:3000/", "1.10"},
        {"https://www.com.cn", "com.cn"},
        {"https://WWW.com.cn/", "WWW.com.cn"},
        {"https://Mail.Example.com/", "Example.com"},
        {"https://user:pw@www.B.com/", "B.com"},
        {"https://www.b.com:443", "b.com"},
        {"https://b.com", "b.com"},
        {"https://a.b.com./", "b.com."},
        {"https://a..com", "https://a..com"},
        {"example.com/path", "example.com/path"},
        {"", ""},
        {"http://[::1]:8080/", "::1"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BrowserAppleScript::extractDomain(QString::fromUtf8(c.address)),
                  QString::fromUtf8(c.domain))
            << c.address;
    }
}

} // namespace
} // namespace quillet
