#include "platform/EndpointUrl.h"

#include <QHostAddress>

namespace quillet {

std::optional<QUrl> permittedEndpointUrl(const QString& text)
{
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty()) {
        return std::nullopt;
    }
    const QString scheme = url.scheme().toLower();
    if (scheme == u"https") {
        return url;
    }
    if (scheme == u"http" && QHostAddress(url.host()).isLoopback()) {
        return url;
    }
    return std::nullopt;
}

} // namespace quillet
