/*
 * Drives UpdateManager against a fake updater, a virtual scheduler on a fake clock, in-memory
 * preferences and a captured log, checking what it sets up at construction, when its quiet and
 * manual checks fire, and how the outcomes the updater's delegate reports move the update badge.
 * Each test builds the manager through create(), which also hooks a signal spy to the badge-state
 * signal so changes can be counted. State changes from the delegate are queued, so tests drain the
 * scheduler before asserting on them. Time passes only through advanceBy() or runUntilIdle(),
 * never in real time.
 */
#include "services/UpdateManager.h"

#include "platform/testing/FakeClock.h"
#include "platform/testing/FakeHardwareInfo.h"
#include "platform/testing/FakeUpdater.h"
#include "platform/testing/MemoryPreferencesStore.h"
#include "platform/testing/VirtualScheduler.h"
#include "support/LogCapture.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace quillet {
namespace {

// Build "15" and display version "1.2.0" are the parts that make up the stored ignore key checked
// in the ignore test.
const AppcastItem kRelease{QStringLiteral("Quillet 1.2.0"), QStringLiteral("15"),
                           QStringLiteral("1.2.0"),
                           QUrl(QStringLiteral("https://quillet.example/1.2.0"))};

class UpdateManagerTest : public ::testing::Test {
protected:
    // The spy is attached only after the constructor returns, so any badge signal emitted during
    // construction is not counted; tests expecting zero changes rely on that.
    void create(std::unique_ptr<Updater> withUpdater)
    {
        manager = std::make_unique<UpdateManager>(
            store, scheduler, bundle, hardware, std::move(withUpdater),
            QStringLiteral("https://quillet.example/appcast.xml"));
        badgeChanges =
            std::make_unique<QSignalSpy>(manager.get(), &UpdateManager::updateBadgeStateChanged);
    }
    // Keeps a raw pointer to the fake before ownership moves into the manager; it stays usable
    // only while the manager lives.
    void create()
    {
        auto fake = std::make_unique<FakeUpdater>();
        updater = fake.get();
        create(std::move(fake));
    }
    // Plays a finished check through the updater's delegate and runs what it queued.
    void found(const AppcastItem& item)
    {
        updater->delegate()->didFindValidUpdate(item);
        scheduler.runUntilIdle();
    }

    // Declaration order matters: the scheduler is built from the clock, and members are
    // constructed in declaration order.
    FakeClock clock;
    VirtualScheduler scheduler{clock};
    MemoryPreferencesStore store;
    FakeHardwareInfo hardware;
    // The short version and build here are the "1.1.0" and "14" that appear in the expected user
    // agent.
    MainBundle bundle{QStringLiteral("app.quillet.Quillet"),
                      QStringLiteral("/usr/bin/quillet"),
                      {{QStringLiteral("CFBundleShortVersionString"), QStringLiteral("1.1.0")},
                       {QStringLiteral("CFBundleVersion"), QStringLiteral("14")}}};
    testing::LogCapture log;
    FakeUpdater* updater = nullptr;
    // Declared after every dependency, so the manager is destroyed before the scheduler, store and
    // log it was given.
    std::unique_ptr<UpdateManager> manager;
    std::unique_ptr<QSignalSpy> badgeChanges;
};

// The stored switch is false, yet the updater still gets automatic checks on and the silent timer
// still fires; only automaticUpdatesEnabled() reflects the stored false. The updater's 86400 s
// interval is separate from the manager's own 12-hour timer.
TEST_F(UpdateManagerTest, StartsTheUpdaterQuietlyWhateverTheStoredSwitchSays)
{
    store.setBool("automaticUpdatesEnabled", false);
    create();
    ASSERT_NE(updater->delegate(), nullptr);
    EXPECT_TRUE(updater->automaticChecks);
    EXPECT_EQ(updater->checkInterval, 86400s);
    EXPECT_EQ(updater->automaticDownloads, false);
    EXPECT_EQ(updater->userAgent, QStringLiteral("Quillet/1.1.0 (Build 14; Test OS 1.0)"));
    EXPECT_FALSE(manager->automaticUpdatesEnabled());
    EXPECT_EQ(updater->delegate()->feedUrlString(),
              QStringLiteral("https://quillet.example/appcast.xml"));
    EXPECT_TRUE(log.contains(
        QStringLiteral("🔗 使用静态 appcast URL: https://quillet.example/appcast.xml")));

    const QStringList& lines = log.lines();
    EXPECT_EQ(lines.first(), QStringLiteral("✅ Sparkle 更新器已初始化（静默模式）"));
    EXPECT_EQ(lines.at(1), QStringLiteral("🌍 [本地化调试] 系统信息:"));
    EXPECT_TRUE(lines.at(4).startsWith(QStringLiteral("🌍 [本地化调试] 开发区域: ")));
    EXPECT_EQ(lines.at(6),
              QStringLiteral("🌍 [本地化调试] 测试字符串 'Update Available' -> 'Update Available'"));
    EXPECT_TRUE(lines.contains(QStringLiteral("⏰ 静默更新检查定时器已启动")));

    // The silent timer runs although the stored switch is off.
    scheduler.advanceBy(60s);
    EXPECT_EQ(updater->silentChecks, 1);
}

// The repeat is counted from construction, not from the first check: first check at 60 s, second
// at 60 + 43140 = 43200 s, third at 86400 s. No interactive check is ever started by the timer.
TEST_F(UpdateManagerTest, ChecksQuietlyAMinuteAfterStartThenEveryTwelveHours)
{
    create();
    scheduler.advanceBy(59s);
    EXPECT_EQ(updater->silentChecks, 0);
    scheduler.advanceBy(1s);
    EXPECT_EQ(updater->silentChecks, 1);
    EXPECT_TRUE(log.contains(QStringLiteral("🔍 静默检查更新信息...")));
    scheduler.advanceBy(43200s - 60s);
    EXPECT_EQ(updater->silentChecks, 2);
    scheduler.advanceBy(43200s);
    EXPECT_EQ(updater->silentChecks, 3);
    EXPECT_EQ(updater->interactiveChecks, 0);
}

// Turning off at 30 s also cancels the first check still pending at 60 s, and 48 hours pass with
// none. Turning on again restarts the one-minute delay, and the single repeating timer afterwards
// shows that re-enabling does not leave a second timer behind.
TEST_F(UpdateManagerTest, TheSwitchStopsTheQuietChecksAndRestartsThemAMinuteLater)
{
    create();
    scheduler.advanceBy(30s);
    manager->setAutomaticUpdatesEnabled(false);
    EXPECT_FALSE(updater->automaticChecks);
    EXPECT_EQ(store.boolValue("automaticUpdatesEnabled"), false);
    EXPECT_TRUE(log.contains(QStringLiteral("🔄 自动更新设置已更新: 关闭")));
    scheduler.advanceBy(48h);
    EXPECT_EQ(updater->silentChecks, 0) << "also the first check that had not run yet";

    manager->setAutomaticUpdatesEnabled(true);
    EXPECT_TRUE(updater->automaticChecks);
    EXPECT_EQ(store.boolValue("automaticUpdatesEnabled"), true);
    EXPECT_TRUE(log.contains(QStringLiteral("🔄 自动更新设置已更新: 开启")));
    scheduler.advanceBy(59s);
    EXPECT_EQ(updater->silentChecks, 0);
    scheduler.advanceBy(1s);
    EXPECT_EQ(updater->silentChecks, 1);
    EXPECT_EQ(scheduler.repeatingTimerCount(), 1u);
}

TEST_F(UpdateManagerTest, AFoundReleaseRaisesTheBadgeOnTheNextTurnOfTheLoop)
{
    create();
    // The delegate logs the find at once, but the badge only changes after the scheduler runs.
    updater->delegate()->didFindValidUpdate(kRelease);
    EXPECT_TRUE(log.contains(QStringLiteral("🆕 发现新版本: 1.2.0")));
    EXPECT_FALSE(manager->hasUpdateBadge()) << "state changes are queued";

    scheduler.runUntilIdle();
    EXPECT_TRUE(manager->updateAvailable());
    EXPECT_TRUE(manager->hasUpdateBadge());
    EXPECT_EQ(manager->availableUpdate(), kRelease);
    EXPECT_EQ(manager->availableUpdateDisplayVersion(), QStringLiteral("1.2.0"));
    EXPECT_EQ(badgeChanges->size(), 1);
    EXPECT_TRUE(log.contains(QStringLiteral("🔔 显示状态栏更新提示")));
}

TEST_F(UpdateManagerTest, AnIgnoredReleaseRaisesNoBadgeButANewerOneDoes)
{
    create();
    found(kRelease);
    manager->ignoreAvailableUpdate();
    EXPECT_FALSE(manager->hasUpdateBadge());
    EXPECT_TRUE(manager->updateAvailable());
    EXPECT_EQ(store.stringValue("IgnoredUpdateVersion"), QStringLiteral("15.1.2.0"));
    EXPECT_EQ(badgeChanges->size(), 2);

    found(kRelease);
    EXPECT_FALSE(manager->hasUpdateBadge());
    EXPECT_TRUE(manager->updateAvailable());
    EXPECT_TRUE(log.contains(QStringLiteral("🙈 用户已忽略版本 15.1.2.0，不显示提示")));
    EXPECT_EQ(badgeChanges->size(), 2);

    found({QStringLiteral("Quillet 1.3.0"), QStringLiteral("16"), QStringLiteral("1.3.0"), {}});
    EXPECT_TRUE(manager->hasUpdateBadge());
    EXPECT_EQ(badgeChanges->size(), 3);
}

// An error leaves the found release and badge in place with no new signal. Only a "no update"
// outcome clears the release and lowers the badge, making the second change.
TEST_F(UpdateManagerTest, NothingNewClearsTheFoundReleaseAndAnErrorKeepsIt)
{
    create();
    found(kRelease);
    updater->delegate()->didAbortWithError(QStringLiteral("更新源回答 HTTP 500"));
    scheduler.runUntilIdle();
    EXPECT_TRUE(log.contains(QStringLiteral("❌ 更新检查失败: 更新源回答 HTTP 500")));
    EXPECT_TRUE(manager->hasUpdateBadge());
    EXPECT_TRUE(manager->updateAvailable());
    EXPECT_EQ(badgeChanges->size(), 1);

    updater->delegate()->didNotFindUpdate();
    scheduler.runUntilIdle();
    EXPECT_TRUE(log.contains(QStringLiteral("✅ 当前已是最新版本")));
    EXPECT_FALSE(manager->hasUpdateBadge());
    EXPECT_FALSE(manager->updateAvailable());
    EXPECT_FALSE(manager->availableUpdate().has_value());
    EXPECT_EQ(badgeChanges->size(), 2);
}

// The checking flag stays up for at most 3 s: still true at 2999 ms, false at 3000 ms. The second
// check ends early on an outcome, so the spy sees four changes: on, off, on, off.
TEST_F(UpdateManagerTest, AManualCheckIsShownAsRunningForThreeSecondsAtMost)
{
    create();
    QSignalSpy checking(manager.get(), &UpdateManager::isCheckingForUpdatesChanged);
    manager->checkForUpdates();
    EXPECT_TRUE(manager->isCheckingForUpdates());
    EXPECT_EQ(updater->interactiveChecks, 1);
    EXPECT_TRUE(log.contains(QStringLiteral("🔄 手动检查更新（显示UI）...")));
    scheduler.advanceBy(2999ms);
    EXPECT_TRUE(manager->isCheckingForUpdates());
    scheduler.advanceBy(1ms);
    EXPECT_FALSE(manager->isCheckingForUpdates());

    manager->checkForUpdates();
    updater->delegate()->didNotFindUpdate();
    scheduler.runUntilIdle();
    EXPECT_FALSE(manager->isCheckingForUpdates()) << "an outcome ends it early";
    EXPECT_EQ(checking.size(), 4);
}

// With nothing found, showing the update only logs a warning: no interactive check and no badge
// signal. With a found release it lowers the badge (second change), starts one interactive check
// and marks the manager as checking.
TEST_F(UpdateManagerTest, InstallingShowsTheFoundReleaseOnlyWhenThereIsOne)
{
    create();
    manager->showAvailableUpdate();
    EXPECT_TRUE(log.contains(QStringLiteral("⚠️ 没有可用的更新")));
    EXPECT_EQ(updater->interactiveChecks, 0);
    EXPECT_EQ(badgeChanges->size(), 0);

    found(kRelease);
    manager->showAvailableUpdate();
    EXPECT_TRUE(log.contains(QStringLiteral("🎯 用户触发更新对话框")));
    EXPECT_FALSE(manager->hasUpdateBadge());
    EXPECT_EQ(badgeChanges->size(), 2);
    EXPECT_EQ(updater->interactiveChecks, 1);
    EXPECT_TRUE(manager->isCheckingForUpdates());
}

// With a null updater, the timer, a manual check and the switch change nothing visible, and the
// initialisation line is never logged.
TEST_F(UpdateManagerTest, WithoutAnUpdaterChecksDoNothing)
{
    create(nullptr);
    scheduler.advanceBy(60s);
    manager->checkForUpdates();
    manager->setAutomaticUpdatesEnabled(false);
    scheduler.advanceBy(3s);
    EXPECT_FALSE(manager->isCheckingForUpdates());
    EXPECT_FALSE(manager->hasUpdateBadge());
    EXPECT_FALSE(log.contains(QStringLiteral("✅ Sparkle 更新器已初始化（静默模式）")));
}

// Destruction logs the timer stop as its last line and leaves nothing pending in the scheduler.
TEST_F(UpdateManagerTest, GoingAwayStopsTheTimers)
{
    create();
    manager.reset();
    EXPECT_EQ(log.lines().last(), QStringLiteral("⏰ 静默更新检查定时器已停止"));
    EXPECT_EQ(scheduler.pendingCount(), 0u);
}

} // namespace
} // namespace quillet
