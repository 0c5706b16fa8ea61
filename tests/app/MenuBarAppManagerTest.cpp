#include "app/MenuBarAppManager.h"

#include "platform/testing/FakeAlertPresenter.h"
#include "platform/testing/FakeAppearance.h"
#include "platform/testing/FakePasteboard.h"
#include "platform/testing/FakeScriptRunner.h"
#include "platform/testing/FakeStatusItem.h"
#include "platform/testing/FakeUpdater.h"
#include "services/UpdateManager.h"
#include "storage/StoreKeys.h"
#include "support/FakeViewHost.h"
#include "support/LogCapture.h"
#include "support/QtWarnings.h"
#include "support/ServiceFakes.h"
#include "support/UsageRecords.h"
#include "tracking/AppUsageTracker.h"
#include "ui/AppRowModel.h"
#include "ui/AppSettingsViewModel.h"
#include "ui/ColorTheme.h"
#include "ui/DailyReportViewModel.h"
#include "ui/DeferredViewHost.h"
#include "ui/MenuBarViewModel.h"
#include "ui/OnboardingViewModel.h"
#include "ui/StatusItemView.h"
#include "ui/ThemeManager.h"
#include "web/BrowserScripts.h"
#include "web/ChromeWebTracker.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSGRendererInterface>

#include <gtest/gtest.h>

#include <optional>

using namespace std::chrono_literals;

namespace quillet {
namespace {

using testing::usageRecord;

class MenuBarAppManagerTest : public ::testing::Test, protected testing::ServiceFakes {
protected:
    MenuBarAppManagerTest()
        : ServiceFakes(QDateTime(QDate(2026, 12, 13), QTime(10, 0), Qt::UTC))
    {
    }

    FakeAppearance appearance;
    testing::FakeViewHost viewHost;
    FakeAlertPresenter alerts;
    ThemeManager themeManager;
    FakeUpdater* updater = nullptr;
    LazyInstance<UpdateManager> updates{[this] {
        auto fake = std::make_unique<FakeUpdater>();
        updater = fake.get();
        return std::make_unique<UpdateManager>(store, scheduler, environment.mainBundle(), hardware,
                                               std::move(fake),
                                               QStringLiteral("https://127.0.0.1/appcast.xml"));
    }};
    FakeScriptRunner scripts;
    FakePasteboard pasteboard;
    bool trayAvailable = true;
    FakeStatusItem* statusItem = nullptr;
    testing::LogCapture log;
    std::unique_ptr<MenuBarAppManager> manager;

    void construct()
    {
        manager = std::make_unique<MenuBarAppManager>(ShellServices{
            store, clock, scheduler, environment, hardware, appearance, viewHost, alerts,
            themeManager, launchAtLogin, analytics, updates, pasteboard, trayIconSetting,
            [this]() -> std::unique_ptr<StatusItem> {
                if (!trayAvailable) {
                    return nullptr;
                }
                auto item = std::make_unique<FakeStatusItem>();
                statusItem = item.get();
                return item;
            },
            &scripts});
    }

    // Construction, set-up and the second that follows.
    void launch()
    {
        construct();
        manager->setup();
        scheduler.advanceBy(1s);
        scheduler.runUntilIdle();
    }

    int shownPercentage() const { return manager->statusItemView()->percentage(); }
};

TEST_F(MenuBarAppManagerTest, ConstructionLoadsTheDayAndShowsNothing)
{
    seedToday({usageRecord(QStringLiteral("com.example.Notes"), 60, clock.now())});
    construct();
    EXPECT_EQ(manager->currentIdleRatio(), 1.0);
    EXPECT_EQ(themeManager.currentTheme().iconName, QStringLiteral("L-1"));
    EXPECT_EQ(manager->appTracker().todayUsage().size(), 1);
    EXPECT_EQ(manager->statusItem(), nullptr);
    EXPECT_EQ(manager->popover(), nullptr);
    EXPECT_EQ(scheduler.repeatingTimerCount(), 0u);
}

TEST_F(MenuBarAppManagerTest, SetupShows100ThenTrackingStartsASecondLater)
{
    seedToday({usageRecord(QStringLiteral("com.example.Editor"), 1800, clock.now()),
               usageRecord(QStringLiteral("com.example.Game"), 600, clock.now())});
    store.setStringArray(QString(keys::kWorkApps), {QStringLiteral("com.example.Editor")});
    store.setBool(QString(keys::kHasCompletedOnboarding), true);
    environment.activateApplication(QStringLiteral("com.example.Editor"));
    construct();
    manager->setup();
    ASSERT_NE(statusItem, nullptr);
    ASSERT_NE(manager->popover(), nullptr);
    EXPECT_FALSE(manager->popover()->isShown());

    scheduler.runUntilIdle();
    EXPECT_EQ(shownPercentage(), 100);
    EXPECT_FALSE(statusItem->image().isNull());
    EXPECT_EQ(manager->appTracker().delegate(), nullptr);
    EXPECT_EQ(updates.ifCreated(), nullptr);

    scheduler.advanceBy(999ms);
    EXPECT_EQ(manager->appTracker().delegate(), nullptr);
    scheduler.advanceBy(1ms);
    EXPECT_EQ(manager->appTracker().delegate(), manager.get());
    EXPECT_EQ(scheduler.repeatingTimerCount(), 2u + 1u); // tick, autosave, update checks
    EXPECT_NE(updates.ifCreated(), nullptr);
    EXPECT_EQ(analytics.todaySessionCount(), 1);
    // The first tick computes today's ratio; the icon follows one turn later.
    scheduler.runUntilIdle();
    EXPECT_EQ(manager->currentIdleRatio(), 0.25);
    EXPECT_EQ(shownPercentage(), 25);
    EXPECT_EQ(themeManager.currentTheme().iconName, QStringLiteral("L-8"));
    EXPECT_TRUE(viewHost.windows.isEmpty()) << "no onboarding once it was completed";
}

TEST_F(MenuBarAppManagerTest, WebsitesAreCountedFromASecondAfterLaunchWithoutThePopover)
{
    const QString chrome = QStringLiteral("com.google.Chrome");
    ApplicationInfo running;
    running.bundleIdentifier = chrome;
    environment.setRunningApplications({running});
    environment.activateApplication(chrome);
    scripts.answerText(BrowserScripts::chromePermissionTest(), QStringLiteral("PERMISSION_OK"));
    scripts.answerText(BrowserScripts::chromeTab(), QStringLiteral("https://a.com/|||A|||1|||1"));
    construct();
    manager->setup();
    ASSERT_NE(manager->webTracker(), nullptr);
    scheduler.advanceBy(999ms);
    EXPECT_FALSE(manager->webTracker()->isTracking());
    scheduler.advanceBy(1ms);
    EXPECT_TRUE(manager->webTracker()->isTracking());

    scheduler.advanceBy(31s);
    environment.activateApplication(QStringLiteral("com.example.Editor"));
    const QList<AppUsage> today = manager->appTracker().todayUsage();
    const auto website = std::find_if(today.cbegin(), today.cend(), [](const AppUsage& record) {
        return record.bundleIdentifier == QStringLiteral("website.a.com");
    });
    ASSERT_NE(website, today.cend());
    EXPECT_EQ(website->duration, 30.0);
    EXPECT_FALSE(manager->popover()->isShown());
}

TEST_F(MenuBarAppManagerTest, TheIconShowsTheRatioTruncated)
{
    launch();
    const struct {
        double ratio;
        int shown;
    } cases[] = {{0.999, 99}, {1.0, 100}, {0.0, 0}, {0.996, 99}, {0.42, 42}};
    for (const auto& c : cases) {
        const double before = manager->currentIdleRatio();
        manager->idleRatioDidChange(c.ratio);
        EXPECT_EQ(manager->currentIdleRatio(), before) << "taken only on the next turn";
        scheduler.runUntilIdle();
        EXPECT_EQ(shownPercentage(), c.shown) << c.ratio;
        EXPECT_EQ(manager->currentIdleRatio(), c.ratio);
    }
}

TEST_F(MenuBarAppManagerTest, ATickThatChangesNothingVisibleSetsNoTextDrawsNothingAndAddsNoTimer)
{
    store.setBool(QString(keys::kHasCompletedOnboarding), true);
    launch();
    environment.activateApplication(QStringLiteral("com.example.Editor"));
    // Past the one-off first update check.
    scheduler.advanceBy(70s);
    const double counted = manager->appTracker().todayUsage().first().duration;
    int pictures = 0;
    QObject::connect(manager->statusItemView(), &StatusItemView::imageChanged,
                     [&pictures] { ++pictures; });
    int announcements = 0;
    const auto count = [&announcements] {
        ++announcements;
    };
    QObject::connect(&themeManager, &ThemeManager::currentThemeChanged, count);
    QObject::connect(manager.get(), &MenuBarAppManager::currentIdleRatioChanged, count);
    QObject::connect(manager->menuBarViewModel(), &MenuBarViewModel::changed, count);
    const int pauseTexts = statusItem->pausedAssignments();
    const std::size_t pending = scheduler.pendingCount();
    log.clear();

    // Only the slacking editor is counted: the ratio stays at 100 %.
    scheduler.advanceBy(2min);
    EXPECT_EQ(manager->appTracker().todayUsage().first().duration, counted + 120.0);
    EXPECT_EQ(shownPercentage(), 100);
    EXPECT_EQ(statusItem->pausedAssignments(), pauseTexts);
    EXPECT_EQ(pictures, 0);
    EXPECT_EQ(announcements, 0);
    EXPECT_TRUE(log.linesStartingWith(QStringLiteral("🎭 ")).isEmpty());
    EXPECT_EQ(scheduler.pendingCount(), pending) << "nothing polls";

    manager->pauseTracking();
    EXPECT_EQ(statusItem->pausedAssignments(), pauseTexts + 1);
    EXPECT_EQ(pictures, 1);
}

TEST_F(MenuBarAppManagerTest, ARatioThatMovesWithinItsLevelHandsTheViewsNoNewTheme)
{
    store.setBool(QString(keys::kHasCompletedOnboarding), true);
    store.setStringArray(QString(keys::kWorkApps), {QStringLiteral("com.example.Editor")});
    seedToday({usageRecord(QStringLiteral("com.example.Editor"), 3600, clock.now()),
               usageRecord(QStringLiteral("com.example.Game"), 3600, clock.now())});
    environment.activateApplication(QStringLiteral("com.example.Game"));
    launch();
    const QuilletTheme theme = themeManager.currentTheme();
    int ratios = 0;
    int themes = 0;
    QObject::connect(manager.get(), &MenuBarAppManager::currentIdleRatioChanged,
                     [&ratios] { ++ratios; });
    QObject::connect(&themeManager, &ThemeManager::currentThemeChanged, [&themes] { ++themes; });

    // Each tick moves the ratio up from one half, within its level.
    scheduler.advanceBy(1min);
    EXPECT_GT(manager->currentIdleRatio(), 0.5);
    EXPECT_GT(ratios, 0);
    EXPECT_EQ(themes, 0);
    EXPECT_EQ(themeManager.currentTheme(), theme);
    EXPECT_EQ(themeManager.currentTheme(), ColorTheme::themeForRatio(manager->currentIdleRatio()));
}

TEST_F(MenuBarAppManagerTest, TheIconIsDrawnAgainAtEachSlotSizeTheTrayGives)
{
    appearance.setScale(2.0);
    launch();
    for (const double side : {24.0, 16.0, 48.0}) {
        statusItem->setIconSize({side, side});
        scheduler.runUntilIdle();
        const int pixels = static_cast<int>(side * 2.0);
        EXPECT_EQ(statusItem->image().size(), QSize(pixels, pixels)) << side;
        EXPECT_EQ(statusItem->image().devicePixelRatio(), 2.0) << side;
    }
}

TEST_F(MenuBarAppManagerTest,
       FirstRunOpensOnboardingASecondAfterLaunchAndCompletingItStoresTheChoices)
{
    construct();
    manager->setup();
    scheduler.runUntilIdle();
    EXPECT_TRUE(viewHost.windows.isEmpty());
    scheduler.advanceBy(1s);
    scheduler.runUntilIdle();
    ASSERT_EQ(viewHost.windows.size(), 1);
    const testing::FakeViewHost::Window* window = viewHost.windows.first();
    EXPECT_EQ(window->spec.title, QStringLiteral("Quillet - 欢迎使用"));
    EXPECT_EQ(window->spec.contentSize, QSize(560, 480));
    EXPECT_TRUE(window->spec.floating);
    EXPECT_TRUE(window->visible);
    EXPECT_EQ(environment.activations(), QList<bool>{true});

    environment.activateApplication(QStringLiteral("com.example.Editor"));
    scheduler.advanceBy(10s);
    manager->completeOnboarding(false, true, {QStringLiteral("com.example.Editor")});
    EXPECT_EQ(store.stringArrayValue(QString(keys::kWorkApps)),
              QStringList{QStringLiteral("com.example.Editor")});
    EXPECT_EQ(store.boolValue(QString(keys::kHasCompletedOnboarding)), true);
    EXPECT_EQ(store.boolValue(QString(keys::kAnalyticsEnabled)), false);
    EXPECT_EQ(store.boolValue(QString(keys::kLaunchAtLogin)), true);
    EXPECT_EQ(loginItems.requests.last(), true);
    EXPECT_TRUE(manager->appTracker().workApps().contains(QStringLiteral("com.example.Editor")));
    EXPECT_FALSE(window->visible);
    scheduler.runUntilIdle();
    EXPECT_EQ(manager->onboardingWindow(), nullptr);

    // The next start shows no onboarding.
    manager.reset();
    viewHost.windows.clear();
    launch();
    EXPECT_TRUE(viewHost.windows.isEmpty());
}

TEST_F(MenuBarAppManagerTest, AClickWhilePausedResumesWithoutOpeningThePopover)
{
    store.setBool(QString(keys::kHasCompletedOnboarding), true);
    launch();
    environment.activateApplication(QStringLiteral("com.example.Editor"));
    scheduler.advanceBy(4s);

    manager->pauseTracking();
    EXPECT_TRUE(manager->appTracker().isPaused());
    EXPECT_TRUE(manager->statusItemView()->isShowingPlayIcon());
    EXPECT_TRUE(statusItem->paused());
    // Pausing charged the time up to the click.
    ASSERT_EQ(manager->appTracker().todayUsage().size(), 1);
    EXPECT_EQ(manager->appTracker().todayUsage().first().duration, 4.0);

    scheduler.advanceBy(30s);
    Q_EMIT statusItem->clicked();
    EXPECT_FALSE(manager->appTracker().isPaused());
    EXPECT_FALSE(manager->popover()->isShown());
    EXPECT_FALSE(manager->statusItemView()->isShowingPlayIcon());
    EXPECT_EQ(manager->appTracker().lastUpdateTime(), clock.now());

    // Running: clicks open and close the popover under the item.
    Q_EMIT statusItem->clicked();
    EXPECT_TRUE(manager->popover()->isShown());
    EXPECT_EQ(viewHost.popovers.first()->anchor, statusItem->geometry());
    scheduler.runUntilIdle();
    EXPECT_EQ(viewHost.popovers.first()->keyRequests, 1);
    Q_EMIT statusItem->clicked();
    EXPECT_FALSE(manager->popover()->isShown());

    // The click that took the focus from the open popover closed it; it does not reopen it.
    Q_EMIT statusItem->clicked();
    viewHost.popovers.first()->shown = false;
    viewHost.popovers.first()->justDismissed = true;
    Q_EMIT statusItem->clicked();
    EXPECT_FALSE(manager->popover()->isShown());
    viewHost.popovers.first()->justDismissed = false;
    Q_EMIT statusItem->clicked();
    EXPECT_TRUE(manager->popover()->isShown());
}

TEST_F(MenuBarAppManagerTest, PauseAndResumeAlwaysCloseThePopover)
{
    store.setBool(QString(keys::kHasCompletedOnboarding), true);
    launch();
    environment.activateApplication(QStringLiteral("com.example.Editor"));
    scheduler.advanceBy(10s);
    manager->showPopover();
    manager->pauseTracking();
    EXPECT_FALSE(manager->popover()->isShown());
    const QDateTime pausedAt = manager->appTracker().lastUpdateTime();

    scheduler.advanceBy(5s);
    manager->showPopover();
    manager->pauseTracking();
    EXPECT_FALSE(manager->popover()->isShown());
    EXPECT_EQ(manager->appTracker().lastUpdateTime(), pausedAt)
        << "a second pause leaves the tracker";

    manager->showPopover();
    manager->resumeTracking();
    EXPECT_FALSE(manager->popover()->isShown());
    EXPECT_FALSE(manager->appTracker().isPaused());
    manager->resumeTracking();
    EXPECT_FALSE(manager->appTracker().isPaused());
}

TEST_F(MenuBarAppManagerTest, ReportAndAboutWindowsAreMadeOnceAndReused)
{
    store.setBool(QString(keys::kHasCompletedOnboarding), true);
    launch();
    manager->showPopover();
    manager->showReport();
    EXPECT_FALSE(manager->popover()->isShown());
    HostedWindow* report = manager->reportWindow();
    ASSERT_NE(report, nullptr);
    manager->showReport();
    EXPECT_EQ(manager->reportWindow(), report);

    manager->showAbout();
    manager->aboutWindow()->close();
    manager->showAbout();
    ASSERT_EQ(viewHost.windows.size(), 2);
    EXPECT_EQ(viewHost.windows.at(0)->spec.title, QStringLiteral("今日摸鱼报告分享图"));
    EXPECT_EQ(viewHost.windows.at(0)->spec.contentSize, QSize(740, 450));
    EXPECT_EQ(viewHost.windows.at(1)->spec.title, QStringLiteral("关于"));
    EXPECT_EQ(viewHost.windows.at(1)->spec.contentSize, QSize(300, 400));
    EXPECT_EQ(viewHost.windows.at(1)->activations, 2);
    EXPECT_TRUE(manager->aboutWindow()->isVisible());
}

TEST_F(MenuBarAppManagerTest, WithoutATrayNothingIsInstalledAndNothingBreaks)
{
    trayAvailable = false;
    store.setBool(QString(keys::kHasCompletedOnboarding), true);
    launch();
    EXPECT_EQ(manager->statusItem(), nullptr);
    EXPECT_EQ(manager->statusItemView(), nullptr);
    manager->showPopover();
    manager->togglePopover();
    manager->pauseTracking();
    manager->updateStatusItem();
    EXPECT_TRUE(manager->appTracker().isPaused());
    EXPECT_TRUE(viewHost.popovers.isEmpty());
    EXPECT_EQ(loginItems.requests, QList<bool>{true}) << "start at login does not wait for a tray";
}

TEST_F(MenuBarAppManagerTest, AnOrderlyEndSavesWhatWasCountedSinceTheLastAutosave)
{
    store.setBool(QString(keys::kHasCompletedOnboarding), true);
    launch();
    environment.activateApplication(QStringLiteral("com.example.Editor"));
    scheduler.advanceBy(25s);
    EXPECT_TRUE(DataStorageManager(store, clock).loadUsage(clock.now()).isEmpty());

    manager->applicationWillTerminate();
    const QList<AppUsage> saved = DataStorageManager(store, clock).loadUsage(clock.now());
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved.first().bundleIdentifier, QStringLiteral("com.example.Editor"));
    EXPECT_EQ(saved.first().duration, 25.0);
}

TEST_F(MenuBarAppManagerTest, AnOrderlyEndSavesThePageBeingTimed)
{
    store.setBool(QString(keys::kHasCompletedOnboarding), true);
    const QString chrome = QStringLiteral("com.google.Chrome");
    ApplicationInfo running;
    running.bundleIdentifier = chrome;
    environment.setRunningApplications({running});
    scripts.answerText(BrowserScripts::chromePermissionTest(), QStringLiteral("PERMISSION_OK"));
    scripts.answerText(BrowserScripts::chromeTab(), QStringLiteral("https://a.com/|||A|||1|||1"));
    launch();
    environment.activateApplication(chrome);
    // The poll reads the tab a second after the browser came to the front.
    scheduler.advanceBy(25s);

    manager->applicationWillTerminate();
    const QList<AppUsage> saved = DataStorageManager(store, clock).loadUsage(clock.now());
    const auto website = std::find_if(saved.cbegin(), saved.cend(), [](const AppUsage& record) {
        return record.bundleIdentifier == QStringLiteral("website.a.com");
    });
    ASSERT_NE(website, saved.cend());
    EXPECT_EQ(website->duration, 24.0);
}

TEST_F(MenuBarAppManagerTest, TheQuitEntryEndsTheProgram)
{
    store.setBool(QString(keys::kHasCompletedOnboarding), true);
    launch();
    Q_EMIT statusItem->quitRequested();
    EXPECT_TRUE(environment.terminated());
}

TEST_F(MenuBarAppManagerTest, EveryViewLoadsAndBindsWithoutAWarning)
{
    launch(); // a first run: the onboarding window is made too
    manager->showReport();
    manager->showAbout();
    QList<RootView> views{viewHost.popovers.first()->rootView};
    for (const auto* window : viewHost.windows) {
        views.append(window->spec.rootView);
    }
    ASSERT_EQ(views.size(), 4);

    // The views library as the program loads it: its module holds the views and the types
    // they bind to.
    DeferredViewHost library{QStringLiteral(QUILLET_VIEWS_MODULE)};
    ASSERT_NE(library.loadedHost(), nullptr);
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QQmlEngine engine;
    for (const RootView& view : views) {
        const testing::QtWarnings warnings;
        QQmlComponent component(&engine, view.source);
        ASSERT_TRUE(component.isReady()) << view.source.toString().toStdString() << ": "
                                         << component.errorString().toStdString();
        std::unique_ptr<QObject> root(component.createWithInitialProperties(view.properties));
        EXPECT_NE(root, nullptr) << view.source.toString().toStdString();
        EXPECT_TRUE(testing::QtWarnings::lines().isEmpty())
            << view.source.toString().toStdString() << ": "
            << testing::QtWarnings::lines().join(QLatin1Char('\n')).toStdString();
    }
}

TEST_F(MenuBarAppManagerTest, TheReportWindowsOwnCloseDropsItAndTheNextOpeningMakesANewOne)
{
    store.setBool(QString(keys::kHasCompletedOnboarding), true);
    seedToday({usageRecord(QStringLiteral("com.example.Editor"), 1800, clock.now())});
    launch();
    manager->showReport();
    ASSERT_EQ(viewHost.windows.size(), 1);
    const auto* window = viewHost.windows.first();
    DailyReportViewModel* report = manager->reportViewModel();
    ASSERT_NE(report, nullptr);
    scheduler.runUntilIdle();
    EXPECT_TRUE(report->hasReportImage()); // drawn on opening

    report->close();
    EXPECT_FALSE(window->visible);
    EXPECT_NE(manager->reportWindow(), nullptr); // still inside the window's own call
    scheduler.runUntilIdle();
    EXPECT_EQ(manager->reportWindow(), nullptr);
    EXPECT_EQ(manager->reportViewModel(), nullptr);
    manager->showReport();
    EXPECT_EQ(viewHost.windows.size(), 2);
}

TEST_F(MenuBarAppManagerTest, ThePopoverAndTheReportFollowTheTrackerOnlyWhileOnScreen)
{
    store.setBool(QString(keys::kHasCompletedOnboarding), true);
    environment.activateApplication(QStringLiteral("com.example.Editor"));
    launch();
    MenuBarViewModel& popover = *manager->menuBarViewModel();
    int popoverChanges = 0;
    QObject::connect(&popover, &MenuBarViewModel::changed, [&popoverChanges] { ++popoverChanges; });
    const auto shownRows = [&popover] {
        QStringList texts;
        for (RowListModel* list : {popover.workRows(), popover.slackingRows()}) {
            for (QObject* object : list->rows()) {
                const auto* row = qobject_cast<AppRowModel*>(object);
                texts.append(row->name() + QLatin1Char(' ') + row->durationText());
            }
        }
        return texts;
    };

    scheduler.advanceBy(1min);
    EXPECT_EQ(popoverChanges, 0) << "closed from the start";
    manager->showPopover();
    EXPECT_TRUE(popover.isActive());
    EXPECT_EQ(shownRows(), QStringList{QStringLiteral("Editor 1m")});
    scheduler.advanceBy(10s);
    EXPECT_GT(popoverChanges, 0) << "open, it follows the ticks";

    // Closed by the desktop, as when it loses the focus.
    viewHost.popovers.first()->close();
    EXPECT_FALSE(popover.isActive());
    popoverChanges = 0;
    environment.activateApplication(QStringLiteral("com.example.Game"));
    scheduler.advanceBy(1min);
    EXPECT_EQ(popoverChanges, 0);
    manager->togglePopover();
    EXPECT_EQ(shownRows(), (QStringList{QStringLiteral("Editor 1m"), QStringLiteral("Game 1m")}));

    manager->showReport();
    DailyReportViewModel* report = manager->reportViewModel();
    ASSERT_NE(report, nullptr);
    EXPECT_FALSE(popover.isActive());
    EXPECT_TRUE(report->isActive());
    // Closed with the window manager's button: the window and its model stay.
    viewHost.windows.first()->close();
    EXPECT_FALSE(report->isActive());
    int reportResets = 0;
    QObject::connect(report->apps(), &QAbstractItemModel::modelReset,
                     [&reportResets] { ++reportResets; });
    environment.activateApplication(QStringLiteral("com.example.Mail"));
    scheduler.advanceBy(1min);
    EXPECT_EQ(reportResets, 0);
    manager->showReport();
    EXPECT_TRUE(report->isActive());
    EXPECT_EQ(report->apps()->rowCount(), 3);
}

TEST(MenuBarViewModelTest, PercentageAndTotalTexts)
{
    const struct {
        double ratio;
        int percentage;
    } ratios[] = {{0.999, 99}, {1.0, 100}, {1.5, 100}, {0.5, 50},
                  {0.0054, 0}, {0.0, 0},   {-0.2, 0},  {0.256, 25}};
    for (const auto& c : ratios) {
        EXPECT_EQ(MenuBarViewModel::percentage(c.ratio), c.percentage) << c.ratio;
    }
    const struct {
        double seconds;
        const char* text;
    } totals[] = {{0, "0m"},       {59, "0m"},      {3599, "59m"},
                  {3600, "1h 0m"}, {7322, "2h 2m"}, {-5, "0m"}};
    for (const auto& c : totals) {
        EXPECT_EQ(MenuBarViewModel::totalText(c.seconds), QString::fromLatin1(c.text)) << c.seconds;
    }
}

// The percentage of the icon and of the popover and the popover's two totals are one set of
// figures: whatever a record adds to the ratio it adds to a total.
TEST_F(MenuBarAppManagerTest, IconAndPopoverShowTheSameFiguresOfTheDay)
{
    const auto website = [this](const char* domain, double seconds) {
        AppUsage usage =
            AppUsage::website(QStringLiteral("https://%1/").arg(QLatin1String(domain)),
                              QString::fromLatin1(domain), QString(), false, seconds, clock);
        if (*domain == '\0') {
            usage.domain.reset();
        }
        return usage;
    };
    const AppUsage editor = usageRecord(QStringLiteral("com.example.Editor"), 1800, clock.now());
    const AppUsage game = usageRecord(QStringLiteral("com.example.Game"), 600, clock.now());
    const struct {
        const char* name;
        QList<AppUsage> records;
        const char* work;
        const char* slacking;
        const char* percentage;
        // Browsers whose tabs were read today.
        QStringList browsersRead = {};
    } cases[] = {
        {"an empty day", {}, "0m", "0m", "100"},
        {"applications", {editor, game}, "30m", "10m", "25"},
        {"a browser's own time is left out once its tab was read",
         {editor, game, usageRecord(QStringLiteral("com.google.Chrome"), 5000, clock.now())},
         "30m",
         "10m",
         "25",
         {QStringLiteral("com.google.Chrome")}},
        {"a browser whose tab was not read is slacking",
         {editor, game, usageRecord(QStringLiteral("com.google.Chrome"), 5000, clock.now())},
         "30m",
         "1h 33m",
         "75"},
        {"an ignored application is left out",
         {editor, game, usageRecord(QStringLiteral("com.example.Muted"), 700, clock.now())},
         "30m",
         "10m",
         "25"},
        {"a work website is work",
         {editor, game, website("docs.example", 1200)},
         "50m",
         "10m",
         "16"},
        {"an ignored website is left out",
         {editor, game, website("hidden.example", 900)},
         "30m",
         "10m",
         "25"},
        {"another website is slacking",
         {editor, game, website("fun.example", 1800)},
         "30m",
         "40m",
         "57"},
        {"a website without a domain is slacking", {editor, website("", 1800)}, "30m", "30m", "50"},
    };
    store.setStringArray(QString(keys::kWorkApps), {QStringLiteral("com.example.Editor")});
    store.setStringArray(QString(keys::kIgnoredApps), {QStringLiteral("com.example.Muted")});
    store.setStringArray(QString(keys::kWorkWebsites), {QStringLiteral("docs.example")});
    store.setStringArray(QString(keys::kIgnoredWebsites), {QStringLiteral("hidden.example")});
    store.setBool(QString(keys::kHasCompletedOnboarding), true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        manager.reset();
        seedToday(c.records);
        // Each case starts with no browser read today.
        store.removeKeys({keys::browsersReadKey(clock.dayText(clock.now()))});
        // Something in front, so that the first tick computes the ratio and tells the icon.
        environment.activateApplication(QStringLiteral("com.example.Muted"));
        launch();
        for (const QString& browser : c.browsersRead) {
            manager->appTracker().noteBrowserRead(browser);
        }
        scheduler.runUntilIdle();
        const MenuBarViewModel& popover = *manager->menuBarViewModel();
        EXPECT_EQ(popover.workTotalText(), QString::fromLatin1(c.work));
        EXPECT_EQ(popover.slackingTotalText(), QString::fromLatin1(c.slacking));
        EXPECT_EQ(popover.percentageText(), QString::fromLatin1(c.percentage));
        EXPECT_EQ(QString::number(shownPercentage()), QString::fromLatin1(c.percentage));
    }
}

TEST_F(MenuBarAppManagerTest, BuildingThePopoverTurnsStartAtLoginOnOnlyTheFirstTime)
{
    store.setBool(QString(keys::kHasCompletedOnboarding), true);
    launch();
    EXPECT_TRUE(manager->menuBarViewModel()->settings()->autoStartEnabled());
    EXPECT_EQ(loginItems.requests, QList<bool>{true});
    EXPECT_EQ(store.boolValue(QString(keys::kHasSetAutoStartBefore)), true);

    launchAtLogin.setLaunchAtLogin(false);
    manager.reset();
    launch();
    EXPECT_FALSE(manager->menuBarViewModel()->settings()->autoStartEnabled());
    EXPECT_EQ(loginItems.requests, (QList<bool>{true, false}));
}

TEST_F(MenuBarAppManagerTest, OnboardingProposesWorkToolsAndHandsOverTheChoice)
{
    auto running = [](const char* id, const char* name) {
        ApplicationInfo application;
        application.bundleIdentifier = QString::fromLatin1(id);
        application.localizedName = QString::fromLatin1(name);
        return application;
    };
    environment.setRunningApplications(
        {running("org.mozilla.firefox", "Firefox"), running("com.figma.figma.beta", "Figma Beta"),
         running("app.quillet.Quillet", "Quillet"), running("code", "Visual Studio Code")});
    launch();
    OnboardingViewModel& onboarding = *manager->onboardingViewModel();
    onboarding.loadRunningApps();
    QStringList offered;
    for (const RunningAppList::Offer& offer : onboarding.runningApps()->offers()) {
        offered.append(offer.bundleIdentifier);
    }
    EXPECT_EQ(offered, (QStringList{QStringLiteral("com.figma.figma.beta"), QStringLiteral("code"),
                                    QStringLiteral("org.mozilla.firefox")}));
    EXPECT_EQ(onboarding.selectedApps(),
              (QStringList{QStringLiteral("com.figma.figma.beta"), QStringLiteral("code")}));

    onboarding.toggle(QStringLiteral("code"));
    onboarding.toggle(QStringLiteral("org.mozilla.firefox"));
    onboarding.setAnalyticsEnabled(false);
    onboarding.start();
    EXPECT_EQ(store.stringArrayValue(QString(keys::kWorkApps)),
              (QStringList{QStringLiteral("com.figma.figma.beta"),
                           QStringLiteral("org.mozilla.firefox")}));
    EXPECT_EQ(store.boolValue(QString(keys::kAnalyticsEnabled)), false);
    EXPECT_EQ(store.boolValue(QString(keys::kLaunchAtLogin)), true);

    // Coming back to the page offers the proposal again.
    onboarding.loadRunningApps();
    EXPECT_EQ(onboarding.selectedApps(),
              (QStringList{QStringLiteral("com.figma.figma.beta"), QStringLiteral("code")}));
}

} // namespace
} // namespace quillet
