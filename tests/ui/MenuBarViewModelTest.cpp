/*
 * Tests the popover view model over a tracker, the stored work and ignored lists, and a fake
 * environment, all set up by PopoverFixture. It covers totals, percentage and row lists, the
 * five-row cut with its toggle, and that row objects survive redraws. It also checks that row
 * actions rewrite the stored lists, that the bottom bar calls the shell, and that an inactive
 * popover stays quiet until shown again. Website actions refresh only on the next scheduler turn,
 * so those tests run the scheduler before reading totals.
 */
#include "ui/MenuBarViewModel.h"
#include "PopoverFixture.h"
#include "support/LogCapture.h"
#include "ui/WebsiteRowModel.h"

#include <gtest/gtest.h>

#include <functional>

using namespace std::chrono_literals;

namespace quillet {
namespace {

using testing::usageRecord;
using testing::websiteRecord;

class MenuBarViewModelTest : public testing::PopoverFixture {};

TEST_F(MenuBarViewModelTest, TotalsAndPercentageOfTheDay)
{
    seedToday({usageRecord(QStringLiteral("a.Editor"), 1800),
               usageRecord(QStringLiteral("a.Game"), 600),
               usageRecord(QStringLiteral("com.google.Chrome"), 5000),
               usageRecord(QStringLiteral("a.Muted"), 700),
               websiteRecord(QStringLiteral("docs.example"), 1200),
               websiteRecord(QStringLiteral("fun.example"), 3000),
               websiteRecord(QStringLiteral("hidden.example"), 900)});
    storeList(keys::kWorkApps, {QStringLiteral("a.Editor")});
    storeList(keys::kIgnoredApps, {QStringLiteral("a.Muted")});
    storeList(keys::kWorkWebsites, {QStringLiteral("docs.example")});
    storeList(keys::kIgnoredWebsites, {QStringLiteral("hidden.example")});
    MenuBarViewModel& popover = open();
    // Until its tabs are read, the browser's own time is ordinary slacking.
    EXPECT_EQ(popover.slackingTotalText(), QStringLiteral("2h 23m")); // 600 + 3000 + 5000
    // After noteBrowserRead, the browser's own 5000 s stops counting; only its website records
    // count. Ignored a.Muted (700) and hidden.example (900) count nowhere.
    tracker->noteBrowserRead(QStringLiteral("com.google.Chrome"));
    EXPECT_EQ(popover.workTotalText(), QStringLiteral("50m"));       // 1800 + 1200
    EXPECT_EQ(popover.slackingTotalText(), QStringLiteral("1h 0m")); // 600 + 3000
    EXPECT_EQ(popover.percentageText(), QStringLiteral("54"));       // 3600 / 6600
    // The work browser row shows only docs.example's 1200 s (20m), yet sorts above Editor's 30m by
    // its own 5000 s.
    EXPECT_EQ(shown(*popover.workRows()),
              (QStringList{QStringLiteral("网页统计 20m"), QStringLiteral("Editor 30m")}))
        << "the browser row sorts by the browser's own record";
    EXPECT_EQ(shown(*popover.slackingRows()),
              (QStringList{QStringLiteral("网页统计 50m"), QStringLiteral("Game 10m")}));
}

// 59 s shows in seconds, while an empty work total still reads 0m.
TEST_F(MenuBarViewModelTest, NoWorkApplicationsShowTheHintAndANoughtTotal)
{
    seedToday({usageRecord(QStringLiteral("a.Game"), 59)});
    MenuBarViewModel& popover = open();
    EXPECT_FALSE(popover.hasWorkApps());
    EXPECT_EQ(popover.workRows()->count(), 0);
    EXPECT_EQ(popover.workTotalText(), QStringLiteral("0m"));
    EXPECT_EQ(shown(*popover.slackingRows()), QStringList{QStringLiteral("Game 59s")});
}

// Durations 100, 99 and so on put App0 first. Five rows show either way, and the toggle appears
// only once a sixth exists. With no work apps set, hasWorkToggle stays false.
TEST_F(MenuBarViewModelTest, ListsAreCutToFiveWithAToggleFromSixRows)
{
    for (const int count : {5, 6}) {
        QList<AppUsage> records;
        for (int i = 0; i < count; ++i) {
            records.append(usageRecord(QStringLiteral("a.App%1").arg(i), 100 - i));
        }
        seedToday(records);
        MenuBarViewModel& popover = open();
        EXPECT_EQ(popover.slackingRows()->count(), 5) << count;
        EXPECT_EQ(popover.hasOtherToggle(), count == 6) << count;
        EXPECT_EQ(popover.otherToggleText(), QStringLiteral("更多"));

        popover.setShowAllOtherApps(true);
        EXPECT_EQ(popover.slackingRows()->count(), count);
        EXPECT_EQ(popover.otherToggleText(), QStringLiteral("收起"));
        EXPECT_FALSE(popover.hasWorkToggle());
    }
}

// a.Notes is a work app with no record today, so its row shows "-". Adding 30 s brings Mail to 90
// s, which reads 1m. The redraw must update the existing row objects in place, and the Notes row
// keeps its usage id.
TEST_F(MenuBarViewModelTest, RowsStayTheSameObjectsAcrossRedrawsAndFollowTheTracker)
{
    seedToday(
        {usageRecord(QStringLiteral("a.Game"), 600), usageRecord(QStringLiteral("a.Mail"), 60)});
    storeList(keys::kWorkApps, {QStringLiteral("a.Notes")});
    MenuBarViewModel& popover = open();
    const QList<QObject*> before = popover.slackingRows()->rows();
    const AppUsage notes = qobject_cast<AppRowModel*>(popover.workRows()->rows().value(0))->usage();
    EXPECT_EQ(notes.formattedDuration(), QStringLiteral("-"));

    tracker->recordUsage(QStringLiteral("a.Mail"), 30);
    tracker->setTodayUsage(tracker->todayUsage());
    EXPECT_EQ(popover.slackingRows()->rows(), before);
    EXPECT_EQ(shown(*popover.slackingRows()),
              (QStringList{QStringLiteral("Game 10m"), QStringLiteral("Mail 1m")}));
    EXPECT_EQ(qobject_cast<AppRowModel*>(popover.workRows()->rows().value(0))->usage().id,
              notes.id);
}

// Each action goes through the tracker: Game joins work, Mail is ignored, and Editor (90 s, shown
// as 1m) falls back to slacking.
TEST_F(MenuBarViewModelTest, RowActionsMoveApplicationsThroughTheTracker)
{
    seedToday({usageRecord(QStringLiteral("a.Game"), 600),
               usageRecord(QStringLiteral("a.Mail"), 60),
               usageRecord(QStringLiteral("a.Editor"), 90)});
    storeList(keys::kWorkApps, {QStringLiteral("a.Editor")});
    MenuBarViewModel& popover = open();

    rowNamed(*popover.slackingRows(), QStringLiteral("Game"))->markAsWork();
    rowNamed(*popover.slackingRows(), QStringLiteral("Mail"))->ignore();
    rowNamed(*popover.workRows(), QStringLiteral("Editor"))->removeFromWork();

    EXPECT_EQ(storedList(keys::kWorkApps), QStringList{QStringLiteral("a.Game")});
    EXPECT_EQ(storedList(keys::kIgnoredApps), QStringList{QStringLiteral("a.Mail")});
    EXPECT_EQ(shown(*popover.workRows()), QStringList{QStringLiteral("Game 10m")});
    EXPECT_EQ(shown(*popover.slackingRows()), QStringList{QStringLiteral("Editor 1m")});
}

// markAsWork adds the site to the work list and removes it from the ignored list. ignore adds it
// to the ignored list and removes it from work. removeFromWork removes it from work only. Each
// action logs one line.
TEST_F(MenuBarViewModelTest, WebsiteActionsRewriteTheWebsiteListsThenRefresh)
{
    const struct {
        const char* action;
        bool workRow;
        QStringList work;
        QStringList ignored;
        QStringList workAfter;
        QStringList ignoredAfter;
        const char* log;
    } moves[] = {
        {"markAsWork",
         false,
         {},
         {"a.example", "c.example"},
         {"a.example"},
         {"c.example"},
         "✅ a.example 已移至工作网站，UI 将刷新"},
        {"ignore",
         false,
         {"b.example"},
         {},
         {"b.example"},
         {"a.example"},
         "✅ a.example 已忽略，UI 将刷新"},
        {"removeFromWork",
         true,
         {"a.example", "b.example"},
         {"c.example"},
         {"b.example"},
         {"c.example"},
         "✅ a.example 已移至摸鱼网站，UI 将刷新"},
    };
    for (const auto& c : moves) {
        seedToday({websiteRecord(QStringLiteral("a.example"), 120)});
        storeList(keys::kWorkWebsites,
                  c.workRow ? QStringList{QStringLiteral("a.example")} : QStringList());
        storeList(keys::kIgnoredWebsites, {});
        // The lists are rewritten after opening, so the action must read the store as it stands
        // when pressed.
        MenuBarViewModel& popover = open();
        // The lists as they stand when the button is pressed.
        storeList(keys::kWorkWebsites, c.work);
        storeList(keys::kIgnoredWebsites, c.ignored);
        AppRowModel* browser = rowNamed(c.workRow ? *popover.workRows() : *popover.slackingRows(),
                                        QStringLiteral("网页统计"));
        ASSERT_NE(browser, nullptr) << c.action;
        auto* website = qobject_cast<WebsiteRowModel*>(browser->websites()->rows().value(0));
        ASSERT_NE(website, nullptr) << c.action;
        const QUuid trigger = popover.refreshTrigger();

        const testing::LogCapture log;
        // Called by name through the meta-object, so the action must stay invokable.
        QMetaObject::invokeMethod(website, c.action);
        EXPECT_EQ(storedList(keys::kWorkWebsites), c.workAfter) << c.action;
        EXPECT_EQ(storedList(keys::kIgnoredWebsites), c.ignoredAfter) << c.action;
        EXPECT_EQ(log.lines(), QStringList{QString::fromUtf8(c.log)}) << c.action;
        EXPECT_EQ(popover.refreshTrigger(), trigger) << "the refresh waits for the next turn";

        scheduler.runUntilIdle();
        EXPECT_NE(popover.refreshTrigger(), trigger) << c.action;
        const bool nowWork = c.workAfter.contains(QStringLiteral("a.example"));
        const bool nowIgnored = c.ignoredAfter.contains(QStringLiteral("a.example"));
        // 120 s reads 2m in whichever total still holds the site. An ignored site counts in
        // neither.
        EXPECT_EQ(popover.workTotalText(), nowWork ? QStringLiteral("2m") : QStringLiteral("0m"))
            << c.action;
        EXPECT_EQ(popover.slackingTotalText(),
                  !nowWork && !nowIgnored ? QStringLiteral("2m") : QStringLiteral("0m"))
            << c.action;
    }
}

// Without a domain, neither action writes a list or asks for a refresh; the callback fails the
// test if it is called.
TEST_F(MenuBarViewModelTest, AWebsiteWithoutADomainIsLeftAlone)
{
    WebsiteRowModel row(
        store, [] { FAIL() << "no refresh without a change"; }, false);
    AppUsage record = websiteRecord(QStringLiteral("a.example"), 10);
    record.domain.reset();
    row.setUsage(record);
    row.markAsWork();
    row.ignore();
    EXPECT_FALSE(store.stringArrayValue(QString(keys::kWorkWebsites)));
    EXPECT_FALSE(store.stringArrayValue(QString(keys::kIgnoredWebsites)));
}

// pauseOrResume only asks the shell, and the label follows the tracker's own state. So the test
// pauses the tracker by hand to see the label flip, while the shell records each call by name.
TEST_F(MenuBarViewModelTest, TheBottomBarCallsTheShell)
{
    MenuBarViewModel& popover = open();
    EXPECT_EQ(popover.pauseResumeText(), QStringLiteral("暂停计时"));
    popover.pauseOrResume();
    tracker->pause();
    EXPECT_EQ(popover.pauseResumeText(), QStringLiteral("恢复计时"));
    popover.pauseOrResume();
    popover.showReport();
    EXPECT_EQ(actions.calls, (QStringList{"pause", "resume", "report"}));

    popover.openDonationPage();
    EXPECT_EQ(environment.openedUrls(),
              QList<QUrl>{QUrl(QStringLiteral("https://quillet.example/?payment=show"))});
}

// While inactive, the popover must send no signals for any tracker or store change. Once active
// again, it must show what a newly built popover shows.
TEST_F(MenuBarViewModelTest, AClosedPopoverLeavesTheTrackerAloneAndOpensOnTheDayOfThatMoment)
{
    const struct {
        const char* name;
        std::function<void()> change;
    } cases[] = {
        {"ticks charging the application in front",
         [this] {
             scheduler.advanceBy(30s);
         }},
        {"a switch to an application not yet counted",
         [this] {
             environment.activateApplication(QStringLiteral("a.Mail"));
             scheduler.advanceBy(20s);
         }},
        {"a new work application",
         [this] {
             tracker->addWorkApp(QStringLiteral("a.App3"));
         }},
        {"an ignored application",
         [this] {
             tracker->addIgnoredApp(QStringLiteral("a.App1"));
         }},
        {"a pause",
         [this] {
             tracker->pause();
         }},
        {"a changed website list",
         [this] {
             storeList(keys::kWorkWebsites, {"fun.example"});
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QList<AppUsage> records;
        for (int i = 0; i < 6; ++i) {
            records.append(usageRecord(QStringLiteral("a.App%1").arg(i), 600 - 60 * i));
        }
        records.append(usageRecord(QStringLiteral("com.google.Chrome"), 900));
        records.append(websiteRecord(QStringLiteral("fun.example"), 300));
        seedToday(records);
        storeList(keys::kWorkApps, {QStringLiteral("a.App0")});
        storeList(keys::kIgnoredApps, {});
        storeList(keys::kWorkWebsites, {});
        environment.activateApplication(QStringLiteral("a.App5"));
        MenuBarViewModel& popover = open();
        tracker->noteBrowserRead(QStringLiteral("com.google.Chrome"));
        tracker->startTracking();
        scheduler.advanceBy(10s);
        popover.setActive(false);

        // Every signal a redraw could send is counted: the popover's changed, each list's reset
        // and each row's changed.
        int recomputations = 0;
        const auto count = [&recomputations] {
            ++recomputations;
        };
        QObject::connect(&popover, &MenuBarViewModel::changed, count);
        for (RowListModel* list : {popover.workRows(), popover.slackingRows()}) {
            QObject::connect(list, &RowListModel::modelReset, count);
            for (QObject* row : list->rows()) {
                QObject::connect(qobject_cast<AppRowModel*>(row), &AppRowModel::changed, count);
            }
        }
        c.change();
        scheduler.runUntilIdle();
        EXPECT_EQ(recomputations, 0);

        popover.setActive(true);
        EXPECT_GT(recomputations, 0);
        // What a popover built at this moment shows.
        MenuBarViewModel fresh(MenuBarViewModel::Services{actions, *tracker, store, launchAtLogin,
                                                          analytics, scheduler, clock, environment,
                                                          QUrl(), trayIconSetting});
        fresh.setActive(true);
        EXPECT_EQ(shown(*popover.workRows()), shown(*fresh.workRows()));
        EXPECT_EQ(shown(*popover.slackingRows()), shown(*fresh.slackingRows()));
        EXPECT_EQ(popover.hasOtherToggle(), fresh.hasOtherToggle());
        EXPECT_EQ(popover.workTotalText(), fresh.workTotalText());
        EXPECT_EQ(popover.pauseResumeText(), fresh.pauseResumeText());
        // The view model is reset before the tracker it was built over, then both are rebuilt by
        // the next case.
        viewModel.reset();
        tracker.reset();
    }
}

} // namespace
} // namespace quillet
