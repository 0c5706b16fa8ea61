/*
 * Tests how onboarding picks the applications to propose. isLikelyWorkApplication judges a single
 * display name and bundle identifier. make builds the proposal from the running applications and
 * leaves out some of them. The expected results fix both which applications are proposed and the
 * order of the list.
 */
#include "tracking/OnboardingProposal.h"

#include <gtest/gtest.h>

namespace quillet {
namespace {

// The program's own identifier, passed to make so that it is not offered.
const QString kOwn = QStringLiteral("app.quillet.Quillet");

// Either field can be left empty to test how entries without an identifier or a name are handled.
// The activation policy is Regular unless a case sets it.
ApplicationInfo running(const std::optional<QString>& bundleIdentifier,
                        const std::optional<QString>& name,
                        ActivationPolicy policy = ActivationPolicy::Regular)
{
    ApplicationInfo application;
    application.bundleIdentifier = bundleIdentifier;
    application.localizedName = name;
    application.activationPolicy = policy;
    return application;
}

TEST(OnboardingProposalTest, LikelyWorkApplications)
{
    struct Case {
        QString name;
        QString bundleIdentifier;
        bool proposed;
    };
    // Either the name or the identifier alone can be enough: an unrelated name with a known
    // identifier is proposed, and so is a known name with the identifier "x". A lower-case
    // spelling of a matched name, and an identifier that differs from a matched one only in letter
    // case, are not proposed.
    const Case cases[]{
        {QStringLiteral("Adobe Photoshop 2024"), QStringLiteral("com.adobe.ps"), true},
        {QStringLiteral("Figma Beta"), QStringLiteral("com.figma.figma.beta"), true},
        {QStringLiteral("Design"), QStringLiteral("com.figma.figma.beta"), true},
        {QStringLiteral("Visual Studio Code"), QStringLiteral("code"), true},
        {QStringLiteral("VS Code Insiders"), QStringLiteral("code-insiders"), true},
        {QStringLiteral("Code"), QStringLiteral("com.microsoft.VSCodeInsiders"), true},
        {QStringLiteral("photoshop"), QStringLiteral("org.example.photoshop"), false},
        {QStringLiteral("Figma"), QStringLiteral("x"), true},
        {QStringLiteral("Notes"), QStringLiteral("com.Figma.figma"), false},
        {QStringLiteral("Terminal"), QStringLiteral("org.gnome.Terminal"), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(OnboardingProposal::isLikelyWorkApplication(c.name, c.bundleIdentifier),
                  c.proposed)
            << c.name.toStdString() << " / " << c.bundleIdentifier.toStdString();
    }
}

TEST(OnboardingProposalTest, ProposedApplicationsComeFirstInRunningOrder)
{
    const QList<ApplicationInfo> apps{
        running(QStringLiteral("org.gnome.Terminal"), QStringLiteral("Terminal")),
        running(QStringLiteral("com.adobe.Photoshop.2024"), QStringLiteral("Adobe Photoshop 2024")),
        running(kOwn, QStringLiteral("Quillet")),
        running(QStringLiteral("org.gnome.Nautilus"), QStringLiteral("Files")),
        running(QStringLiteral("com.figma.figma.beta"), QStringLiteral("Figma Beta")),
        running(QStringLiteral("org.example.Daemon"), QStringLiteral("Xcode helper"),
                ActivationPolicy::Accessory),
        running(std::nullopt, QStringLiteral("Sketch")),
        running(QString(), QStringLiteral("Sketch")),
        running(QStringLiteral("com.cursor.cursor"), std::nullopt),
    };

    // The list is expected to hold the proposed applications first and the rest after them, each
    // group keeping the running order.
    const OnboardingProposal proposal = OnboardingProposal::make(apps, kOwn);

    QStringList listed;
    for (const ApplicationInfo& application : proposal.applications) {
        listed.append(*application.bundleIdentifier);
    }
    // Several entries are expected to be left out: the program itself, the Accessory-policy
    // application, the two with no or an empty identifier, and the one with no name.
    EXPECT_EQ(listed, (QStringList{QStringLiteral("com.adobe.Photoshop.2024"),
                                   QStringLiteral("com.figma.figma.beta"),
                                   QStringLiteral("org.gnome.Terminal"),
                                   QStringLiteral("org.gnome.Nautilus")}));
    // Only the two entries at the head of the list are marked as proposed.
    EXPECT_EQ(proposal.proposedBundleIdentifiers,
              (QSet<QString>{QStringLiteral("com.adobe.Photoshop.2024"),
                             QStringLiteral("com.figma.figma.beta")}));
}

} // namespace
} // namespace quillet
