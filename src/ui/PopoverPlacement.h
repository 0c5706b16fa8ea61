#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <algorithm>
#include <optional>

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

// What the popover is placed against: the tray item where the desktop tells where it is,
// else the pointer where its position is known, else the top-right corner of the screen's
// available area (a StatusNotifierItem tray in a Wayland session tells neither).
inline QRect popoverAnchor(const QRect& trayItem, const std::optional<QPoint>& pointer,
                           const QRect& available)
{
    if (!trayItem.isEmpty()) {
        return trayItem;
    }
    if (pointer) {
        return {*pointer, QSize(1, 1)};
    }
    return {QPoint(available.right(), available.top() - 1), QSize(1, 1)};
}

} // namespace quillet
