/*
 * Answers HTTP/1.1 requests on the loopback address. Each readyRead re-reads a socket's buffered
 * bytes until a whole request is there. The request is then parsed into method, path, lower-case
 * headers and body, and answered with the response set for its path or else the default one. The
 * connection is closed, the request recorded, and requestReceived emitted after the answer is
 * written.
 */
#include "support/TestHttpServer.h"

#include <QTcpSocket>

namespace quillet::testing {
namespace {

// Statuses outside this list, such as 403, get the phrase Status.
QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 204:
        return "No Content";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    default:
        return "Status";
    }
}

} // namespace

TestHttpServer::TestHttpServer()
{
    // With no port given the system picks a free one, which url() reads back through serverPort().
    m_server.listen(QHostAddress::LocalHost);
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
        }
    });
}

QString TestHttpServer::url(const QString& path) const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path);
}

void TestHttpServer::setResponse(const QByteArray& path, Response response)
{
    m_responses.insert(path, std::move(response));
}

quint16 TestHttpServer::unusedPort()
{
    // The probe closes when it goes out of scope, so the port it was handed is left with nothing
    // listening.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    return probe.serverPort();
}

void TestHttpServer::serve(QTcpSocket* socket)
{
    // The request so far stays in the socket until it is complete.
    const QByteArray pending = socket->peek(socket->bytesAvailable());
    const qsizetype headerEnd = pending.indexOf("\r\n\r\n");
    if (headerEnd < 0) {
        return;
    }
    Request request;
    const QList<QByteArray> lines = pending.left(headerEnd).split('\n');
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    request.method = requestLine.value(0);
    request.path = requestLine.value(1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon > 0) {
            request.headers.insert(lines[i].left(colon).trimmed().toLower(),
                                   lines[i].mid(colon + 1).trimmed());
        }
    }
    // A missing Content-Length means no body. With headers ending at offset 120 and a length of
    // 10, serving waits for 120 + 4 + 10 = 134 bytes.
    const qsizetype bodyLength = request.headers.value("content-length", "0").toLongLong();
    if (pending.size() < headerEnd + 4 + bodyLength) {
        return;
    }
    request.body = pending.mid(headerEnd + 4, bodyLength);
    socket->read(headerEnd + 4 + bodyLength);
    // Cuts the socket's connections to this server, which include the readyRead handler, so later
    // bytes are not served a second time; the deleteLater link stays.
    socket->disconnect(this);

    const Response response = m_responses.value(request.path, m_defaultResponse);
    QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' +
                      reasonPhrase(response.status) + "\r\nConnection: close\r\n";
    // A 204 never gets Content-Length; with sendContentLength false, the client learns the body
    // ended when the connection closes.
    if (response.sendContentLength && response.status != 204) {
        head += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
    }
    for (const auto& [name, value] : response.headers) {
        head += name + ": " + value + "\r\n";
    }
    socket->write(head + "\r\n");
    socket->write(response.body);
    socket->disconnectFromHost();

    m_requests.append(request);
    Q_EMIT requestReceived();
}

} // namespace quillet::testing
