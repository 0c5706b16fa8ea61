// An update feed of any content parses to releases or to a reason, and the newest newer
// release is found without a crash.
#include "platform/linux/AppcastFeed.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace quillet;
    const QByteArray feed(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const auto parsed = appcast::parse(feed);
    if (const auto* items = std::get_if<QList<AppcastItem>>(&parsed)) {
        (void)appcast::newestNewerItem(*items, QStringLiteral("1.0.0"));
    }
    return 0;
}
