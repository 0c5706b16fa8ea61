#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QTcpServer>

namespace quillet::testing {

// A small HTTP/1.1 server on 127.0.0.1 for tests: it records every request and answers
// each with the response set for its path (or the default one), then closes the
// connection.
class TestHttpServer : public QObject {
    Q_OBJECT

public:
    struct Request {
        QByteArray method;
        QByteArray path;
        // Header names in lower case.
        QHash<QByteArray, QByteArray> headers;
        QByteArray body;
    };

    struct Response {
        int status = 200;
        QByteArray body;
        QList<QPair<QByteArray, QByteArray>> headers;
        // Without a Content-Length the end of the connection ends the body.
        bool sendContentLength = true;
    };

    TestHttpServer();

    // "http://127.0.0.1:<port>" followed by path.
    QString url(const QString& path) const;
    void setResponse(const QByteArray& path, Response response);
    void setDefaultResponse(Response response) { m_defaultResponse = std::move(response); }
    const QList<Request>& requests() const { return m_requests; }

    // A port on 127.0.0.1 where nothing listens, for refused connections.
    static quint16 unusedPort();

Q_SIGNALS:
    void requestReceived();

private:
    void serve(class QTcpSocket* socket);

    QTcpServer m_server;
    QHash<QByteArray, Response> m_responses;
    Response m_defaultResponse;
    QList<Request> m_requests;
};

} // namespace quillet::testing
