// The real program in a Wayland session of each compositor family, run headless: two
// windows with chosen app_ids take turns in front, switched by the compositor's own
// means, and the program's store then holds the time of both applications.
#include "GnomeShellSession.h"
#include "HeadlessSession.h"
#include "KWinSession.h"
#include "SwaySession.h"
#include "platform/QtScheduler.h"
#include "platform/SystemClock.h"
#include "platform/linux/GnomeShellExtensionSource.h"
#include "platform/linux/KWinScriptSource.h"
#include "platform/linux/SqlitePreferencesStore.h"
#include "storage/DataStorageManager.h"
#include "storage/StoreKeys.h"
#include "support/EventLoopWait.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <memory>
#include <vector>

namespace quillet {
namespace {

constexpr int kTimeoutMs = 30000;
const QString kEditor = QStringLiteral("org.quillet.TestEditor");
const QString kGame = QStringLiteral("org.quillet.TestGame");

class WaylandForegroundTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_home.isValid());
        for (const char* folder : {"data", "config", "empty-data-dirs"}) {
            ASSERT_TRUE(QDir(m_home.path()).mkpath(QString::fromLatin1(folder)));
        }
    }

    void TearDown() override
    {
        if (!m_ownBus.isEmpty()) {
            QDBusConnection::disconnectFromBus(m_ownBus);
        }
        if (m_quillet && m_quillet->state() != QProcess::NotRunning) {
            m_quillet->kill();
            m_quillet->waitForFinished(kTimeoutMs);
        }
        for (auto& window : m_windows) {
            window->closeWriteChannel();
            if (!window->waitForFinished(5000)) {
                window->kill();
                window->waitForFinished(5000);
            }
        }
    }

    QString path(const char* name) const { return m_home.filePath(QString::fromLatin1(name)); }
    QString storePath() const
    {
        return path("data") + QStringLiteral("/quillet/preferences.sqlite3");
    }

    void seedStore() const
    {
        SqlitePreferencesStore store(storePath());
        store.setBool(QString(keys::kHasCompletedOnboarding), true);
        store.setBool(QString(keys::kAnalyticsEnabled), false);
        store.setStringArray(QString(keys::kWorkApps), {kEditor});
    }

    QList<AppUsage> storedToday() const
    {
        SqlitePreferencesStore store(storePath());
        SystemClock clock;
        return DataStorageManager(store, clock).loadUsage(clock.now());
    }

    static std::optional<AppUsage> find(const QList<AppUsage>& records, const QString& id)
    {
        for (const AppUsage& record : records) {
            if (record.bundleIdentifier == id) {
                return record;
            }
        }
        return std::nullopt;
    }

    void openWindow(const testing::HeadlessSession& session, const QString& appId)
    {
        auto window = std::make_unique<QProcess>();
        window->setProcessEnvironment(session.clientEnvironment());
        window->start(QStringLiteral(WAYLAND_TEST_WINDOW), {appId});
        ASSERT_TRUE(window->waitForStarted(kTimeoutMs));
        QElapsedTimer timer;
        timer.start();
        while (!window->readAllStandardOutput().contains("shown")) {
            ASSERT_LT(timer.elapsed(), kTimeoutMs)
                << "the window of " << appId
                << " was not shown: " << window->readAllStandardError();
            window->waitForReadyRead(200);
        }
        m_windows.push_back(std::move(window));
    }

    void startQuillet(const testing::HeadlessSession& session)
    {
        QProcessEnvironment environment = session.clientEnvironment();
        environment.insert(QStringLiteral("XDG_DATA_HOME"), path("data"));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), path("config"));
        // No desktop entries: the test windows are known by their app_ids.
        environment.insert(QStringLiteral("XDG_DATA_DIRS"), path("empty-data-dirs"));
        // The program's own windows would go through XWayland; the session has none, and
        // this test opens none.
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        m_quillet = std::make_unique<QProcess>();
        m_quillet->setProcessEnvironment(environment);
        m_quillet->setProcessChannelMode(QProcess::MergedChannels);
        m_quillet->start(QStringLiteral(QUILLET_BINARY), {});
        ASSERT_TRUE(m_quillet->waitForStarted(kTimeoutMs));
    }

    // Reads the program's log until it holds text.
    bool awaitLine(const QString& text)
    {
        QElapsedTimer timer;
        timer.start();
        while (!m_log.contains(text.toUtf8())) {
            if (timer.elapsed() > kTimeoutMs || m_quillet->state() == QProcess::NotRunning) {
                m_log += m_quillet->readAll();
                return m_log.contains(text.toUtf8());
            }
            m_quillet->waitForReadyRead(100);
            m_log += m_quillet->readAll();
        }
        return true;
    }

    void stopQuillet()
    {
        ::kill(static_cast<pid_t>(m_quillet->processId()), SIGTERM);
        ASSERT_TRUE(m_quillet->waitForFinished(kTimeoutMs));
        m_log += m_quillet->readAll();
        EXPECT_EQ(m_quillet->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(m_quillet->exitCode(), 0);
    }

    // Both windows open, the editor in front; the program starts; then the focus goes
    // game, editor, game, and the program quits. The store must hold each application's
    // time in front within a second.
    void countsTheWindowsInFront(testing::HeadlessSession& session, const QString& backendLine,
                                 const std::function<void()>& whileEditorInFront = {},
                                 const std::function<void()>& beforeStart = {})
    {
        QString error;
        ASSERT_TRUE(session.start(&error)) << error;
        seedStore();
        openWindow(session, kGame);
        openWindow(session, kEditor);
        ASSERT_TRUE(session.focus(kEditor, &error)) << error;
        if (beforeStart) {
            beforeStart();
        }

        startQuillet(session);
        ASSERT_TRUE(awaitLine(backendLine)) << m_log.toStdString();
        // The statistics line comes from the step that starts tracking.
        ASSERT_TRUE(awaitLine(QStringLiteral("📈 统计已禁用，跳过上报"))) << m_log.toStdString();
        QElapsedTimer timer;
        timer.start();
        double editorSeconds = 0;
        double gameSeconds = 0;
        if (whileEditorInFront) {
            whileEditorInFront();
        }
        const auto switchTo = [&](const QString& appId, double& previous, int milliseconds) {
            QThread::msleep(static_cast<unsigned long>(milliseconds));
            QString failure;
            previous += static_cast<double>(timer.restart()) / 1000.0;
            EXPECT_TRUE(session.focus(appId, &failure)) << failure;
        };
        switchTo(kGame, editorSeconds, 2500);
        switchTo(kEditor, gameSeconds, 1500);
        switchTo(kGame, editorSeconds, 1500);
        QThread::msleep(1000);
        gameSeconds += static_cast<double>(timer.elapsed()) / 1000.0;
        stopQuillet();

        const QList<AppUsage> today = storedToday();
        const std::optional<AppUsage> editor = find(today, kEditor);
        const std::optional<AppUsage> game = find(today, kGame);
        ASSERT_TRUE(editor.has_value()) << m_log.toStdString();
        ASSERT_TRUE(game.has_value()) << m_log.toStdString();
        EXPECT_NEAR(editor->duration, editorSeconds, 1.0) << m_log.toStdString();
        EXPECT_NEAR(game->duration, gameSeconds, 1.0) << m_log.toStdString();
        EXPECT_TRUE(editor->isWork);
        EXPECT_FALSE(game->isWork);
        EXPECT_EQ(today.size(), 2) << m_log.toStdString();
    }

    // A bus connection of the test's own to the session's bus, closed with the test.
    QDBusConnection ownBus(const testing::HeadlessSession& session)
    {
        m_ownBus = QStringLiteral("test-source");
        return QDBusConnection::connectToBus(
            session.clientEnvironment().value(QStringLiteral("DBUS_SESSION_BUS_ADDRESS")),
            m_ownBus);
    }

    // The source as the program makes it at start: once made, it already knows both
    // windows, before the event loop runs again; the one in front follows (GNOME Shell may
    // settle the focus a moment after the focus helper answered).
    static void knowsTheWindowsAtStart(const ForegroundWindowSource& source)
    {
        const auto names = [](const ToplevelWindow& window) {
            return QStringList{window.applicationId, window.wmClass};
        };
        QStringList known;
        for (const ToplevelWindow& window : source.windows()) {
            known += names(window);
        }
        EXPECT_TRUE(known.contains(kEditor)) << known.join(u' ').toStdString();
        EXPECT_TRUE(known.contains(kGame)) << known.join(u' ').toStdString();
        EXPECT_TRUE(testing::waitUntil([&] {
            return source.activeWindow() && names(*source.activeWindow()).contains(kEditor);
        }));
    }

    // Reports a window of another application to the program's window-events object, as
    // any client of the session bus could.
    void reportForeignWindow(const testing::HeadlessSession& session) const
    {
        QDBusConnection bus = QDBusConnection::connectToBus(
            session.clientEnvironment().value(QStringLiteral("DBUS_SESSION_BUS_ADDRESS")),
            QStringLiteral("intruder"));
        ASSERT_TRUE(bus.isConnected());
        QString quillet;
        for (const QString& name : bus.interface()->registeredServiceNames().value()) {
            if (bus.interface()->servicePid(name).value() == quint32(m_quillet->processId())) {
                quillet = name;
            }
        }
        ASSERT_FALSE(quillet.isEmpty());
        QDBusMessage call = QDBusMessage::createMethodCall(
            quillet, QStringLiteral("/app/quillet/Quillet/WindowEvents"),
            QStringLiteral("app.quillet.Quillet.WindowEvents"), QStringLiteral("WindowActivated"));
        call.setArguments({QStringLiteral(R"({"id":"intruder","appId":"org.quillet.Intruder"})")});
        const QDBusMessage reply = bus.call(call);
        EXPECT_NE(reply.type(), QDBusMessage::ErrorMessage) << reply.errorMessage();
        QDBusConnection::disconnectFromBus(QStringLiteral("intruder"));
    }

    QTemporaryDir m_home;
    QString m_ownBus;
    std::unique_ptr<QProcess> m_quillet;
    QByteArray m_log;
    std::vector<std::unique_ptr<QProcess>> m_windows;
};

TEST_F(WaylandForegroundTest, Sway)
{
    testing::SwaySession session;
    countsTheWindowsInFront(session, QStringLiteral("通过 wlroots 窗口列表协议跟踪前台应用"));
}

} // namespace
} // namespace quillet

namespace quillet {
namespace {

TEST_F(WaylandForegroundTest, KWin)
{
    testing::KWinSession session;
    // Only KWin's reports count: the intruder's window must not show in the store.
    countsTheWindowsInFront(
        session, QStringLiteral("通过 KWin 脚本跟踪前台应用"),
        [&] { reportForeignWindow(session); },
        [&] {
            QtScheduler scheduler;
            QString error;
            const std::unique_ptr<KWinScriptSource> source =
                KWinScriptSource::connect(ownBus(session), scheduler, m_home.path(), &error);
            ASSERT_TRUE(source) << error.toStdString();
            knowsTheWindowsAtStart(*source);
        });
}

} // namespace
} // namespace quillet

namespace quillet {
namespace {

TEST_F(WaylandForegroundTest, GnomeShell)
{
    testing::GnomeShellSession session;
    countsTheWindowsInFront(session, QStringLiteral("通过 GNOME Shell 扩展跟踪前台应用"), {}, [&] {
        QtScheduler scheduler;
        QString error;
        const std::unique_ptr<GnomeShellExtensionSource> source =
            GnomeShellExtensionSource::connect(ownBus(session), scheduler, &error);
        ASSERT_TRUE(source) << error.toStdString();
        knowsTheWindowsAtStart(*source);
    });
}

} // namespace
} // namespace quillet

namespace quillet {
namespace {

// The extension installed but not enabled: the program says so and what to run, counts
// nothing, and starts counting the moment the user enables the extension.
TEST_F(WaylandForegroundTest, GnomeShellWithoutTheExtensionSaysSoUntilItIsEnabled)
{
    testing::GnomeShellSession session(/*enableExtension=*/false);
    QString error;
    ASSERT_TRUE(session.start(&error)) << error;
    seedStore();
    openWindow(session, kEditor);
    ASSERT_TRUE(session.focus(kEditor, &error)) << error;
    startQuillet(session);
    ASSERT_TRUE(
        awaitLine(QStringLiteral("⚠️ [前台应用] GNOME Shell 扩展 foreground@quillet.app "
                                 "未启用，无法识别前台应用。"
                                 "请运行 gnome-extensions enable foreground@quillet.app")))
        << m_log.toStdString();

    // The same source the program uses, on a bus connection of the test's own.
    QtScheduler scheduler;
    std::unique_ptr<GnomeShellExtensionSource> source =
        GnomeShellExtensionSource::connect(ownBus(session), scheduler, &error);
    ASSERT_TRUE(source) << error.toStdString();
    ASSERT_TRUE(testing::waitUntil(
        [&] { return source->access().state == ForegroundAccess::State::ExtensionDisabled; }));
    EXPECT_EQ(source->access().extension, QStringLiteral("foreground@quillet.app"));
    EXPECT_EQ(source->access().command,
              QStringLiteral("gnome-extensions enable foreground@quillet.app"));
    EXPECT_TRUE(source->windows().isEmpty());
    QSignalSpy accessChanged(source.get(), &ForegroundWindowSource::accessChanged);

    // Time before the extension runs must not be counted.
    QThread::msleep(2000);
    ASSERT_TRUE(session.enableExtension(&error)) << error;
    QElapsedTimer enabled;
    enabled.start();
    ASSERT_TRUE(testing::waitUntil([&] { return source->activeWindow().has_value(); }));
    EXPECT_EQ(source->access(), ForegroundAccess{});
    EXPECT_EQ(accessChanged.size(), 1);
    EXPECT_EQ(source->windows().size(), 1) << "the window open before the extension ran";
    ASSERT_TRUE(awaitLine(QStringLiteral(
        "✅ [前台应用] GNOME Shell 扩展 foreground@quillet.app 已启用，开始跟踪前台应用")))
        << m_log.toStdString();
    QThread::msleep(1500);
    const double seconds = static_cast<double>(enabled.elapsed()) / 1000.0;
    stopQuillet();

    const std::optional<AppUsage> editor = find(storedToday(), kEditor);
    ASSERT_TRUE(editor.has_value()) << m_log.toStdString();
    EXPECT_NEAR(editor->duration, seconds, 1.0) << m_log.toStdString();
}

} // namespace
} // namespace quillet
