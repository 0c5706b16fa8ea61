#pragma once

#include <QImage>

namespace quillet {

// The desktop's general clipboard.
class Pasteboard {
public:
    virtual ~Pasteboard() = default;

    // Clears the clipboard and puts image on it as its only content; answers whether the
    // clipboard took it.
    virtual bool writeImage(const QImage& image) = 0;
};

} // namespace quillet
