/*
 * Checks LaunchAtLoginManager, which stores the wanted launch-at-login state, passes it to a login
 * item service and logs the outcome. The first run turns it on once and marks that in the store,
 * and later runs leave it alone. A fake service records the requests and can fail on demand. A
 * second test uses the autostart-file service on a temporary config folder.
 */
#include "services/LaunchAtLoginManager.h"

#include "platform/linux/XdgAutostartLoginItemService.h"
#include "platform/testing/FakeLoginItemService.h"
#include "platform/testing/MemoryPreferencesStore.h"
#include "support/LogCapture.h"
#include "support/ScopedEnvironmentVariable.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace quillet {
namespace {

class LaunchAtLoginManagerTest : public ::testing::Test {
protected:
    MemoryPreferencesStore store;
    FakeLoginItemService loginItems;
    // Declared after store and loginItems, so both already exist when the manager takes them.
    LaunchAtLoginManager manager{store, loginItems};
    testing::LogCapture log;
};

TEST_F(LaunchAtLoginManagerTest, TheFirstRunSwitchesItOnOnceAndLaterRunsChangeNothing)
{
    EXPECT_TRUE(manager.applyFirstRunDefault());
    EXPECT_EQ(loginItems.requests, (QList<bool>{true}));
    EXPECT_EQ(store.boolValue("LaunchAtLogin"), true);
    EXPECT_EQ(store.boolValue("HasSetAutoStartBefore"), true);
    EXPECT_EQ(log.lines(), (QStringList{"✅ 使用现代API注册自动启动成功", "🚀 设置自动启动: 开启"}));

    manager.setLaunchAtLogin(false);
    EXPECT_EQ(loginItems.requests, (QList<bool>{true, false}));
    EXPECT_EQ(store.boolValue("LaunchAtLogin"), false);
    EXPECT_TRUE(log.contains("✅ 使用现代API取消自动启动成功"));
    EXPECT_TRUE(log.contains("🚀 设置自动启动: 关闭"));

    // A new manager on the same store stands for the next start; the stored mark makes it skip the
    // default and send no request.
    LaunchAtLoginManager nextStart(store, loginItems);
    EXPECT_FALSE(nextStart.applyFirstRunDefault());
    EXPECT_EQ(loginItems.requests.size(), 2);
}

TEST_F(LaunchAtLoginManagerTest, AFailureIsLoggedAndTheWantedStateStaysStored)
{
    // From here on, every request fails with this message.
    loginItems.answer = LoginItemResult::failure(QStringLiteral("自动启动项不存在: /x"));
    manager.setLaunchAtLogin(false);
    EXPECT_EQ(store.boolValue("LaunchAtLogin"), false);
    // The failure line comes before the setting line, and the wanted state is stored regardless of
    // the failure.
    EXPECT_EQ(log.lines(), (QStringList{"❌ 现代API设置自动启动失败: 自动启动项不存在: /x",
                                        "🚀 设置自动启动: 关闭"}));

    log.clear();
    manager.setLaunchAtLogin(true);
    EXPECT_EQ(store.boolValue("LaunchAtLogin"), true);
    EXPECT_EQ(log.lines().first(), "❌ 现代API设置自动启动失败: 自动启动项不存在: /x");
}

TEST(LaunchAtLoginWithAutostartFilesTest, TheSwitchWritesAndRemovesTheAutostartEntry)
{
    QTemporaryDir config;
    // Pointing XDG_CONFIG_HOME at a temporary folder keeps the entry file inside it, and the
    // variable is restored when the guard goes out of scope.
    testing::ScopedEnvironmentVariable configHome("XDG_CONFIG_HOME", config.path().toUtf8());
    const QString entry = config.path() + "/autostart/app.quillet.Quillet.desktop";

    MemoryPreferencesStore store;
    XdgAutostartLoginItemService service(QStringLiteral("app.quillet.Quillet"),
                                         QStringLiteral("/usr/bin/quillet"));
    LaunchAtLoginManager manager(store, service);
    testing::LogCapture log;

    EXPECT_TRUE(manager.applyFirstRunDefault());
    EXPECT_TRUE(QFile::exists(entry));
    manager.setLaunchAtLogin(false);
    EXPECT_FALSE(QFile::exists(entry));
    // Turning it off a second time fails because the entry is already gone, which logs exactly one
    // failure line.
    manager.setLaunchAtLogin(false);
    EXPECT_EQ(log.linesStartingWith("❌ 现代API设置自动启动失败: ").size(), 1);
    // The first run is already marked, so this neither requests anything nor brings the entry
    // back.
    EXPECT_FALSE(manager.applyFirstRunDefault());
    EXPECT_FALSE(QFile::exists(entry));
}

} // namespace
} // namespace quillet
