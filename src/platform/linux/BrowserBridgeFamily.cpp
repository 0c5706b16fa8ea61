#include "platform/linux/BrowserBridgeFamily.h"

namespace quillet {
namespace {

struct FamilyNames {
    BrowserBridgeFamily family;
    const char* key;
    const char* scriptingName;
};

constexpr FamilyNames kNames[] = {
    {BrowserBridgeFamily::Chrome, "chrome", "Google Chrome"},
    {BrowserBridgeFamily::Edge, "edge", "Microsoft Edge"},
    {BrowserBridgeFamily::Firefox, "firefox", "Firefox"},
};

const FamilyNames& namesOf(BrowserBridgeFamily family)
{
    return kNames[static_cast<int>(family)];
}

} // namespace

QString browserFamilyKey(BrowserBridgeFamily family)
{
    return QLatin1String(namesOf(family).key);
}

std::optional<BrowserBridgeFamily> browserFamilyForKey(const QString& key)
{
    for (const FamilyNames& names : kNames) {
        if (key == QLatin1String(names.key)) {
            return names.family;
        }
    }
    return std::nullopt;
}

QString browserScriptingName(BrowserBridgeFamily family)
{
    return QLatin1String(namesOf(family).scriptingName);
}

std::optional<BrowserBridgeFamily> browserFamilyForScriptingName(const QString& name)
{
    for (const FamilyNames& names : kNames) {
        if (name == QLatin1String(names.scriptingName)) {
            return names.family;
        }
    }
    return std::nullopt;
}

} // namespace quillet
