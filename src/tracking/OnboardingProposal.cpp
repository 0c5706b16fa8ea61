/*
 * Builds the first-run list of work application candidates from the running applications. Each one
 * is filtered by isListed and then matched against fixed name fragments and identifier prefixes to
 * decide whether it is proposed. Proposed applications come first and are preselected; the rest
 * follow, and both groups keep running order.
 */
#include "tracking/OnboardingProposal.h"

#include <QStringList>

#include <algorithm>

namespace quillet {
namespace {

const QStringList kNameParts{
    QStringLiteral("Figma"),   QStringLiteral("Xcode"),  QStringLiteral("Photoshop"),
    QStringLiteral("Sketch"),  QStringLiteral("Cursor"), QStringLiteral("Visual Studio Code"),
    QStringLiteral("VS Code"),
};

const QStringList kIdentifierPrefixes{
    QStringLiteral("com.figma.figma"),     QStringLiteral("com.apple.dt.Xcode"),
    QStringLiteral("com.adobe.Photoshop"), QStringLiteral("com.bohemiancoding.sketch3"),
    QStringLiteral("com.cursor.cursor"),   QStringLiteral("com.microsoft.VSCode"),
};

// Only regular applications with a non-empty identifier and some name pass, and the program's own
// identifier is left out. A name that is present but empty still passes.
bool isListed(const ApplicationInfo& application, const QString& ownBundleIdentifier)
{
    return application.activationPolicy == ActivationPolicy::Regular &&
           application.bundleIdentifier && !application.bundleIdentifier->isEmpty() &&
           application.localizedName && *application.bundleIdentifier != ownBundleIdentifier;
}

} // namespace

bool OnboardingProposal::isLikelyWorkApplication(const QString& localizedName,
                                                 const QString& bundleIdentifier)
{
    // A name fragment matches anywhere in the localized name, case-sensitively; an identifier
    // matches only as a prefix, so an identifier that extends a listed one also matches.
    return std::any_of(kNameParts.cbegin(), kNameParts.cend(),
                       [&](const QString& part) { return localizedName.contains(part); }) ||
           std::any_of(kIdentifierPrefixes.cbegin(), kIdentifierPrefixes.cend(),
                       [&](const QString& prefix) { return bundleIdentifier.startsWith(prefix); });
}

OnboardingProposal OnboardingProposal::make(const QList<ApplicationInfo>& running,
                                            const QString& ownBundleIdentifier)
{
    OnboardingProposal proposal;
    QList<ApplicationInfo> others;
    for (const ApplicationInfo& application : running) {
        if (!isListed(application, ownBundleIdentifier)) {
            continue;
        }
        if (isLikelyWorkApplication(*application.localizedName, *application.bundleIdentifier)) {
            proposal.applications.append(application);
            proposal.proposedBundleIdentifiers.insert(*application.bundleIdentifier);
        } else {
            others.append(application);
        }
    }
    // Appending the others after the loop puts every proposed application before any other.
    proposal.applications.append(others);
    return proposal;
}

} // namespace quillet
