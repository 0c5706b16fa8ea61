// A stored emergency backup: any bytes decode to a backup or to nothing; what decodes
// encodes again and decodes to the same lists.
#include "storage/EmergencyBackup.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace quillet;
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const std::optional<EmergencyBackup> backup = EmergencyBackup::decode(bytes);
    if (!backup) {
        return 0;
    }
    const std::optional<QByteArray> encoded = backup->encode();
    if (!encoded) {
        return 0;
    }
    const std::optional<EmergencyBackup> again = EmergencyBackup::decode(*encoded);
    if (!again || again->workApps != backup->workApps ||
        again->ignoredApps != backup->ignoredApps ||
        again->todayUsage.size() != backup->todayUsage.size()) {
        std::abort();
    }
    return 0;
}
