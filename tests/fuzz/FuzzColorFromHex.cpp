// Colour texts of any content and length give a valid colour.
#include "ui/ColorTheme.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    if (!quillet::ColorTheme::colorFromHex(text).isValid()) {
        std::abort();
    }
    return 0;
}
