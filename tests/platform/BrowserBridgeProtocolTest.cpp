/*
 * Tests the two wire layers of the browser bridge. parseBrowserTabMessage and
 * serializeBrowserTabMessage turn one JSON report of a browser's front tab into a
 * BrowserTabMessage and back. NativeMessageReader cuts a byte stream of length-prefixed frames
 * into payloads. The parse table sets well-formed reports beside near-misses that must all yield
 * nullopt, and the round trip checks that written lines stay on one line and parse back equal. The
 * reader tests build frames with framed and header and feed them in pieces of varying size, so no
 * result can depend on where the stream splits.
 */
#include "platform/linux/BrowserBridgeProtocol.h"
#include "platform/linux/NativeMessageReader.h"

#include <gtest/gtest.h>

#include <cstring>

namespace quillet {
namespace {

// One row of the parse table. An empty expected value means the JSON must be rejected, while a
// message whose tab is empty stands for a valid report of no tab.
struct MessageCase {
    const char* name;
    QByteArray json;
    std::optional<BrowserTabMessage> expected;
};

BrowserTabMessage tabMessage(BrowserBridgeFamily family, BrowserTab tab)
{
    return BrowserTabMessage{family, std::move(tab)};
}

TEST(BrowserTabMessageTest, ReadsOnlyWellFormedReports)
{
    // With the JSON around it, a title of exactly the maximum size makes the whole message larger
    // than the limit, so that row must fail on size alone.
    const QByteArray longTitle(kMaximumBrowserMessageSize, 'x');
    const MessageCase cases[] = {
        {"a Chromium tab",
         R"({"browser":"chrome","tab":{"url":"http://127.0.0.1/a","title":"A","windowIndex":2,"tabIndex":3}})",
         tabMessage(BrowserBridgeFamily::Chrome, {"http://127.0.0.1/a", "A", 2, 3})},
        {"an Edge tab with an empty title and extra fields",
         R"({"browser":"edge","x":1,"tab":{"url":"https://b.com/","title":"","windowIndex":1,"tabIndex":1,"y":[]}})",
         tabMessage(BrowserBridgeFamily::Edge, {"https://b.com/", "", 1, 1})},
        {"a title with the script separator and non-ASCII text",
         R"({"browser":"firefox","tab":{"url":"https://c.cn/","title":"a|||b 网页","windowIndex":1,"tabIndex":9}})",
         tabMessage(BrowserBridgeFamily::Firefox, {"https://c.cn/", "a|||b 网页", 1, 9})},
        {"no tab to report", R"({"browser":"firefox","tab":null})",
         BrowserTabMessage{BrowserBridgeFamily::Firefox, std::nullopt}},
        {"tab missing", R"({"browser":"chrome"})", std::nullopt},
        {"unknown browser", R"({"browser":"safari","tab":null})", std::nullopt},
        {"browser of the wrong type", R"({"browser":1,"tab":null})", std::nullopt},
        {"empty address",
         R"({"browser":"chrome","tab":{"url":"","title":"","windowIndex":1,"tabIndex":1}})",
         std::nullopt},
        {"address not a string",
         R"({"browser":"chrome","tab":{"url":5,"title":"","windowIndex":1,"tabIndex":1}})",
         std::nullopt},
        {"title missing", R"({"browser":"chrome","tab":{"url":"u","windowIndex":1,"tabIndex":1}})",
         std::nullopt},
        {"index zero",
         R"({"browser":"chrome","tab":{"url":"u","title":"","windowIndex":0,"tabIndex":1}})",
         std::nullopt},
        {"fractional index",
         R"({"browser":"chrome","tab":{"url":"u","title":"","windowIndex":1,"tabIndex":1.5}})",
         std::nullopt},
        {"index as text",
         R"({"browser":"chrome","tab":{"url":"u","title":"","windowIndex":"1","tabIndex":1}})",
         std::nullopt},
        {"huge index",
         R"({"browser":"chrome","tab":{"url":"u","title":"","windowIndex":1e300,"tabIndex":1}})",
         std::nullopt},
        {"tab of the wrong type", R"({"browser":"chrome","tab":[]})", std::nullopt},
        {"an array", R"([{"browser":"chrome","tab":null}])", std::nullopt},
        {"truncated JSON", R"({"browser":"chrome","tab":nu)", std::nullopt},
        {"invalid UTF-8",
         QByteArray("{\"browser\":\"chrome\",\"tab\":{\"url\":\"\xff\xfe\","
                    "\"title\":\"\",\"windowIndex\":1,\"tabIndex\":1}}"),
         std::nullopt},
        {"empty", "", std::nullopt},
        {"over the size limit",
         R"({"browser":"chrome","tab":{"url":"u","title":")" + longTitle +
             R"(","windowIndex":1,"tabIndex":1}})",
         std::nullopt},
    };
    for (const MessageCase& c : cases) {
        // Comparing the optionals checks both whether parsing succeeded and every field of the
        // result, and the name tells which row failed.
        EXPECT_EQ(parseBrowserTabMessage(c.json), c.expected) << c.name;
    }
}

TEST(BrowserTabMessageTest, WhatIsWrittenReadsBackAsTheSameMessageOnOneLine)
{
    // Both fields of the first message hold newlines, quotes and backslashes, so the serializer
    // must escape them; a raw newline would split the message over two lines, which the check
    // below rejects.
    const BrowserTabMessage messages[] = {
        tabMessage(BrowserBridgeFamily::Edge,
                   {"https://a.b/\n?q=\"x\"", "line\nbreak \\ \"q\"", 4, 7}),
        BrowserTabMessage{BrowserBridgeFamily::Chrome, std::nullopt},
    };
    for (const BrowserTabMessage& message : messages) {
        const QByteArray line = serializeBrowserTabMessage(message);
        EXPECT_FALSE(line.contains('\n')) << line.constData();
        EXPECT_EQ(parseBrowserTabMessage(line), message) << line.constData();
    }
}

// Builds one frame: the payload's length as a 32-bit count in host byte order, then the payload.
// For "first" on a little-endian host the header is 05 00 00 00.
QByteArray framed(const QByteArray& payload)
{
    const auto length = static_cast<quint32>(payload.size());
    QByteArray header(sizeof(length), '\0');
    std::memcpy(header.data(), &length, sizeof(length));
    return header + payload;
}

// Only a frame header, so a test can announce a length without supplying the bytes behind it.
QByteArray header(quint32 length)
{
    QByteArray bytes(sizeof(length), '\0');
    std::memcpy(bytes.data(), &length, sizeof(length));
    return bytes;
}

// Every event the reader gives for the stream, fed in pieces of chunkSize bytes.
QList<QByteArray> readAll(const QByteArray& stream, qsizetype chunkSize, qsizetype maximum)
{
    NativeMessageReader reader(maximum);
    QList<QByteArray> events;
    // The last piece is cut short with std::min, so a 5-byte stream in chunks of 3 is fed as 3
    // bytes and then 2.
    for (qsizetype offset = 0; offset < stream.size(); offset += chunkSize) {
        reader.append(
            QByteArrayView(stream).sliced(offset, std::min(chunkSize, stream.size() - offset)));
        // All ready events are drained after each append because one piece can complete several
        // frames, as the 1000-byte chunk does for the whole stream.
        while (const auto event = reader.next()) {
            if (const auto* message = std::get_if<NativeMessage>(&*event)) {
                events.append(message->payload);
            } else {
                events.append("oversized " +
                              QByteArray::number(std::get<OversizedNativeMessage>(*event).length));
            }
        }
    }
    return events;
}

TEST(NativeMessageReaderTest, CutsTheStreamIntoMessagesAndSkipsOversizedOnesWhateverTheChunks)
{
    // With a maximum of 20, the 25-byte payload is the only one over the limit. The 18-byte
    // payload after it must still be read whole, so the reader has to find the next header after
    // skipping. The empty frame must give an empty message, not be dropped.
    const QByteArray stream = framed("first") + framed("") + framed(QByteArray(25, 'L')) +
                              framed("after the long one") + framed("0123456789");
    const QList<QByteArray> expected = {"first", "", "oversized 25", "after the long one",
                                        "0123456789"};
    // Chunks of 1, 3 and 5 split headers between appends, 4 lines up with the first header only,
    // and 1000 delivers everything at once.
    for (qsizetype chunk : {1, 3, 4, 5, 7, 1000}) {
        EXPECT_EQ(readAll(stream, chunk, 20), expected) << "chunks of " << chunk;
    }
}

TEST(NativeMessageReaderTest, AnnouncedHugeMessageIsNeverBufferedAndWaitsForItsEnd)
{
    NativeMessageReader reader(kMaximumBrowserMessageSize);
    // Only 104 bytes of a 4294967295-byte message arrive, yet the reader must already report it as
    // oversized rather than wait for or buffer the payload.
    reader.append(header(0xFFFFFFFFu) + QByteArray(100, 'x'));
    const auto event = reader.next();
    ASSERT_TRUE(event && std::holds_alternative<OversizedNativeMessage>(*event));
    EXPECT_EQ(std::get<OversizedNativeMessage>(*event).length, 0xFFFFFFFFu);
    // This frame falls inside the bytes still to be skipped, so it must be consumed as part of the
    // oversized message and yield no event.
    reader.append(framed("hidden inside the skipped bytes"));
    EXPECT_FALSE(reader.next()) << "bytes of the oversized message are not read as messages";
}

TEST(NativeMessageReaderTest, APartialMessageWaitsForTheRest)
{
    NativeMessageReader reader(100);
    const QByteArray stream = framed("whole");
    // The first 6 bytes are the 4-byte header and "wh", so no event may come until the other 3
    // bytes arrive.
    reader.append(stream.first(6));
    EXPECT_FALSE(reader.next());
    reader.append(stream.sliced(6));
    const auto event = reader.next();
    ASSERT_TRUE(event && std::holds_alternative<NativeMessage>(*event));
    EXPECT_EQ(std::get<NativeMessage>(*event).payload, QByteArray("whole"));
}

} // namespace
} // namespace quillet
