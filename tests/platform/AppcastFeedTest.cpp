/*
 * Checks the appcast reader. parse turns an RSS feed with sparkle elements into a list of items or
 * an error text. compareVersions orders version strings segment by segment. newestNewerItem uses
 * that order to pick the item newer than the running build.
 */
#include "platform/linux/AppcastFeed.h"

#include <gtest/gtest.h>

namespace quillet {
namespace {

// Wraps items in a well-formed RSS channel that declares the sparkle prefix the items use.
QByteArray rss(const QByteArray& items)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
           "<rss version=\"2.0\" "
           "xmlns:sparkle=\"http://www.andymatuschak.org/xml-namespaces/sparkle\">"
           "<channel><title>Quillet</title>" +
           items + "</channel></rss>";
}

QList<AppcastItem> parsedItems(const QByteArray& feed)
{
    const auto result = appcast::parse(feed);
    // parse returns a variant; on the error alternative the test fails and gets no items.
    if (const QString* error = std::get_if<QString>(&result)) {
        ADD_FAILURE() << "unexpected error: " << error->toStdString();
        return {};
    }
    return std::get<QList<AppcastItem>>(result);
}

TEST(AppcastFeedTest, ReadsVersionsFromElementsOrFromTheEnclosure)
{
    const QList<AppcastItem> items = parsedItems(
        rss("<item><title>Quillet 1.2.0</title><link>https://quillet.example/1.2.0</link>"
            "<sparkle:version>15</sparkle:version>"
            "<sparkle:shortVersionString>1.2.0</sparkle:shortVersionString>"
            "<enclosure url=\"https://quillet.example/q.tar.gz\" sparkle:version=\"99\"/></item>"
            "<item><title>Quillet 1.1.0</title>"
            "<enclosure url=\"https://quillet.example/q.tar.gz\" sparkle:version=\"14\" "
            "sparkle:shortVersionString=\"1.1.0\" length=\"10\" "
            "type=\"application/octet-stream\"/></item>"
            "<item><title>Build only</title><sparkle:version> 13 </sparkle:version></item>"
            "<item><title>No version</title><link>https://quillet.example/x</link></item>"));

    // A sparkle:version element wins over the enclosure's attribute (15, not 99). Without elements
    // the enclosure gives both versions. A missing short version copies the trimmed build version,
    // an item with no version is dropped, and only a link element sets the URL.
    EXPECT_EQ(items, (QList<AppcastItem>{
                         {"Quillet 1.2.0", "15", "1.2.0", QUrl("https://quillet.example/1.2.0")},
                         {"Quillet 1.1.0", "14", "1.1.0", QUrl()},
                         {"Build only", "13", "13", QUrl()},
                     }));
}

TEST(AppcastFeedTest, KeepsOnlyWebLinks)
{
    const struct {
        const char* link;
        const char* kept;
    } cases[] = {
        {"https://quillet.example/download", "https://quillet.example/download"},
        {" http://quillet.example/download ", "http://quillet.example/download"},
        {"file:///usr/bin/xterm", ""},
        {"javascript:alert(1)", ""},
        {"quillet.example/download", ""},
    };
    // Only http and https links are kept, after trimming spaces; anything else, a scheme-less
    // address included, leaves infoUrl empty.
    for (const auto& c : cases) {
        const QList<AppcastItem> items =
            parsedItems(rss(QByteArray("<item><link>") + c.link +
                            "</link><sparkle:version>2</sparkle:version></item>"));
        ASSERT_EQ(items.size(), 1);
        EXPECT_EQ(items.first().infoUrl, QUrl(QString::fromUtf8(c.kept))) << c.link;
    }
}

TEST(AppcastFeedTest, DamagedOrForeignDocumentsAreErrors)
{
    // Empty or blank input, mismatched tags, a cut-off item, content after the root element and a
    // non-RSS root all give errors.
    for (const QByteArray& feed : {
             QByteArray(),
             QByteArray("   "),
             QByteArray("<rss><channel><item><sparkle:version>2</item></channel></rss>"),
             rss("<item><title>cut off"),
             rss("<item/>") + "<trailing/>",
             QByteArray("<html><body>Not Found</body></html>"),
         }) {
        EXPECT_TRUE(std::holds_alternative<QString>(appcast::parse(feed))) << feed.toStdString();
    }
    // A valid channel with no items is an empty list, not an error.
    EXPECT_TRUE(parsedItems(rss("")).isEmpty());
}

TEST(AppcastFeedTest, ComparesVersionsNumericallySegmentBySegment)
{
    // Segments compare as whole numbers, missing ones count as zero, leading zeros are ignored,
    // and text from a segment's first non-digit on is ignored (1.2b3 equals 1.2). An empty string
    // equals 0, and numbers past 64 bits still compare exactly.
    const struct {
        const char* left;
        const char* right;
        int order;
    } cases[] = {
        {"15", "14", 1},
        {"2", "10", -1},
        {"1.10", "1.9", 1},
        {"1.2.3", "1.2.10", -1},
        {"1.0", "1", 0},
        {"1.0.1", "1", 1},
        {"007", "7", 0},
        {"1.2b3", "1.2", 0},
        {"", "0", 0},
        {"99999999999999999999999", "99999999999999999999998", 1},
        {"18446744073709551617", "1", 1},
    };
    for (const auto& c : cases) {
        const QString left = QString::fromUtf8(c.left);
        const QString right = QString::fromUtf8(c.right);
        EXPECT_EQ(appcast::compareVersions(left, right), c.order) << c.left << " vs " << c.right;
        // Swapping the sides must negate the result.
        EXPECT_EQ(appcast::compareVersions(right, left), -c.order) << c.right << " vs " << c.left;
    }
}

TEST(AppcastFeedTest, PicksTheHighestVersionAboveTheRunningBuild)
{
    const QList<AppcastItem> items{{"a", "14", "1.1.0", {}},
                                   {"b", "16", "1.3.0", {}},
                                   {"c", "9", "0.9", {}},
                                   {"d", "15", "1.2.0", {}}};
    // The choice goes by build number, not list order or short version: 16 is the highest above
    // 14.
    EXPECT_EQ(appcast::newestNewerItem(items, "14")->versionString, "16");
    // Nothing is chosen when no item is strictly newer than the running build, or when the list is
    // empty.
    EXPECT_FALSE(appcast::newestNewerItem(items, "16").has_value());
    EXPECT_FALSE(appcast::newestNewerItem({}, "1").has_value());
}

} // namespace
} // namespace quillet
