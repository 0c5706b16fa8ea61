/*
 * Tests StoreUnavailableAlert. show only queues the alert on the scheduler. Once the scheduler
 * runs, exactly one critical alert is presented. Its informative text carries the store path, the
 * failure reason and a note about earlier data, and it has a single button.
 */
#include "app/StoreUnavailableAlert.h"

#include "platform/testing/FakeAlertPresenter.h"
#include "platform/testing/FakeClock.h"
#include "platform/testing/VirtualScheduler.h"

#include <gtest/gtest.h>

namespace quillet {
namespace {

TEST(StoreUnavailableAlertTest, TheUserLearnsOnceLaunchedThatThisRunIsNotKeptAndWhy)
{
    FakeClock clock;
    VirtualScheduler scheduler(clock);
    FakeAlertPresenter alerts;
    StoreUnavailableAlert alert(alerts, scheduler);

    alert.show(QStringLiteral("/home/u/.local/share/quillet/preferences.sqlite3"),
               QStringLiteral("database or disk is full"));
    EXPECT_TRUE(alerts.presented.isEmpty()) << "not before the event loop runs";

    // This runs every task queued on the virtual scheduler, which is where show put the alert;
    // until now nothing reached the presenter.
    scheduler.runUntilIdle();
    ASSERT_EQ(alerts.presented.size(), 1);
    const Alert& shown = alerts.presented.first();
    EXPECT_EQ(shown.style, AlertStyle::Critical);
    EXPECT_EQ(shown.messageText, QStringLiteral("数据无法保存"));
    EXPECT_TRUE(shown.informativeText.contains(
        QStringLiteral("/home/u/.local/share/quillet/preferences.sqlite3")));
    EXPECT_TRUE(shown.informativeText.contains(QStringLiteral("database or disk is full")));
    EXPECT_TRUE(shown.informativeText.contains(QStringLiteral("之前保存的数据完好无损")));
    EXPECT_EQ(shown.buttonTitles, QStringList{QStringLiteral("我知道了")});
}

} // namespace
} // namespace quillet
