#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <algorithm>

namespace quillet {

// Where a popover of size goes for a tray item at anchor: centred below it, or above it when
// the tray is at the bottom of the screen, and kept inside the available area.
inline QPoint popoverPosition(const QRect& anchor, const QSize& size, const QRect& available)
{
    const int x = anchor.x() + (anchor.width() - size.width()) / 2;
    int y = anchor.bottom() + 1;
    if (available.isEmpty()) {
        return {x, y};
    }
    if (y + size.height() - 1 > available.bottom() &&
        anchor.top() - size.height() >= available.top()) {
        y = anchor.top() - size.height();
    }
    return {std::clamp(x, available.left(),
                       std::max(available.left(), available.right() - size.width() + 1)),
            std::clamp(y, available.top(),
                       std::max(available.top(), available.bottom() - size.height() + 1))};
}

} // namespace quillet
