#pragma once

#include "platform/Pasteboard.h"

namespace quillet {

// The clipboard of the Qt application, which offers an image in every format the
// desktop asks for (image/png among them).
class QtPasteboard final : public Pasteboard {
public:
    bool writeImage(const QImage& image) override;
};

} // namespace quillet
