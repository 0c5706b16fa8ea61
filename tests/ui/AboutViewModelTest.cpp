/*
 * Checks that AboutViewModel builds its version line from the main bundle's version and build
 * keys, with defaults when the bundle has neither. It also checks that each of its three buttons
 * opens one URL through the environment, recorded in call order.
 */
#include "ui/AboutViewModel.h"

#include "platform/testing/FakeApplicationEnvironment.h"

#include <QUrlQuery>

#include <gtest/gtest.h>

namespace quillet {
namespace {

TEST(AboutViewModelTest, VersionLineShowsVersionAndBuild)
{
    FakeApplicationEnvironment environment;
    environment.setMainBundle(
        MainBundle{QStringLiteral("app.quillet.Quillet"),
                   QString(),
                   {{QStringLiteral("CFBundleShortVersionString"), QStringLiteral("1.2.0")},
                    {QStringLiteral("CFBundleVersion"), QStringLiteral("15")}}});
    EXPECT_EQ(AboutViewModel(environment).versionLine(), QStringLiteral("版本 1.2.0 (15)"));
    environment.setMainBundle(MainBundle{});
    // An empty bundle falls back to version 1.0.0 and build 1.
    EXPECT_EQ(AboutViewModel(environment).versionLine(), QStringLiteral("版本 1.0.0 (1)"));
}

TEST(AboutViewModelTest, ButtonsOpenTheirPages)
{
    FakeApplicationEnvironment environment;
    AboutViewModel about(environment);
    about.openSupportMail();
    about.openFeatureSuggestions();
    about.openHomePage();
    ASSERT_EQ(environment.openedUrls().size(), 3);
    const QUrl mail = environment.openedUrls().at(0);
    EXPECT_EQ(mail.scheme(), QStringLiteral("mailto"));
    EXPECT_EQ(mail.path(), QStringLiteral("support@quillet.example"));
    // The subject is read fully decoded, so its percent-encoding in the URL doesn't matter.
    EXPECT_EQ(QUrlQuery(mail).queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded),
              QStringLiteral("Quillet App 用户支持"));
    EXPECT_EQ(environment.openedUrls().at(1), AboutViewModel::featureSuggestionUrl());
    EXPECT_EQ(environment.openedUrls().at(2), AboutViewModel::homePageUrl());
}

} // namespace
} // namespace quillet
