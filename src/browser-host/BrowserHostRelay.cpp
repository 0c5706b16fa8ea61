/*
 * Reads the browser's native-messaging stream from a file descriptor, turns each valid tab report
 * into one newline-ended line and writes it to the program's local socket. Only the latest line is
 * kept, and it is sent both when a report arrives and whenever the socket connects. A failed or
 * lost connection starts a two-second single-shot retry. End of input, or a read error, disables
 * reading and emits inputClosed.
 */
#include "BrowserHostRelay.h"

#include "platform/Log.h"
#include "platform/linux/BrowserBridgeProtocol.h"

#include <cerrno>
#include <unistd.h>

namespace quillet {
namespace {

constexpr int kRetryMilliseconds = 2000;
constexpr qsizetype kReadChunk = 64 * 1024;

} // namespace

BrowserHostRelay::BrowserHostRelay(int inputDescriptor, QString socketPath, QObject* parent)
    : QObject(parent)
    , m_input(inputDescriptor)
    , m_socketPath(std::move(socketPath))
    , m_inputNotifier(inputDescriptor, QSocketNotifier::Read)
    , m_reader(kMaximumBrowserMessageSize)
{
    connect(&m_inputNotifier, &QSocketNotifier::activated, this, &BrowserHostRelay::readInput);
    m_retry.setSingleShot(true);
    m_retry.setInterval(kRetryMilliseconds);
    connect(&m_retry, &QTimer::timeout, this, &BrowserHostRelay::connectToProgram);
    connect(&m_socket, &QLocalSocket::connected, this, &BrowserHostRelay::sendLatest);
    connect(&m_socket, &QLocalSocket::disconnected, &m_retry, qOverload<>(&QTimer::start));
    // Reacts only when the socket has fallen back to unconnected, which is how a failed connect
    // attempt ends; it then schedules another try.
    connect(&m_socket, &QLocalSocket::errorOccurred, this, [this] {
        if (m_socket.state() == QLocalSocket::UnconnectedState) {
            m_retry.start();
        }
    });
    connectToProgram();
}

void BrowserHostRelay::connectToProgram()
{
    // Leaves a pending or already open connection alone, so a retry firing during a connect
    // attempt does not restart it.
    if (m_socket.state() == QLocalSocket::UnconnectedState) {
        m_socket.connectToServer(m_socketPath);
    }
}

void BrowserHostRelay::readInput()
{
    QByteArray chunk(kReadChunk, Qt::Uninitialized);
    const ssize_t count = ::read(m_input, chunk.data(), static_cast<size_t>(chunk.size()));
    // An interrupted or empty non-blocking read is not the end of input; the notifier will fire
    // again.
    if (count < 0 && (errno == EINTR || errno == EAGAIN)) {
        return;
    }
    if (count <= 0) {
        m_inputNotifier.setEnabled(false);
        Q_EMIT inputClosed();
        return;
    }
    m_reader.append(QByteArrayView(chunk).first(count));
    // One chunk may hold several messages, or only part of one, which the reader keeps until the
    // rest arrives.
    while (const auto event = m_reader.next()) {
        take(*event);
    }
}

void BrowserHostRelay::take(const NativeMessageEvent& event)
{
    if (const auto* oversized = std::get_if<OversizedNativeMessage>(&event)) {
        logLine(QStringLiteral("⚠️ [浏览器桥] 丢弃了过大的消息 (%1 字节)")
                    .arg(oversized->length));
        return;
    }
    const auto message = parseBrowserTabMessage(std::get<NativeMessage>(event).payload);
    if (!message) {
        logLine(QStringLiteral("⚠️ [浏览器桥] 丢弃了一条无效的消息"));
        return;
    }
    // Replaces any report still unsent, so while the program is unreachable only the newest one is
    // delivered once it connects.
    m_latest = serializeBrowserTabMessage(*message) + '\n';
    sendLatest();
}

void BrowserHostRelay::sendLatest()
{
    if (m_latest && m_socket.state() == QLocalSocket::ConnectedState) {
        m_socket.write(*m_latest);
        // Flushes at once so that the line goes out without waiting for the event loop.
        m_socket.flush();
    }
}

} // namespace quillet
