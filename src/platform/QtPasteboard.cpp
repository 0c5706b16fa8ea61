/*
 * Puts an image on the application clipboard and reports whether the clipboard then holds one.
 */
#include "platform/QtPasteboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace quillet {

bool QtPasteboard::writeImage(const QImage& image)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard || image.isNull()) {
        return false;
    }
    clipboard->clear();
    clipboard->setImage(image);
    const QMimeData* content = clipboard->mimeData();
    // Reading the content back tells the caller whether the image took; missing content counts as
    // failure.
    return content && content->hasImage();
}

} // namespace quillet
