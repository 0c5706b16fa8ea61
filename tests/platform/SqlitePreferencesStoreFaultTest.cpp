/*
 * Drives the preferences store through an SQLite VFS that injects faults. Faults at open must
 * leave the file untouched and fall back to memory, a lock is never taken for damage, and passing
 * faults are retried. Only damage found by SQLite moves the file aside, and failed writes and
 * reads are logged without changing or caching values. Each test first writes a healthy file, then
 * turns faults on through FaultInjectingVfs's static switches.
 */
#include "platform/linux/SqlitePreferencesStore.h"

#include "support/FaultInjectingVfs.h"
#include "support/LogCapture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <functional>

using namespace std::chrono_literals;

namespace quillet {
namespace {

using testing::FaultInjectingVfs;

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class SqlitePreferencesStoreFaultTest : public ::testing::Test {
protected:
    SqlitePreferencesStoreFaultTest()
    {
        // Three attempts with a 1 ms pause keep the retry tests fast. Naming the fault VFS is what
        // lets the switches reach this store's file access.
        options.attempts = 3;
        options.pauseBetweenAttempts = 1ms;
        options.busyTimeout = 20ms;
        options.vfs = FaultInjectingVfs::name();
    }

    // A healthy store holding a day and a setting, closed as after a normal quit.
    void storeSomeDays()
    {
        // The store is destroyed at the end of this scope, which closes the file as a normal quit
        // would.
        SqlitePreferencesStore store(path, options);
        ASSERT_FALSE(store.runsInMemory());
        ASSERT_TRUE(store.setData(QStringLiteral("usage_2026-12-12"), QByteArray("[1]")));
        ASSERT_TRUE(store.setStringArray(QStringLiteral("workApps"), {QStringLiteral("code")}));
    }

    // What a start without faults finds in the file.
    void expectTheDaysAreThere() const
    {
        // Opened without the options, so the fault VFS is not named for this check.
        SqlitePreferencesStore store(path);
        EXPECT_FALSE(store.runsInMemory());
        EXPECT_TRUE(store.movedAsidePath().isEmpty());
        EXPECT_EQ(store.dataValue(QStringLiteral("usage_2026-12-12")), QByteArray("[1]"));
        EXPECT_EQ(store.stringArrayValue(QStringLiteral("workApps")),
                  QStringList{QStringLiteral("code")});
    }

    // Files moved aside beside the store.
    QStringList movedAside() const
    {
        return QDir(folder.path()).entryList({QStringLiteral("*damaged*")}, QDir::Files);
    }

    // Declared first, so the fault scope is built before the folder and store path and destroyed
    // after them.
    FaultInjectingVfs::Scope faults;
    QTemporaryDir folder;
    // Depends on folder being declared, and so built, before it.
    QString path = folder.path() + QStringLiteral("/preferences.sqlite3");
    SqliteOpenOptions options;
};

TEST_F(SqlitePreferencesStoreFaultTest, AStoreThatCannotBeUsedAtStartIsKeptAndTheRunGoesOnInMemory)
{
    struct Case {
        const char* name;
        std::function<void()> fault;
    };
    // Each fault lasts through all three attempts (1000 failing opens outlast them), so the store
    // has to give up.
    const Case cases[]{
        {"disk full",
         [] {
             FaultInjectingVfs::setDiskFull(true);
         }},
        {"read-only folder",
         [] {
             FaultInjectingVfs::setReadOnlyFolder(true);
         }},
        {"input/output error",
         [] {
             FaultInjectingVfs::failNextOpens(1000, SQLITE_IOERR);
         }},
        {"failing reads",
         [] {
             FaultInjectingVfs::setFailingReads(true);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the previous case's file so each case starts from a freshly written store.
        QFile::remove(path);
        storeSomeDays();
        const QByteArray before = fileBytes(path);
        ASSERT_FALSE(before.isEmpty());

        // Cleared before injecting, so only this case's fault is active during the open below.
        FaultInjectingVfs::clear();
        c.fault();
        testing::LogCapture log;
        {
            SqlitePreferencesStore store(path, options);
            EXPECT_TRUE(store.runsInMemory());
            EXPECT_FALSE(store.unusableReason().isEmpty());
            EXPECT_TRUE(store.movedAsidePath().isEmpty());
            // Three opens match three attempts, and the two retry lines fall between them.
            EXPECT_EQ(FaultInjectingVfs::openCount(), 3) << "tried three times";
            // The in-memory store starts empty, because the stored day and setting are not copied
            // in. Writes and reads still work for the run.
            EXPECT_TRUE(store.keys().isEmpty());
            EXPECT_TRUE(store.setBool(QStringLiteral("hasCompletedOnboarding"), true));
            EXPECT_EQ(store.boolValue(QStringLiteral("hasCompletedOnboarding")), true);
        }
        const QStringList failures = log.linesStartingWith(QStringLiteral("❌"));
        ASSERT_EQ(failures.size(), 1);
        EXPECT_TRUE(failures.first().contains(path));
        EXPECT_EQ(log.linesStartingWith(QStringLiteral("🔄")).size(), 2);

        FaultInjectingVfs::clear();
        // The byte comparison shows that the failed start wrote nothing to the file.
        EXPECT_EQ(fileBytes(path), before) << "the file is left as it was";
        EXPECT_TRUE(movedAside().isEmpty());
        expectTheDaysAreThere();
    }
}

TEST_F(SqlitePreferencesStoreFaultTest, AStoreLockedByAnotherConnectionIsNeverMovedAside)
{
    storeSomeDays();
    sqlite3* holder = nullptr;
    // A second connection through SQLite's default VFS, outside the store.
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &holder), SQLITE_OK);
    // An exclusive lock that lasts until the connection closes: nobody else can read.
    ASSERT_EQ(sqlite3_exec(holder, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    {
        testing::LogCapture log;
        // A lock makes opening fail as busy rather than as damage. The file must stay in place
        // even after the 20 ms busy timeout runs out on every attempt.
        SqlitePreferencesStore store(path, options);
        EXPECT_TRUE(store.runsInMemory());
        EXPECT_TRUE(store.movedAsidePath().isEmpty());
        EXPECT_EQ(log.linesStartingWith(QStringLiteral("❌")).size(), 1);
    }
    // Closing the holder releases the lock so the final check can read the file.
    sqlite3_close(holder);
    EXPECT_TRUE(movedAside().isEmpty());
    expectTheDaysAreThere();
}

TEST_F(SqlitePreferencesStoreFaultTest, AFaultThatPassesBetweenAttemptsOpensTheFile)
{
    storeSomeDays();
    // Two failing opens against three attempts: the third attempt succeeds after two retry lines,
    // with no failure line.
    FaultInjectingVfs::failNextOpens(2, SQLITE_IOERR);
    testing::LogCapture log;
    SqlitePreferencesStore store(path, options);

    EXPECT_FALSE(store.runsInMemory());
    EXPECT_EQ(store.dataValue(QStringLiteral("usage_2026-12-12")), QByteArray("[1]"));
    EXPECT_TRUE(log.linesStartingWith(QStringLiteral("❌")).isEmpty());
    EXPECT_EQ(log.linesStartingWith(QStringLiteral("🔄")).size(), 2);
}

TEST_F(SqlitePreferencesStoreFaultTest, OnlyDamageFoundBySqliteMovesTheFileAside)
{
    storeSomeDays();
    // Pages of the table overwritten: the header is sound, the content is not.
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // At least two 4096-byte pages, so overwriting the second page leaves the first page, with
        // its header, intact.
        ASSERT_GE(file.size(), 8192);
        file.seek(4096);
        file.write(QByteArray(4096, '\x5a'));
    }
    testing::LogCapture log;
    SqlitePreferencesStore store(path, options);

    EXPECT_FALSE(store.runsInMemory()) << "a fresh file takes its place";
    EXPECT_FALSE(store.movedAsidePath().isEmpty());
    EXPECT_TRUE(QFile::exists(store.movedAsidePath()));
    EXPECT_EQ(movedAside().size(), 1);
    // Damage is moved aside at once, and a fresh file takes its path, which is why the store has
    // no keys.
    EXPECT_TRUE(log.linesStartingWith(QStringLiteral("🔄")).isEmpty()) << "damage is not retried";
    EXPECT_TRUE(store.keys().isEmpty());
}

TEST_F(SqlitePreferencesStoreFaultTest, AWriteThatFailsIsReportedAndTheSameWriteSucceedsLater)
{
    storeSomeDays();
    SqlitePreferencesStore store(path, options);
    ASSERT_FALSE(store.runsInMemory());
    const QString key = QStringLiteral("usage_2026-12-12");

    // With the disk full, each of the three writes fails and logs one failure line, while the
    // connection stays open.
    FaultInjectingVfs::setDiskFull(true);
    {
        testing::LogCapture log;
        EXPECT_FALSE(store.setData(key, QByteArray("[1,2]")));
        EXPECT_FALSE(store.setStringArray(QStringLiteral("workApps"), {}));
        EXPECT_FALSE(store.removeKeys({key}));
        EXPECT_EQ(log.linesStartingWith(QStringLiteral("❌")).size(), 3);
    }
    EXPECT_EQ(store.dataValue(key), QByteArray("[1]")) << "the stored value is still read";
    EXPECT_EQ(store.stringArrayValue(QStringLiteral("workApps")),
              QStringList{QStringLiteral("code")});

    FaultInjectingVfs::setDiskFull(false);
    // The same write succeeds once space is back, and a new connection finds it in the file.
    EXPECT_TRUE(store.setData(key, QByteArray("[1,2]")));
    SqlitePreferencesStore reopened(path);
    EXPECT_EQ(reopened.dataValue(key), QByteArray("[1,2]"));
}

TEST_F(SqlitePreferencesStoreFaultTest, AReadThatFailsIsNotRememberedAsAMissingValue)
{
    storeSomeDays();
    SqlitePreferencesStore store(path, options);
    ASSERT_FALSE(store.runsInMemory());
    // Written by another connection, so that reading it has to go to the disk.
    {
        SqlitePreferencesStore other(path);
        ASSERT_TRUE(other.setBool(QStringLiteral("analyticsEnabled"), false));
    }

    FaultInjectingVfs::setFailingReads(true);
    {
        testing::LogCapture log;
        // EXPECT_FALSE tests the optional, so the failing read must give no value at all, not the
        // stored false.
        EXPECT_FALSE(store.boolValue(QStringLiteral("analyticsEnabled")));
        EXPECT_EQ(log.linesStartingWith(QStringLiteral("❌")).size(), 1);
    }
    FaultInjectingVfs::setFailingReads(false);
    // The value is read again rather than a miss being remembered from the failed read.
    EXPECT_EQ(store.boolValue(QStringLiteral("analyticsEnabled")), false);
}

} // namespace
} // namespace quillet
