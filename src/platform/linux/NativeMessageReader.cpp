/*
 * Splits a byte stream into length-prefixed messages as bytes arrive. append buffers the input,
 * and next takes at most one message or oversize notice from the front of the buffer per call.
 * m_skipping links the two: while it is positive, append drops the bytes owed to an oversized
 * message and next answers nothing.
 */
#include "platform/linux/NativeMessageReader.h"

#include <algorithm>
#include <cstring>

namespace quillet {
namespace {

constexpr qsizetype kHeaderSize = sizeof(quint32);

} // namespace

NativeMessageReader::NativeMessageReader(qsizetype maximumSize)
    : m_maximumSize(maximumSize)
{
}

void NativeMessageReader::append(QByteArrayView bytes)
{
    if (m_skipping > 0) {
        // For example, owing 10 bytes and receiving 25, append drops 10 and buffers 15.
        const auto skipped = std::min<quint64>(m_skipping, static_cast<quint64>(bytes.size()));
        m_skipping -= skipped;
        bytes = bytes.sliced(static_cast<qsizetype>(skipped));
    }
    m_buffer.append(bytes);
}

std::optional<NativeMessageEvent> NativeMessageReader::next()
{
    if (m_skipping > 0 || m_buffer.size() < kHeaderSize) {
        return std::nullopt;
    }
    quint32 length = 0;
    // memcpy reads the length in host byte order without an unaligned load.
    std::memcpy(&length, m_buffer.constData(), kHeaderSize);
    if (static_cast<quint64>(length) > static_cast<quint64>(m_maximumSize)) {
        // What follows the header in the buffer already belongs to the skipped message.
        const quint64 buffered = static_cast<quint64>(m_buffer.size() - kHeaderSize);
        const quint64 skippedNow = std::min<quint64>(buffered, length);
        m_buffer.remove(0, kHeaderSize + static_cast<qsizetype>(skippedNow));
        // For example, with a length of 5000, a limit of 1024 and 100 bytes buffered after the
        // header, 104 bytes are removed and 4900 are still owed.
        m_skipping = length - skippedNow;
        return OversizedNativeMessage{length};
    }
    const qsizetype total = kHeaderSize + static_cast<qsizetype>(length);
    // If the message is incomplete, the header stays in the buffer, and a later next() after more
    // appends reads it again.
    if (m_buffer.size() < total) {
        return std::nullopt;
    }
    NativeMessage message{m_buffer.mid(kHeaderSize, length)};
    m_buffer.remove(0, total);
    return message;
}

} // namespace quillet
