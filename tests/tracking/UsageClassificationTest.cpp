/*
 * Table-driven checks of UsageClassification and IdleRatioCalculator on hand-built records, with
 * no tracker involved. Day bundles records with the work, ignored and read-browser sets that build
 * a classification. websiteRecord builds website records whose identifier comes from their domain.
 * The tests cover live idle ratios with website lists and read browsers, the figures of a daily
 * report, the order of selected records, and whether a reused calculator agrees with a fresh one
 * after each change.
 */
#include "tracking/UsageClassification.h"
#include "tracking/IdleRatioCalculator.h"

#include "TrackerFixture.h"

namespace quillet::testing {
namespace {

// The cases show these identifiers treated as browsers, while kChat, though read, is not.
const QString kChrome = QStringLiteral("com.google.Chrome");
const QString kSafari = QStringLiteral("com.apple.Safari");
const QString kFirefox = QStringLiteral("org.mozilla.firefox");

// The identifier is the prefix followed by the domain, or the bare prefix without one; the name
// falls back to a fixed word, so only domain and duration vary.
AppUsage websiteRecord(const std::optional<QString>& domain, double duration)
{
    AppUsage record;
    record.bundleIdentifier = QStringLiteral("website.") + domain.value_or(QString());
    record.appName = domain.value_or(QStringLiteral("page"));
    record.duration = duration;
    record.usageType = UsageType::website;
    record.domain = domain;
    return record;
}

// A day's records and the application lists they are sorted by.
struct Day {
    QList<AppUsage> records;
    QSet<QString> workApps;
    QSet<QString> ignoredApps;
    // Browsers whose tabs were read today.
    QSet<QString> browsersRead = {};

    // Classification from the sets in the order work, ignored, browsers read.
    UsageClassification classification() const { return {workApps, ignoredApps, browsersRead}; }
};

QSet<QString> setOf(std::initializer_list<QString> strings)
{
    return QSet<QString>(strings);
}

// Records reduced to their identifiers in order, so selections compare as string lists.
QStringList identifiers(const QList<AppUsage>& records)
{
    QStringList list;
    for (const AppUsage& record : records) {
        list.append(record.bundleIdentifier);
    }
    return list;
}

TEST(IdleRatioCalculatorTest, IdleRatioOfADay)
{
    const QString a = QStringLiteral("a.com");
    const QString b = QStringLiteral("b.com");
    struct Case {
        const char* name;
        Day day;
        WebsiteLists websites;
        double ratio;
    };
    // Worked cases: unread Safari's 60 slacking beside Chrome's 1200 work gives 60/1260; with
    // Chrome read and dropped, Firefox's 600 slacking against a.com's 600 work gives 0.5; a.com
    // 600 work and b.com 1800 slacking give 1800/2400. A missing domain counts as slacking unless
    // an empty entry is in the work list. A day with nothing counted gives 1.0 here, unlike the
    // report's 0.0.
    const Case cases[]{
        {"empty day", {}, {}, 1.0},
        {"only ignored applications", {{usageRecord(kNotes, 600)}, {}, {kNotes}}, {}, 1.0},
        {"only application time of browsers read today",
         {{usageRecord(kChrome, 1200), usageRecord(kSafari, 60)},
          {kChrome},
          {},
          {kChrome, kSafari}},
         {},
         1.0},
        {"browsers not read today count as applications",
         {{usageRecord(kChrome, 1200), usageRecord(kSafari, 60)}, {kChrome}, {}},
         {},
         60.0 / 1260.0},
        {"a read browser leaves, an unread one counts",
         {{usageRecord(kChrome, 1200), usageRecord(kFirefox, 600),
           websiteRecord(QStringLiteral("a.com"), 600)},
          {},
          {},
          {kChrome}},
         {{QStringLiteral("a.com")}, {}},
         0.5},
        {"an unread browser that is ignored does not count",
         {{usageRecord(kEditor, 60), usageRecord(kFirefox, 600)}, {kEditor}, {kFirefox}},
         {},
         0.0},
        {"a read identifier that is no browser still counts",
         {{usageRecord(kEditor, 60), usageRecord(kChat, 60)}, {kEditor}, {}, {kChat}},
         {},
         0.5},
        {"30 min work, 10 min slacking",
         {{usageRecord(kEditor, 1800), usageRecord(kChat, 600)}, {kEditor}, {}},
         {},
         0.25},
        {"records with nothing in them", {{usageRecord(kEditor, 0)}, {kEditor}, {}}, {}, 1.0},
        {"only work", {{usageRecord(kEditor, 60)}, {kEditor}, {}}, {}, 0.0},
        {"ignored work application leaves both sides",
         {{usageRecord(kEditor, 1800), usageRecord(kChat, 600)}, {kEditor}, {kEditor}},
         {},
         1.0},
        {"work and slacking websites",
         {{websiteRecord(a, 600), websiteRecord(b, 1800), usageRecord(kChrome, 2400)},
          {},
          {},
          {kChrome}},
         {setOf({a}), {}},
         0.75},
        {"website only in the ignored list does not count",
         {{usageRecord(kEditor, 1800), websiteRecord(b, 600)}, {kEditor}, {}},
         {{}, setOf({b})},
         0.0},
        {"a domain in both lists is work",
         {{usageRecord(kChat, 600), websiteRecord(a, 1800)}, {}, {}},
         {setOf({a}), setOf({a})},
         0.25},
        {"website without domain is slacking",
         {{usageRecord(kEditor, 1800), websiteRecord(std::nullopt, 600)}, {kEditor}, {}},
         {setOf({a}), {}},
         0.25},
        {"website without domain with the empty domain listed as work",
         {{usageRecord(kEditor, 1800), websiteRecord(std::nullopt, 600)}, {kEditor}, {}},
         {setOf({QString()}), {}},
         0.0},
        {"websites are sorted by domain, never by the application lists",
         {{websiteRecord(a, 600)},
          {QStringLiteral("website.a.com")},
          {QStringLiteral("website.a.com")}},
         {},
         1.0},
    };
    // Each case uses a fresh calculator, and the website sets are passed as lists of their values.
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(IdleRatioCalculator()
                             .liveFigures(c.day.records, c.day.classification(),
                                          c.websites.workWebsites.values(),
                                          c.websites.ignoredWebsites.values())
                             .idleRatio,
                         c.ratio)
            << c.name;
    }
}

// Report figures count browsers even without read tabs and count websites as idle time. For
// example, Chrome 300 and a.com 100 against Editor's 600 of work give 400/1000 = 0.4.
TEST(UsageClassificationTest, ReportFiguresOfADay)
{
    const QString a = QStringLiteral("a.com");
    struct Case {
        const char* name;
        Day day;
        double appTime;
        double workTime;
        double ratio;
        QStringList topIdle;
        QStringList topWork;
    };
    const Case cases[]{
        {"empty day", {}, 0, 0, 0.0, {}, {}},
        {"only work", {{usageRecord(kEditor, 60)}, {kEditor}, {}}, 60, 60, 0.0, {}, {kEditor}},
        {"only slacking", {{usageRecord(kNotes, 60)}, {}, {}}, 60, 0, 1.0, {kNotes}, {}},
        {"work and ignored at once is left out",
         {{usageRecord(kEditor, 1800), usageRecord(kNotes, 600)}, {kEditor}, {kEditor}},
         600,
         0,
         1.0,
         {kNotes},
         {}},
        {"browsers and websites count, websites as idle time",
         {{usageRecord(kChrome, 300), websiteRecord(a, 100), usageRecord(kEditor, 600)},
          {kEditor},
          {}},
         1000,
         600,
         0.4,
         {kChrome, QStringLiteral("website.a.com")},
         {kEditor}},
        {"five longest slacking records, ties in list order",
         {{usageRecord(QStringLiteral("s1"), 10), usageRecord(QStringLiteral("s2"), 70),
           usageRecord(QStringLiteral("s3"), 30), usageRecord(QStringLiteral("w1"), 5),
           usageRecord(QStringLiteral("s4"), 50), usageRecord(QStringLiteral("s5"), 30),
           usageRecord(QStringLiteral("s6"), 60), usageRecord(QStringLiteral("w2"), 9),
           usageRecord(QStringLiteral("s7"), 20)},
          {QStringLiteral("w1"), QStringLiteral("w2")},
          {}},
         284,
         14,
         270.0 / 284.0,
         {QStringLiteral("s2"), QStringLiteral("s6"), QStringLiteral("s4"), QStringLiteral("s3"),
          QStringLiteral("s5")},
         {QStringLiteral("w2"), QStringLiteral("w1")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both the report and the bare figures are checked, so the two paths must agree, with idle
        // time always counted minus work.
        const DailyReport totals = c.day.classification().dailyReport(c.day.records);
        EXPECT_DOUBLE_EQ(totals.totalAppTime, c.appTime);
        EXPECT_DOUBLE_EQ(totals.totalWorkTime, c.workTime);
        EXPECT_DOUBLE_EQ(totals.totalIdleTime, c.appTime - c.workTime);
        EXPECT_DOUBLE_EQ(totals.idleRatio, c.ratio);
        EXPECT_EQ(identifiers(totals.topIdleApps), c.topIdle);
        EXPECT_EQ(identifiers(totals.topWorkApps), c.topWork);
        const DayFigures figures = c.day.classification().reportFigures(c.day.records);
        EXPECT_DOUBLE_EQ(figures.countedSeconds, c.appTime);
        EXPECT_DOUBLE_EQ(figures.workSeconds, c.workTime);
        EXPECT_DOUBLE_EQ(figures.slackingSeconds, c.appTime - c.workTime);
        EXPECT_DOUBLE_EQ(figures.idleRatio, c.ratio);
    }
}

TEST(UsageClassificationTest, SelectionsKeepListOrder)
{
    const QList<AppUsage> records{usageRecord(kNotes, 1), usageRecord(kEditor, 2),
                                  usageRecord(kChat, 3), usageRecord(kNotes, 4)};
    // Work is Notes and Chat, and Editor is ignored; each selection keeps list order, including
    // both Notes records.
    const UsageClassification classification({kNotes, kChat}, {kEditor});
    EXPECT_EQ(identifiers(classification.nonIgnoredUsage(records)),
              (QStringList{kNotes, kChat, kNotes}));
    EXPECT_EQ(identifiers(classification.workUsage(records)), (QStringList{kNotes, kChat, kNotes}));
    // With only Editor as work, the selection holds just the one Editor record.
    EXPECT_EQ(identifiers(UsageClassification({kEditor}, {}).workUsage(records)),
              QStringList{kEditor});
}

// The calculator remembers each record's share between ticks; every change of the records
// or of a list must still give the figure a fresh calculator gives.
TEST(IdleRatioCalculatorTest, FollowsEveryChangeOfTheRecordsAndTheLists)
{
    const QString game = QStringLiteral("com.example.Game");
    QList<AppUsage> records{usageRecord(kEditor, 1800), usageRecord(game, 600)};
    QSet<QString> ignoredApps;
    QSet<QString> browsersRead;
    QStringList workWebsites;
    const QStringList ignoredWebsites{QStringLiteral("hidden.example")};
    IdleRatioCalculator calculator;

    const auto expectRatio = [&](double expected, const char* step) {
        const UsageClassification classification(setOf({kEditor}), ignoredApps, browsersRead);
        const DayFigures fresh = IdleRatioCalculator().liveFigures(records, classification,
                                                                   workWebsites, ignoredWebsites);
        EXPECT_DOUBLE_EQ(fresh.idleRatio, expected) << step;
        EXPECT_EQ(calculator.liveFigures(records, classification, workWebsites, ignoredWebsites),
                  fresh)
            << step;
    };

    // Editor's 1800 of work and the game's 600 give 600/2400.
    expectRatio(0.25, "first tick");
    records[1].duration += 600;
    // The game grows to 1200, giving 1200/3000.
    expectRatio(0.4, "a duration grows");
    records.append(websiteRecord(QStringLiteral("fun.example"), 1000));
    // The website's 1000 seconds of slacking give 2200/4000.
    expectRatio(0.55, "a website is added");
    workWebsites.append(QStringLiteral("fun.example"));
    expectRatio(0.3, "the website becomes work");
    ignoredApps.insert(game);
    // Ignoring the game leaves 0 slacking against 1800 plus 1000 of work.
    expectRatio(0.0, "the game is ignored");
    records[1] = usageRecord(kChat, 500);
    // Chat's 500 of slacking replaces the ignored game, giving 500 over 1800 + 500 + 1000.
    expectRatio(500.0 / 3300.0, "another record in the same place");
    records[2] = websiteRecord(QStringLiteral("hidden.example"), 1000);
    // The ignored website drops out, leaving 500/2300, and removing it changes nothing.
    expectRatio(500.0 / 2300.0, "another website in the same place");
    records.removeLast();
    expectRatio(500.0 / 2300.0, "the list shrinks");
    records = {usageRecord(game, 100)};
    // Nothing counted gives 1.0; Chrome's 100 unread seconds then count wholly as slacking, and
    // Editor's 300 make 100/400.
    expectRatio(1.0, "a new day with only ignored time");
    records.append(usageRecord(kChrome, 100));
    expectRatio(1.0, "a browser not read yet");
    records.append(usageRecord(kEditor, 300));
    expectRatio(0.25, "work beside it");
    browsersRead.insert(kChrome);
    // Once Chrome is read its application time leaves, so only work remains.
    expectRatio(0.0, "the browser's tab is read");
}

} // namespace
} // namespace quillet::testing
