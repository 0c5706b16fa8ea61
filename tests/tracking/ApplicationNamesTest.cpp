/*
 * Checks how application names are resolved. The free appName function prefers an installed
 * application's non-empty name and otherwise uses the text after the identifier's last dot.
 * ApplicationNames caches each answer, so every identifier is looked up only once.
 */
#include "tracking/ApplicationNames.h"

#include "platform/testing/FakeApplicationEnvironment.h"

#include <gtest/gtest.h>

namespace quillet {
namespace {

// The name is optional so that a case can install an application with no name at all, not only an
// empty one.
ApplicationInfo installed(const QString& bundleIdentifier, std::optional<QString> name)
{
    ApplicationInfo application;
    application.bundleIdentifier = bundleIdentifier;
    application.localizedName = std::move(name);
    return application;
}

TEST(ApplicationNamesTest, NameOfAnIdentifier)
{
    struct Case {
        const char* name;
        QString bundleIdentifier;
        std::optional<ApplicationInfo> installed;
        QString expected;
    };
    const QString nautilus = QStringLiteral("org.gnome.Nautilus");
    // An empty identifier gives Unknown App, and one without a dot or ending in a dot comes back
    // whole. An empty or missing installed name falls back as if nothing were installed.
    const Case cases[]{
        {"not installed", QStringLiteral("com.example.Notes"), std::nullopt,
         QStringLiteral("Notes")},
        {"empty identifier", QString(), std::nullopt, QStringLiteral("Unknown App")},
        {"no dot", QStringLiteral("code"), std::nullopt, QStringLiteral("code")},
        {"ends with a dot", QStringLiteral("com.example."), std::nullopt,
         QStringLiteral("com.example.")},
        {"the installed application's name", nautilus, installed(nautilus, QStringLiteral("文件")),
         QStringLiteral("文件")},
        {"an empty name falls back to the identifier", nautilus, installed(nautilus, QString()),
         QStringLiteral("Nautilus")},
        {"an installed application without a name", nautilus, installed(nautilus, std::nullopt),
         QStringLiteral("Nautilus")},
    };
    for (const Case& c : cases) {
        // A fresh environment per case keeps one case's installed application out of the next.
        FakeApplicationEnvironment environment;
        if (c.installed) {
            environment.installApplication(*c.installed);
        }
        EXPECT_EQ(appName(c.bundleIdentifier, environment), c.expected) << c.name;
    }
}

TEST(ApplicationNamesTest, EachIdentifierIsLookedUpOnce)
{
    FakeApplicationEnvironment environment;
    environment.installApplication(
        installed(QStringLiteral("org.gnome.Nautilus"), QStringLiteral("Files")));
    ApplicationNames names(environment);

    EXPECT_EQ(names.appName(QStringLiteral("org.gnome.Nautilus")), QStringLiteral("Files"));
    EXPECT_EQ(names.appName(QStringLiteral("com.example.Notes")), QStringLiteral("Notes"));
    EXPECT_EQ(names.appName(QStringLiteral("org.gnome.Nautilus")), QStringLiteral("Files"));
    EXPECT_EQ(names.appName(QStringLiteral("com.example.Notes")), QStringLiteral("Notes"));
    // Four queries for two distinct identifiers make two lookups, because repeats, including the
    // uninstalled Notes, come from the cache.
    EXPECT_EQ(environment.installedLookups(), 2);
}

} // namespace
} // namespace quillet
