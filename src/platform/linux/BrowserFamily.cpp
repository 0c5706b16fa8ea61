/*
 * Maps each browser family to its message key and its scripting name through one table, in both
 * directions: the forward lookups index the table by the enum's value, and the reverse ones scan
 * it for an exact, case-sensitive match.
 */
#include "platform/linux/BrowserFamily.h"

namespace quillet {
namespace {

struct FamilyNames {
    BrowserFamily family;
    const char* key;
    const char* scriptingName;
};

// Rows must stay in the enum's declaration order, because namesOf indexes by the enumerator's
// integer value; Edge is 1, so it reads the second row.
constexpr FamilyNames kNames[] = {
    {BrowserFamily::Chrome, "chrome", "Google Chrome"},
    {BrowserFamily::Edge, "edge", "Microsoft Edge"},
    {BrowserFamily::Firefox, "firefox", "Firefox"},
};

const FamilyNames& namesOf(BrowserFamily family)
{
    return kNames[static_cast<int>(family)];
}

} // namespace

QString browserFamilyKey(BrowserFamily family)
{
    return QLatin1String(namesOf(family).key);
}

std::optional<BrowserFamily> browserFamilyForKey(const QString& key)
{
    for (const FamilyNames& names : kNames) {
        if (key == QLatin1String(names.key)) {
            return names.family;
        }
    }
    return std::nullopt;
}

QString browserScriptingName(BrowserFamily family)
{
    return QLatin1String(namesOf(family).scriptingName);
}

std::optional<BrowserFamily> browserFamilyForScriptingName(const QString& name)
{
    for (const FamilyNames& names : kNames) {
        if (name == QLatin1String(names.scriptingName)) {
            return names.family;
        }
    }
    return std::nullopt;
}

} // namespace quillet
