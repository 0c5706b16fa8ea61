/*
 * Builds the fish outline in a 22-unit square and fills it into a target rectangle, scaled evenly
 * and centred.
 */
#include "ui/TrayIconBackground.h"

#include <QPainter>

namespace quillet {

QPainterPath TrayIconBackground::outline()
{
    // A tail at the left, the body a rounded oval to the right.
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    path.moveTo(0.4, 6.2);
    path.lineTo(4.6, 9.2);
    path.cubicTo(6.2, 5.2, 9.2, 2.6, 13.4, 2.6);
    path.cubicTo(18.2, 2.6, 21.8, 6.4, 21.8, 11);
    path.cubicTo(21.8, 15.6, 18.2, 19.4, 13.4, 19.4);
    path.cubicTo(9.2, 19.4, 6.2, 16.8, 4.6, 12.8);
    path.lineTo(0.4, 15.8);
    path.cubicTo(1.2, 14.2, 1.7, 12.6, 1.7, 11);
    path.cubicTo(1.7, 9.4, 1.2, 7.8, 0.4, 6.2);
    path.closeSubpath();
    return path;
}

void TrayIconBackground::draw(QPainter& painter, const QRectF& target, const QColor& color)
{
    QSizeF fitted(kSide, kSide);
    // Example: a 44 × 22 target fits a 22 × 22 square, so the shape is shifted 11 to the right and
    // drawn at scale 1; a 44 × 44 target draws it at scale 2 with no shift.
    fitted.scale(target.size(), Qt::KeepAspectRatio);
    // save and restore keep the translation, scale and render hint out of the caller's later
    // drawing.
    painter.save();
    painter.translate(target.x() + (target.width() - fitted.width()) / 2,
                      target.y() + (target.height() - fitted.height()) / 2);
    painter.scale(fitted.width() / kSide, fitted.height() / kSide);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(outline(), color);
    painter.restore();
}

} // namespace quillet
