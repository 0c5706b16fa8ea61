#pragma once

#include <QString>

#include <optional>

namespace quillet {

// text as a signed decimal integer: an optional leading "+" or "-", then at least one
// ASCII digit and nothing else, within the signed 64-bit range; nothing otherwise.
std::optional<qint64> parseDecimalInteger(const QString& text);

} // namespace quillet
