#include "support/LogCapture.h"
#include "ui/DeferredViewHost.h"
#include "ui/PopoverPlacement.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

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

} // namespace
} // namespace quillet
