/*
 * Draws a named SVG symbol as an item and caches one rendered image: the setters and a size change
 * clear the cache and ask for a repaint, and paint renders again only when the cached image's
 * pixel size differs from the item's size times the window's pixel ratio. render rasterises the
 * SVG at that size and tints it.
 */
#include "views/SymbolIcon.h"

#include <QImageReader>
#include <QPainter>
#include <QQuickWindow>

namespace quillet {

SymbolIcon::SymbolIcon(QQuickItem* parent)
    : QQuickPaintedItem(parent)
{
}

void SymbolIcon::setSymbol(const QString& symbol)
{
    // An equal value returns early, so no repaint or signal fires.
    if (symbol == m_symbol) {
        return;
    }
    m_symbol = symbol;
    invalidate();
    Q_EMIT symbolChanged();
}

void SymbolIcon::setColor(const QColor& color)
{
    if (color == m_color) {
        return;
    }
    m_color = color;
    invalidate();
    Q_EMIT colorChanged();
}

void SymbolIcon::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size()) {
        invalidate();
    }
}

void SymbolIcon::invalidate()
{
    m_image = QImage();
    update();
}

void SymbolIcon::paint(QPainter* painter)
{
    const qreal ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    // For example, a 16×16 item in a window with ratio 2 renders a 32×32 image, which
    // setDevicePixelRatio then draws back at 16×16 points.
    const QSize pixels = (size() * ratio).toSize();
    if (pixels.isEmpty()) {
        return;
    }
    if (m_image.size() != pixels) {
        m_image = render(m_symbol, pixels, m_color);
        m_image.setDevicePixelRatio(ratio);
    }
    painter->drawImage(QPointF(), m_image);
}

QImage SymbolIcon::render(const QString& symbol, const QSize& pixels, const QColor& color)
{
    QImageReader reader(QStringLiteral(":/images/symbols/%1.svg").arg(symbol));
    reader.setScaledSize(pixels);
    QImage image = reader.read();
    if (image.isNull() || color.alpha() == 0) {
        return image;
    }
    image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // The symbol's shape in the chosen colour: its alpha kept, its colours replaced.
    QPainter tint(&image);
    tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
    tint.fillRect(image.rect(), color);
    return image;
}

} // namespace quillet
