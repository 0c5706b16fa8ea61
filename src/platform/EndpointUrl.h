#pragma once

#include <QString>
#include <QUrl>
#include <optional>

namespace quillet {

// The address of a server the program sends to, when it may be used: https with a host,
// or plain http to a literal loopback address (a server on this machine, as in tests).
std::optional<QUrl> permittedEndpointUrl(const QString& text);

} // namespace quillet
