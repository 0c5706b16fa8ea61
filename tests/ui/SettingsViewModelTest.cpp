/*
 * Tests of the settings view models reached from the popover: the work application chooser, the
 * ignored applications sheet, the settings switches, update state, the tray icon choice and the
 * version caption. Each test prepares the fake environment and store from PopoverFixture, calls
 * open() to build the MenuBarViewModel, and takes the child view model from it. The effects are
 * then checked in the store, in the fakes or in the popover's rows. makeUpdateManager wires an
 * UpdateManager to a FakeUpdater, so tests can start update checks and answer them by hand.
 */
#include "PopoverFixture.h"
#include "platform/testing/FakeUpdater.h"
#include "services/UpdateManager.h"
#include "ui/AppSettingsViewModel.h"
#include "ui/IgnoredAppsViewModel.h"
#include "ui/ListedAppRow.h"
#include "ui/TrayIconSetting.h"
#include "ui/WorkAppChooserViewModel.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace quillet {
namespace {

using testing::usageRecord;

ApplicationInfo running(const char* identifier, ActivationPolicy policy = ActivationPolicy::Regular)
{
    ApplicationInfo application;
    // A null identifier leaves bundleIdentifier unset, which models a running application that
    // reports none.
    if (identifier) {
        application.bundleIdentifier = QString::fromLatin1(identifier);
    }
    application.activationPolicy = policy;
    return application;
}

QStringList identifiers(RowListModel& rows)
{
    // The rows' bundle identifiers, in the order the list holds them.
    QStringList result;
    for (QObject* row : rows.rows()) {
        result.append(qobject_cast<ListedAppRow*>(row)->bundleIdentifier());
    }
    return result;
}

class SettingsViewModelTest : public testing::PopoverFixture {
protected:
    std::unique_ptr<UpdateManager> makeUpdateManager()
    {
        auto fake = std::make_unique<FakeUpdater>();
        // A raw pointer to the fake is kept before ownership moves into the manager. It stays
        // valid only while the returned manager lives.
        updater = fake.get();
        return std::make_unique<UpdateManager>(store, scheduler, environment.mainBundle(), hardware,
                                               std::move(fake),
                                               QStringLiteral("https://127.0.0.1/appcast.xml"));
    }
    FakeUpdater* updater = nullptr;
};

TEST_F(SettingsViewModelTest, TheChooserListsRunningAndUsedApplicationsOnceByName)
{
    MainBundle own = environment.mainBundle();
    // The program's own identifier is also given to one running application, so the test covers
    // that entry.
    own.bundleIdentifier = QStringLiteral("app.quillet.Quillet");
    environment.setMainBundle(own);
    environment.setRunningApplications({running("b.zeta"), running("b.Alpha"), running("b.beta"),
                                        running(nullptr),
                                        running("b.Panel", ActivationPolicy::Accessory),
                                        running("b.Muted"), running("app.quillet.Quillet")});
    seedToday({usageRecord(QStringLiteral("b.beta"), 10), usageRecord(QStringLiteral("b.Gamma"), 5),
               testing::websiteRecord(QStringLiteral("fun.example"), 3)});
    storeList(keys::kIgnoredApps, {QStringLiteral("b.Muted")});
    storeList(keys::kWorkApps, {QStringLiteral("b.zeta")});
    WorkAppChooserViewModel& chooser = *open().workAppChooser();

    // Worked through: the running applications and the used ones give Alpha, beta, Gamma, zeta and
    // fun.example. The null identifier, the accessory Panel, the ignored Muted and the program's
    // own entry are absent, and beta, which is both running and used, appears once. Sorted without
    // regard to case, fun.example lands between beta and Gamma.
    chooser.rebuild();
    // Names are the identifiers' last pieces; sorted without regard to case.
    EXPECT_EQ(identifiers(*chooser.availableApps()),
              (QStringList{"b.Alpha", "b.beta", "website.fun.example", "b.Gamma", "b.zeta"}));

    // By the order above, row 0 is Alpha and row 4 is zeta.
    auto* alpha = qobject_cast<ListedAppRow*>(chooser.availableApps()->rows().value(0));
    auto* zeta = qobject_cast<ListedAppRow*>(chooser.availableApps()->rows().value(4));
    EXPECT_FALSE(alpha->isWork());
    EXPECT_TRUE(zeta->isWork());
    // Each toggle writes the work list at once: Alpha is added and zeta, which was stored as work,
    // is removed.
    alpha->toggleWork();
    zeta->toggleWork();
    EXPECT_EQ(storedList(keys::kWorkApps), QStringList{QStringLiteral("b.Alpha")});
    EXPECT_TRUE(alpha->isWork());
    EXPECT_FALSE(zeta->isWork());
    EXPECT_EQ(chooser.availableApps()->count(), 5) << "ticking changes marks, not the list";
    // Ticked and unused today: at once in the popover's work list, without a time.
    EXPECT_EQ(shown(*viewModel->workRows()), QStringList{QStringLiteral("Alpha -")});
}

TEST_F(SettingsViewModelTest, RestoringTheLastIgnoredApplicationEmptiesTheSheet)
{
    storeList(keys::kIgnoredApps, {QStringLiteral("b.Muted")});
    IgnoredAppsViewModel& ignored = *open().ignoredApps();
    ASSERT_FALSE(ignored.isEmpty());
    EXPECT_EQ(identifiers(*ignored.apps()), QStringList{QStringLiteral("b.Muted")});

    qobject_cast<ListedAppRow*>(ignored.apps()->rows().value(0))->restore();
    EXPECT_TRUE(ignored.isEmpty());
    EXPECT_EQ(storedList(keys::kIgnoredApps), QStringList());
}

TEST_F(SettingsViewModelTest, SwitchesCallTheirOwnersAndLoadWhatTheyHold)
{
    AppSettingsViewModel& settings = *open().settings();
    // Opening the first popover has already sent one login item request, for true.
    ASSERT_TRUE(settings.autoStartEnabled()) << "the first popover turns start at login on";
    ASSERT_EQ(loginItems.requests, QList<bool>{true});
    const auto updates = makeUpdateManager();
    // The update manager is attached after open(), so the popover is built without one.
    viewModel->setUpdateManager(updates.get());

    settings.setAutoStartEnabled(false);
    settings.setAnalyticsEnabled(false);
    settings.setAutomaticUpdatesEnabled(false);
    // Switching start at login off sends a second request and stores false under kLaunchAtLogin.
    EXPECT_EQ(loginItems.requests, (QList<bool>{true, false}));
    EXPECT_EQ(store.boolValue(QString(keys::kLaunchAtLogin)), false);
    EXPECT_FALSE(analytics.isEnabled());
    EXPECT_FALSE(updates->automaticUpdatesEnabled());

    // The next popover shows the stored choices and changes nothing.
    viewModel.reset();
    // The second open() builds a new view model over the same store. Its loaded switches read the
    // stored choices, and loginItems shows no new request.
    AppSettingsViewModel& next = *open().settings();
    // The new settings model does not share the first one's update manager, so the manager is set
    // again before load().
    next.setUpdateManager(updates.get());
    next.load();
    EXPECT_FALSE(next.autoStartEnabled());
    EXPECT_FALSE(next.analyticsEnabled());
    EXPECT_FALSE(next.automaticUpdatesEnabled());
    EXPECT_EQ(loginItems.requests, (QList<bool>{true, false}));
}

TEST_F(SettingsViewModelTest, UpdateStateFollowsTheUpdateManager)
{
    MenuBarViewModel& popover = open();
    AppSettingsViewModel& settings = *popover.settings();
    // With no update manager attached, there is no badge and the button shows its idle text.
    EXPECT_FALSE(popover.hasUpdateBadge());
    EXPECT_EQ(settings.checkForUpdatesText(), QStringLiteral("马上检查更新"));
    const auto updates = makeUpdateManager();
    popover.setUpdateManager(updates.get());

    settings.checkForUpdates();
    // The fake counts one interactive check, and the button text changes while the check runs.
    EXPECT_EQ(updater->interactiveChecks, 1);
    EXPECT_EQ(settings.checkForUpdatesText(), QStringLiteral("正在检查更新..."));

    // The answer is delivered through the fake's delegate. runUntilIdle lets the scheduled work
    // carry it to the popover and to the settings.
    updater->delegate()->didFindValidUpdate(
        AppcastItem{QStringLiteral("Quillet 9.0.0"), QStringLiteral("90"), QStringLiteral("9.0.0"),
                    QUrl(QStringLiteral("https://quillet.example/download"))});
    scheduler.runUntilIdle();
    EXPECT_TRUE(popover.hasUpdateBadge());
    EXPECT_TRUE(settings.updateAvailable());
    EXPECT_EQ(popover.availableUpdateText(), QStringLiteral("版本 9.0.0 已可用"));
    // Ignoring the offered update clears the badge.
    popover.ignoreAvailableUpdate();
    EXPECT_FALSE(popover.hasUpdateBadge());
}

TEST_F(SettingsViewModelTest, TheTrayIconChoiceReachesTheSettingAndFollowsIt)
{
    AppSettingsViewModel& settings = *open().settings();
    QSignalSpy changed(&settings, &AppSettingsViewModel::trayIconStyleChanged);
    EXPECT_EQ(settings.trayIconTitle(), QStringLiteral("托盘图标"));
    EXPECT_EQ(settings.trayIconChoices(), (QStringList{"自动", "浅色", "深色"}));
    EXPECT_EQ(settings.trayIconStyle(), 0);

    // chosen is an index into trayIconChoices. Worked through: the indexes 2, 1, 3, −1 and 0
    // change the style on 2, 1 and 0 only, giving the three signals counted below. The
    // out-of-range 3 and −1 leave "light" stored.
    const struct {
        int chosen;
        TrayIconSetting::Style style;
        const char* stored;
    } cases[] = {{2, TrayIconSetting::Style::dark, "dark"},
                 {1, TrayIconSetting::Style::light, "light"},
                 // No choice of the row: the setting stays as it was.
                 {3, TrayIconSetting::Style::light, "light"},
                 {-1, TrayIconSetting::Style::light, "light"},
                 {0, TrayIconSetting::Style::automatic, "auto"}};
    for (const auto& c : cases) {
        settings.setTrayIconStyle(c.chosen);
        EXPECT_EQ(trayIconSetting.style(), c.style) << c.chosen;
        EXPECT_EQ(store.stringValue(QString(keys::kTrayIconStyle)), QString::fromLatin1(c.stored))
            << c.chosen;
        // The row index equals the style's enum value: automatic is 0, light is 1 and dark is 2.
        EXPECT_EQ(settings.trayIconStyle(), static_cast<int>(c.style)) << c.chosen;
    }
    EXPECT_EQ(changed.count(), 3);

    // A change made elsewhere shows in the row.
    trayIconSetting.setStyle(TrayIconSetting::Style::dark);
    // Setting the style on TrayIconSetting directly moves the row to 2 and emits a fourth signal.
    EXPECT_EQ(settings.trayIconStyle(), 2);
    EXPECT_EQ(changed.count(), 4);
}

TEST_F(SettingsViewModelTest, TheVersionCaptionAndTheShellButtons)
{
    // The second bundle has no short version and a build of "beta". For that bundle the caption
    // shows 1.0.0 (1).
    const struct {
        QVariantMap info;
        const char* caption;
    } bundles[] = {
        {{{"CFBundleShortVersionString", "2.3.4"}, {"CFBundleVersion", "17"}},
         "当前版本: 2.3.4 (17)"},
        {{{"CFBundleVersion", "beta"}}, "当前版本: 1.0.0 (1)"},
    };
    for (const auto& c : bundles) {
        MainBundle bundle;
        bundle.info = c.info;
        environment.setMainBundle(bundle);
        // Each pass calls open() again, so the view model is rebuilt and reads the bundle just
        // set.
        EXPECT_EQ(open().settings()->versionText(), QString::fromUtf8(c.caption));
    }
    // Both shell buttons pass their command on to RecordingActions, in call order.
    viewModel->settings()->showAbout();
    viewModel->settings()->quit();
    EXPECT_EQ(actions.calls, (QStringList{"about", "quit"}));
}

} // namespace
} // namespace quillet
