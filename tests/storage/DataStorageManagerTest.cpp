/*
 * Exercises DataStorageManager over a preferences store and a fake clock. It covers per-day usage
 * lists and daily reports stored under date-stamped keys, and removal of old days by a calendar
 * cutoff taken in the clock's zone. It also covers validation of today's list, and emergency
 * backups keyed by whole Unix seconds together with restoring and pruning them. Write counts on
 * the memory store show that a refused operation writes nothing. RejectingStore turns every write
 * and removal into a failure so the tests can see failures reported. The cleanup cases are
 * table-driven through a parameterized suite.
 */
#include "storage/DataStorageManager.h"

#include "platform/testing/FakeClock.h"
#include "platform/testing/MemoryPreferencesStore.h"
#include "storage/EmergencyBackup.h"
#include "storage/StoreKeys.h"

#include <QJsonDocument>
#include <cmath>
#include <gtest/gtest.h>

namespace quillet {
namespace {

// Used for the cases that cross the daylight-saving changes of 2026.
const QTimeZone kBerlin(QByteArrayLiteral("Europe/Berlin"));

// Every moment in these tests is built in UTC; the clock's zone decides which local day it falls
// on.
QDateTime utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms), Qt::UTC);
}

// The timestamps are fixed to 2026-03-02 08:00 and 08:30 UTC whatever day the record is later
// saved under, and appName copies the identifier.
AppUsage usage(const QString& bundleIdentifier, double duration, bool isWork = false)
{
    AppUsage record;
    record.bundleIdentifier = bundleIdentifier;
    record.appName = bundleIdentifier;
    record.duration = duration;
    record.createdAt = utc(2026, 3, 2, 8);
    record.lastUpdated = utc(2026, 3, 2, 8, 30);
    record.isWork = isWork;
    return record;
}

// Keeps record order, so comparisons also check that order survives a save and load.
QStringList bundleIdentifiers(const QList<AppUsage>& records)
{
    QStringList identifiers;
    for (const AppUsage& record : records) {
        identifiers.append(record.bundleIdentifier);
    }
    return identifiers;
}

// Sorted so that comparisons do not depend on the order in which the store returns keys.
QStringList sortedKeys(const PreferencesStore& store)
{
    QStringList keys = store.keys();
    keys.sort();
    return keys;
}

// A store whose writes can be made to fail, as a full disk does.
class RejectingStore final : public PreferencesStore {
public:
    std::optional<PreferenceValue> value(const QString& key) const override
    {
        return inner.value(key);
    }
    // The && short-circuits, so while rejecting, the inner store is never touched; reads still
    // pass through and show what was written before.
    bool setValue(const QString& key, const PreferenceValue& value) override
    {
        return !rejectWrites && inner.setValue(key, value);
    }
    bool remove(const QString& key) override { return !rejectWrites && inner.remove(key); }
    QStringList keys() const override { return inner.keys(); }

    MemoryPreferencesStore inner;
    bool rejectWrites = false;
};

class DataStorageManagerTest : public ::testing::Test {
protected:
    // Fixture time is 2026-03-02 09:00 UTC, which is Unix second 1772442000 in the backup keys
    // below.
    FakeClock clock{utc(2026, 3, 2, 9)};
    MemoryPreferencesStore store;
    // Declared after store and clock so both are constructed before the manager that is given
    // them.
    DataStorageManager manager{store, clock};
};

// A list saved one millisecond after midnight is read back at 23:59:59 by a second manager over
// the same store, so everything needed lives in the store. Loaded records get fresh ids, while
// duration, url and createdAt round-trip; the next day has nothing.
TEST_F(DataStorageManagerTest, ASavedDayLoadsBackFromAnyMomentOfItThroughAnyManager)
{
    AppUsage website = AppUsage::website(QStringLiteral("https://a.com/"), QStringLiteral("a.com"),
                                         QStringLiteral("A"), true, 42.25, clock);
    const QList<AppUsage> saved{usage(QStringLiteral("code"), 100, true), website};
    ASSERT_TRUE(manager.saveUsage(saved, utc(2026, 3, 2, 0, 0, 0, 1)));

    EXPECT_EQ(store.keys(), QStringList{QStringLiteral("usage_2026-03-02")});
    EXPECT_TRUE(store.dataValue(QStringLiteral("usage_2026-03-02"))) << "stored as raw data";

    const DataStorageManager other(store, clock);
    const QList<AppUsage> loaded = other.loadUsage(utc(2026, 3, 2, 23, 59, 59));
    ASSERT_EQ(loaded.size(), 2);
    EXPECT_EQ(bundleIdentifiers(loaded), bundleIdentifiers(saved));
    EXPECT_NE(loaded[1].id, website.id);
    EXPECT_EQ(loaded[1].duration, 42.25);
    EXPECT_EQ(loaded[1].url, website.url);
    EXPECT_EQ(loaded[1].createdAt, website.createdAt);
    EXPECT_TRUE(manager.loadUsage(utc(2026, 3, 3)).isEmpty());
}

TEST_F(DataStorageManagerTest, DaysAreTheLocalDaysOfTheClocksZone)
{
    clock.setTimeZone(kBerlin);
    // 23:30 UTC on the 28th is already the 29th in Berlin.
    manager.saveUsage({usage(QStringLiteral("code"), 1)}, utc(2026, 3, 28, 23, 30));
    EXPECT_TRUE(store.contains(QStringLiteral("usage_2026-03-29")));

    // The report of the 29th, built a few minutes after the next local midnight.
    clock.setLocalNow(QDate(2026, 3, 30), QTime(0, 5));
    DailyReport report;
    report.date = clock.startOfDay(QStringLiteral("2026-03-29")).value();
    report.totalAppTime = 1;
    ASSERT_TRUE(manager.saveDailyReport(report));
    EXPECT_TRUE(store.contains(QStringLiteral("daily_report_2026-03-29")));

    const std::optional<DailyReport> loaded = manager.loadDailyReport(utc(2026, 3, 29, 12));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->date, report.date);
    EXPECT_EQ(loaded->totalAppTime, 1);
    // The current moment is on the 30th, for which no report exists.
    EXPECT_FALSE(manager.loadDailyReport(clock.now()));
}

// A NaN duration or an infinite idleRatio has no JSON form, and a default report or an empty list
// with an invalid moment is refused too. Each returns false, the write count is unchanged, and the
// day saved first is still intact.
TEST_F(DataStorageManagerTest, NothingIsWrittenWhenADayOrReportHasNoJsonForm)
{
    manager.saveUsage({usage(QStringLiteral("kept"), 1)}, clock.now());
    const int writes = store.writeCount();

    EXPECT_FALSE(manager.saveUsage({usage(QStringLiteral("code"), std::nan(""))}, clock.now()));
    DailyReport report;
    report.date = clock.startOfToday();
    report.idleRatio = INFINITY;
    EXPECT_FALSE(manager.saveDailyReport(report));
    EXPECT_FALSE(manager.saveDailyReport(DailyReport()));
    EXPECT_FALSE(manager.saveUsage({}, QDateTime()));

    EXPECT_EQ(store.writeCount(), writes);
    EXPECT_EQ(bundleIdentifiers(manager.loadUsage(clock.now())),
              QStringList{QStringLiteral("kept")});
}

// toJson() yields an optional object; with systemInfo removed, loading reports no report at all
// rather than a partial one.
TEST_F(DataStorageManagerTest, AReportWithoutSystemInfoLoadsAsNoReport)
{
    DailyReport report;
    report.date = clock.startOfToday();
    QJsonObject object = *report.toJson();
    object.remove(QLatin1String("systemInfo"));
    store.setData(QStringLiteral("daily_report_2026-03-02"), QJsonDocument(object).toJson());
    EXPECT_FALSE(manager.loadDailyReport(clock.now()));
}

// Each case: the current moment, and which of the stored days survive cleanupOldData(90).
struct CleanupCase {
    const char* name;
    QDateTime now;
    QTimeZone zone;
    // Passed straight to cleanupOldData; the cases use 90, 7 and 0.
    int days;
    QStringList kept;
    QStringList removed;
};

// Lets googletest print a failing case by its name instead of its raw bytes.
void PrintTo(const CleanupCase& c, std::ostream* out)
{
    *out << c.name;
}

class DataStorageManagerCleanupTest : public ::testing::TestWithParam<CleanupCase> {};

// Every day gets both a usage key and a report key. The unrelated keys look close to day keys but
// are not an exact prefix plus a yyyy-MM-dd date: a word instead of a date, a short month, an
// empty date, a trailing space, another prefix, capital U. They must all survive.
TEST_P(DataStorageManagerCleanupTest, RemovesTheDaysThatBeganBeforeTheCutoff)
{
    const CleanupCase& c = GetParam();
    FakeClock clock(c.now, c.zone);
    MemoryPreferencesStore store;
    for (const QString& day : c.kept + c.removed) {
        store.setData(keys::usageKey(day), QByteArray("[]"));
        store.setData(keys::dailyReportKey(day), QByteArray("{}"));
    }
    const QStringList unrelated{
        QStringLiteral("usage_someday"),
        QStringLiteral("usage_2020-1-01"),
        QStringLiteral("daily_report_"),
        QStringLiteral("usage_2020-01-01 "),
        QStringLiteral("sessionCount_2020-01-01"),
        QStringLiteral("emergency_backup_1"),
        QStringLiteral("workApps"),
        QStringLiteral("Usage_2020-01-01"),
    };
    for (const QString& key : unrelated) {
        store.setData(key, QByteArray("[]"));
    }

    // A temporary manager built for this one call.
    DataStorageManager(store, clock).cleanupOldData(c.days);

    QStringList expected = unrelated;
    for (const QString& day : c.kept) {
        expected << keys::usageKey(day) << keys::dailyReportKey(day);
    }
    expected.sort();
    EXPECT_EQ(sortedKeys(store), expected);
}

// At 2026-03-02 09:00 with 90 days the cutoff is 2025-12-02 09:00, since from 2 December 30 + 31 +
// 28 + 1 = 90 days reach 2 March. The 2nd began before the cutoff and goes, the 3rd stays, and so
// does a later day. A cutoff exactly at a midnight keeps the day starting there, while one
// millisecond later it does not. With 0 days the cutoff is now itself, so today goes.
const CleanupCase kCleanupCases[] = {
    // Today and the 89 days before it survive at any moment but midnight.
    {"NinetyDaysMidMorning",
     utc(2026, 3, 2, 9),
     QTimeZone::utc(),
     90,
     {"2026-03-02", "2026-03-03", "2025-12-03"},
     {"2025-12-02", "2025-01-01", "1999-12-31"}},
    // At exactly midnight the cutoff is the start of the 90th day before, which stays.
    {"NinetyDaysAtMidnight", utc(2026, 3, 2), QTimeZone::utc(), 90, {"2025-12-02"}, {"2025-12-01"}},
    {"NinetyDaysJustAfterMidnight",
     utc(2026, 3, 2, 0, 0, 0, 1),
     QTimeZone::utc(),
     90,
     {"2025-12-03"},
     {"2025-12-02"}},
    // Berlin springs forward on 2026-03-29: a week back from 00:30 on 2026-04-05 is 00:30
    // on 2026-03-29, so the 29th began before the cutoff; 7 × 24 hours back would keep it.
    {"CalendarDaysAcrossSpringForward",
     utc(2026, 4, 4, 22, 30),
     kBerlin,
     7,
     {"2026-03-30"},
     {"2026-03-29"}},
    // Berlin falls back on 2026-10-25: a week back from midnight of 2026-11-01 is midnight
    // of the 25th, which stays; 7 × 24 hours back would have removed it.
    {"CalendarDaysAcrossFallBack",
     utc(2026, 10, 31, 23),
     kBerlin,
     7,
     {"2026-10-25"},
     {"2026-10-24"}},
    {"ZeroDaysKeepsOnlyLaterDays",
     utc(2026, 3, 2, 9),
     QTimeZone::utc(),
     0,
     {"2026-03-03"},
     {"2026-03-02", "2026-03-01"}},
};

// The generator turns each case name into the instance name, so names must stay unique
// identifiers.
INSTANTIATE_TEST_SUITE_P(Cases, DataStorageManagerCleanupTest, ::testing::ValuesIn(kCleanupCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Only a list that decodes counts: missing, empty or non-JSON data passes, as does a zero
// duration. An empty identifier or a negative duration fails. Each case overwrites or removes the
// same key, so the cases do not affect each other.
TEST_F(DataStorageManagerTest, TodayIsInvalidOnlyWhenAReadableRecordIsDamaged)
{
    const struct {
        const char* name;
        std::optional<QByteArray> today;
        bool valid;
    } cases[] = {
        {"missing", std::nullopt, true},
        {"empty list", QByteArray("[]"), true},
        {"not JSON", QByteArray("not json"), true},
        {"sound",
         *AppUsage::encodeList({usage(QStringLiteral("a"), 0), usage(QStringLiteral("b"), 5)}),
         true},
        {"empty identifier",
         *AppUsage::encodeList({usage(QStringLiteral("a"), 1), usage(QString(), 1)}), false},
        {"negative duration", *AppUsage::encodeList({usage(QStringLiteral("a"), -0.5)}), false},
    };
    // Damage on another day does not count.
    store.setData(QStringLiteral("usage_2026-03-01"),
                  *AppUsage::encodeList({usage(QString(), -1)}));
    for (const auto& c : cases) {
        if (c.today) {
            store.setData(QStringLiteral("usage_2026-03-02"), *c.today);
        } else {
            store.remove(QStringLiteral("usage_2026-03-02"));
        }
        EXPECT_EQ(manager.validateTodayData(), c.valid) << c.name;
    }
}

// The backup holds only today's list; the list saved for 1 March is left out.
TEST_F(DataStorageManagerTest, ABackupHoldsTodaysListAndTheApplicationLists)
{
    manager.saveUsage({usage(QStringLiteral("code"), 60, true)}, clock.now());
    manager.saveUsage({usage(QStringLiteral("old"), 60)}, utc(2026, 3, 1));
    store.setStringArray(QStringLiteral("workApps"),
                         {QStringLiteral("code"), QStringLiteral("vim")});
    store.setStringArray(QStringLiteral("ignoredApps"), {QStringLiteral("finder")});
    clock.setNow(utc(2026, 3, 2, 9, 0, 5, 999));

    ASSERT_TRUE(manager.createEmergencyBackup());

    // 2026-03-02 09:00:05.999 UTC, truncated to whole seconds since 1970.
    const QString key = QStringLiteral("emergency_backup_1772442005");
    const std::optional<QByteArray> bytes = store.dataValue(key);
    ASSERT_TRUE(bytes);
    const QJsonObject object = QJsonDocument::fromJson(*bytes).object();
    EXPECT_EQ(object.keys(),
              (QStringList{QStringLiteral("ignoredApps"), QStringLiteral("timestamp"),
                           QStringLiteral("todayUsage"), QStringLiteral("workApps")}));
    // The timestamp field counts seconds from 2001-01-01 UTC: 1772442005.999 − 978307200 =
    // 794134805.999, keeping the milliseconds that the key drops.
    EXPECT_DOUBLE_EQ(object.value(QLatin1String("timestamp")).toDouble(), 794134805.999);

    const std::optional<EmergencyBackup> backup = EmergencyBackup::decode(*bytes);
    ASSERT_TRUE(backup);
    EXPECT_EQ(backup->timestamp, clock.now());
    EXPECT_EQ(bundleIdentifiers(backup->todayUsage), QStringList{QStringLiteral("code")});
    EXPECT_EQ(backup->workApps, (QSet<QString>{QStringLiteral("code"), QStringLiteral("vim")}));
    EXPECT_EQ(backup->ignoredApps, QSet<QString>{QStringLiteral("finder")});
}

// A mixed array for workApps and a plain string for ignoredApps both end up as empty sets, and
// with no list saved today the usage list is empty; the backup itself still succeeds.
TEST_F(DataStorageManagerTest, AnApplicationListThatIsNoArrayOfStringsIsBackedUpEmpty)
{
    store.setArray(QStringLiteral("workApps"), QJsonArray{QStringLiteral("code"), 3});
    store.setString(QStringLiteral("ignoredApps"), QStringLiteral("finder"));
    ASSERT_TRUE(manager.createEmergencyBackup());
    const std::optional<EmergencyBackup> backup =
        EmergencyBackup::decode(*store.dataValue(QStringLiteral("emergency_backup_1772442000")));
    ASSERT_TRUE(backup);
    EXPECT_TRUE(backup->workApps.isEmpty());
    EXPECT_TRUE(backup->ignoredApps.isEmpty());
    EXPECT_TRUE(backup->todayUsage.isEmpty());
}

// The second backup, 999 ms later, falls in the same whole second, so it overwrites the first key
// with the newer list rather than adding a key.
TEST_F(DataStorageManagerTest, TwoBackupsWithinOneSecondShareOneKey)
{
    manager.saveUsage({usage(QStringLiteral("first"), 1)}, clock.now());
    ASSERT_TRUE(manager.createEmergencyBackup());
    manager.saveUsage({usage(QStringLiteral("second"), 2)}, clock.now());
    clock.advance(std::chrono::milliseconds(999));
    ASSERT_TRUE(manager.createEmergencyBackup());

    EXPECT_EQ(sortedKeys(store), (QStringList{QStringLiteral("emergency_backup_1772442000"),
                                              QStringLiteral("usage_2026-03-02")}));
    const std::optional<EmergencyBackup> backup =
        EmergencyBackup::decode(*store.dataValue(QStringLiteral("emergency_backup_1772442000")));
    ASSERT_TRUE(backup);
    EXPECT_EQ(bundleIdentifiers(backup->todayUsage), QStringList{QStringLiteral("second")});
}

// "emergency_backup" has no stamp after the prefix, so it does not count as a backup; restore
// fails without writing, even though today's list is damaged.
TEST_F(DataStorageManagerTest, WithoutBackupsRestoreAnswersFalseAndChangesNothing)
{
    store.setData(QStringLiteral("usage_2026-03-02"), *AppUsage::encodeList({usage(QString(), 1)}));
    store.setData(QStringLiteral("emergency_backup"), QByteArray("{}"));
    const int writes = store.writeCount();
    EXPECT_FALSE(manager.restoreFromEmergencyBackup());
    EXPECT_EQ(store.writeCount(), writes);
}

// The backup is taken at 22:00 local on 1 March; restoring the next morning writes its list under
// today's key (the 2nd) and puts back both application lists. The backup key is kept, and the list
// saved under the 1st is left unchanged.
TEST_F(DataStorageManagerTest, ABackupTakenYesterdayBecomesTodaysList)
{
    clock.setTimeZone(kBerlin);
    clock.setLocalNow(QDate(2026, 3, 1), QTime(22, 0));
    manager.saveUsage(
        {usage(QStringLiteral("code"), 3600, true), usage(QStringLiteral("game"), 60)},
        clock.now());
    store.setStringArray(QStringLiteral("workApps"), {QStringLiteral("code")});
    store.setStringArray(QStringLiteral("ignoredApps"),
                         {QStringLiteral("finder"), QStringLiteral("dock")});
    ASSERT_TRUE(manager.createEmergencyBackup());
    const QStringList backupKeys = store.keys().filter(QStringLiteral("emergency_backup_"));
    ASSERT_EQ(backupKeys.size(), 1);

    // The next morning today's list is damaged and the lists were changed.
    clock.setLocalNow(QDate(2026, 3, 2), QTime(8, 0));
    manager.saveUsage({usage(QStringLiteral("broken"), -5)}, clock.now());
    store.setStringArray(QStringLiteral("workApps"), {});
    store.setBool(QStringLiteral("ignoredApps"), true);
    ASSERT_FALSE(manager.validateTodayData());

    ASSERT_TRUE(manager.restoreFromEmergencyBackup());

    const QList<AppUsage> today = manager.loadUsage(clock.now());
    EXPECT_EQ(bundleIdentifiers(today),
              (QStringList{QStringLiteral("code"), QStringLiteral("game")}));
    EXPECT_EQ(today[0].duration, 3600);
    EXPECT_TRUE(manager.validateTodayData());
    EXPECT_EQ(store.stringArrayValue(QStringLiteral("workApps")),
              QStringList{QStringLiteral("code")});
    EXPECT_EQ(store.stringArrayValue(QStringLiteral("ignoredApps")),
              (QStringList{QStringLiteral("dock"), QStringLiteral("finder")}));
    EXPECT_EQ(store.keys().filter(QStringLiteral("emergency_backup_")), backupKeys)
        << "the backup stays";
    EXPECT_EQ(bundleIdentifiers(manager.loadUsage(utc(2026, 3, 1, 12))),
              (QStringList{QStringLiteral("code"), QStringLiteral("game")}))
        << "yesterday's list is untouched";
}

// The stamp 1772440000 is newer than 1772438400, so only its backup is tried; holding just a
// timestamp, it fails and today's list stays. There is no fallback to the older one until the
// newer key is removed.
TEST_F(DataStorageManagerTest, OnlyTheNewestBackupIsTried)
{
    EmergencyBackup older;
    older.timestamp = utc(2026, 3, 2, 8);
    older.todayUsage = {usage(QStringLiteral("older"), 1)};
    store.setData(QStringLiteral("emergency_backup_1772438400"), *older.encode());
    store.setData(QStringLiteral("emergency_backup_1772440000"), QByteArray("{\"timestamp\":0}"));
    manager.saveUsage({usage(QStringLiteral("today"), 1)}, clock.now());

    EXPECT_FALSE(manager.restoreFromEmergencyBackup());
    EXPECT_EQ(bundleIdentifiers(manager.loadUsage(clock.now())),
              QStringList{QStringLiteral("today")});

    store.remove(QStringLiteral("emergency_backup_1772440000"));
    EXPECT_TRUE(manager.restoreFromEmergencyBackup());
    EXPECT_EQ(bundleIdentifiers(manager.loadUsage(clock.now())),
              QStringList{QStringLiteral("older")});
}

// The backup is made while writes still succeed; once the store refuses, every saving path, and a
// restore that has a backup to use, returns false. The store keeps only that first backup.
TEST(DataStorageManagerFailureTest, WritesTheStoreRejectsAreNotReportedAsDone)
{
    FakeClock clock(utc(2026, 3, 2, 9));
    RejectingStore store;
    DataStorageManager manager(store, clock);
    ASSERT_TRUE(manager.createEmergencyBackup());

    store.rejectWrites = true;
    EXPECT_FALSE(manager.saveUsage({usage(QStringLiteral("code"), 1)}, clock.now()));
    DailyReport report;
    report.date = clock.startOfToday();
    EXPECT_FALSE(manager.saveDailyReport(report));
    EXPECT_FALSE(manager.createEmergencyBackup());
    EXPECT_FALSE(manager.restoreFromEmergencyBackup());
    EXPECT_EQ(store.inner.keys(), QStringList{QStringLiteral("emergency_backup_1772442000")});
}

// Seven stamps are inserted out of order; keeping 5 keeps stamps ending 3 to 7 and removes 1 and
// 2. The usage key is never touched.
TEST_F(DataStorageManagerTest, PruningKeepsTheNewestBackups)
{
    const QStringList stamps{QStringLiteral("1772442007"), QStringLiteral("1772442001"),
                             QStringLiteral("1772442005"), QStringLiteral("1772442003"),
                             QStringLiteral("1772442006"), QStringLiteral("1772442002"),
                             QStringLiteral("1772442004")};
    for (const QString& stamp : stamps) {
        store.setData(QStringLiteral("emergency_backup_") + stamp, QByteArray("{}"));
    }
    store.setData(QStringLiteral("usage_2026-03-02"), QByteArray("[]"));
    const int writesBefore = store.writeCount();

    manager.cleanupOldBackups(5);
    EXPECT_EQ(store.writeCount(), writesBefore + 1) << "one removal of both keys";
    QStringList expected;
    for (int second = 3; second <= 7; ++second) {
        expected.append(QStringLiteral("emergency_backup_177244200%1").arg(second));
    }
    expected.append(QStringLiteral("usage_2026-03-02"));
    EXPECT_EQ(sortedKeys(store), expected);

    const int writes = store.writeCount();
    // Already at or under the limit, pruning writes nothing.
    manager.cleanupOldBackups(5);
    manager.cleanupOldBackups(9);
    EXPECT_EQ(store.writeCount(), writes);

    // A limit of zero removes every backup key.
    manager.cleanupOldBackups(0);
    EXPECT_EQ(store.keys(), QStringList{QStringLiteral("usage_2026-03-02")});
}

} // namespace
} // namespace quillet
