#pragma once

#include <QColor>
#include <QPainterPath>
#include <QRectF>

class QPainter;

namespace quillet {

// The tray icon's background, a fish seen from the side out of whose body the number is
// cut, drawn from its outline built into the program rather than from a picture file, so
// that drawing the icon brings no SVG renderer into memory. The icon fills it in the panel's
// text colour.
class TrayIconBackground {
public:
    // The outline in its own square of kSide units, the origin at the top left.
    static constexpr double kSide = 22.0;
    static QPainterPath outline();
    // Fills the outline in color, scaled to fit target whole and centred in it.
    static void draw(QPainter& painter, const QRectF& target, const QColor& color = Qt::black);
};

} // namespace quillet
