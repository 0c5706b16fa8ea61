/*
 * Maps Linux application IDs to the identifiers the rest of the program uses, and an identifier
 * back to its ID patterns, through the fixed kAliases table. bundleIdentifier returns the first
 * alias in table order with a matching pattern, so table order settles overlaps. matches is the
 * shared rule: a trailing "*" means a prefix match, otherwise equality, both ignoring case.
 */
#include "platform/linux/ApplicationAliases.h"

#include <array>

namespace quillet {
namespace {

struct Alias {
    const char* bundleIdentifier;
    // Unused slots are nullptr, which both lookups skip.
    std::array<const char*, 4> patterns;
};

const Alias kAliases[] = {
    {"com.google.Chrome",
     {"com.google.Chrome", "google-chrome*", "org.chromium.Chromium", "chromium*"}},
    {"com.microsoft.Edge", {"com.microsoft.Edge", "microsoft-edge*", nullptr, nullptr}},
    // ESR, the Snap's firefox_firefox and the Flatpak all read their tabs the same way.
    {"org.mozilla.firefox", {"org.mozilla.firefox", "firefox*", nullptr, nullptr}},
};

} // namespace

QString ApplicationAliases::bundleIdentifier(const QString& applicationId)
{
    for (const Alias& alias : kAliases) {
        for (const char* pattern : alias.patterns) {
            if (pattern && matches(applicationId, QLatin1String(pattern))) {
                return QLatin1String(alias.bundleIdentifier);
            }
        }
    }
    return applicationId;
}

QStringList ApplicationAliases::patterns(const QString& bundleIdentifier)
{
    for (const Alias& alias : kAliases) {
        // Unlike matches, this comparison respects case.
        if (bundleIdentifier == QLatin1String(alias.bundleIdentifier)) {
            QStringList result;
            for (const char* pattern : alias.patterns) {
                if (pattern) {
                    result.append(QLatin1String(pattern));
                }
            }
            return result;
        }
    }
    return {};
}

bool ApplicationAliases::matches(const QString& applicationId, const QString& pattern)
{
    if (pattern.endsWith(QLatin1Char('*'))) {
        // "app*" matches "App-beta", since "app" begins it when case is ignored.
        return applicationId.startsWith(pattern.chopped(1), Qt::CaseInsensitive);
    }
    return applicationId.compare(pattern, Qt::CaseInsensitive) == 0;
}

} // namespace quillet
