// A stored day's list: any bytes decode to records or to nothing, never to a crash; what
// decodes encodes again and decodes to the same records.
#include "model/AppUsage.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace quillet;
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const std::optional<QList<AppUsage>> records = AppUsage::decodeList(bytes);
    if (!records) {
        return 0;
    }
    for (const AppUsage& record : *records) {
        (void)record.formattedDuration();
    }
    const std::optional<QByteArray> encoded = AppUsage::encodeList(*records);
    if (!encoded) {
        return 0;
    }
    const std::optional<QList<AppUsage>> again = AppUsage::decodeList(*encoded);
    if (!again || again->size() != records->size() || AppUsage::encodeList(*again) != encoded) {
        std::abort();
    }
    return 0;
}
