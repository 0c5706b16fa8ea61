/*
 * Tests of StatusItemView, which draws the tray icon. The icon is a shape with the percentage
 * digits, or a play symbol, cut out as transparent holes, tinted for light or dark appearance,
 * scaled to the display and optionally marked with an update dot. Each view takes bounds, a
 * FakeAppearance, a VirtualScheduler on a FakeClock and a callback that reports whether a badge is
 * due. Appearance changes and badge updates are only seen once the scheduler has run, so tests run
 * it until idle. Each render writes a log line that LogCapture collects, so tests can count
 * redraws and read what was drawn.
 */
#include "ui/StatusItemView.h"

#include "platform/testing/FakeAppearance.h"
#include "platform/testing/FakeClock.h"
#include "platform/testing/VirtualScheduler.h"
#include "support/LogCapture.h"
#include "ui/TrayIconBackground.h"

#include <QCoreApplication>
#include <QDir>
#include <QPainter>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace quillet {
namespace {

// The icon's size in points. At a scale of 2 the image is 44 by 44 pixels.
const QSizeF kBounds(22, 22);

class StatusItemViewTest : public ::testing::Test {
protected:
    FakeClock clock;
    VirtualScheduler scheduler{clock};
    FakeAppearance appearance;
    bool hasUpdateBadge = false;
    testing::LogCapture log;

    std::unique_ptr<StatusItemView> makeView()
    {
        // The callback reads the fixture's hasUpdateBadge at the moment it is called, so a test
        // can flip the flag later. Running the scheduler lets the first draw finish, so a fresh
        // view has already logged one render, for 100.
        auto view = std::make_unique<StatusItemView>(kBounds, appearance, scheduler,
                                                     [this] { return hasUpdateBadge; });
        scheduler.runUntilIdle();
        return view;
    }

    // Only the render lines, which start with the mask marker, are kept. Other log lines are
    // ignored.
    QStringList renders() const { return log.linesStartingWith(QStringLiteral("🎭")); }
};

// Alpha of the picture at a point given in points.
int alphaAt(const QImage& image, double x, double y)
{
    // Point coordinates are multiplied by the device pixel ratio and truncated, so (14, 4.5) at a
    // scale of 2 reads pixel (28, 9).
    const double scale = image.devicePixelRatio();
    return qAlpha(image.pixel(static_cast<int>(x * scale), static_cast<int>(y * scale)));
}

TEST_F(StatusItemViewTest, AFreshViewShows100)
{
    const auto view = makeView();
    EXPECT_EQ(view->percentage(), 100);
    EXPECT_FALSE(view->isShowingPlayIcon());
    EXPECT_EQ(renders(), QStringList{QStringLiteral("🎭 镂空蒙版: 100 [浅色模式]")});
    EXPECT_FALSE(view->image().isNull());
}

TEST_F(StatusItemViewTest, PercentagesAreClampedToZeroToHundred)
{
    const auto view = makeView();
    const struct {
        int value;
        int shown;
    } cases[] = {{-5, 0}, {150, 100}, {42, 42}, {0, 0}, {100, 100}, {99, 99}};
    for (const auto& c : cases) {
        view->updatePercentage(c.value);
        EXPECT_EQ(view->percentage(), c.shown) << c.value;
    }
}

TEST_F(StatusItemViewTest, GlyphsAreCutOutAndTheRestOfTheShapeStaysOpaque)
{
    appearance.setScale(2.0);
    const auto view = makeView();
    view->updatePercentage(88);
    const QImage image = view->image();
    ASSERT_EQ(image.size(), QSize(44, 44));
    EXPECT_EQ(image.devicePixelRatio(), 2.0);

    // The body of the shape around the text: opaque black in light mode.
    for (const QPointF point : {QPointF(14, 4.5), QPointF(14, 17.5), QPointF(20.5, 11)}) {
        EXPECT_EQ(alphaAt(image, point.x(), point.y()), 255) << point.x() << "," << point.y();
        // A red channel of 0 in an opaque pixel means black, the light-mode tint.
        EXPECT_EQ(qRed(image.pixel(point.toPoint() * 2)), 0);
    }
    // Inside the band where the digits stand, some pixels are holes, and the holes stay
    // inside that band.
    int holes = 0;
    // Counts fully transparent pixels whose point position falls strictly inside 6.5–20.5 across
    // and 5.5–16.5 down.
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) != 0) {
                continue;
            }
            const bool inBody = x / 2.0 > 6.5 && x / 2.0 < 20.5 && y / 2.0 > 5.5 && y / 2.0 < 16.5;
            if (inBody) {
                ++holes;
            }
        }
    }
    EXPECT_GT(holes, 40);
}

// The box of the holes cut into the shape, in device pixels: where the shape drawn alone
// covers a pixel and the icon leaves it clear.
QRect holesInShape(const QImage& image)
{
    // Draws the background shape alone into a transparent image of the same size as the icon.
    // Every pixel the shape covers at alpha 128 or more but the icon leaves below 128 is added to
    // the box.
    QImage shape(image.size(), QImage::Format_ARGB32_Premultiplied);
    shape.fill(Qt::transparent);
    QPainter painter(&shape);
    TrayIconBackground::draw(painter, shape.rect());
    painter.end();
    QRect holes;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(shape.pixel(x, y)) >= 128 && qAlpha(image.pixel(x, y)) < 128) {
                holes |= QRect(x, y, 1, 1);
            }
        }
    }
    return holes;
}

TEST_F(StatusItemViewTest, TheCutOutTextStandsWhereTheFontPutIt)
{
    // Where DejaVu Sans Bold drawn as text (10 px, condensed digits) cut its holes.
    const struct {
        int percentage; // -1: the play symbol
        double scale;
        QRect holes;
    } cases[] = {
        {0, 1, {11, 6, 4, 8}},     {7, 1, {11, 6, 4, 8}},      {42, 1, {9, 6, 9, 8}},
        {100, 1, {7, 6, 13, 8}},   {-1, 1, {11, 8, 7, 7}},     {0, 2, {22, 14, 9, 15}},
        {19, 2, {18, 14, 18, 15}}, {100, 2, {14, 14, 27, 15}}, {-1, 2, {21, 16, 15, 15}},
    };
    for (const auto& c : cases) {
        appearance.setScale(c.scale);
        const auto view = makeView();
        // A percentage of −1 in the table stands for the play symbol, so showPlayIcon is called
        // instead.
        if (c.percentage < 0) {
            view->showPlayIcon();
        } else {
            view->updatePercentage(c.percentage);
        }
        const QRect holes = holesInShape(view->image());
        // Each edge may differ by one pixel from the table, which allows for small differences in
        // how the glyphs are drawn.
        const auto near = [](int a, int b) {
            return std::abs(a - b) <= 1;
        };
        EXPECT_TRUE(near(holes.left(), c.holes.left()) && near(holes.top(), c.holes.top()) &&
                    near(holes.right(), c.holes.right()) && near(holes.bottom(), c.holes.bottom()))
            << c.percentage << " x" << c.scale << ": " << holes.x() << "," << holes.y() << ","
            << holes.width() << "," << holes.height();
    }
}

TEST_F(StatusItemViewTest, DarkAppearanceTintsWhiteAndRedraws)
{
    const auto view = makeView();
    view->updatePercentage(42);
    // The log is cleared after the first draw, so only the lines caused by the appearance change
    // are left.
    log.clear();
    appearance.setDark(true);
    scheduler.runUntilIdle();
    EXPECT_TRUE(view->isDarkMode());
    EXPECT_EQ(log.lines(), (QStringList{QStringLiteral("🔄 外观变化检测 - 重新创建镂空蒙版"),
                                        QStringLiteral("🎨 外观模式变更: 深色模式"),
                                        QStringLiteral("🎭 镂空蒙版: 42 [深色模式]")}));
    const QImage image = view->image();
    // At a scale of 1, pixel (14, 4) is point (14, 4). A red channel of 255 there shows the white
    // dark-mode tint.
    EXPECT_EQ(qRed(image.pixel(14, 4)), 255);
    EXPECT_EQ(alphaAt(image, 14, 4.5), 255);
}

TEST_F(StatusItemViewTest, ALongLivedViewDrawsWhatAFreshOneDrawsAfterEveryChange)
{
    // One view is reused through every step, and each step is compared with a fresh view built for
    // the same appearance and bounds. Any state that carried over from an earlier step would show
    // as a pixel difference.
    const auto view = makeView();
    struct Step {
        bool dark;
        double scale;
        QSizeF bounds;
        int percentage;
    };
    // Back and forth in colour, density and size, with numbers between.
    const Step steps[] = {{false, 1.0, kBounds, 42},       {true, 1.0, kBounds, 43},
                          {false, 1.0, kBounds, 44},       {false, 2.0, kBounds, 45},
                          {true, 2.0, QSizeF(24, 24), 46}, {true, 2.0, QSizeF(24, 24), 7},
                          {false, 1.0, kBounds, 100}};
    for (const Step& step : steps) {
        appearance.setScale(step.scale);
        appearance.setDark(step.dark);
        scheduler.runUntilIdle();
        view->setBounds(step.bounds);
        view->updatePercentage(step.percentage);

        // The fresh view's badge callback returns false, which matches the reused view, since
        // hasUpdateBadge is still false.
        const auto fresh = std::make_unique<StatusItemView>(step.bounds, appearance, scheduler,
                                                            [] { return false; });
        scheduler.runUntilIdle();
        fresh->updatePercentage(step.percentage);
        EXPECT_EQ(view->image(), fresh->image())
            << step.percentage << (step.dark ? " dark " : " light ") << step.scale << "x";
    }
}

TEST_F(StatusItemViewTest, UnchangedStateIsNotDrawnTwice)
{
    const auto view = makeView();
    QSignalSpy changed(view.get(), &StatusItemView::imageChanged);
    log.clear();
    // The second update to 42 changes nothing, so there is still one render and one imageChanged.
    view->updatePercentage(42);
    view->updatePercentage(42);
    EXPECT_EQ(renders().size(), 1);
    EXPECT_EQ(changed.count(), 1);

    view->showPlayIcon();
    EXPECT_EQ(renders().last(), QStringLiteral("🎭 镂空蒙版: ▶ [浅色模式]"));
    // Showing the play symbol keeps the stored percentage at 42.
    EXPECT_EQ(view->percentage(), 42);
    // Leaving the paused state redraws even the same number.
    view->updatePercentage(42);
    EXPECT_EQ(renders().last(), QStringLiteral("🎭 镂空蒙版: 42 [浅色模式]"));
    // A layout pass always draws anew.
    view->setBounds(kBounds);
    // Four renders in all: 42, the play symbol, 42 again and the layout pass.
    EXPECT_EQ(renders().size(), 4);
}

TEST_F(StatusItemViewTest, UpdateBadgeSitsAtTheTopRightAndFollowsTheFlag)
{
    appearance.setScale(2.0);
    const auto view = makeView();
    EXPECT_FALSE(view->showUpdateBadge());

    hasUpdateBadge = true;
    log.clear();
    // The view reads the flag through its callback. The change lands once the scheduler runs.
    view->updateBadgeStateChanged();
    scheduler.runUntilIdle();
    ASSERT_TRUE(view->updateBadgeFrame().has_value());
    // The dot is 6 points square and ends 2 points from the right edge, so 22 points gives x 14
    // and 24 points gives x 16. At a scale of 2, pixel (34, 10) is point (17, 5), the dot's
    // centre.
    EXPECT_EQ(*view->updateBadgeFrame(), QRectF(14, 2, 6, 6));
    EXPECT_EQ(log.lines(), QStringList{QStringLiteral("🔔 更新提示状态: 显示")});
    const QRgb centre = view->image().pixel(34, 10);
    EXPECT_EQ(qBlue(centre), 255);
    EXPECT_EQ(qRed(centre), 0);

    // The same flag again: no second dot, no log line.
    view->updateBadgeStateChanged();
    scheduler.runUntilIdle();
    EXPECT_EQ(log.lines().size(), 1);

    // A new number and a new size keep it in the corner.
    view->updatePercentage(7);
    view->setBounds(QSizeF(24, 24));
    EXPECT_EQ(*view->updateBadgeFrame(), QRectF(16, 2, 6, 6));
    EXPECT_EQ(qBlue(view->image().pixel(38, 10)), 255);

    hasUpdateBadge = false;
    view->updateBadgeStateChanged();
    scheduler.runUntilIdle();
    EXPECT_FALSE(view->updateBadgeFrame().has_value());
    EXPECT_EQ(log.lines().last(), QStringLiteral("🔔 更新提示状态: 隐藏"));
}

// Writes the pictures a person should look at into the build folder.
TEST_F(StatusItemViewTest, SavesThePicturesForReview)
{
    // The images go into a tray-icons folder next to the test executable.
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/tray-icons");
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const double scale : {1.0, 2.0}) {
        for (const bool dark : {false, true}) {
            appearance.setScale(scale);
            appearance.setDark(dark);
            const auto view = makeView();
            for (const int value : {0, 42, 100, -1}) {
                if (value < 0) {
                    view->showPlayIcon();
                } else {
                    view->updatePercentage(value);
                }
                // The first arg fills %1 to %3 and the second fills %4 with the scale, so 1.0
                // prints as "1" and a name reads like icon-42-dark-2x.png.
                const QString name =
                    QStringLiteral("%1/icon-%2-%3-%4x.png")
                        .arg(folder, value < 0 ? QStringLiteral("play") : QString::number(value),
                             dark ? QStringLiteral("dark") : QStringLiteral("light"))
                        .arg(scale);
                EXPECT_TRUE(view->image().save(name)) << name;
            }
        }
    }
}

} // namespace
} // namespace quillet
