/*
 * Tests the first-run view model. It lists running applications and preselects a proposal of work
 * applications. The user can toggle entries, and on start the model passes the analytics and
 * launch-at-login switches and the chosen identifiers to a completion callback. An optional third
 * constructor argument is the automation prompt; without it, automation cannot be requested.
 */
#include "ui/OnboardingViewModel.h"

#include "platform/testing/FakeApplicationEnvironment.h"

#include <gtest/gtest.h>

namespace quillet {
namespace {

// Builds an ApplicationInfo with only identifier and localized name set.
ApplicationInfo running(const char* bundleIdentifier, const char* name)
{
    ApplicationInfo application;
    application.bundleIdentifier = QString::fromLatin1(bundleIdentifier);
    application.localizedName = QString::fromLatin1(name);
    return application;
}

// Reads the identifier of every row in display order.
QStringList offered(RunningAppList& list)
{
    QStringList ids;
    for (int row = 0; row < list.rowCount(); ++row) {
        ids.append(list.data(list.index(row), RunningAppList::BundleIdentifierRole).toString());
    }
    return ids;
}

QStringList shownSelected(RunningAppList& list)
{
    QStringList ids;
    for (int row = 0; row < list.rowCount(); ++row) {
        if (list.data(list.index(row), RunningAppList::SelectedRole).toBool()) {
            ids.append(list.data(list.index(row), RunningAppList::BundleIdentifierRole).toString());
        }
    }
    return ids;
}

// Records the last completion arguments and how many times the callback ran.
struct Completed {
    bool analytics = false;
    bool launchAtLogin = false;
    QStringList workApps;
    int calls = 0;
};

// Proposed applications are listed first, then the rest, and the program's own identifier is never
// offered. Toggling a proposed entry deselects it, and toggling another selects it. start passes
// the selection in display order, with both switches on by default.
TEST(OnboardingViewModelTest, OffersTheProposalAndStartsWithTheChoicesOfThePage)
{
    const struct {
        const char* name;
        QList<ApplicationInfo> running;
        // Identifiers toggled on the page before "开始使用".
        QStringList toggled;
        QStringList offered;
        QStringList proposed;
        QStringList started;
    } cases[] = {
        {"nothing running but the program itself",
         {running("app.quillet.Quillet", "Quillet")},
         {},
         {},
         {},
         {}},
        {"Xcode is proposed; deselecting it leaves it out",
         {running("org.gnome.Terminal", "Terminal"), running("com.apple.dt.Xcode", "Xcode")},
         {"com.apple.dt.Xcode"},
         {"com.apple.dt.Xcode", "org.gnome.Terminal"},
         {"com.apple.dt.Xcode"},
         {}},
        {"an application chosen by hand joins the proposal, in the order shown",
         {running("org.mozilla.firefox", "Firefox"), running("com.figma.figma.beta", "Figma Beta"),
          running("code", "Visual Studio Code")},
         {"org.mozilla.firefox"},
         {"com.figma.figma.beta", "code", "org.mozilla.firefox"},
         {"com.figma.figma.beta", "code"},
         {"com.figma.figma.beta", "code", "org.mozilla.firefox"}},
    };
    for (const auto& c : cases) {
        FakeApplicationEnvironment environment;
        environment.setRunningApplications(c.running);
        Completed completed;
        OnboardingViewModel model(
            environment, [&](bool analytics, bool launchAtLogin, const QStringList& apps) {
                completed = {analytics, launchAtLogin, apps, completed.calls + 1};
            });
        // The list stays empty until loadRunningApps reads the environment.
        model.loadRunningApps();
        EXPECT_EQ(offered(*model.runningApps()), c.offered) << c.name;
        EXPECT_EQ(shownSelected(*model.runningApps()), c.proposed) << c.name;
        for (const QString& id : c.toggled) {
            model.toggle(id);
        }
        model.start();
        EXPECT_EQ(completed.calls, 1) << c.name;
        EXPECT_EQ(completed.workApps, c.started) << c.name;
        EXPECT_TRUE(completed.analytics) << c.name;
        EXPECT_TRUE(completed.launchAtLogin) << c.name;
    }
}

// Reloading drops both the manual selection and the deselection. It rebuilds the proposal from the
// applications now running, so the newly running proposed app joins the selection.
TEST(OnboardingViewModelTest, ShowingThePageAgainRestoresTheProposalAndSeesNewApplications)
{
    FakeApplicationEnvironment environment;
    environment.setRunningApplications(
        {running("org.gnome.Terminal", "Terminal"), running("com.figma.figma", "Figma")});
    OnboardingViewModel model(environment, {});
    model.loadRunningApps();
    model.toggle(QStringLiteral("com.figma.figma"));
    model.toggle(QStringLiteral("org.gnome.Terminal"));
    EXPECT_EQ(model.selectedApps(), QStringList{QStringLiteral("org.gnome.Terminal")});

    environment.setRunningApplications({running("org.gnome.Terminal", "Terminal"),
                                        running("com.figma.figma", "Figma"),
                                        running("com.cursor.cursor", "Cursor")});
    model.loadRunningApps();
    EXPECT_EQ(offered(*model.runningApps()),
              (QStringList{QStringLiteral("com.figma.figma"), QStringLiteral("com.cursor.cursor"),
                           QStringLiteral("org.gnome.Terminal")}));
    EXPECT_EQ(model.selectedApps(), (QStringList{QStringLiteral("com.figma.figma"),
                                                 QStringLiteral("com.cursor.cursor")}));
}

TEST(OnboardingViewModelTest, TheStatisticsSwitchAndThePermissionButtons)
{
    FakeApplicationEnvironment environment;
    Completed completed;
    int prompts = 0;
    OnboardingViewModel model(
        environment,
        [&](bool analytics, bool launchAtLogin, const QStringList& apps) {
            completed = {analytics, launchAtLogin, apps, completed.calls + 1};
        },
        [&] { ++prompts; });
    // The prompt callback given to the constructor is what makes automation requestable.
    EXPECT_TRUE(model.canRequestAutomation());
    model.requestAutomation();
    EXPECT_EQ(prompts, 1);
    model.openAutomationSettings();
    EXPECT_EQ(
        environment.openedUrls(),
        QList<QUrl>{QUrl(QString::fromLatin1(OnboardingViewModel::kAutomationSettingsAddress))});

    model.setAnalyticsEnabled(false);
    model.start();
    EXPECT_FALSE(completed.analytics);
    EXPECT_TRUE(completed.launchAtLogin);

    // With no prompt, requestAutomation is expected to do nothing.
    OnboardingViewModel withoutBrowsers(environment, {});
    EXPECT_FALSE(withoutBrowsers.canRequestAutomation());
    withoutBrowsers.requestAutomation();
}

} // namespace
} // namespace quillet
