/*
 * Decodes a window's _NET_WM_ICON property into images and gathers them into a QIcon. images walks
 * the property's 32-bit values one picture at a time. icon adds each picture as a pixmap.
 */
#include "platform/linux/NetWmIcon.h"

#include <QPixmap>
#include <cstring>

namespace quillet {

QList<QImage> NetWmIcon::images(const QByteArray& property)
{
    QList<QImage> result;
    // Trailing bytes short of a whole value are ignored.
    const qsizetype count = property.size() / qsizetype(sizeof(quint32));
    const auto value = [&property](qsizetype index) {
        quint32 v = 0;
        std::memcpy(&v, property.constData() + index * qsizetype(sizeof(quint32)), sizeof(v));
        return v;
    };
    qsizetype index = 0;
    while (index + 2 <= count) {
        const quint32 width = value(index);
        const quint32 height = value(index + 1);
        if (width == 0 || height == 0 || width > kMaximumSide || height > kMaximumSide) {
            break;
        }
        const qsizetype pixels = qsizetype(width) * qsizetype(height);
        // For example, a 16×16 picture needs 256 values after its two-value header, and fewer
        // values left ends the reading. The product fits easily because each side is at most 1024.
        if (pixels > count - index - 2) {
            break;
        }
        QImage image(int(width), int(height), QImage::Format_ARGB32);
        for (int y = 0; y < int(height); ++y) {
            auto* line = reinterpret_cast<quint32*>(image.scanLine(y));
            // Each row starts at value index+2+y×width and spans width×4 bytes. The values are
            // copied as they are into ARGB32 scanlines.
            std::memcpy(line, property.constData() + (index + 2 + qsizetype(y) * width) * 4,
                        width * sizeof(quint32));
        }
        result.append(image);
        // The next picture starts right after this one's header and pixels.
        index += 2 + pixels;
    }
    return result;
}

QIcon NetWmIcon::icon(const QByteArray& property)
{
    QIcon icon;
    for (const QImage& image : images(property)) {
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

} // namespace quillet
