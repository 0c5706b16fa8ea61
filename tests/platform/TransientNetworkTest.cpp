/*
 * Checks that TransientNetwork is active only while requests are outstanding. Over two rounds, a
 * GET and a POST go to a local test server that answers "feed". The network turns active on
 * sending, both bodies arrive, and it must become inactive again before the next round. The server
 * sees four requests in all.
 */
#include "platform/TransientNetwork.h"

#include "support/EventLoopWait.h"
#include "support/TestHttpServer.h"

#include <QNetworkReply>
#include <QNetworkRequest>

#include <gtest/gtest.h>

namespace quillet {
namespace {

using testing::TestHttpServer;
using testing::waitUntil;

TEST(TransientNetworkTest, TheNetworkStackExistsOnlyWhileRequestsAreUnderWay)
{
    TestHttpServer server;
    server.setDefaultResponse({200, "feed", {}, true});
    TransientNetwork network;
    EXPECT_FALSE(network.isActive());

    for (int round = 0; round < 2; ++round) {
        QByteArray first;
        QByteArray second;
        QNetworkReply* a = network.get(QNetworkRequest(QUrl(server.url(QStringLiteral("/a")))));
        QNetworkReply* b =
            network.post(QNetworkRequest(QUrl(server.url(QStringLiteral("/b")))), QByteArray("{}"));
        EXPECT_TRUE(network.isActive());
        QObject::connect(a, &QNetworkReply::finished, [a, &first] { first = a->readAll(); });
        QObject::connect(b, &QNetworkReply::finished, [b, &second] { second = b->readAll(); });
        // Bodies are read in the finished handlers; waiting for both to be non-empty works because
        // the server always answers with a non-empty body.
        ASSERT_TRUE(waitUntil([&] { return !first.isEmpty() && !second.isEmpty(); }));
        EXPECT_EQ(first, "feed") << round;
        EXPECT_EQ(second, "feed") << round;
        EXPECT_TRUE(waitUntil([&] { return !network.isActive(); })) << round;
    }
    EXPECT_EQ(server.requests().size(), 4);
}

} // namespace
} // namespace quillet
