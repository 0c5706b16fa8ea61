// The real program on the virtual desktop: it counts the time of two test windows,
// saves it when it is asked to quit, picks it up again at the next start, and refuses
// to run twice.
#include "platform/SystemClock.h"
#include "platform/linux/SqlitePreferencesStore.h"
#include "storage/DataStorageManager.h"
#include "storage/StoreKeys.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <vector>

namespace quillet {
namespace {

// Bounds every wait on the program, a test window or xdotool.
constexpr int kTimeoutMs = 20000;
// Serves both as the test window's WM_CLASS and as the identifier its usage is stored under.
const QString kEditor = QStringLiteral("QuilletTestEditor");
const QString kGame = QStringLiteral("QuilletTestGame");

class QuilletEndToEndTest : public ::testing::Test {
protected:
    // A fresh folder per test holds the data, config and runtime folders, so no run sees another
    // test's store.
    QTemporaryDir home;

    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        for (const char* folder : {"data", "config", "runtime", "empty-data-dirs"}) {
            ASSERT_TRUE(QDir(home.path()).mkpath(QString::fromLatin1(folder)));
        }
        // Owner-only rights, because Qt warns about a runtime folder with other permissions.
        QFile::setPermissions(path("runtime"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    void TearDown() override
    {
        // Closing each window's input and waiting gives the helper windows the chance to end
        // before the next test.
        for (auto& window : m_windows) {
            window->closeWriteChannel();
            window->waitForFinished(kTimeoutMs);
        }
    }

    QString path(const char* name) const { return home.filePath(QString::fromLatin1(name)); }
    QString storePath(const QString& dataHome) const
    {
        return dataHome + QStringLiteral("/quillet/preferences.sqlite3");
    }

    // dataHome varies per call while config and runtime stay shared, so two instances started by
    // one test share the same runtime folder.
    std::unique_ptr<QProcess> startQuillet(const QString& dataHome)
    {
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), path("config"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), path("runtime"));
        // No desktop entries: the test windows are known by their WM_CLASS.
        environment.insert(QStringLiteral("XDG_DATA_DIRS"), path("empty-data-dirs"));
        environment.insert(QStringLiteral("DISPLAY"), qEnvironmentVariable("DISPLAY"));
        // Removed so a platform forced on the test runner does not carry over to the program.
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        process->setProcessEnvironment(environment);
        process->setProcessChannelMode(QProcess::MergedChannels);
        process->start(QStringLiteral(QUILLET_BINARY), {});
        // EXPECT rather than ASSERT because gtest's ASSERT cannot be used in a function returning
        // a value. A failed start still returns the process.
        EXPECT_TRUE(process->waitForStarted(kTimeoutMs));
        return process;
    }

    // Reads the program's log until a line starts with prefix.
    static bool waitForLine(QProcess& process, QByteArray& log, const QString& prefix)
    {
        QElapsedTimer timer;
        timer.start();
        // The prefix may sit anywhere in the gathered log, not only at a line start. Output is
        // read in 200 ms steps. Once the timeout passes or the program exits, what is left is read
        // and checked one last time.
        while (!log.contains(prefix.toUtf8())) {
            if (timer.elapsed() > kTimeoutMs || process.state() == QProcess::NotRunning) {
                log += process.readAll();
                return log.contains(prefix.toUtf8());
            }
            process.waitForReadyRead(200);
            log += process.readAll();
        }
        return true;
    }

    // SIGTERM asks the program to quit. A normal exit with code 0 shows it handled the signal, and
    // the log gains the output of its shutdown.
    static QByteArray stop(QProcess& process, QByteArray log)
    {
        ::kill(static_cast<pid_t>(process.processId()), SIGTERM);
        EXPECT_TRUE(process.waitForFinished(kTimeoutMs));
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), 0);
        return log + process.readAll();
    }

    qulonglong openWindow(const QString& wmClass)
    {
        auto window = std::make_unique<QProcess>();
        // The instance name is the lowercase class, such as quillettesteditor. The helper prints
        // the window id on its first line.
        window->start(
            QStringLiteral(X11_TEST_WINDOW),
            {QStringLiteral("--instance"), wmClass.toLower(), QStringLiteral("--class"), wmClass});
        EXPECT_TRUE(window->waitForStarted(kTimeoutMs));
        while (!window->canReadLine()) {
            if (!window->waitForReadyRead(kTimeoutMs)) {
                ADD_FAILURE() << "the test window did not open";
                // 0 tells run that no window exists yet, so the next run tries again.
                return 0;
            }
        }
        const qulonglong id = window->readLine().trimmed().toULongLong();
        m_windows.push_back(std::move(window));
        return id;
    }

    static void activate(qulonglong window)
    {
        // --sync makes xdotool return only once the window is active.
        QProcess xdotool;
        xdotool.start(
            QStringLiteral("xdotool"),
            {QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(window)});
        ASSERT_TRUE(xdotool.waitForFinished(kTimeoutMs));
        ASSERT_EQ(xdotool.exitCode(), 0);
    }

    // Keeps window in front for the given time and answers how long it really was.
    static double keepInFront(qulonglong window, int milliseconds)
    {
        // The timer starts before activation, so the answer includes the time activation takes.
        QElapsedTimer timer;
        timer.start();
        activate(window);
        QThread::msleep(static_cast<unsigned long>(milliseconds));
        return static_cast<double>(timer.elapsed()) / 1000.0;
    }

    void seedStore()
    {
        // Onboarding is marked done, analytics is off, and only the editor is a work app, which is
        // why the test expects isWork true for the editor and false for the game.
        SqlitePreferencesStore store(storePath(path("data")));
        store.setBool(QString(keys::kHasCompletedOnboarding), true);
        store.setBool(QString(keys::kAnalyticsEnabled), false);
        store.setStringArray(QString(keys::kWorkApps), {kEditor});
    }

    QList<AppUsage> storedToday() const
    {
        SqlitePreferencesStore store(storePath(path("data")));
        SystemClock clock;
        // A new store and manager read what the program saved, with today taken from the real
        // clock.
        return DataStorageManager(store, clock).loadUsage(clock.now());
    }

    // The pointer points into records, so it is valid only while that list lives unchanged.
    static const AppUsage* find(const QList<AppUsage>& records, const QString& bundleIdentifier)
    {
        for (const AppUsage& record : records) {
            if (record.bundleIdentifier == bundleIdentifier) {
                return &record;
            }
        }
        return nullptr;
    }

    // One run: start, two windows in turn, quit with SIGTERM. Answers the log.
    QByteArray run(double& editorSeconds, double& gameSeconds)
    {
        auto quillet = startQuillet(path("data"));
        QByteArray log;
        // The statistics line comes from the step that starts tracking, a second after launch.
        EXPECT_TRUE(waitForLine(*quillet, log, QStringLiteral("📈 统计已禁用，跳过上报")))
            << log.toStdString();
        // Windows opened in the first run are reused in the second, so both runs add to the same
        // two records.
        const qulonglong editor = m_editor ? m_editor : (m_editor = openWindow(kEditor));
        const qulonglong game = m_game ? m_game : (m_game = openWindow(kGame));
        // The sums collect measured times, not planned ones: the editor about 2.5 plus 1.5 s, the
        // game about 1.5 s plus the last stretch.
        editorSeconds += keepInFront(editor, 2500);
        gameSeconds += keepInFront(game, 1500);
        editorSeconds += keepInFront(editor, 1500);
        QElapsedTimer timer;
        timer.start();
        activate(game);
        QThread::msleep(1000);
        log = stop(*quillet, log);
        // The game stays in front until the program has quit, so the time spent stopping counts
        // for the game.
        gameSeconds += static_cast<double>(timer.elapsed()) / 1000.0;
        return log;
    }

    qulonglong m_editor = 0;
    qulonglong m_game = 0;
    std::vector<std::unique_ptr<QProcess>> m_windows;
};

TEST_F(QuilletEndToEndTest, CountsTheWindowsInFrontAndKeepsThemAcrossRuns)
{
    seedStore();
    double editorSeconds = 0;
    double gameSeconds = 0;
    const QByteArray log = run(editorSeconds, gameSeconds);

    // The start-up lines, in their order.
    const QStringList expectedOrder{QStringLiteral("🎭 镂空蒙版: 100 [浅色模式]"),
                                    QStringLiteral("📍 应用路径: "),
                                    QStringLiteral("✅ Dock icon hidden via AppDelegate."),
                                    QStringLiteral("📈 统计已禁用，跳过上报")};
    // Each search starts where the previous line was found, so a line printed before its
    // predecessor fails the check.
    qsizetype position = 0;
    for (const QString& line : expectedOrder) {
        const qsizetype found = log.indexOf(line.toUtf8(), position);
        ASSERT_GE(found, 0) << "missing or out of order: " << line << "\n" << log.toStdString();
        position = found;
    }

    QList<AppUsage> today = storedToday();
    const AppUsage* editor = find(today, kEditor);
    const AppUsage* game = find(today, kGame);
    ASSERT_NE(editor, nullptr) << log.toStdString();
    ASSERT_NE(game, nullptr) << log.toStdString();
    // A 1 s tolerance covers the gap between the test's timing and the program's.
    EXPECT_NEAR(editor->duration, editorSeconds, 1.0);
    EXPECT_NEAR(game->duration, gameSeconds, 1.0);
    EXPECT_TRUE(editor->isWork);
    EXPECT_FALSE(game->isWork);

    // The next run finds the same records and adds to them.
    run(editorSeconds, gameSeconds);
    today = storedToday();
    // Exactly two records means the second run added to the saved records instead of creating new
    // ones; that run's log is not checked.
    EXPECT_EQ(today.size(), 2);
    editor = find(today, kEditor);
    game = find(today, kGame);
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(game, nullptr);
    // The tolerance grows to 1.5 s because the timing gaps of two runs add up.
    EXPECT_NEAR(editor->duration, editorSeconds, 1.5);
    EXPECT_NEAR(game->duration, gameSeconds, 1.5);
}

TEST_F(QuilletEndToEndTest, ASecondInstanceLeavesTheFirstAndTheStoreAlone)
{
    seedStore();
    auto first = startQuillet(path("data"));
    QByteArray log;
    // Waiting for this start-up line ensures the first instance is up before the second starts.
    ASSERT_TRUE(waitForLine(*first, log, QStringLiteral("✅ Dock icon hidden via AppDelegate.")));

    // A second data folder shows whether the second program opened a store at all.
    const QString otherData = path("other-data");
    // Given a data folder of its own, the second instance would leave a store file there if it
    // opened one.
    auto second = startQuillet(otherData);
    ASSERT_TRUE(second->waitForFinished(kTimeoutMs));
    // The refused instance exits with code 0 and says it is already running.
    EXPECT_EQ(second->exitCode(), 0);
    EXPECT_TRUE(second->readAll().contains("Quillet 已在运行"));
    EXPECT_FALSE(QFile::exists(storePath(otherData)));
    EXPECT_EQ(first->state(), QProcess::Running);

    // The first instance must still quit cleanly; stop checks its exit.
    stop(*first, log);
}

} // namespace
} // namespace quillet
