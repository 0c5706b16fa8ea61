// A stored daily report: any bytes decode to a report or to nothing; what decodes encodes
// again to the same report.
#include "model/DailyReport.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace quillet;
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const std::optional<DailyReport> report = DailyReport::decode(bytes);
    if (!report) {
        return 0;
    }
    const std::optional<QByteArray> encoded = report->encode();
    if (!encoded) {
        return 0;
    }
    const std::optional<DailyReport> again = DailyReport::decode(*encoded);
    if (!again || again->encode() != encoded) {
        std::abort();
    }
    return 0;
}
