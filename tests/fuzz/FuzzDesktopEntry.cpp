// A desktop entry of any content parses or is no entry; its localized name is looked up
// for a few locales.
#include "platform/linux/DesktopEntry.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace quillet;
    const std::optional<DesktopEntry> entry =
        DesktopEntry::parse(QByteArrayView(data, static_cast<qsizetype>(size)));
    if (entry) {
        for (const char* locale : {"zh_CN.UTF-8", "sr_RS@latin", "C"}) {
            (void)entry->localizedName(QString::fromLatin1(locale));
        }
    }
    return 0;
}
