/*
 * Checks the table returned by systemComponents(). Each entry must have a non-empty bundle
 * identifier that appears only once and must name one of the seven known desktops. Together the
 * entries must cover every desktop, and systemComponentIdentifiers() must hold exactly the
 * identifiers seen.
 */
#include "platform/SystemComponents.h"

#include <QSet>
#include <QString>

#include <gtest/gtest.h>

namespace quillet {
namespace {

TEST(SystemComponentsTest, EveryEntryIsListedOnceAndNamesItsDesktop)
{
    const QSet<QString> desktops{QStringLiteral("any"),   QStringLiteral("macOS"),
                                 QStringLiteral("GNOME"), QStringLiteral("KDE Plasma"),
                                 QStringLiteral("Xfce"),  QStringLiteral("Cinnamon"),
                                 QStringLiteral("MATE")};
    QSet<QString> seen;
    QSet<QString> covered;
    for (const SystemComponent& component : systemComponents()) {
        const QString identifier = QString::fromLatin1(component.bundleIdentifier);
        EXPECT_FALSE(identifier.isEmpty());
        EXPECT_FALSE(seen.contains(identifier)) << "listed twice: " << identifier;
        seen.insert(identifier);
        EXPECT_TRUE(desktops.contains(QString::fromLatin1(component.desktop)))
            << identifier << " names " << component.desktop;
        covered.insert(QString::fromLatin1(component.desktop));
    }
    // Comparing sets rather than counts means a desktop left with no entry fails even when another
    // desktop has several.
    EXPECT_EQ(covered, desktops) << "every desktop has its components";
    EXPECT_EQ(systemComponentIdentifiers(), seen);
}

} // namespace
} // namespace quillet
