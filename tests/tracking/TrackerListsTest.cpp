/*
 * Tests how the work and ignored application lists and the stored work-website list feed the
 * tracker's idle ratio, record work flags and store writes. SetUp stores Sunday with 100 s of
 * Editor and Monday with 1800 s of Editor and 600 s of Chat. Because the fixture clock stands on
 * Monday, the tracker starts with Monday as today. Each list operation writes its list to the
 * store, reloads and recomputes, and the delegate records one ratio per call.
 */
#include "TrackerFixture.h"

#include "storage/StoreKeys.h"

#include <QJsonArray>

namespace quillet::testing {
namespace {

const QDate kMonday(2026, 3, 2);

class TrackerListsTest : public TrackerFixture {
protected:
    void SetUp() override
    {
        // Sunday's record becomes yesterdayUsage, whose flags must not follow list changes.
        storeDay(kMonday.addDays(-1), {usageRecord(kEditor, 100)});
        storeDay(kMonday, {usageRecord(kEditor, 1800), usageRecord(kChat, 600)});
    }

    // Sorted so checks don't depend on the order of the written list; a missing value gives an
    // empty list.
    QStringList storedList(QLatin1StringView key) const
    {
        QStringList list = store.stringArrayValue(key).value_or(QStringList());
        list.sort();
        return list;
    }
};

TEST_F(TrackerListsTest, MovingAnApplicationToWorkAppliesAtOnceToTodayOnly)
{
    createTracker();
    // With no work applications all 2400 seconds are slacking, giving a ratio of 1.
    EXPECT_EQ(tracker->currentIdleRatio(), 1.0);

    tracker->addWorkApp(kEditor);

    EXPECT_EQ(storedList(keys::kWorkApps), QStringList{kEditor});
    EXPECT_EQ(tracker->workApps(), QSet<QString>{kEditor});
    // Index 0 is Editor and index 1 is Chat, in the order SetUp stored them.
    EXPECT_TRUE(tracker->todayUsage()[0].isWork);
    EXPECT_FALSE(tracker->todayUsage()[1].isWork);
    EXPECT_FALSE(tracker->yesterdayUsage()[0].isWork) << "yesterday keeps its flags";
    // Chat's 600 slacking seconds over 2400 counted gives 0.25.
    EXPECT_DOUBLE_EQ(tracker->currentIdleRatio(), 0.25);
    EXPECT_EQ(delegate.ratios, QList<double>{0.25});
    EXPECT_DOUBLE_EQ(tracker->todayIdleTime(), 600.0);

    tracker->removeWorkApp(kEditor);
    EXPECT_FALSE(tracker->todayUsage()[0].isWork);
    EXPECT_DOUBLE_EQ(tracker->currentIdleRatio(), 1.0);
}

TEST_F(TrackerListsTest, IgnoringWinsOverWorkInEveryFigure)
{
    createTracker();
    tracker->addWorkApp(kEditor);
    tracker->addIgnoredApp(kEditor);

    // Editor stays in both lists, and the figures drop it from both sides, leaving Chat's 600 of
    // 600 and a ratio of 1.
    EXPECT_EQ(tracker->workApps(), QSet<QString>{kEditor}) << "ignoring keeps the work entry";
    EXPECT_EQ(storedList(keys::kIgnoredApps), QStringList{kEditor});
    EXPECT_DOUBLE_EQ(tracker->currentIdleRatio(), 1.0);
    EXPECT_DOUBLE_EQ(tracker->todayIdleTime(), 600.0);
    EXPECT_EQ(tracker->nonIgnoredUsage(tracker->todayUsage()).size(), 1);

    tracker->removeIgnoredApp(kEditor);
    EXPECT_TRUE(tracker->ignoredApps().isEmpty());
    // Without the ignore, Editor is work again and the ratio returns to 600/2400.
    EXPECT_DOUBLE_EQ(tracker->currentIdleRatio(), 0.25);
}

TEST_F(TrackerListsTest, EveryListOperationStoresTheListEvenWithoutAChange)
{
    createTracker();
    struct Case {
        const char* name;
        std::function<void()> operation;
        QLatin1StringView key;
        QStringList stored;
    };
    // Cases run in order on one tracker, so each expected list includes what earlier cases left;
    // repeated adds and removals of absent entries still write once, and an empty string is kept
    // as an entry.
    const Case cases[]{
        {"add work", [&] { tracker->addWorkApp(kEditor); }, keys::kWorkApps, {kEditor}},
        {"add work again", [&] { tracker->addWorkApp(kEditor); }, keys::kWorkApps, {kEditor}},
        {"remove absent work", [&] { tracker->removeWorkApp(kNotes); }, keys::kWorkApps, {kEditor}},
        {"add ignored",
         [&] { tracker->addIgnoredApp(QString()); },
         keys::kIgnoredApps,
         {QString()}},
        {"remove absent ignored",
         [&] { tracker->removeIgnoredApp(kNotes); },
         keys::kIgnoredApps,
         {QString()}},
    };
    for (const Case& c : cases) {
        const int writes = store.writeCount();
        const qsizetype ratios = delegate.ratios.size();
        c.operation();
        // Every operation costs exactly one write and one ratio sent to the delegate.
        EXPECT_EQ(store.writeCount(), writes + 1) << c.name;
        EXPECT_EQ(storedList(c.key), c.stored) << c.name;
        EXPECT_EQ(delegate.ratios.size(), ratios + 1) << c.name << ": reloaded and recomputed";
    }
}

TEST_F(TrackerListsTest, ListsAreReadFromTheStoreAndUnreadableOnesCountAsEmpty)
{
    store.setStringArray(keys::kWorkApps, {kEditor});
    // An array holding a non-string element reads as an empty ignored list.
    store.setArray(keys::kIgnoredApps, QJsonArray{kChat, 5});
    createTracker();
    EXPECT_EQ(tracker->workApps(), QSet<QString>{kEditor});
    EXPECT_TRUE(tracker->ignoredApps().isEmpty());
    EXPECT_TRUE(tracker->todayUsage()[0].isWork) << "flags refreshed at start";
    EXPECT_DOUBLE_EQ(tracker->currentIdleRatio(), 0.25);

    // The menu-bar manager writes the onboarding choice, then reloads.
    store.setStringArray(keys::kWorkApps, {kChat});
    // A plain string where an array is expected also reads as empty.
    store.setString(keys::kIgnoredApps, kEditor);
    tracker->loadSettings();
    EXPECT_EQ(tracker->workApps(), QSet<QString>{kChat});
    EXPECT_TRUE(tracker->ignoredApps().isEmpty());
    EXPECT_FALSE(tracker->todayUsage()[0].isWork);
    // Editor's 1800 seconds are now slacking against Chat's 600 of work: 1800/2400 gives 0.75.
    EXPECT_DOUBLE_EQ(tracker->currentIdleRatio(), 0.75);
}

TEST_F(TrackerListsTest, WebsiteListsAreReadAfreshAtEveryComputation)
{
    AppUsage work = AppUsage::website(QStringLiteral("https://a.com/"), QStringLiteral("a.com"),
                                      QString(), false, 600, clock);
    // Today's stored records are replaced by this one 600-second website record.
    storeDay(kMonday, {work});
    createTracker();
    EXPECT_EQ(tracker->currentIdleRatio(), 1.0);

    // The new list takes effect at the next updateIdleRatio without loadSettings, making the sole
    // record work and the ratio 0.
    store.setStringArray(keys::kWorkWebsites, {QStringLiteral("a.com")});
    tracker->updateIdleRatio();
    EXPECT_EQ(tracker->currentIdleRatio(), 0.0);

    store.setArray(keys::kWorkWebsites, QJsonArray{QStringLiteral("a.com"), true});
    tracker->updateIdleRatio();
    EXPECT_EQ(tracker->currentIdleRatio(), 1.0) << "an unreadable list is empty";
}

} // namespace
} // namespace quillet::testing
