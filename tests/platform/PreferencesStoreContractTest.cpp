/*
 * Runs one contract suite against each PreferencesStore implementation, the in-memory store and a
 * SQLite store in a temporary folder, through a value-parameterized fixture. Every test gets a
 * fresh folder and a fresh store from the factory. The suite pins down typed round trips and that
 * a value read as another kind reads as missing. It also covers how string arrays and sets are
 * read, that false differs from absent, that writes replace any kind, how single and bulk removal
 * behave, and that keys lists exactly what is stored.
 */
#include "platform/linux/SqlitePreferencesStore.h"
#include "platform/testing/MemoryPreferencesStore.h"

#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace quillet {
namespace {

// What every preferences store must do, run against each implementation.
struct StoreFactory {
    const char* name;
    // make receives the folder path; the memory factory ignores it.
    std::function<std::unique_ptr<PreferencesStore>(const QString& folder)> make;
};

class PreferencesStoreContractTest : public ::testing::TestWithParam<StoreFactory> {
protected:
    // Declared before store, so the folder exists when the factory runs; members are destroyed in
    // reverse, so the store goes before the folder is removed.
    QTemporaryDir folder;
    std::unique_ptr<PreferencesStore> store = GetParam().make(folder.path());
};

// Carries milliseconds, so a round trip must keep sub-second precision.
const QDateTime kDate = QDateTime(QDate(2026, 12, 13), QTime(8, 30, 15, 250), Qt::UTC);

TEST_P(PreferencesStoreContractTest, EveryKindRoundTrips)
{
    const QJsonArray mixed{QStringLiteral("a"), 2, true, QJsonObject{{QStringLiteral("k"), 1}}};
    ASSERT_TRUE(store->setBool(QStringLiteral("bool"), true));
    // -9007199254740993 is -(2^53 + 1), which a double cannot hold exactly, so the store must keep
    // integers as integers.
    ASSERT_TRUE(store->setInteger(QStringLiteral("integer"), -9007199254740993LL));
    ASSERT_TRUE(store->setDouble(QStringLiteral("double"), 0.1));
    ASSERT_TRUE(store->setString(QStringLiteral("string"), QStringLiteral("摸鱼 ✅")));
    // The bytes include a zero byte and 0xff, so binary data must survive unchanged.
    ASSERT_TRUE(store->setData(QStringLiteral("data"), QByteArray("\x00\x01\xff", 3)));
    ASSERT_TRUE(store->setDate(QStringLiteral("date"), kDate));
    ASSERT_TRUE(store->setStringArray(QStringLiteral("strings"),
                                      {QStringLiteral("x"), QStringLiteral("y")}));
    ASSERT_TRUE(store->setArray(QStringLiteral("mixed"), mixed));

    EXPECT_EQ(store->boolValue(QStringLiteral("bool")), true);
    EXPECT_EQ(store->integerValue(QStringLiteral("integer")), -9007199254740993LL);
    EXPECT_EQ(store->doubleValue(QStringLiteral("double")), 0.1);
    EXPECT_EQ(store->stringValue(QStringLiteral("string")), QStringLiteral("摸鱼 ✅"));
    EXPECT_EQ(store->dataValue(QStringLiteral("data")), QByteArray("\x00\x01\xff", 3));
    EXPECT_EQ(store->dateValue(QStringLiteral("date")), kDate);
    EXPECT_EQ(store->stringArrayValue(QStringLiteral("strings")),
              (QStringList{QStringLiteral("x"), QStringLiteral("y")}));
    EXPECT_EQ(store->arrayValue(QStringLiteral("mixed")), mixed);
}

TEST_P(PreferencesStoreContractTest, AValueReadAsAnotherKindReadsAsMissing)
{
    store->setBool(QStringLiteral("flag"), true);
    store->setInteger(QStringLiteral("count"), 1);
    store->setString(QStringLiteral("text"), QStringLiteral("2026-01-01"));
    store->setData(QStringLiteral("bytes"), QByteArray("[\"a\"]"));
    store->setArray(QStringLiteral("list"), QJsonArray{QStringLiteral("a"), 1});

    // Each read asks for a kind other than the one written: a string in date form is no date, and
    // an integer is neither a bool nor a double.
    EXPECT_FALSE(store->integerValue(QStringLiteral("flag")));
    EXPECT_FALSE(store->boolValue(QStringLiteral("count")));
    EXPECT_FALSE(store->doubleValue(QStringLiteral("count")));
    EXPECT_FALSE(store->dateValue(QStringLiteral("text")));
    EXPECT_FALSE(store->dateValue(QStringLiteral("count")));
    EXPECT_FALSE(store->stringValue(QStringLiteral("bytes")));
    EXPECT_FALSE(store->arrayValue(QStringLiteral("bytes")));
    EXPECT_FALSE(store->dataValue(QStringLiteral("text")));
    // An array holding a non-string is no array of strings.
    EXPECT_TRUE(store->arrayValue(QStringLiteral("list")));
    EXPECT_FALSE(store->stringArrayValue(QStringLiteral("list")));
}

TEST_P(PreferencesStoreContractTest, AStringArrayReadsAsASetEmptyWhenItIsNoArrayOfStrings)
{
    store->setArray(QStringLiteral("workApps"),
                    QJsonArray{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("a")});
    store->setArray(QStringLiteral("mixed"), QJsonArray{QStringLiteral("a"), 1});
    store->setString(QStringLiteral("text"), QStringLiteral("a"));

    // Duplicates collapse in the set. A mixed array, a string or an absent key all give an empty
    // set rather than no value.
    EXPECT_EQ(store->stringSetValue(QStringLiteral("workApps")),
              (QSet<QString>{QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_TRUE(store->stringSetValue(QStringLiteral("mixed")).isEmpty());
    EXPECT_TRUE(store->stringSetValue(QStringLiteral("text")).isEmpty());
    EXPECT_TRUE(store->stringSetValue(QStringLiteral("missing")).isEmpty());
}

TEST_P(PreferencesStoreContractTest, AStoredFalseIsToldApartFromAMissingKey)
{
    store->setBool(QStringLiteral("analyticsEnabled"), false);
    EXPECT_TRUE(store->contains(QStringLiteral("analyticsEnabled")));
    EXPECT_EQ(store->boolValue(QStringLiteral("analyticsEnabled")), false);
    EXPECT_FALSE(store->contains(QStringLiteral("automaticUpdatesEnabled")));
    EXPECT_FALSE(store->boolValue(QStringLiteral("automaticUpdatesEnabled")).has_value());
    // For an absent key, boolForKey gives false and integerForKey gives 0.
    EXPECT_FALSE(store->boolForKey(QStringLiteral("automaticUpdatesEnabled")));
    EXPECT_EQ(store->integerForKey(QStringLiteral("missing")), 0);
}

TEST_P(PreferencesStoreContractTest, WritesReplaceAnyKindAndRemoveDeletes)
{
    store->setString(QStringLiteral("key"), QStringLiteral("text"));
    // An empty byte array is still a stored value, and it replaces the string.
    store->setData(QStringLiteral("key"), QByteArray());
    EXPECT_FALSE(store->stringValue(QStringLiteral("key")));
    EXPECT_EQ(store->dataValue(QStringLiteral("key")), QByteArray());

    EXPECT_TRUE(store->remove(QStringLiteral("key")));
    EXPECT_FALSE(store->contains(QStringLiteral("key")));
    // Removing an absent key still succeeds.
    EXPECT_TRUE(store->remove(QStringLiteral("never-there")));
}

TEST_P(PreferencesStoreContractTest, RemovingSeveralKeysRemovesExactlyThem)
{
    for (const char* key :
         {"usage_2026-01-01", "usage_2026-01-02", "daily_report_2026-01-01", "workApps"}) {
        store->setData(QString::fromLatin1(key), QByteArray("[]"));
    }
    // The list holds an absent key and a duplicate; both are tolerated and only the two stored
    // matches go.
    EXPECT_TRUE(store->removeKeys(
        {QStringLiteral("usage_2026-01-01"), QStringLiteral("daily_report_2026-01-01"),
         QStringLiteral("never-there"), QStringLiteral("usage_2026-01-01")}));
    QStringList keys = store->keys();
    keys.sort();
    EXPECT_EQ(keys, (QStringList{QStringLiteral("usage_2026-01-02"), QStringLiteral("workApps")}));
    // An empty list succeeds and leaves both keys.
    EXPECT_TRUE(store->removeKeys({}));
    EXPECT_EQ(store->keys().size(), 2);
}

TEST_P(PreferencesStoreContractTest, EveryReadSeesTheLatestWrite)
{
    const QString key = QStringLiteral("workWebsites");
    EXPECT_FALSE(store->value(key));
    store->setStringArray(key, {QStringLiteral("docs.example")});
    EXPECT_EQ(store->stringArrayValue(key), QStringList{QStringLiteral("docs.example")});
    // An empty string array is stored and reads back as empty, not as missing.
    store->setStringArray(key, {});
    EXPECT_EQ(store->stringArrayValue(key), QStringList());
    store->setData(key, QByteArray("raw"));
    EXPECT_FALSE(store->stringArrayValue(key));
    EXPECT_EQ(store->dataValue(key), QByteArray("raw"));
    store->setBool(key, false);
    EXPECT_EQ(store->boolValue(key), false);
    store->remove(key);
    EXPECT_FALSE(store->value(key));
    store->setInteger(key, 3);
    EXPECT_EQ(store->integerValue(key), 3);
    // removeKeys with a single key behaves like remove.
    store->removeKeys({key});
    EXPECT_FALSE(store->value(key));
}

TEST_P(PreferencesStoreContractTest, KeySnapshotListsEveryKey)
{
    store->setData(QStringLiteral("usage_2026-12-13"), QByteArray("[]"));
    store->setData(QStringLiteral("daily_report_2026-12-12"), QByteArray("{}"));
    // A key that is set and then removed must not appear in the snapshot.
    store->setBool(QStringLiteral("workApps"), false);
    store->remove(QStringLiteral("workApps"));
    QStringList keys = store->keys();
    // Sorting first means the test relies on no particular order from keys().
    keys.sort();
    EXPECT_EQ(keys, (QStringList{QStringLiteral("daily_report_2026-12-12"),
                                 QStringLiteral("usage_2026-12-13")}));
}

INSTANTIATE_TEST_SUITE_P(
    Stores, PreferencesStoreContractTest,
    ::testing::Values(StoreFactory{"Memory",
                                   [](const QString&) -> std::unique_ptr<PreferencesStore> {
                                       return std::make_unique<MemoryPreferencesStore>();
                                   }},
                      StoreFactory{"Sqlite",
                                   [](const QString& folder) -> std::unique_ptr<PreferencesStore> {
                                       return std::make_unique<SqlitePreferencesStore>(
                                           folder + QStringLiteral("/p.sqlite3"));
                                   }}),
    [](const ::testing::TestParamInfo<StoreFactory>& info) {
        // Gives each instantiation the name Memory or Sqlite, which shows in the test names.
        return std::string(info.param.name);
    });

} // namespace
} // namespace quillet
