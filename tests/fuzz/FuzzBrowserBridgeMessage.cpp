// What a browser sends the bridge, of any content. The input is read twice:
// - as one message, the way the program reads each line of its socket: a message read
//   from it, written again as the host relays it, is one line that reads back as the
//   same line;
// - as the native-messaging stream the host reads from the browser, cut in small pieces:
//   the reader gives the messages and oversized announcements a direct walk over the
//   whole stream finds, in order, and each message is read as above.
#include "platform/linux/BrowserBridgeProtocol.h"
#include "platform/linux/NativeMessageReader.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

using namespace quillet;

// Small enough for the fuzzer's inputs to reach the oversized path.
constexpr qsizetype kMaximumSize = 200;

void check(bool condition)
{
    if (!condition) {
        std::abort();
    }
}

void readMessage(QByteArrayView json)
{
    const std::optional<BrowserTabMessage> message = parseBrowserTabMessage(json);
    if (!message) {
        return;
    }
    check(!message->tab || (!message->tab->url.isEmpty() && message->tab->windowIndex >= 1 &&
                            message->tab->tabIndex >= 1));
    const QByteArray line = serializeBrowserTabMessage(*message);
    check(!line.contains('\n'));
    const std::optional<BrowserTabMessage> relayed = parseBrowserTabMessage(line);
    check(relayed.has_value());
    check(serializeBrowserTabMessage(*relayed) == line);
}

// The stream's events found by walking it whole.
std::vector<NativeMessageEvent> walk(QByteArrayView stream)
{
    std::vector<NativeMessageEvent> events;
    qsizetype position = 0;
    while (stream.size() - position >= 4) {
        quint32 length = 0;
        std::memcpy(&length, stream.data() + position, sizeof length);
        position += 4;
        if (length > kMaximumSize) {
            events.emplace_back(OversizedNativeMessage{length});
            if (static_cast<quint64>(stream.size() - position) <= length) {
                break;
            }
            position += static_cast<qsizetype>(length);
        } else if (stream.size() - position >= static_cast<qsizetype>(length)) {
            events.emplace_back(NativeMessage{stream.sliced(position, length).toByteArray()});
            position += static_cast<qsizetype>(length);
        } else {
            break;
        }
    }
    return events;
}

bool sameEvent(const NativeMessageEvent& a, const NativeMessageEvent& b)
{
    if (a.index() != b.index()) {
        return false;
    }
    if (const auto* message = std::get_if<NativeMessage>(&a)) {
        return message->payload == std::get<NativeMessage>(b).payload;
    }
    return std::get<OversizedNativeMessage>(a).length == std::get<OversizedNativeMessage>(b).length;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    readMessage(input);

    // Pieces of 1 to 7 bytes, so that headers and messages arrive split.
    const qsizetype piece = 1 + static_cast<qsizetype>(size % 7);
    NativeMessageReader reader(kMaximumSize);
    std::vector<NativeMessageEvent> events;
    for (qsizetype position = 0; position < input.size(); position += piece) {
        reader.append(input.sliced(position, std::min(piece, input.size() - position)));
        while (auto event = reader.next()) {
            events.push_back(std::move(*event));
        }
    }
    const std::vector<NativeMessageEvent> expected = walk(input);
    check(events.size() == expected.size());
    for (std::size_t i = 0; i < events.size(); ++i) {
        check(sameEvent(events[i], expected[i]));
        if (const auto* message = std::get_if<NativeMessage>(&events[i])) {
            readMessage(message->payload);
        }
    }
    return 0;
}
