#pragma once

#include <QString>
#include <QStringList>

namespace quillet {

// The browsers' Linux application IDs answer the identifiers the rest of the program
// knows them by: google-chrome*, chromium*, org.chromium.Chromium, com.google.Chrome
// -> com.google.Chrome; microsoft-edge*, com.microsoft.Edge -> com.microsoft.Edge.
// IDs are matched ignoring case; a pattern ending in "*" matches every ID it begins.
class ApplicationAliases {
public:
    // The identifier an application ID answers; any other ID answers itself.
    static QString bundleIdentifier(const QString& applicationId);
    // The patterns of the IDs that answer bundleIdentifier, the preferred installation
    // first; empty for an identifier that no alias answers.
    static QStringList patterns(const QString& bundleIdentifier);
    static bool matches(const QString& applicationId, const QString& pattern);
};

} // namespace quillet
