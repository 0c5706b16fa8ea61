#pragma once

#include <QPainterPath>
#include <QRectF>

class QPainter;

namespace quillet {

// The tray icon's background, a fish seen from the side out of whose body the number is
// cut, drawn from its outline built into the program rather than from a picture file, so
// that drawing the icon brings no SVG renderer into memory. Only its coverage matters: the
// icon tints it for light and dark panels.
class TrayIconBackground {
public:
    // The outline in its own square of kSide units, the origin at the top left.
    static constexpr double kSide = 22.0;
    static QPainterPath outline();
    // Fills the outline in black, scaled to fit target whole and centred in it.
    static void draw(QPainter& painter, const QRectF& target);
};

} // namespace quillet
