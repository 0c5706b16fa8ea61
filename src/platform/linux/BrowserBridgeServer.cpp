#include "platform/linux/BrowserBridgeServer.h"

#include "platform/Log.h"
#include "platform/linux/PeerCredential.h"

#include <QFileInfo>
#include <QList>
#include <QLocalSocket>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace quillet {
namespace {

const QString kTag = QStringLiteral("[浏览器桥] ");

} // namespace

BrowserBridgeServer::BrowserBridgeServer(QString socketPath, QObject* parent)
    : QObject(parent)
    , m_socketPath(std::move(socketPath))
{
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_server, &QLocalServer::newConnection, this, &BrowserBridgeServer::acceptConnections);
}

bool BrowserBridgeServer::preparePrivateFolder(const QString& folder)
{
    const QByteArray path = QFile::encodeName(folder);
    if (mkdir(path.constData(), S_IRWXU) == 0) {
        return true;
    }
    struct stat status {};
    if (errno != EEXIST || lstat(path.constData(), &status) != 0 || !S_ISDIR(status.st_mode) ||
        status.st_uid != geteuid()) {
        return false;
    }
    return (status.st_mode & (S_IRWXG | S_IRWXO)) == 0 || chmod(path.constData(), S_IRWXU) == 0;
}

bool BrowserBridgeServer::listen()
{
    if (m_socketPath.isEmpty()) {
        logLine(QStringLiteral("❌ ") + kTag + QStringLiteral("没有运行时目录，浏览器桥未启动"));
        return false;
    }
    const QString folder = QFileInfo(m_socketPath).absolutePath();
    if (!preparePrivateFolder(folder)) {
        logLine(QStringLiteral("🚨 ") + kTag +
                QStringLiteral("套接字目录不属于当前用户，浏览器桥未启动: ") + folder);
        return false;
    }
    // A socket file left by an earlier run that ended hard; only one Quillet runs per user.
    QLocalServer::removeServer(m_socketPath);
    if (!m_server.listen(m_socketPath)) {
        logLine(QStringLiteral("❌ ") + kTag + QStringLiteral("无法监听 ") + m_socketPath +
                QStringLiteral(": ") + m_server.errorString());
        return false;
    }
    logLine(QStringLiteral("✅ ") + kTag + QStringLiteral("正在监听 ") + m_socketPath);
    return true;
}

void BrowserBridgeServer::acceptConnections()
{
    while (QLocalSocket* socket = m_server.nextPendingConnection()) {
        const auto peer = readPeerCredential(socket->socketDescriptor());
        if (!isPeerAllowed(peer, geteuid())) {
            logLine(QStringLiteral("🚨 ") + kTag + QStringLiteral("拒绝了其他用户的连接 (uid ") +
                    (peer ? QString::number(peer->userId) : QStringLiteral("未知")) +
                    QStringLiteral(")"));
            socket->abort();
            socket->deleteLater();
            continue;
        }
        serve(socket);
    }
}

void BrowserBridgeServer::serve(QLocalSocket* socket)
{
    const BrowserBridgeState::ConnectionId connection = m_nextConnection++;
    socket->setParent(this);
    connect(socket, &QLocalSocket::readyRead, this,
            [this, socket, connection] { readMessages(socket, connection); });
    connect(socket, &QLocalSocket::disconnected, this, [this, socket, connection] {
        socket->deleteLater();
        QList<BrowserBridgeFamily> wereConnected;
        for (BrowserBridgeFamily family : kBrowserFamilies) {
            if (m_state.isConnected(family)) {
                wereConnected.append(family);
            }
        }
        m_state.disconnect(connection);
        for (BrowserBridgeFamily family : wereConnected) {
            if (!m_state.isConnected(family)) {
                logLine(QStringLiteral("🌐 ") + kTag + browserScriptingName(family) +
                        QStringLiteral(" 的扩展已断开"));
            }
        }
        Q_EMIT stateChanged();
    });
    readMessages(socket, connection);
}

void BrowserBridgeServer::readMessages(QLocalSocket* socket,
                                       BrowserBridgeState::ConnectionId connection)
{
    // One line per message; a line break ends each, and none occurs inside compact JSON.
    // A longer line than a message may be is read far enough to see that, and the
    // connection that sent it is cut.
    constexpr qint64 kLineLimit = kMaximumBrowserMessageSize + 2;
    bool changed = false;
    while (socket->canReadLine() || socket->bytesAvailable() >= kLineLimit) {
        const QByteArray line = socket->readLine(kLineLimit);
        if (!line.endsWith('\n') || line.size() > kMaximumBrowserMessageSize + 1) {
            logLine(QStringLiteral("⚠️ ") + kTag + QStringLiteral("消息过大，已断开该连接"));
            socket->abort();
            break;
        }
        const auto message = parseBrowserTabMessage(QByteArrayView(line).chopped(1));
        if (!message) {
            logLine(QStringLiteral("⚠️ ") + kTag + QStringLiteral("丢弃了一条无效的消息"));
            continue;
        }
        if (!m_state.isConnected(message->family)) {
            logLine(QStringLiteral("🌐 ") + kTag + browserScriptingName(message->family) +
                    QStringLiteral(" 的扩展已连接"));
        }
        m_state.report(connection, *message);
        changed = true;
    }
    if (changed) {
        Q_EMIT stateChanged();
    }
}

} // namespace quillet
