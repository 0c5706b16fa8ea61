// Tab addresses of any content give a domain without a crash.
#include "web/BrowserAppleScript.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString address =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    (void)quillet::BrowserAppleScript::extractDomain(address);
    return 0;
}
