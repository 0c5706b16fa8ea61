#include "ui/TrayIconBackground.h"

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <gtest/gtest.h>

namespace quillet {
namespace {

QImage blank(QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// The background's artwork, drawn as the tray icon drew it from the picture file.
QImage fromArtwork(QSize size)
{
    QSvgRenderer artwork(qEnvironmentVariable("QUILLET_SOURCE_DIR") +
                         QStringLiteral("/assets/MenuIconBG.svg"));
    EXPECT_TRUE(artwork.isValid());
    artwork.setAspectRatioMode(Qt::KeepAspectRatio);
    QImage image = blank(size);
    QPainter painter(&image);
    artwork.render(&painter, QRectF(QPointF(0, 0), size));
    return image;
}

QImage fromOutline(QSize size)
{
    QImage image = blank(size);
    QPainter painter(&image);
    TrayIconBackground::draw(painter, QRectF(QPointF(0, 0), size));
    return image;
}

TEST(TrayIconBackgroundTest, DrawsEveryPixelAsTheArtworkDoes)
{
    // 1x and 2x, a wider and a taller icon (centred), and a scale between.
    for (const QSize size : {QSize(22, 22), QSize(44, 44), QSize(28, 22), QSize(44, 56),
                             QSize(33, 33), QSize(16, 16)}) {
        const QImage expected = fromArtwork(size);
        const QImage drawn = fromOutline(size);
        int differing = 0;
        for (int y = 0; y < size.height(); ++y) {
            for (int x = 0; x < size.width(); ++x) {
                differing += drawn.pixel(x, y) != expected.pixel(x, y);
            }
        }
        EXPECT_EQ(differing, 0) << size.width() << "x" << size.height();
    }
}

TEST(TrayIconBackgroundTest, CoversTheBodyAndLeavesTheCornersClear)
{
    const QImage drawn = fromOutline(QSize(44, 44));
    EXPECT_EQ(qAlpha(drawn.pixel(28, 22)), 255);
    EXPECT_EQ(qAlpha(drawn.pixel(6, 22)), 255);
    for (const QPoint corner : {QPoint(0, 0), QPoint(43, 0), QPoint(0, 43), QPoint(43, 43)}) {
        EXPECT_EQ(qAlpha(drawn.pixel(corner)), 0) << corner.x() << "," << corner.y();
    }
}

} // namespace
} // namespace quillet
