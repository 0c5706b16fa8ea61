/*
 * Paints the report picture inside the item: pictureRect fits the image to the item's size keeping
 * its aspect ratio and centres it, and paint clips to a rounded rectangle of that area before
 * drawing. A new image or geometry announces pictureRect again, since both change it.
 */
#include "views/ReportImagePreview.h"

#include <QPainter>
#include <QPainterPath>

namespace quillet {

ReportImagePreview::ReportImagePreview(QQuickItem* parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void ReportImagePreview::setImage(const QImage& image)
{
    m_image = image;
    Q_EMIT imageChanged();
    Q_EMIT pictureRectChanged();
    update();
}

void ReportImagePreview::setRadius(qreal radius)
{
    m_radius = radius;
    Q_EMIT radiusChanged();
    update();
}

QRectF ReportImagePreview::pictureRect() const
{
    if (m_image.isNull() || width() <= 0 || height() <= 0) {
        return {};
    }
    // For example, a 400×800 image in a 300×300 item fits to 150×300, placed at x 75, y 0.
    QSizeF fitted = QSizeF(m_image.size()).scaled(size(), Qt::KeepAspectRatio);
    return QRectF(QPointF((width() - fitted.width()) / 2, (height() - fitted.height()) / 2),
                  fitted);
}

void ReportImagePreview::paint(QPainter* painter)
{
    const QRectF target = pictureRect();
    if (target.isEmpty()) {
        return;
    }
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->setRenderHint(QPainter::Antialiasing);
    QPainterPath corners;
    corners.addRoundedRect(target, m_radius, m_radius);
    painter->setClipPath(corners);
    painter->drawImage(target, m_image);
}

void ReportImagePreview::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    Q_EMIT pictureRectChanged();
}

} // namespace quillet
