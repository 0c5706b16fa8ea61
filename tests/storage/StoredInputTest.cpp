/*
 * Parameterized tests that plant each of thirteen damaged values under every key
 * DataStorageManager reads, in both an in-memory and a SQLite-file preferences store. They check
 * that loading, validation, backup restore, backup creation and clean-up all treat the damage as
 * nothing stored. kBadValues supplies the damaged values through factories, and allCases crosses
 * them with the two store kinds. The fixture builds the chosen store before each test, and the
 * manager is created only after the values are written.
 */
#include "platform/linux/SqlitePreferencesStore.h"
#include "platform/testing/FakeClock.h"
#include "platform/testing/MemoryPreferencesStore.h"
#include "storage/DataStorageManager.h"
#include "storage/EmergencyBackup.h"

#include <QJsonDocument>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace quillet {
namespace {

// 10 × 1024 × 1024 = 10485760 bytes, a multiple of 4, so randomBytes fills every byte of a buffer
// this size.
constexpr qsizetype kTenMegabytes = 10 * 1024 * 1024;

// A named damaged value; make builds it afresh on each call, so the ten-megabyte payloads exist
// only while a case runs.
struct BadValue {
    const char* name;
    std::function<PreferenceValue()> make;
};

QByteArray randomBytes(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    // The fixed seed 7 gives the same noise on every run, so a failing case repeats exactly.
    QRandomGenerator generator(7);
    // fillRange writes size / 4 whole 32-bit words over the uninitialized buffer; with
    // kTenMegabytes that is 2621440 words covering all 10485760 bytes.
    generator.fillRange(reinterpret_cast<quint32*>(bytes.data()), size / 4);
    return bytes;
}

// A stored day with one good record, cut off in the middle.
QByteArray truncatedDay()
{
    AppUsage record;
    record.bundleIdentifier = QStringLiteral("code");
    record.createdAt = record.lastUpdated = QDateTime::fromSecsSinceEpoch(1772442000, Qt::UTC);
    // encodeList answers an optional, dereferenced here; keeping only the first half of the
    // encoding cuts the single record partway through.
    const QByteArray whole = *AppUsage::encodeList({record});
    return whole.left(whole.size() / 2);
}

// The damage covers empty, cut-off, badly encoded or all-zero bytes, well-formed JSON of the wrong
// types or shape, extreme numbers, three ten-megabyte payloads (noise, unclosed brackets, one huge
// string), and text, integer and JSON-array values in place of byte data.
const BadValue kBadValues[] = {
    {"EmptyData",
     [] {
         return PreferenceValue(QByteArray());
     }},
    {"TruncatedJson",
     [] {
         return PreferenceValue(truncatedDay());
     }},
    {"InvalidUtf8",
     [] {
         return PreferenceValue(QByteArray("[{\"bundleIdentifier\":\"\xc3\x28\"}]"));
     }},
    {"ZeroBytes",
     [] {
         return PreferenceValue(QByteArray(64, '\0'));
     }},
    {"WrongTypes",
     [] {
         return PreferenceValue(
             QByteArray(R"([{"bundleIdentifier":7,"appName":null,"duration":"1"}])"));
     }},
    {"ObjectOfWrongShape",
     [] {
         return PreferenceValue(QByteArray(R"({"todayUsage":3,"timestamp":"x"})"));
     }},
    {"HugeNumbers",
     [] {
         return PreferenceValue(QByteArray(R"({"date":1e308,"timestamp":-1e308})"));
     }},
    {"TenMegabytesOfNoise",
     [] {
         return PreferenceValue(randomBytes(kTenMegabytes));
     }},
    {"TenMegabytesDeep",
     [] {
         return PreferenceValue(QByteArray(kTenMegabytes, '['));
     }},
    {"TenMegabytesOfText",
     [] {
         return PreferenceValue(QByteArray("[\"") + QByteArray(kTenMegabytes, 'x') +
                                QByteArray("\"]"));
     }},
    {"TextInsteadOfData",
     [] {
         return PreferenceValue(QStringLiteral("[]"));
     }},
    {"NumberInsteadOfData",
     [] {
         return PreferenceValue(qint64(42));
     }},
    {"ArrayInsteadOfData",
     [] {
         return PreferenceValue(QJsonArray{1, QStringLiteral("a")});
     }},
};

enum class StoreKind { memory, sqlite };

struct StoredInputCase {
    StoreKind store;
    BadValue value;
};

const char* storeName(StoreKind kind)
{
    return kind == StoreKind::sqlite ? "Sqlite" : "Memory";
}

// Googletest calls PrintTo when it shows a parameter, so failures print the joined name, such as
// SqliteEmptyData, instead of raw bytes.
void PrintTo(const StoredInputCase& c, std::ostream* out)
{
    *out << storeName(c.store) << c.value.name;
}

// Damaged values under every key the manager reads must read as empty and never crash.
class StoredInputTest : public ::testing::TestWithParam<StoredInputCase> {
protected:
    StoredInputTest()
    {
        // GetParam is usable in the constructor, and folder is already built by then because
        // members are constructed in declaration order, so the SQLite file gets a real folder
        // path.
        if (GetParam().store == StoreKind::sqlite) {
            store = std::make_unique<SqlitePreferencesStore>(
                folder.filePath(QStringLiteral("p.sqlite3")));
        } else {
            store = std::make_unique<MemoryPreferencesStore>();
        }
    }

    // Declared before store so it is destroyed after it: the SQLite store closes before the
    // temporary folder and its file are removed.
    QTemporaryDir folder;
    std::unique_ptr<PreferencesStore> store;
    // Fixed on the same date as the planted usage and report keys.
    FakeClock clock{QDateTime(QDate(2026, 3, 2), QTime(9, 0), Qt::UTC)};
};

TEST_P(StoredInputTest, ADamagedValueReadsAsNothingStored)
{
    const PreferenceValue bad = GetParam().value.make();
    // Today's usage and report, an emergency backup and both app lists; ASSERT stops the case,
    // printing the key, if a store refuses the value.
    for (const char* key : {"usage_2026-03-02", "daily_report_2026-03-02",
                            "emergency_backup_1772441000", "workApps", "ignoredApps"}) {
        ASSERT_TRUE(store->setValue(QString::fromLatin1(key), bad)) << key;
    }
    DataStorageManager manager(*store, clock);

    EXPECT_TRUE(manager.loadUsage(clock.now()).isEmpty());
    // An unreadable day must not make validation fail.
    EXPECT_TRUE(manager.validateTodayData());
    EXPECT_FALSE(manager.loadDailyReport(clock.now()));
    // The only backup present is the damaged planted one, so there is nothing to restore.
    EXPECT_FALSE(manager.restoreFromEmergencyBackup());

    // Taking a backup over damaged inputs must still succeed, and the decoded backup must hold
    // empty usage and empty lists.
    ASSERT_TRUE(manager.createEmergencyBackup());
    // The fresh backup is read under the suffix 1772442000, higher than the planted 1772441000.
    const std::optional<QByteArray> backupBytes =
        store->dataValue(QStringLiteral("emergency_backup_1772442000"));
    ASSERT_TRUE(backupBytes);
    const std::optional<EmergencyBackup> backup = EmergencyBackup::decode(*backupBytes);
    ASSERT_TRUE(backup);
    EXPECT_TRUE(backup->todayUsage.isEmpty());
    EXPECT_TRUE(backup->workApps.isEmpty());
    EXPECT_TRUE(backup->ignoredApps.isEmpty());

    // The fresh backup is now the newest and restores an empty, sound day.
    EXPECT_TRUE(manager.restoreFromEmergencyBackup());
    // Restoring rewrote today's usage as an empty JSON array and the work list as empty, replacing
    // the damage.
    EXPECT_EQ(store->dataValue(QStringLiteral("usage_2026-03-02")), QByteArray("[]"));
    EXPECT_EQ(store->stringArrayValue(QStringLiteral("workApps")), QStringList());

    // Clean-up called with 1 must drop the older, planted backup key.
    manager.cleanupOldBackups(1);
    EXPECT_FALSE(store->contains(QStringLiteral("emergency_backup_1772441000")));
}

std::vector<StoredInputCase> allCases()
{
    std::vector<StoredInputCase> cases;
    // Two store kinds times thirteen values give 26 cases, memory ones first.
    for (const StoreKind kind : {StoreKind::memory, StoreKind::sqlite}) {
        for (const BadValue& value : kBadValues) {
            cases.push_back({kind, value});
        }
    }
    return cases;
}

// Joins store and value names, such as MemoryZeroBytes; googletest accepts only letters, digits
// and underscores here, and every pair is distinct.
INSTANTIATE_TEST_SUITE_P(Values, StoredInputTest, ::testing::ValuesIn(allCases()),
                         [](const ::testing::TestParamInfo<StoredInputCase>& info) {
                             return std::string(storeName(info.param.store)) +
                                    info.param.value.name;
                         });

} // namespace
} // namespace quillet
