#include "app/LocationCheck.h"

#include "platform/testing/FakeAlertPresenter.h"
#include "platform/testing/FakeApplicationEnvironment.h"
#include "platform/testing/FakeClock.h"
#include "platform/testing/MemoryPreferencesStore.h"
#include "platform/testing/VirtualScheduler.h"
#include "storage/StoreKeys.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace quillet {
namespace {

class LocationCheckTest : public ::testing::Test {
protected:
    FakeClock clock;
    VirtualScheduler scheduler{clock};
    MemoryPreferencesStore store;
    FakeApplicationEnvironment environment;
    FakeAlertPresenter alerts;
    testing::LogCapture log;
    LocationCheck check{store, environment, alerts, scheduler};

    void runFrom(const QString& path)
    {
        MainBundle bundle = environment.mainBundle();
        bundle.bundlePath = path;
        environment.setMainBundle(bundle);
        check.run();
    }
};

TEST_F(LocationCheckTest, RemovableVolumesAreRecognised)
{
    const struct {
        const char* path;
        bool external;
    } cases[] = {
        {"/media/alex/USB/quillet", true},        {"/run/media/alex/USB/quillet", true},
        {"/Volumes/Stick/Quillet", true},         {"/usr/bin/quillet", false},
        {"/home/alex/.local/bin/quillet", false}, {"/home/alex/media/quillet", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LocationCheck::isOnExternalVolume(QString::fromLatin1(c.path)), c.external)
            << c.path;
    }
}

TEST_F(LocationCheckTest, AnExternalVolumeGetsTheAlertOnTheNextTurn)
{
    runFrom(QStringLiteral("/media/alex/USB/quillet"));
    EXPECT_EQ(
        log.lines(),
        (QStringList{QStringLiteral("📍 应用路径: /media/alex/USB/quillet"),
                     QStringLiteral("⚠️ 检测到应用运行在外部存储设备上")}));
    EXPECT_TRUE(alerts.presented.isEmpty());
    scheduler.runUntilIdle();
    ASSERT_EQ(alerts.presented.size(), 1);
    const Alert& alert = alerts.presented.first();
    EXPECT_EQ(alert.style, AlertStyle::Warning);
    EXPECT_EQ(alert.messageText, QStringLiteral("应用位置提醒"));
    EXPECT_EQ(alert.informativeText.split(QLatin1Char('\n')).size(), 7);
    EXPECT_TRUE(
        alert.informativeText.startsWith(QStringLiteral("检测到Quillet运行在外部存储设备上")));
    EXPECT_EQ(alert.buttonTitles,
              (QStringList{QStringLiteral("我知道了"), QStringLiteral("打开应用程序文件夹"),
                           QStringLiteral("不再提醒")}));
    EXPECT_TRUE(environment.openedUrls().isEmpty());
}

TEST_F(LocationCheckTest, TheButtonsOpenTheApplicationsFolderOrSilenceTheAlert)
{
    alerts.answer = 1;
    runFrom(QStringLiteral("/media/alex/USB/quillet"));
    scheduler.runUntilIdle();
    EXPECT_EQ(environment.openedUrls(),
              QList<QUrl>{QUrl::fromLocalFile(LocationCheck::applicationsFolder())});
    EXPECT_TRUE(LocationCheck::applicationsFolder().endsWith(QStringLiteral("/applications")));

    alerts.answer = 2;
    runFrom(QStringLiteral("/media/alex/USB/quillet"));
    scheduler.runUntilIdle();
    EXPECT_EQ(store.boolValue(QString(keys::kDontShowLocationWarning)), true);

    log.clear();
    runFrom(QStringLiteral("/media/alex/USB/quillet"));
    scheduler.runUntilIdle();
    EXPECT_EQ(alerts.presented.size(), 2);
    EXPECT_EQ(log.lines().last(), QStringLiteral("🔇 用户已选择不再显示位置警告"));
}

TEST_F(LocationCheckTest, OtherPathsOnlyLogWhereTheProgramRuns)
{
    runFrom(QStringLiteral("/usr/bin/quillet"));
    scheduler.runUntilIdle();
    EXPECT_TRUE(alerts.presented.isEmpty());
    EXPECT_EQ(log.lines(), QStringList{QStringLiteral("📍 应用路径: /usr/bin/quillet")});
}

} // namespace
} // namespace quillet
