/*
 * Tests the daily report in four parts: the verdict sentence chosen by ratio, the pick of the top
 * five records, the number texts of the picture, and the view model. The view model reads a
 * tracker, draws the picture through a renderer on a scheduler and copies the picture to a
 * pasteboard. The fixture stores a day's records and the work and ignored lists, then builds a
 * tracker and a view model over fakes. Drawing and the end of the copied state happen only when
 * the test runs or advances the VirtualScheduler, so each test drives time by hand.
 */
#include "ui/DailyReportViewModel.h"

#include "model/SystemInfo.h"
#include "platform/testing/FakeApplicationEnvironment.h"
#include "platform/testing/FakeClock.h"
#include "platform/testing/FakePasteboard.h"
#include "platform/testing/MemoryPreferencesStore.h"
#include "platform/testing/VirtualScheduler.h"
#include "report/DailyReportVerdict.h"
#include "storage/DataStorageManager.h"
#include "storage/StoreKeys.h"
#include "support/FakeViewHost.h"
#include "support/UsageRecords.h"
#include "tracking/AppUsageTracker.h"
#include "ui/DailyReportImageModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace std::chrono_literals;

namespace quillet {
namespace {

using testing::usageRecord;

// Reduces records to their identifiers, so whole ordered lists compare in one EXPECT_EQ.
QStringList identifiers(const QList<AppUsage>& records)
{
    QStringList ids;
    for (const AppUsage& usage : records) {
        ids.append(usage.bundleIdentifier);
    }
    return ids;
}

// The bands are: zero or below gets the first sentence; anything above zero (even 1e-9) and below
// 0.2 gets the second. The later bands start at 0.2, 0.35, 0.5, 0.6, 0.75 and 0.9, and 0.9 and up,
// NaN included, gets the last sentence. Each band is checked at its lower bound and just below the
// next.
TEST(DailyReportVerdictTest, EachBandFromItsLowerBoundUpToJustBelowTheNext)
{
    const QString nothing = QStringLiteral("这个软件不适合我……");
    const QString full = QStringLiteral("效率拉满，几乎没空看海");
    const QString keen = QStringLiteral("今天还挺上进，老板你一定要看到这张图");
    const QString steady = QStringLiteral("进度稳稳的，偶尔看看浪花");
    const QString even = QStringLiteral("摸鱼和工作旗鼓相当，WLB 本 B");
    const QString calm = QStringLiteral("风平浪静，身心刚刚好");
    const QString fishy = QStringLiteral("我说怎么今天手上有点儿鱼腥味……");
    const QString soaked = QStringLiteral("海里泡皱了，明天再上岸也不迟");
    const struct {
        double ratio;
        const QString& sentence;
    } cases[] = {
        {0.0, nothing}, {-0.2, nothing},  {1e-9, full},
        {0.1999, full}, {0.2, keen},      {0.3499, keen},
        {0.35, steady}, {0.4999, steady}, {0.5, even},
        {0.5999, even}, {0.6, calm},      {0.7499, calm},
        {0.75, fishy},  {0.8999, fishy},  {0.9, soaked},
        {1.0, soaked},  {1.7, soaked},    {std::numeric_limits<double>::quiet_NaN(), soaked},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DailyReportVerdict::sentenceForRatio(c.ratio), c.sentence) << c.ratio;
    }
}

// The expected rule is longest duration first, equal durations kept in input order, and records
// mapped to false in selected dropped. A record with no entry counts as chosen, and at most five
// are kept. For example, turning a.D (500) off lets a.A (100) in as fifth.
TEST(DailyReportTopAppsTest, TheFiveLongestChosenRecordsLongestFirst)
{
    const QList<AppUsage> six{
        usageRecord(QStringLiteral("a.A"), 100), usageRecord(QStringLiteral("a.B"), 600),
        usageRecord(QStringLiteral("a.C"), 300), usageRecord(QStringLiteral("a.D"), 500),
        usageRecord(QStringLiteral("a.E"), 200), usageRecord(QStringLiteral("a.F"), 400)};
    // A website record made through AppUsage::website. Its identifier is expected to be the domain
    // prefixed with "website.".
    AppUsage site = AppUsage::website(
        QStringLiteral("https://news.example/"), QStringLiteral("news.example"), QString(), false,
        250, FakeClock(QDateTime(QDate(2026, 12, 13), QTime(8, 0), Qt::UTC)));
    const struct {
        const char* name;
        QList<AppUsage> records;
        QHash<QString, bool> selected;
        QStringList expected;
    } cases[] = {
        {"empty day", {}, {}, {}},
        {"six records: the shortest drops out", six, {}, {"a.B", "a.D", "a.F", "a.C", "a.E"}},
        {"one turned off: the sixth moves up",
         six,
         {{"a.D", false}},
         {"a.B", "a.F", "a.C", "a.E", "a.A"}},
        {"a record without a choice counts as chosen",
         six,
         {{"a.B", true}, {"a.D", false}, {"a.F", false}},
         {"a.B", "a.C", "a.E", "a.A"}},
        {"equal durations keep the order of the day",
         {usageRecord(QStringLiteral("a.X"), 60), usageRecord(QStringLiteral("a.Y"), 60),
          usageRecord(QStringLiteral("a.Z"), 90)},
         {},
         {"a.Z", "a.X", "a.Y"}},
        {"websites are listed like applications",
         {usageRecord(QStringLiteral("a.A"), 100), site, usageRecord(QStringLiteral("a.B"), 300)},
         {},
         {"a.B", "website.news.example", "a.A"}},
        {"all turned off", {usageRecord(QStringLiteral("a.A"), 100)}, {{"a.A", false}}, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(identifiers(DailyReportViewModel::topApps(c.records, c.selected)), c.expected)
            << c.name;
    }
}

// The percentage is truncated: 0.999 shows 99 and 0.256 shows 25. Hours are seconds / 3600 to one
// decimal, rounded half up: 180 s is 0.05 h and shows 0.1, while 179 s shows 0.0.
TEST(DailyReportImageModelTest, FigureTexts)
{
    const struct {
        double ratio;
        const char* percentage;
    } percentages[] = {{0.0, "0"}, {0.999, "99"}, {1.0, "100"}, {0.256, "25"}, {0.5, "50"}};
    for (const auto& c : percentages) {
        EXPECT_EQ(DailyReportImageModel::percentageTextFor(c.ratio), QLatin1String(c.percentage))
            << c.ratio;
    }
    const struct {
        double seconds;
        const char* hours;
    } hours[] = {{0, "0.0"}, {179, "0.0"}, {180, "0.1"}, {5400, "1.5"}, {36000, "10.0"}};
    for (const auto& c : hours) {
        EXPECT_EQ(DailyReportImageModel::hoursText(c.seconds), QLatin1String(c.hours)) << c.seconds;
    }
}

class DailyReportViewModelTest : public ::testing::Test {
protected:
    // The clock's zone, not UTC, decides which calendar day the report shows.
    FakeClock clock{QDateTime(QDate(2026, 12, 13), QTime(23, 30), Qt::UTC),
                    QTimeZone(QByteArrayLiteral("Asia/Shanghai"))};
    VirtualScheduler scheduler{clock};
    MemoryPreferencesStore store;
    FakeApplicationEnvironment environment;
    FakePasteboard pasteboard;
    // Points into the renderer that model owns, kept only to count renders. It is valid only while
    // the current model lives.
    testing::FakeViewHost::Renderer* renderer = nullptr;
    std::unique_ptr<AppUsageTracker> tracker;
    // Counts calls to the close callback handed to the model.
    int closeRequests = 0;
    std::unique_ptr<DailyReportViewModel> model;

    // Writes today's usage and both lists to the store before the tracker is built. Each call
    // replaces the tracker, the renderer and the model.
    void open(const QList<AppUsage>& today, const QStringList& workApps = {},
              const QStringList& ignoredApps = {})
    {
        DataStorageManager(store, clock).saveUsage(today, clock.now());
        store.setStringArray(QString(keys::kWorkApps), workApps);
        store.setStringArray(QString(keys::kIgnoredApps), ignoredApps);
        tracker = std::make_unique<AppUsageTracker>(store, clock, scheduler, environment,
                                                    [] { return SystemInfo{}; });
        // The raw pointer is taken before ownership moves into the model.
        auto fake = std::make_unique<testing::FakeViewHost::Renderer>();
        renderer = fake.get();
        model = std::make_unique<DailyReportViewModel>(*tracker, clock, scheduler, std::move(fake),
                                                       pasteboard, [this] { ++closeRequests; });
    }
};

// Work is the time of work applications. Slacking is all other counted time, browsers and websites
// included (900 + 300 = 1200). An application that is both work and ignored counts in neither
// total (700 s dropped).
TEST_F(DailyReportViewModelTest, FiguresOfTheDay)
{
    AppUsage site = AppUsage::website(QStringLiteral("https://fun.example/"),
                                      QStringLiteral("fun.example"), QString(), false, 300, clock);
    const struct {
        const char* name;
        QList<AppUsage> today;
        QStringList work;
        QStringList ignored;
        double workTime;
        double idleTime;
    } cases[] = {
        {"empty day", {}, {}, {}, 0, 0},
        {"no work applications: all counted time is slacking",
         {usageRecord(QStringLiteral("a.Editor"), 1800),
          usageRecord(QStringLiteral("a.Game"), 600)},
         {},
         {},
         0,
         2400},
        {"work and slacking",
         {usageRecord(QStringLiteral("a.Editor"), 1800),
          usageRecord(QStringLiteral("a.Game"), 600)},
         {"a.Editor"},
         {},
         1800,
         600},
        {"an ignored work application counts nowhere",
         {usageRecord(QStringLiteral("a.Editor"), 1800), usageRecord(QStringLiteral("a.Game"), 600),
          usageRecord(QStringLiteral("a.Muted"), 700)},
         {"a.Editor", "a.Muted"},
         {"a.Muted"},
         1800,
         600},
        {"browsers and websites count as slacking",
         {usageRecord(QStringLiteral("com.google.Chrome"), 900), site},
         {},
         {},
         0,
         1200},
    };
    for (const auto& c : cases) {
        open(c.today, c.work, c.ignored);
        const DayFigures figures = DailyReportViewModel::figures(*tracker);
        EXPECT_EQ(figures.workSeconds, c.workTime) << c.name;
        EXPECT_EQ(figures.slackingSeconds, c.idleTime) << c.name;
    }
}

// Work is 5400 s and slacking 1800 s, so the ratio is 1800 / 7200 = 0.25. That gives "25", level
// L-8, 1.5 work hours and 0.5 idle hours. topApps exposes each entry as a map with name and
// duration.
TEST_F(DailyReportViewModelTest, ThePictureShowsTheTrackersFiguresOfThisMoment)
{
    open({usageRecord(QStringLiteral("a.Editor"), 5400),
          usageRecord(QStringLiteral("a.Game"), 1800)},
         {QStringLiteral("a.Editor")});
    const auto picture = model->imageModel();
    EXPECT_EQ(picture->percentageText(), QStringLiteral("25"));
    EXPECT_EQ(picture->workHoursText(), QStringLiteral("1.5"));
    EXPECT_EQ(picture->idleHoursText(), QStringLiteral("0.5"));
    EXPECT_EQ(picture->topAppNames(),
              (QStringList{QStringLiteral("Editor"), QStringLiteral("Game")}));
    EXPECT_EQ(picture->topAppDurations(),
              (QStringList{QStringLiteral("1h 30m"), QStringLiteral("30m")}));
    EXPECT_EQ(picture->topApps().value(1).toMap(),
              (QVariantMap{{QStringLiteral("name"), QStringLiteral("Game")},
                           {QStringLiteral("duration"), QStringLiteral("30m")}}));
    EXPECT_TRUE(picture->hasIcon());
    // 23:30 UTC is already the next day in Shanghai.
    EXPECT_EQ(picture->dateText(), QStringLiteral("2026-12-14"));
    EXPECT_EQ(picture->backgroundColor(), ColorTheme::themeForRatio(0.25).backgroundColor);
    EXPECT_EQ(picture->iconSource(), DailyReportImageModel::iconSourceFor(QStringLiteral("L-8")));
    EXPECT_TRUE(picture->showSummary());
    EXPECT_EQ(picture->summaryText(), DailyReportVerdict::sentenceForRatio(0.25));

    // Turning the summary off must also empty its text.
    model->setShowSummary(false);
    EXPECT_FALSE(model->imageModel()->showSummary());
    EXPECT_TRUE(model->imageModel()->summaryText().isEmpty());
}

// The six apps last 100 to 600 s, so the list starts with App6 and the picture's five leave out
// App1. Turning App6 off keeps its row but moves App1 into the picture.
TEST_F(DailyReportViewModelTest, TurningASwitchRedrawsWithoutTheRecord)
{
    QList<AppUsage> today;
    for (int i = 1; i <= 6; ++i) {
        today.append(usageRecord(QStringLiteral("a.App%1").arg(i), i * 100.0));
    }
    open(today);
    model->appear();
    EXPECT_EQ(model->apps()->rowCount(), 6);
    EXPECT_EQ(model->apps()->data(model->apps()->index(0), ReportAppList::AppNameRole),
              QVariant(QStringLiteral("App6")));
    EXPECT_EQ(model->imageModel()->topAppNames().size(), 5);
    EXPECT_FALSE(model->imageModel()->topAppNames().contains(QStringLiteral("App1")));

    model->setSelected(QStringLiteral("a.App6"), false);
    EXPECT_EQ(model->apps()->data(model->apps()->index(0), ReportAppList::SelectedRole),
              QVariant(false));
    EXPECT_EQ(model->imageModel()->topAppNames(),
              (QStringList{QStringLiteral("App5"), QStringLiteral("App4"), QStringLiteral("App3"),
                           QStringLiteral("App2"), QStringLiteral("App1")}));
    // Renders run only on the scheduler: one queued on appear, one for the switch.
    scheduler.runUntilIdle();
    EXPECT_EQ(renderer->renders, 2); // on appearing, then for the switch
}

// appear only queues the drawing. The image exists after the scheduler runs, and makePicture keeps
// the previous image until the new render replaces it.
TEST_F(DailyReportViewModelTest, DrawingIsQueuedAndThePreviousPictureStaysUntilReplaced)
{
    open({usageRecord(QStringLiteral("a.Editor"), 600)});
    EXPECT_FALSE(model->hasReportImage());
    model->appear();
    EXPECT_EQ(renderer->renders, 0);
    EXPECT_FALSE(model->hasReportImage());
    scheduler.runUntilIdle();
    EXPECT_EQ(renderer->renders, 1);
    ASSERT_TRUE(model->hasReportImage());
    EXPECT_EQ(model->reportImage().size(), QSize(1200, 800));

    model->makePicture();
    EXPECT_TRUE(model->hasReportImage());
    scheduler.runUntilIdle();
    EXPECT_EQ(renderer->renders, 2);
}

// Copying with no image is a no-op. After a copy, the copied state lasts exactly 2000 ms: it is
// still set at 1999 ms and clears on the next millisecond. A failing pasteboard leaves the state
// off.
TEST_F(DailyReportViewModelTest, CopyingShowsTheCopiedStateForTwoSeconds)
{
    open({usageRecord(QStringLiteral("a.Editor"), 600)});
    model->copyImage(); // nothing drawn yet
    EXPECT_TRUE(pasteboard.images.isEmpty());
    EXPECT_FALSE(model->isCopied());

    model->appear();
    scheduler.runUntilIdle();
    model->copyImage();
    ASSERT_EQ(pasteboard.images.size(), 1);
    EXPECT_EQ(pasteboard.images.first().size(), QSize(1200, 800));
    EXPECT_TRUE(model->isCopied());
    scheduler.advanceBy(1999ms);
    EXPECT_TRUE(model->isCopied());
    scheduler.advanceBy(1ms);
    EXPECT_FALSE(model->isCopied());

    pasteboard.failing = true;
    model->copyImage();
    EXPECT_FALSE(model->isCopied());
}

TEST_F(DailyReportViewModelTest, CloseCallsTheOwnersCallback)
{
    open({});
    model->close();
    EXPECT_EQ(closeRequests, 1);
}

} // namespace
} // namespace quillet
