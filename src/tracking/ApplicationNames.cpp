/*
 * Turns an application identifier into a display name: the free function asks the environment for
 * the installed application's localized name and otherwise falls back to the identifier itself.
 * ApplicationNames keeps each answer in a hash by identifier, the empty one included.
 */
#include "tracking/ApplicationNames.h"

#include "platform/ApplicationEnvironment.h"

#include <optional>

namespace quillet {

QString appName(const QString& bundleIdentifier, const ApplicationEnvironment& environment)
{
    if (bundleIdentifier.isEmpty()) {
        return QStringLiteral("Unknown App");
    }
    if (const std::optional<ApplicationInfo> installed =
            environment.installedApplication(bundleIdentifier)) {
        if (installed->localizedName && !installed->localizedName->isEmpty()) {
            return *installed->localizedName;
        }
    }
    // section with -1 takes the text after the last dot, so "a.b.Mail" gives "Mail"; an identifier
    // ending in a dot yields an empty piece, and then the whole identifier is returned.
    const QString lastPiece = bundleIdentifier.section(QLatin1Char('.'), -1);
    return lastPiece.isEmpty() ? bundleIdentifier : lastPiece;
}

ApplicationNames::ApplicationNames(const ApplicationEnvironment& environment)
    : m_environment(environment)
{
}

QString ApplicationNames::appName(const QString& bundleIdentifier)
{
    const auto known = m_names.constFind(bundleIdentifier);
    if (known != m_names.constEnd()) {
        return *known;
    }
    const QString name = quillet::appName(bundleIdentifier, m_environment);
    m_names.insert(bundleIdentifier, name);
    return name;
}

} // namespace quillet
