#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <optional>
#include <variant>

namespace quillet {

// A whole message as the browser framed it.
struct NativeMessage {
    QByteArray payload;
};

// A message whose announced length is over the limit: its bytes are skipped as they come,
// never held.
struct OversizedNativeMessage {
    quint32 length = 0;
};

using NativeMessageEvent = std::variant<NativeMessage, OversizedNativeMessage>;

// Cuts the browser's native-messaging stream into messages: each is a 32-bit length in the
// machine's byte order followed by that many bytes. Holds at most one message of up to
// maximumSize bytes; does no I/O.
class NativeMessageReader {
public:
    explicit NativeMessageReader(qsizetype maximumSize);

    // Adds bytes read from the stream.
    void append(QByteArrayView bytes);
    // The next message or oversized announcement, or nothing while more bytes are needed.
    std::optional<NativeMessageEvent> next();

private:
    qsizetype m_maximumSize;
    QByteArray m_buffer;
    // Bytes of an oversized message still to be skipped.
    quint64 m_skipping = 0;
};

} // namespace quillet
