#include "platform/testing/FakeClock.h"
#include "platform/testing/VirtualScheduler.h"
#include "support/FakeViewHost.h"
#include "support/LogCapture.h"
#include "support/QtWarnings.h"
#include "ui/DailyReportImageModel.h"
#include "ui/DeferredViewHost.h"
#include "ui/PopoverPlacement.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace quillet {
namespace {

TEST(PopoverPositionTest, CentredBelowTheItemAboveAtTheBottomAndKeptOnScreen)
{
    const QRect screen(0, 0, 1920, 1080);
    const QSize size(320, 500);
    const struct {
        QRect anchor;
        QPoint expected;
    } cases[] = {
        // A top panel: centred under the item.
        {QRect(1000, 0, 24, 24), QPoint(852, 24)},
        // A bottom panel: above the item.
        {QRect(1000, 1056, 24, 24), QPoint(852, 556)},
        // At the right edge: pushed back inside.
        {QRect(1900, 0, 20, 24), QPoint(1600, 24)},
        // At the left edge.
        {QRect(0, 0, 20, 24), QPoint(0, 24)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(popoverPosition(c.anchor, size, screen), c.expected)
            << c.anchor.x() << "," << c.anchor.y();
    }
}

TEST(PopoverPositionTest, PlacedAtTheItemElseThePointerElseTheTopRightCorner)
{
    const QRect screen(0, 32, 1920, 1048);
    const QSize size(320, 500);
    const struct {
        const char* what;
        QRect trayItem;
        std::optional<QPoint> pointer;
        QPoint expected;
    } cases[] = {
        {"the tray item", QRect(1000, 0, 24, 24), QPoint(10, 10), QPoint(852, 32)},
        {"the pointer when the item is unknown", QRect(), QPoint(1000, 40), QPoint(841, 41)},
        {"the top-right corner when neither is known", QRect(), std::nullopt, QPoint(1600, 32)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(popoverPosition(popoverAnchor(c.trayItem, c.pointer, screen), size, screen),
                  c.expected)
            << c.what;
    }
}

class ViewHostTest : public ::testing::Test {
protected:
    QTemporaryDir folder;
    // The views library as built, the one the program loads.
    DeferredViewHost host{QStringLiteral(QUILLET_VIEWS_MODULE)};

    RootView view(const QByteArray& qml)
    {
        const QString path = folder.filePath(QStringLiteral("View.qml"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(qml);
        return RootView{QUrl::fromLocalFile(path),
                        {{QStringLiteral("label"), QStringLiteral("hello")}}};
    }
};

TEST_F(ViewHostTest, TheViewsLibraryLoadsOnlyWhenAViewIsFirstShown)
{
    const auto popover = host.createPopover(view(
        "import QtQuick\nRectangle { required property string label; width: 320; height: 240 }"));
    const auto window =
        host.createWindow(WindowSpec{QStringLiteral("关于"), QSize(300, 400), false, {}});
    EXPECT_FALSE(host.isLoaded());
    EXPECT_FALSE(popover->isShown());
    EXPECT_FALSE(window->isVisible());

    popover->show(QRect(100, 0, 24, 24));
    EXPECT_TRUE(host.isLoaded());
    EXPECT_TRUE(popover->isShown());
    popover->close();
    EXPECT_FALSE(popover->isShown());
    popover->show(QRect());
    EXPECT_TRUE(popover->isShown());
}

TEST_F(ViewHostTest, WindowsCloseAndShowAgain)
{
    const auto window = host.createWindow(
        WindowSpec{QStringLiteral("关于"), QSize(300, 400), true,
                   view("import QtQuick\nItem { required property string label }")});
    window->showAndActivate();
    EXPECT_TRUE(window->isVisible());
    window->close();
    EXPECT_FALSE(window->isVisible());
    window->showAndActivate();
    EXPECT_TRUE(window->isVisible());
}

TEST_F(ViewHostTest, AViewThatFailsToLoadIsLogged)
{
    const testing::LogCapture log;
    const auto popover = host.createPopover(view("import QtQuick\nItem { height: undefinedName"));
    popover->show(QRect());
    EXPECT_FALSE(log.linesStartingWith(QStringLiteral("❌ 无法加载界面 ")).isEmpty())
        << log.lines().join(QLatin1Char('\n')).toStdString();
}

TEST_F(ViewHostTest, TheRealViewsAreReleasedAMinuteAfterClosingAndShowAgain)
{
    FakeClock clock(QDateTime(QDate(2026, 12, 13), QTime(10, 0), Qt::UTC));
    VirtualScheduler scheduler(clock);
    DeferredViewHost releasing(QStringLiteral(QUILLET_VIEWS_MODULE), &scheduler);
    const testing::LogCapture log;
    const testing::QtWarnings warnings;
    const auto popover = releasing.createPopover(view(
        "import QtQuick\nRectangle { required property string label; width: 320; height: 240 }"));
    popover->show(QRect(100, 0, 24, 24));
    popover->close();
    scheduler.advanceBy(DeferredViewHost::kReleaseDelay);
    EXPECT_FALSE(releasing.isLoaded());

    popover->show(QRect(100, 0, 24, 24));
    EXPECT_TRUE(releasing.isLoaded());
    EXPECT_TRUE(popover->isShown());
    EXPECT_TRUE(log.linesStartingWith(QStringLiteral("❌")).isEmpty())
        << log.lines().join(QLatin1Char('\n')).toStdString();
    // Qt takes the renderer only before its first window: asked again, it warns.
    EXPECT_TRUE(testing::QtWarnings::lines().isEmpty())
        << testing::QtWarnings::lines().join(QLatin1Char('\n')).toStdString();
}

TEST(DeferredViewHostTest, AMissingLibraryIsLoggedOnceAndNothingShows)
{
    const testing::LogCapture log;
    QTemporaryDir folder;
    DeferredViewHost host(folder.filePath(QStringLiteral("libquillet_views.so")));
    const auto popover = host.createPopover(RootView{});
    const auto window = host.createWindow(WindowSpec{});

    popover->show(QRect());
    popover->makeKey();
    window->showAndActivate();
    EXPECT_FALSE(popover->isShown());
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(host.isLoaded());
    EXPECT_EQ(log.linesStartingWith(QStringLiteral("❌ 无法加载界面库 ")).size(), 1)
        << log.lines().join(QLatin1Char('\n')).toStdString();
}

// The views' host as a fake, so that virtual time decides when they are released.
class ViewReleaseTest : public ::testing::Test {
protected:
    FakeClock clock{QDateTime(QDate(2026, 12, 13), QTime(10, 0), Qt::UTC)};
    VirtualScheduler scheduler{clock};
    int loads = 0;
    int memoryReturns = 0;
    testing::FakeViewHost* loaded = nullptr;
    DeferredViewHost host{[this] {
                              ++loads;
                              auto fake = std::make_unique<testing::FakeViewHost>();
                              loaded = fake.get();
                              return fake;
                          },
                          scheduler,
                          [this] {
                              ++memoryReturns;
                          }};
    std::unique_ptr<Popover> popover = host.createPopover(RootView{});
    std::unique_ptr<HostedWindow> window = host.createWindow(WindowSpec{});
    std::unique_ptr<ReportImageRenderer> renderer = host.createReportImageRenderer();
    const DailyReportImageModel picture{DailyReportImageModel::Content{}};
};

TEST_F(ViewReleaseTest, AMinuteAfterTheLastViewClosedTheViewsAreReleasedAndComeBackOnTheNextShow)
{
    popover->show(QRect());
    EXPECT_EQ(loads, 1);
    EXPECT_FALSE(renderer->render(picture, 1.0).isNull());
    // The user closes it (a click elsewhere): the host hears of it from the view itself.
    loaded->popovers.last()->close();
    scheduler.advanceBy(59s);
    EXPECT_TRUE(host.isLoaded());

    scheduler.advanceBy(1s);
    EXPECT_FALSE(host.isLoaded());
    EXPECT_FALSE(popover->isShown());
    EXPECT_EQ(memoryReturns, 1);
    EXPECT_EQ(scheduler.pendingCount(), 0u) << "nothing waits once released";

    popover->show(QRect(10, 0, 24, 24));
    EXPECT_EQ(loads, 2);
    EXPECT_TRUE(popover->isShown());
    ASSERT_EQ(loaded->popovers.size(), 1);
    EXPECT_EQ(loaded->popovers.last()->anchor, QRect(10, 0, 24, 24));
    EXPECT_FALSE(renderer->render(picture, 1.0).isNull());
}

TEST_F(ViewReleaseTest, NothingIsReleasedWhileAViewIsOpenAndTheMinuteCountsFromTheLastClose)
{
    popover->show(QRect());
    window->showAndActivate();
    popover->close();
    scheduler.advanceBy(5min);
    EXPECT_TRUE(host.isLoaded()) << "a window is still open";

    window->close();
    scheduler.advanceBy(30s);
    popover->show(QRect());
    popover->close();
    scheduler.advanceBy(59s);
    EXPECT_TRUE(host.isLoaded()) << "the popover opened again meanwhile";
    scheduler.advanceBy(1s);
    EXPECT_FALSE(host.isLoaded());
    EXPECT_EQ(memoryReturns, 1);
    EXPECT_EQ(loads, 1);
}

} // namespace
} // namespace quillet
