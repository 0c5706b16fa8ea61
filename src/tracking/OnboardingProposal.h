#pragma once

#include "platform/ApplicationEnvironment.h"

#include <QList>
#include <QSet>
#include <QString>

namespace quillet {

// The running applications that first-run setup offers as work applications: regular
// applications with an identifier and a name, the program itself left out, the usual
// design and programming tools proposed first.
struct OnboardingProposal {
    // The proposed applications in running order, then the others in running order.
    QList<ApplicationInfo> applications;
    // The identifiers of the proposed applications: the initial selection.
    QSet<QString> proposedBundleIdentifiers;

    static OnboardingProposal make(const QList<ApplicationInfo>& running,
                                   const QString& ownBundleIdentifier);
    // Whether an application of that name and identifier is a likely work tool.
    static bool isLikelyWorkApplication(const QString& localizedName,
                                        const QString& bundleIdentifier);
};

} // namespace quillet
