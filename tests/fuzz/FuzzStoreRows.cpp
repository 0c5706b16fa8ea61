// The store over rows another program may have written into its table: any kind text
// with a value of any SQLite type reads as a value of that kind or as missing, and the
// storage manager reads and prunes days, reports and backups made of such rows.
#include "platform/Log.h"
#include "platform/linux/SqlitePreferencesStore.h"
#include "platform/testing/FakeClock.h"
#include "storage/DataStorageManager.h"

#include <fuzzer/FuzzedDataProvider.h>
#include <sqlite3.h>

#include <array>
#include <cstdint>

namespace {

// A database in memory that every connection of the process opening this name shares.
constexpr char kName[] = "/quillet-fuzz-store";

// Key shapes the fuzzer picks half the time: day, report, backup and list names, plus malformed
// ones such as a usage key with an impossible date and a report key with no suffix. The other half
// are random strings of up to 40 bytes.
const std::array<const char*, 10> kKeys{"usage_2026-03-02",
                                        "usage_2026-03-01",
                                        "daily_report_2026-03-01",
                                        "emergency_backup_1772438400",
                                        "emergency_backup_999",
                                        "workApps",
                                        "ignoredApps",
                                        "workWebsites",
                                        "usage_1999-99-99",
                                        "daily_report_"};
// Kinds the store knows, also picked half the time; otherwise the kind is up to 10 random bytes,
// so unknown kinds reach the readers too.
const std::array<const char*, 7> kKinds{"bool", "integer", "double", "string",
                                        "data", "date",    "array"};

// Adds one row built from the input. INSERT OR REPLACE lets a repeated key overwrite its earlier
// row rather than fail on the primary key, so duplicate picks from kKeys still leave a valid
// table.
void insertRow(sqlite3* db, FuzzedDataProvider& input)
{
    const std::string key =
        input.ConsumeBool()
            ? kKeys.at(input.ConsumeIntegralInRange<std::size_t>(0, kKeys.size() - 1))
            : input.ConsumeRandomLengthString(40);
    const std::string kind =
        input.ConsumeBool()
            ? kKinds.at(input.ConsumeIntegralInRange<std::size_t>(0, kKinds.size() - 1))
            : input.ConsumeRandomLengthString(10);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO preferences VALUES (?1, ?2, ?3)", -1, &insert,
                       nullptr);
    sqlite3_bind_text(insert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(insert, 2, kind.data(), static_cast<int>(kind.size()), SQLITE_TRANSIENT);
    // The choice is integer, real, text, blob or NULL, with 4 falling to the default. Text and
    // blob draw the same kind of random string, so the same bytes can reach the store under either
    // SQLite type.
    switch (input.ConsumeIntegralInRange(0, 4)) {
    case 0:
        sqlite3_bind_int64(insert, 3, input.ConsumeIntegral<std::int64_t>());
        break;
    case 1:
        sqlite3_bind_double(insert, 3, input.ConsumeFloatingPoint<double>());
        break;
    case 2: {
        const std::string text = input.ConsumeRandomLengthString(4000);
        sqlite3_bind_text(insert, 3, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        break;
    }
    case 3: {
        const std::string blob = input.ConsumeRandomLengthString(4000);
        sqlite3_bind_blob(insert, 3, blob.data(), static_cast<int>(blob.size()), SQLITE_TRANSIENT);
        break;
    }
    default:
        sqlite3_bind_null(insert, 3);
    }
    // Results are not checked. If a row does not land, the table just has fewer rows, and the
    // store reads it either way.
    sqlite3_step(insert);
    sqlite3_finalize(insert);
}

} // namespace

// libFuzzer calls this once before any input, so the silent sink covers the whole run.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Failures are logged; here they are expected by the thousand.
    quillet::setLogSink([](const QString&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace quillet;
    FuzzedDataProvider input(data, size);
    sqlite3* db = nullptr;
    // This connection keeps the shared in-memory database alive while the store opens its own
    // connection to it below.
    sqlite3_open_v2(kName, &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, "memdb");
    // The first input creates the table and every later one empties it, so rows from earlier
    // inputs never mix with this input's rows.
    sqlite3_exec(db,
                 "CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY NOT NULL,"
                 " kind TEXT NOT NULL, value) WITHOUT ROWID; DELETE FROM preferences",
                 nullptr, nullptr, nullptr);
    // From zero to eight rows; zero gives the store and manager an empty table.
    for (int rows = input.ConsumeIntegralInRange(0, 8); rows > 0; --rows) {
        insertRow(db, input);
    }
    {
        // The store and manager live in this block, so their connection is gone before the one
        // above is closed.
        SqliteOpenOptions options;
        options.attempts = 1;
        // Using the memdb VFS with the same name makes the store open the very database the rows
        // were just written to.
        options.vfs = QByteArrayLiteral("memdb");
        SqlitePreferencesStore store(QString::fromLatin1(kName), options);
        // Every typed reader is tried on every key whatever its stored kind, so each mix of kind,
        // SQLite type and requested type is read.
        for (const QString& key : store.keys()) {
            (void)store.value(key);
            (void)store.boolValue(key);
            (void)store.integerValue(key);
            (void)store.doubleValue(key);
            (void)store.stringValue(key);
            (void)store.dataValue(key);
            (void)store.dateValue(key);
            (void)store.stringArrayValue(key);
        }
        // A fixed instant and zone make each input see the same today and yesterday, so the
        // manager's date-derived keys do not change between runs.
        const FakeClock clock(QDateTime(QDate(2026, 3, 2), QTime(9, 0), Qt::UTC),
                              QTimeZone(QByteArrayLiteral("Europe/Berlin")));
        DataStorageManager manager(store, clock);
        (void)manager.loadUsage(clock.now());
        (void)manager.loadDailyReport(clock.addDays(clock.now(), -1));
        // Restoring happens only when validation fails, so the rows decide which branch runs.
        if (!manager.validateTodayData()) {
            manager.restoreFromEmergencyBackup();
        }
        // The backup is written before the pruning calls, so they see it alongside the input's own
        // backup rows.
        manager.createEmergencyBackup();
        manager.cleanupOldData(90);
        manager.cleanupOldBackups(1);
    }
    // This runs after the block has destroyed the store, and this connection is the last one on
    // the database.
    sqlite3_close(db);
    return 0;
}
