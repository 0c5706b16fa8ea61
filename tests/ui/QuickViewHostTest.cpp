/*
 * Tests of popoverPosition, which places a popover of a given size against a tray item's rectangle
 * on a screen. Also tests QuickViewHost, which creates popovers and windows from QML views. The
 * host tests write a small QML file into a temporary folder. They check that the QML engine is
 * created only when a view is first shown, and that popovers and windows can close and show again.
 */
#include "ui/QuickViewHost.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace quillet {
namespace {

// Worked figures: an anchor at x 1000 and 24 wide has its centre at 1012, and 1012 − 160 gives
// 852. A bottom anchor at y 1056 gives 1056 − 500 = 556. At the right edge the x is held at 1920 −
// 320 = 1600. At the left edge the centre 10 gives −150, which is held at 0.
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

class QuickViewHostTest : public ::testing::Test {
protected:
    QTemporaryDir folder;
    QuickViewHost host;

    // Each call overwrites View.qml in the temporary folder. The view is given "label" = "hello",
    // which the QML declares as a required property.
    RootView view(const QByteArray& qml)
    {
        const QString path = folder.filePath(QStringLiteral("View.qml"));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(qml);
        return RootView{QUrl::fromLocalFile(path),
                        {{QStringLiteral("label"), QStringLiteral("hello")}}};
    }
};

TEST_F(QuickViewHostTest, ViewsLoadOnlyWhenFirstShown)
{
    const auto popover = host.createPopover(view(
        "import QtQuick\nRectangle { required property string label; width: 320; height: 240 }"));
    // A window with an empty view spec is created as well, to show that creating views alone does
    // not start the engine.
    const auto window =
        host.createWindow(WindowSpec{QStringLiteral("关于"), QSize(300, 400), false, {}});
    EXPECT_FALSE(host.hasEngine());
    EXPECT_FALSE(popover->isShown());

    popover->show(QRect(100, 0, 24, 24));
    EXPECT_TRUE(host.hasEngine());
    EXPECT_TRUE(popover->isShown());
    popover->close();
    EXPECT_FALSE(popover->isShown());
    // Showing against an empty anchor rectangle still shows the popover.
    popover->show(QRect());
    EXPECT_TRUE(popover->isShown());
}

TEST_F(QuickViewHostTest, WindowsCloseAndShowAgain)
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

} // namespace
} // namespace quillet
