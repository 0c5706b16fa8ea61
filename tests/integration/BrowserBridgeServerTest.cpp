// The program's end of the browser bridge and the native host over real sockets and a real
// host process: what reaches the program's state, what is dropped, who is refused.
#include "platform/linux/BrowserBridgeServer.h"
#include "platform/linux/PeerCredential.h"

#include "support/EventLoopWait.h"
#include "support/LogCapture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quillet {
namespace {

using testing::waitUntil;

// Two Chrome tab reports in the line format the server reads. They differ in url and tabIndex, so
// a later report visibly replaces the earlier one.
const QByteArray kChromeTab =
    R"({"browser":"chrome","tab":{"url":"http://127.0.0.1/a","title":"A","windowIndex":1,"tabIndex":2}})";
const QByteArray kChromeOtherTab =
    R"({"browser":"chrome","tab":{"url":"http://127.0.0.1/b","title":"B","windowIndex":1,"tabIndex":3}})";

// Gives the url of Chrome's active tab in the server's state, or nothing when none is known; the
// tests poll this to see a report arrive or be cleared.
std::optional<QString> chromeUrl(const BrowserBridgeServer& server)
{
    const auto tab = server.state().activeTab(BrowserBridgeFamily::Chrome);
    return tab ? std::optional(tab->url) : std::nullopt;
}

// Each test gets a fresh temporary runtime folder, with the socket inside its quillet subfolder.
class BrowserBridgeServerTest : public ::testing::Test {
protected:
    QTemporaryDir runtime;
    QString folder() const { return runtime.filePath(QStringLiteral("quillet")); }
    QString socketPath() const { return folder() + QStringLiteral("/browser-bridge.sock"); }
};

TEST_F(BrowserBridgeServerTest, TheFolderIsMadePrivateAndReportsOfTheUserReachTheState)
{
    // The single-instance lock may have made the folder already, with the usual mode.
    ASSERT_TRUE(QDir().mkpath(folder()));
    // Starting from 0755 shows that listen tightens a folder that already exists, not only one it
    // creates itself.
    ASSERT_EQ(chmod(QFile::encodeName(folder()).constData(), 0755), 0);
    BrowserBridgeServer server(socketPath());
    ASSERT_TRUE(server.listen());
    struct stat status {};
    ASSERT_EQ(stat(QFile::encodeName(folder()).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u);

    testing::LogCapture log;
    QLocalSocket client;
    client.connectToServer(socketPath());
    ASSERT_TRUE(client.waitForConnected(5000));
    // A valid line and a malformed one go in one write, so the server has to split its buffer at
    // newlines and judge each line on its own.
    client.write(kChromeTab + "\n{not json}\n");
    ASSERT_TRUE(waitUntil([&] { return chromeUrl(server).has_value(); }));
    EXPECT_EQ(chromeUrl(server), QStringLiteral("http://127.0.0.1/a"));
    ASSERT_TRUE(waitUntil([&] {
        return log.contains(QStringLiteral("⚠️ [浏览器桥] 丢弃了一条无效的消息"));
    }));

    // A malformed line leaves the connection serving.
    client.write(kChromeOtherTab + "\n");
    ASSERT_TRUE(
        waitUntil([&] { return chromeUrl(server) == QStringLiteral("http://127.0.0.1/b"); }));

    // When the client disconnects, both Chrome's connected flag and its tab have to go, so no
    // report outlives its connection.
    client.disconnectFromServer();
    ASSERT_TRUE(
        waitUntil([&] { return !server.state().isConnected(BrowserBridgeFamily::Chrome); }));
    EXPECT_FALSE(chromeUrl(server));
}

TEST_F(BrowserBridgeServerTest, AnOversizedLineCutsOnlyThatConnection)
{
    BrowserBridgeServer server(socketPath());
    ASSERT_TRUE(server.listen());
    testing::LogCapture log;
    QLocalSocket flooder;
    QLocalSocket reporter;
    flooder.connectToServer(socketPath());
    reporter.connectToServer(socketPath());
    ASSERT_TRUE(flooder.waitForConnected(5000) && reporter.waitForConnected(5000));
    flooder.write(kChromeTab + "\n");
    ASSERT_TRUE(waitUntil([&] { return chromeUrl(server).has_value(); }));

    // The write is longer than the maximum and has no newline, so no line can end within the limit
    // and the server has to cut this connection.
    flooder.write(QByteArray(kMaximumBrowserMessageSize + 100, 'x'));
    ASSERT_TRUE(waitUntil([&] { return flooder.state() == QLocalSocket::UnconnectedState; }));
    EXPECT_TRUE(
        log.contains(QStringLiteral("⚠️ [浏览器桥] 消息过大，已断开该连接")));
    EXPECT_FALSE(chromeUrl(server)) << "the cut connection's report goes with it";

    // The second connection stayed open through the cut and is still served.
    reporter.write(kChromeOtherTab + "\n");
    ASSERT_TRUE(
        waitUntil([&] { return chromeUrl(server) == QStringLiteral("http://127.0.0.1/b"); }));
}

// preparePrivateFolder has to refuse a symbolic link, a regular file and, under root, a folder
// owned by uid 65534. listen under the link must fail without placing a socket in the link's
// target.
TEST_F(BrowserBridgeServerTest, AFolderThatIsNotTheUsersOwnRealFolderIsRefused)
{
    const QString target = runtime.filePath(QStringLiteral("elsewhere"));
    ASSERT_TRUE(QDir().mkpath(target));
    ASSERT_TRUE(QFile::link(target, folder()));
    EXPECT_FALSE(BrowserBridgeServer::preparePrivateFolder(folder())) << "a symbolic link";
    BrowserBridgeServer server(socketPath());
    EXPECT_FALSE(server.listen());
    EXPECT_FALSE(QFileInfo::exists(target + QStringLiteral("/browser-bridge.sock")));

    const QString file = runtime.filePath(QStringLiteral("file"));
    QFile(file).open(QIODevice::WriteOnly);
    EXPECT_FALSE(BrowserBridgeServer::preparePrivateFolder(file)) << "a file";

    // Only root can chown to another user, so that case runs only as root.
    if (geteuid() == 0) {
        const QString foreign = runtime.filePath(QStringLiteral("foreign"));
        ASSERT_TRUE(QDir().mkpath(foreign));
        ASSERT_EQ(chown(QFile::encodeName(foreign).constData(), 65534, 65534), 0);
        EXPECT_FALSE(BrowserBridgeServer::preparePrivateFolder(foreign)) << "another user's";
    }
}

TEST_F(BrowserBridgeServerTest, APeerOfAnotherUserIsRefusedEvenWhereItCanReachTheSocket)
{
    if (geteuid() != 0) {
        GTEST_SKIP() << "running a client as another user needs root";
    }
    BrowserBridgeServer server(socketPath());
    ASSERT_TRUE(server.listen());
    // Opened up on purpose, so that only the credential check stands in the way.
    for (const QString& path : {runtime.path(), folder()}) {
        // 0711 lets another user pass through both folders without listing them, and 0777 lets
        // anyone connect to the socket, so file permissions no longer refuse the client.
        ASSERT_EQ(chmod(QFile::encodeName(path).constData(), 0711), 0);
    }
    ASSERT_EQ(chmod(QFile::encodeName(socketPath()).constData(), 0777), 0);

    testing::LogCapture log;
    QProcess client;
    // setpriv switches the child to uid and gid 65534 and clears its supplementary groups before
    // running a Python client. The client connects, sends the tab line with a newline, then waits
    // a second.
    client.start(QStringLiteral("setpriv"),
                 {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                  QStringLiteral("--clear-groups"), QStringLiteral("/usr/bin/python3"),
                  QStringLiteral("-c"),
                  QStringLiteral("import socket, sys, time\n"
                                 "s = socket.socket(socket.AF_UNIX)\n"
                                 "s.connect(sys.argv[1])\n"
                                 "s.sendall(sys.argv[2].encode() + b'\\n')\n"
                                 "time.sleep(1)\n"),
                  socketPath(), QString::fromUtf8(kChromeTab)});
    ASSERT_TRUE(client.waitForStarted(5000));
    ASSERT_TRUE(waitUntil([&] {
        return log.contains(QStringLiteral("🚨 [浏览器桥] 拒绝了其他用户的连接 (uid 65534)"));
    })) << client.readAllStandardError().constData();
    // The refused client may have ended already, cut off while sending.
    client.waitForFinished(10000);
    ASSERT_EQ(client.state(), QProcess::NotRunning);
    // This lets any pending events from the refused connection run before the check that it left
    // no Chrome state.
    QCoreApplication::processEvents();
    EXPECT_FALSE(server.state().isConnected(BrowserBridgeFamily::Chrome));
}

// Only the second field decides each case, so it is the user id. A peer passes only when its
// credential is known and that user id equals the own user. A missing credential is refused even
// when the own user is 0.
TEST(PeerCredentialTest, OnlyAnIdentifiedPeerOfTheSameUserIsAllowed)
{
    struct Case {
        std::optional<PeerCredential> peer;
        quint32 ownUser;
        bool allowed;
    };
    const Case cases[] = {
        {PeerCredential{42, 1000, 1000}, 1000, true},
        {PeerCredential{42, 1001, 1000}, 1000, false},
        {PeerCredential{42, 0, 0}, 1000, false},
        {PeerCredential{42, 1000, 0}, 0, false},
        {std::nullopt, 1000, false},
        {std::nullopt, 0, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isPeerAllowed(c.peer, c.ownUser), c.allowed)
            << (c.peer ? static_cast<int>(c.peer->userId) : -1) << " as " << c.ownUser;
    }

    // Both ends of the socket pair belong to this process, so the peer credential read from one
    // end must match geteuid and getpid.
    int pair[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
    const auto real = readPeerCredential(pair[0]);
    ASSERT_TRUE(real);
    EXPECT_EQ(real->userId, geteuid());
    EXPECT_EQ(real->processId, getpid());
    close(pair[0]);
    close(pair[1]);
    // Once closed, the descriptor no longer names a socket, so the read must give nothing rather
    // than old values.
    EXPECT_FALSE(readPeerCredential(pair[0])) << "a closed descriptor";
}

// Builds native-messaging framing: the payload's length as a 32-bit value in host byte order, then
// the payload. A 5-byte payload, for example, gets four bytes holding 5 in front of it.
QByteArray framed(const QByteArray& payload)
{
    const auto length = static_cast<quint32>(payload.size());
    QByteArray header(sizeof(length), '\0');
    std::memcpy(header.data(), &length, sizeof(length));
    return header + payload;
}

// The host as a browser starts it: the framed messages on its standard input.
class BrowserHostTest : public BrowserBridgeServerTest {
protected:
    QProcess host;

    // The host is started with XDG_RUNTIME_DIR pointed at the test's folder, where the server's
    // socket path is built. Its one argument is an extension origin, as a browser passes it.
    void SetUp() override
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        host.setProcessEnvironment(environment);
        host.start(QStringLiteral(QUILLET_BROWSER_HOST),
                   {QStringLiteral("chrome-extension://bbaaliacegjolmalipanmimnidpgiiph/")});
        ASSERT_TRUE(host.waitForStarted(5000));
    }
    // Closing the host's input ends its stream; after that the host has to exit on its own with
    // code 0.
    void TearDown() override
    {
        host.closeWriteChannel();
        EXPECT_TRUE(host.waitForFinished(5000)) << "the host ends with its input";
        EXPECT_EQ(host.exitCode(), 0);
    }
    // This drains standard error, where the host logs. Each call returns only what arrived since
    // the last one, so callers accumulate it.
    QString hostLog() { return QString::fromUtf8(host.readAllStandardError()); }
};

TEST_F(BrowserHostTest, RelaysValidMessagesDropsOthersAndReachesAProgramStartedLater)
{
    // The browser and its host were there first.
    host.write(framed(kChromeTab));
    // The server listens only after the host already holds the message, so the host has to keep it
    // and deliver it once the socket can be reached.
    BrowserBridgeServer server(socketPath());
    ASSERT_TRUE(server.listen());
    ASSERT_TRUE(
        waitUntil([&] { return chromeUrl(server) == QStringLiteral("http://127.0.0.1/a"); }));

    QString log;
    // Three frames: a cut-off JSON object the host drops as invalid, a payload one byte over the
    // maximum that it refuses as too large, then a valid tab that shows it carries on.
    host.write(framed("{\"browser\":\"chrome\",\"tab\":"));
    host.write(framed(QByteArray(kMaximumBrowserMessageSize + 1, ' ')));
    host.write(framed(kChromeOtherTab));
    ASSERT_TRUE(
        waitUntil([&] { return chromeUrl(server) == QStringLiteral("http://127.0.0.1/b"); }));
    // The log is gathered across polls because hostLog drains standard error on each call. The
    // 1048577 bytes expected below equal the oversized frame, so this test takes the maximum to be
    // 1048576.
    ASSERT_TRUE(waitUntil([&] {
        log += hostLog();
        return log.contains(QStringLiteral("过大"));
    }));
    EXPECT_TRUE(
        log.contains(QStringLiteral("⚠️ [浏览器桥] 丢弃了一条无效的消息")))
        << log.toStdString();
    EXPECT_TRUE(log.contains(
        QStringLiteral("⚠️ [浏览器桥] 丢弃了过大的消息 (1048577 字节)")))
        << log.toStdString();
    EXPECT_TRUE(host.readAllStandardOutput().isEmpty()) << "standard output belongs to the browser";
}

TEST_F(BrowserHostTest, AProgramThatRestartsGetsTheLatestTabAgain)
{
    auto server = std::make_unique<BrowserBridgeServer>(socketPath());
    ASSERT_TRUE(server->listen());
    host.write(framed(kChromeTab));
    ASSERT_TRUE(waitUntil([&] { return chromeUrl(*server).has_value(); }));
    // Destroying the first server drops its connection from the host; the restarted server then
    // gets the same tab although nothing new is written to the host.
    server.reset();

    BrowserBridgeServer restarted(socketPath());
    ASSERT_TRUE(restarted.listen());
    ASSERT_TRUE(
        waitUntil([&] { return chromeUrl(restarted) == QStringLiteral("http://127.0.0.1/a"); }));
}

} // namespace
} // namespace quillet
