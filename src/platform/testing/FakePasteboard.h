#pragma once

#include "platform/Pasteboard.h"

#include <QList>

namespace quillet {

// Keeps what is written; a test can make the writes fail.
class FakePasteboard final : public Pasteboard {
public:
    bool writeImage(const QImage& image) override
    {
        if (failing) {
            return false;
        }
        images.append(image);
        return true;
    }

    bool failing = false;
    QList<QImage> images;
};

} // namespace quillet
