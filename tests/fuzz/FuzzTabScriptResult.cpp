// A tab script's answer of any content reads as a tab or as nothing; a tab read from it
// reads back the same from the answer it would be written as.
#include "web/BrowserTabInfo.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace quillet;
    const QString result =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const std::optional<BrowserTabInfo> tab = parseBrowserTabResult(result);
    if (!tab) {
        return 0;
    }
    const QString again = tab->url + QStringLiteral("|||") + tab->title + QStringLiteral("|||") +
                          QString::number(tab->windowIndex) + QStringLiteral("|||") +
                          QString::number(tab->tabIndex);
    if (parseBrowserTabResult(again) != tab) {
        std::abort();
    }
    return 0;
}
