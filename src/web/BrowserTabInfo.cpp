#include "web/BrowserTabInfo.h"

#include "platform/DecimalInteger.h"

#include <QStringList>

namespace quillet {

std::optional<BrowserTabInfo> parseBrowserTabResult(const QString& result)
{
    const QStringList fields = result.split(QStringLiteral("|||"));
    if (fields.size() != 4) {
        return std::nullopt;
    }
    const std::optional<qint64> windowIndex = parseDecimalInteger(fields[2]);
    const std::optional<qint64> tabIndex = parseDecimalInteger(fields[3]);
    if (!windowIndex || !tabIndex) {
        return std::nullopt;
    }
    return BrowserTabInfo{fields[0], fields[1], *windowIndex, *tabIndex};
}

} // namespace quillet
