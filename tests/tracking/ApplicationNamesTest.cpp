#include "tracking/ApplicationNames.h"

#include "platform/testing/FakeApplicationEnvironment.h"

#include <gtest/gtest.h>

namespace quillet {
namespace {

const QString kDisplay = QStringLiteral("CFBundleDisplayName");
const QString kName = QStringLiteral("CFBundleName");

TEST(ApplicationNamesTest, NameOfAnIdentifier)
{
    struct Case {
        const char* name;
        QString bundleIdentifier;
        std::optional<ApplicationBundle> bundle;
        QString expected;
    };
    const Case cases[]{
        {"not installed", QStringLiteral("com.example.Notes"), std::nullopt,
         QStringLiteral("Notes")},
        {"empty identifier", QString(), std::nullopt, QStringLiteral("Unknown App")},
        {"no dot", QStringLiteral("code"), std::nullopt, QStringLiteral("code")},
        {"ends with a dot", QStringLiteral("com.example."), std::nullopt,
         QStringLiteral("com.example.")},
        {"localized display name first", QStringLiteral("org.gnome.Nautilus"),
         ApplicationBundle{{},
                           {{kDisplay, QStringLiteral("文件")}, {kName, QStringLiteral("Files L")}},
                           {{kDisplay, QStringLiteral("Files")}}},
         QStringLiteral("文件")},
        {"plain display name before any name", QStringLiteral("org.gnome.Nautilus"),
         ApplicationBundle{
             {}, {{kName, QStringLiteral("Files L")}}, {{kDisplay, QStringLiteral("Files")}}},
         QStringLiteral("Files")},
        {"name without display name", QStringLiteral("org.gnome.Nautilus"),
         ApplicationBundle{{}, {}, {{kName, QStringLiteral("Nautilus")}}},
         QStringLiteral("Nautilus")},
        {"a display name that is no string is absent", QStringLiteral("org.gnome.Nautilus"),
         ApplicationBundle{
             {}, {{kDisplay, 7}}, {{kDisplay, QStringList{}}, {kName, QStringLiteral("Nautilus")}}},
         QStringLiteral("Nautilus")},
        {"an empty display name falls back to the identifier", QStringLiteral("org.gnome.Nautilus"),
         ApplicationBundle{{}, {{kDisplay, QString()}}, {{kName, QStringLiteral("Files")}}},
         QStringLiteral("Nautilus")},
        {"a bundle without names", QStringLiteral("org.gnome.Nautilus"), ApplicationBundle{},
         QStringLiteral("Nautilus")},
    };
    for (const Case& c : cases) {
        FakeApplicationEnvironment environment;
        if (c.bundle) {
            environment.installBundle(c.bundleIdentifier, *c.bundle);
        }
        EXPECT_EQ(appName(c.bundleIdentifier, environment), c.expected) << c.name;
    }
}

TEST(ApplicationNamesTest, EachIdentifierIsLookedUpOnce)
{
    FakeApplicationEnvironment environment;
    environment.installBundle(QStringLiteral("org.gnome.Nautilus"),
                              {{}, {}, {{kName, QStringLiteral("Files")}}});
    ApplicationNames names(environment);

    EXPECT_EQ(names.appName(QStringLiteral("org.gnome.Nautilus")), QStringLiteral("Files"));
    EXPECT_EQ(names.appName(QStringLiteral("com.example.Notes")), QStringLiteral("Notes"));
    EXPECT_EQ(names.appName(QStringLiteral("org.gnome.Nautilus")), QStringLiteral("Files"));
    EXPECT_EQ(names.appName(QStringLiteral("com.example.Notes")), QStringLiteral("Notes"));
    EXPECT_EQ(environment.bundleLookups(), 2);
}

} // namespace
} // namespace quillet
