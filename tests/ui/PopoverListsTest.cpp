/*
 * Tests of PopoverLists, which turns a day's usage records, work and ignored application sets,
 * website lists and the set of browsers read today into the popover's work and slacking lists. A
 * table of days runs through workList and slackingList, and each result is rendered as row text.
 * The row for kChrome is rendered through browserDurationText, so its merged browser time is
 * checked too. Further tests check that workList keeps a zero-time record for an unused work
 * application in the caller's cache, and that browserWebsites returns a list's websites longest
 * first.
 */
#include "ui/PopoverLists.h"

#include <gtest/gtest.h>

namespace quillet {
namespace {

const QString kChrome = QStringLiteral("com.google.Chrome");
const QDateTime kNow(QDate(2026, 3, 2), QTime(9, 0), Qt::UTC);

// The shown name is the last dot-separated piece of the identifier, so "a.Game" becomes "Game".
AppUsage app(const char* identifier, double seconds)
{
    AppUsage record;
    record.bundleIdentifier = QString::fromLatin1(identifier);
    record.appName = record.bundleIdentifier.section(QLatin1Char('.'), -1);
    record.duration = seconds;
    return record;
}

// The identifier is "website." plus the domain, so "docs.example" becomes "website.docs.example".
AppUsage site(const char* domain, double seconds)
{
    AppUsage record;
    record.usageType = UsageType::website;
    record.domain = QString::fromLatin1(domain);
    record.bundleIdentifier = QStringLiteral("website.") + *record.domain;
    record.appName = *record.domain;
    record.duration = seconds;
    return record;
}

AppUsage siteWithoutDomain(double seconds)
{
    // Keeps the website type and the identifier "website.x" but clears the domain, so only the
    // missing domain sets it apart.
    AppUsage record = site("x", seconds);
    record.domain.reset();
    return record;
}

QSet<QString> set(std::initializer_list<const char*> values)
{
    QSet<QString> result;
    for (const char* value : values) {
        result.insert(QString::fromLatin1(value));
    }
    return result;
}

// A list as the rows show it: "Editor 2m", the browser row as "网页 <its text>".
QStringList shown(const PopoverDay& day, const QList<AppUsage>& list, bool isWork)
{
    // The kChrome record is rendered with the browser text for the list being checked. Every other
    // record is rendered as its name and formatted duration.
    QStringList rows;
    for (const AppUsage& record : list) {
        rows.append(record.bundleIdentifier == kChrome
                        ? QStringLiteral("网页 ") +
                              PopoverLists::browserDurationText(day, record, isWork)
                        : record.appName + QLatin1Char(' ') + record.formattedDuration());
    }
    return rows;
}

TEST(PopoverListsTest, TheTwoListsOfADay)
{
    // Each day gives a PopoverDay from its records and sets. work and slacking are the rows
    // expected, in order.
    const struct {
        const char* name;
        QList<AppUsage> records;
        QSet<QString> workApps;
        QSet<QString> ignoredApps;
        QSet<QString> workWebsites;
        QSet<QString> ignoredWebsites;
        QStringList work;
        QStringList slacking;
        // Browsers whose tabs were read today: all of them unless a case says otherwise.
        QSet<QString> browsersRead = UsageClassification::browserBundleIdentifiers();
    } days[] = {
        {"no work applications: everything counted is slacking, longest first",
         {app("a.Chat", 30), app("a.Game", 600), app("a.Mail", 120)},
         {},
         {},
         {},
         {},
         {},
         {"Game 10m", "Mail 2m", "Chat 30s"}},
        {"a work application unused today reads - and comes after the used ones",
         {app("a.Editor", 59), app("a.Game", 60)},
         set({"a.Editor", "a.Notes"}),
         {},
         {},
         {},
         {"Editor 59s", "Notes -"},
         {"Game 1m"}},
        {"Safari and Edge never get a row; Chrome as work adds its own time to the websites'",
         {app("com.apple.Safari", 900), app("com.microsoft.Edge", 900),
          app("com.google.Chrome", 120), site("docs.example", 60), site("fun.example", 30)},
         set({"com.apple.Safari", "com.microsoft.Edge", "com.microsoft.edgemac",
              "com.google.Chrome"}),
         {},
         set({"docs.example"}),
         {},
         {"网页 3m"},
         {"网页 30s"}},
        {"slacking websites without any browser record still show the browser row, which sorts "
         "by the browser's own time",
         {app("a.Game", 100), site("fun.example", 3000), site("video.example", 700)},
         {},
         {},
         {},
         {},
         {},
         {"Game 1m", "网页 1h 1m"}},
        {"work websites without Chrome as work: the row shows the websites' time alone",
         {app("com.google.Chrome", 5000), site("docs.example", 90)},
         {},
         {},
         set({"docs.example"}),
         {},
         {"网页 1m"},
         {}},
        {"ignored applications and ignored websites stay out; a browser alone is no row",
         {app("a.Muted", 500), app("com.google.Chrome", 400), site("hidden.example", 300),
          app("a.Game", 5)},
         {},
         set({"a.Muted"}),
         {},
         set({"hidden.example"}),
         {},
         {"Game 5s"}},
        {"a website on both lists is a work website",
         {site("both.example", 61)},
         {},
         {},
         set({"both.example"}),
         set({"both.example"}),
         {"网页 1m"},
         {}},
        {"a website record without a domain is in no browser row",
         {siteWithoutDomain(100)},
         {},
         {},
         {},
         {},
         {},
         {}},
        {"browsers not read today show their own time like any application, Chrome's as the "
         "browser row",
         {app("a.Game", 60), app("org.mozilla.firefox", 600), app("com.google.Chrome", 300)},
         {},
         {},
         {},
         {},
         {},
         {"firefox 10m", "网页 5m", "Game 1m"},
         {}},
        {"Chrome not read today adds its own time to the slacking websites another browser read",
         {app("com.google.Chrome", 300), site("fun.example", 120)},
         {},
         {},
         {},
         {},
         {},
         {"网页 7m"},
         set({"org.mozilla.firefox"})},
        {"a browser not read today that is a work application has a work row",
         {app("org.mozilla.firefox", 600), app("com.apple.Safari", 60)},
         set({"org.mozilla.firefox", "com.apple.Safari"}),
         {},
         {},
         {},
         {"firefox 10m"},
         {},
         set({"com.apple.Safari"})},
    };
    // Worked figures from the table: Chrome as work adds 120 s to docs.example's 60 s, giving
    // "3m". The websites with no browser record sum 3000 + 700 = 3700 s, giving "1h 1m", yet that
    // row sorts after Game because the browser's own time is zero. Chrome not read adds 300 s to
    // fun.example's 120 s, giving "7m".
    for (const auto& c : days) {
        // browsersRead defaults to every browser identifier through the member initializer. Only
        // the last three cases narrow it.
        const PopoverDay day{c.records, c.workApps, c.ignoredApps,
                             WebsiteLists{c.workWebsites, c.ignoredWebsites}, c.browsersRead};
        // Each case gets an empty cache, so records made for unused work applications never carry
        // over between cases.
        QHash<QString, AppUsage> cache;
        // Unused work applications are named by the last piece of their identifier, which is why
        // "a.Notes" shows as "Notes -".
        const QList<AppUsage> work = PopoverLists::workList(
            day, {cache, [](const QString& id) { return id.section(QLatin1Char('.'), -1); }, kNow});
        // The work list is rendered with isWork true and the slacking list with false, so the
        // browser row sums the websites of the list being checked.
        EXPECT_EQ(shown(day, work, true), c.work) << c.name;
        EXPECT_EQ(shown(day, PopoverLists::slackingList(day), false), c.slacking) << c.name;
    }
}

TEST(PopoverListsTest, AnUnusedWorkApplicationKeepsItsCachedRecordUntilItIsUsed)
{
    // The same cache is passed to every call below, which lets the second call find the record the
    // first one made.
    QHash<QString, AppUsage> cache;
    const PopoverLists::ZeroUsage zero{
        cache, [](const QString&) { return QStringLiteral("Notes"); }, kNow};
    PopoverDay day{{}, set({"a.Notes"}), {}, {}};

    // The two calls return the same id, because the second call takes the record stored in the
    // cache instead of making a new one.
    const AppUsage first = PopoverLists::workList(day, zero).value(0);
    const AppUsage again = PopoverLists::workList(day, zero).value(0);
    EXPECT_EQ(first.id, again.id);
    EXPECT_EQ(first.duration, 0);
    EXPECT_EQ(first.appName, QStringLiteral("Notes"));
    EXPECT_EQ(first.createdAt, kNow);
    EXPECT_TRUE(first.isWork);
    EXPECT_EQ(cache.value(QStringLiteral("a.Notes")).id, first.id);

    // Once the application has a real record for the day, that record is used instead of the
    // cached one, so the id changes and the duration is 12.
    day.todayUsage = {app("a.Notes", 12)};
    const AppUsage used = PopoverLists::workList(day, zero).value(0);
    EXPECT_NE(used.id, first.id);
    EXPECT_EQ(used.duration, 12);
}

TEST(PopoverListsTest, TheBrowserRowHoldsItsListsWebsitesLongestFirst)
{
    // work.example is on the work list and hidden.example is ignored. The remaining three websites
    // are slacking.
    const PopoverDay day{{site("a.example", 10), site("b.example", 30), site("c.example", 30),
                          site("work.example", 99), site("hidden.example", 5)},
                         {},
                         {},
                         WebsiteLists{set({"work.example"}), set({"hidden.example"})}};
    QStringList slacking;
    // b.example and c.example tie at 30 s and are expected in the order they were given, followed
    // by a.example at 10 s.
    for (const AppUsage& website : PopoverLists::browserWebsites(day, false)) {
        slacking.append(*website.domain);
    }
    EXPECT_EQ(slacking, (QStringList{"b.example", "c.example", "a.example"}));
    // The work side holds only work.example.
    EXPECT_EQ(PopoverLists::browserWebsites(day, true).size(), 1);
}

} // namespace
} // namespace quillet
