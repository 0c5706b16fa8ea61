#pragma once

#include "platform/linux/BrowserBridgeState.h"

#include <QLocalServer>
#include <QObject>
#include <QString>

namespace quillet {

// The program's end of the browser bridge: a local socket in a folder only the user can
// enter, where the native hosts of the user's browsers report their active tabs. Peers of
// another user are refused by their kernel credential; every line is one message of
// BrowserBridgeProtocol, and a malformed one is dropped.
class BrowserBridgeServer : public QObject {
    Q_OBJECT

public:
    explicit BrowserBridgeServer(QString socketPath = browserBridgeSocketPath(),
                                 QObject* parent = nullptr);

    // Makes the folder private and listens; false (with a log line) when the folder is not
    // the user's own or the socket cannot be made.
    bool listen();
    QString socketPath() const { return m_socketPath; }
    const BrowserBridgeState& state() const { return m_state; }

    // Creates the folder with mode 0700, or, when it exists, checks that it is a real folder
    // of this user and takes other users' rights away.
    static bool preparePrivateFolder(const QString& folder);

Q_SIGNALS:
    // A report arrived or a browser went away.
    void stateChanged();

private:
    void acceptConnections();
    void serve(class QLocalSocket* socket);
    void readMessages(QLocalSocket* socket, BrowserBridgeState::ConnectionId connection);

    QString m_socketPath;
    QLocalServer m_server;
    BrowserBridgeState m_state;
    BrowserBridgeState::ConnectionId m_nextConnection = 1;
};

} // namespace quillet
