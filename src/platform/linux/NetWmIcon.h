#pragma once

#include <QByteArray>
#include <QIcon>
#include <QImage>
#include <QList>

namespace quillet {

// The pictures of a window's _NET_WM_ICON property: 32-bit values in host byte order,
// each picture its width, its height and width × height ARGB pixels. Reading stops at
// the first picture that is empty, larger than kMaximumSide or cut short.
class NetWmIcon {
public:
    static constexpr quint32 kMaximumSide = 1024;

    static QList<QImage> images(const QByteArray& property);
    // An icon of every picture; a null icon when there is none.
    static QIcon icon(const QByteArray& property);
};

} // namespace quillet
