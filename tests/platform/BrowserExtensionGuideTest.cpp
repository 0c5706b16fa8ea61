/*
 * Tests BrowserExtensionGuide::replacing, which swaps the automation privacy pane URL for a local
 * file URL of the install guide and passes other URLs through unchanged. It also checks where the
 * default guide path ends.
 */
#include "platform/linux/BrowserExtensionGuide.h"

#include <gtest/gtest.h>

namespace quillet {
namespace {

TEST(BrowserExtensionGuideTest, TheGuideOpensInPlaceOfTheAutomationPaneOnly)
{
    const QString guide = QStringLiteral("/usr/share/quillet/browser-extension/install-guide.html");
    const QUrl pane(QStringLiteral(
        "x-apple.systempreferences:com.apple.preference.security?Privacy_Automation"));
    EXPECT_EQ(BrowserExtensionGuide::replacing(pane, guide), QUrl::fromLocalFile(guide));

    // The security pane without the automation query counts as another URL, so only the full pane
    // address is swapped.
    const QUrl others[] = {
        QUrl(QStringLiteral("x-apple.systempreferences:com.apple.preference.security")),
        QUrl(QStringLiteral("https://quillet.example/?payment=show")),
        QUrl(QStringLiteral("mailto:support@quillet.example")),
    };
    for (const QUrl& url : others) {
        EXPECT_EQ(BrowserExtensionGuide::replacing(url, guide), url)
            << url.toString().toStdString();
    }
    EXPECT_TRUE(BrowserExtensionGuide::defaultPath().endsWith(
        QStringLiteral("/share/quillet/browser-extension/install-guide.html")));
}

} // namespace
} // namespace quillet
