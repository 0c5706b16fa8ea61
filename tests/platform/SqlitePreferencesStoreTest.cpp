/*
 * Tests the preferences store on a real file. Values of each kind survive reopening, the file has
 * the documented table in WAL mode, and rows whose kind and value disagree read as missing. Large
 * values fit, a garbage file is moved aside for a fresh store, and an unusable folder falls back
 * to memory. A hard kill of the writer process never loses a returned write. RawDatabase reads the
 * file through SQLite directly, past the store.
 */
#include "platform/linux/SqlitePreferencesStore.h"

#include "support/LogCapture.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <csignal>
#include <memory>

namespace quillet {
namespace {

// Direct access to the file, to check its format as another tool would see it.
class RawDatabase {
public:
    explicit RawDatabase(const QString& path)
    {
        // No create flag is passed, so only an existing file is opened.
        sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr);
    }
    ~RawDatabase() { sqlite3_close(m_db); }

    // Each row's columns are joined with '|', and SQL NULL becomes the text NULL: the row (a,
    // array, text, ["x"]) reads `a|array|text|["x"]`.
    QStringList query(const char* sql) const
    {
        QStringList rows;
        sqlite3_exec(
            m_db, sql,
            [](void* out, int columns, char** values, char**) {
                QStringList row;
                for (int i = 0; i < columns; ++i) {
                    row.append(values[i] ? QString::fromUtf8(values[i]) : QStringLiteral("NULL"));
                }
                static_cast<QStringList*>(out)->append(row.join(QLatin1Char('|')));
                // Returning 0 lets sqlite3_exec go on to the next row.
                return 0;
            },
            &rows, nullptr);
        return rows;
    }
    void execute(const char* sql) const { sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr); }

private:
    sqlite3* m_db = nullptr;
};

class SqlitePreferencesStoreTest : public ::testing::Test {
protected:
    QTemporaryDir folder;
    // The nested folders do not exist yet, so opening the store has to create them.
    QString path = folder.path() + QStringLiteral("/nested/quillet/preferences.sqlite3");
};

TEST_F(SqlitePreferencesStoreTest, CreatesItsFolderAndKeepsValuesAcrossReopening)
{
    const QDateTime date(QDate(2026, 12, 13), QTime(0, 0), Qt::UTC);
    {
        SqlitePreferencesStore store(path);
        store.setBool(QStringLiteral("hasCompletedOnboarding"), true);
        store.setInteger(QStringLiteral("sessionCount_2026-12-13"), 3);
        store.setDouble(QStringLiteral("ratio"), 0.25);
        store.setString(QStringLiteral("DeviceUniqueId"), QStringLiteral("ABC"));
        store.setData(QStringLiteral("usage_2026-12-13"), QByteArray("[]"));
        store.setDate(QStringLiteral("lastAnalyticsReportDate"), date);
        store.setStringArray(QStringLiteral("workApps"), {QStringLiteral("com.figma.Desktop")});
    }
    ASSERT_TRUE(QFile::exists(path));
    SqlitePreferencesStore store(path);
    EXPECT_EQ(store.boolValue(QStringLiteral("hasCompletedOnboarding")), true);
    EXPECT_EQ(store.integerValue(QStringLiteral("sessionCount_2026-12-13")), 3);
    EXPECT_EQ(store.doubleValue(QStringLiteral("ratio")), 0.25);
    EXPECT_EQ(store.stringValue(QStringLiteral("DeviceUniqueId")), QStringLiteral("ABC"));
    EXPECT_EQ(store.dataValue(QStringLiteral("usage_2026-12-13")), QByteArray("[]"));
    EXPECT_EQ(store.dateValue(QStringLiteral("lastAnalyticsReportDate")), date);
    EXPECT_EQ(store.stringArrayValue(QStringLiteral("workApps")),
              QStringList{QStringLiteral("com.figma.Desktop")});
    // Seven setters on seven distinct keys give seven keys.
    EXPECT_EQ(store.keys().size(), 7);
}

TEST_F(SqlitePreferencesStoreTest, KeysRemovedTogetherStayRemovedAfterReopening)
{
    {
        SqlitePreferencesStore store(path);
        for (int day = 1; day <= 9; ++day) {
            // %1 fills one digit, giving usage_2026-01-01 through usage_2026-01-09.
            store.setData(QStringLiteral("usage_2026-01-0%1").arg(day), QByteArray("[]"));
        }
        // The three keys are removed in one call. Reopening shows that the removal reached the
        // file.
        ASSERT_TRUE(store.removeKeys({QStringLiteral("usage_2026-01-01"),
                                      QStringLiteral("usage_2026-01-05"),
                                      QStringLiteral("usage_2026-01-09")}));
    }
    SqlitePreferencesStore store(path);
    EXPECT_EQ(store.keys().size(), 6);
    EXPECT_FALSE(store.contains(QStringLiteral("usage_2026-01-05")));
    EXPECT_TRUE(store.contains(QStringLiteral("usage_2026-01-04")));
}

TEST_F(SqlitePreferencesStoreTest, WritesTheDocumentedFileFormat)
{
    {
        SqlitePreferencesStore store(path);
        store.setBool(QStringLiteral("b"), true);
        store.setDate(QStringLiteral("d"), QDateTime(QDate(2001, 1, 2), QTime(0, 0), Qt::UTC));
        store.setStringArray(QStringLiteral("a"), {QStringLiteral("x")});
        store.setData(QStringLiteral("u"), QByteArray("[1]"));
    }
    RawDatabase raw(path);
    EXPECT_EQ(raw.query("PRAGMA journal_mode"), QStringList{QStringLiteral("wal")});
    // Arrays are stored as JSON text, bools as integers, dates as real seconds and data as blobs.
    // 2001-01-02 00:00 UTC stored as 86400.0 is one day, so dates count seconds from 2001-01-01
    // UTC.
    EXPECT_EQ(
        raw.query("SELECT key, kind, typeof(value), value FROM preferences ORDER BY key"),
        (QStringList{QStringLiteral("a|array|text|[\"x\"]"), QStringLiteral("b|bool|integer|1"),
                     QStringLiteral("d|date|real|86400.0"), QStringLiteral("u|data|blob|[1]")}));
    const QStringList schema =
        raw.query("SELECT sql FROM sqlite_master WHERE name = 'preferences'");
    ASSERT_EQ(schema.size(), 1);
    EXPECT_TRUE(schema.first().contains(QStringLiteral("WITHOUT ROWID")));
}

TEST_F(SqlitePreferencesStoreTest, RowsWhoseKindAndValueDisagreeReadAsMissing)
{
    {
        // Opening once creates the table, so the raw inserts below have a table to go into.
        SqlitePreferencesStore store(path);
    }
    RawDatabase raw(path);
    // Each row breaks one rule: a bool as text, an array that is an object, truncated JSON, a date
    // as text, an unknown kind, and a string holding the invalid byte 0xFF.
    raw.execute("INSERT INTO preferences VALUES ('b', 'bool', 'yes'),"
                " ('a', 'array', '{\"not\":\"an array\"}'), ('j', 'array', '[1,'),"
                " ('d', 'date', 'monday'), ('x', 'mystery', 1),"
                " ('s', 'string', CAST(X'66FF6F' AS TEXT))");
    SqlitePreferencesStore store(path);
    EXPECT_FALSE(store.value(QStringLiteral("b")));
    EXPECT_FALSE(store.value(QStringLiteral("a")));
    EXPECT_FALSE(store.value(QStringLiteral("j")));
    EXPECT_FALSE(store.value(QStringLiteral("d")));
    EXPECT_FALSE(store.value(QStringLiteral("x")));
    // Invalid UTF-8 is repaired, not fatal.
    EXPECT_EQ(store.stringValue(QStringLiteral("s")), QStringLiteral("f\uFFFDo"));
}

TEST_F(SqlitePreferencesStoreTest, HoldsLargeValues)
{
    // 10 MiB in one value, stored and read back whole.
    const QByteArray tenMegabytes(10 * 1024 * 1024, 'q');
    {
        SqlitePreferencesStore store(path);
        ASSERT_TRUE(store.setData(QStringLiteral("usage_2026-12-13"), tenMegabytes));
    }
    SqlitePreferencesStore store(path);
    EXPECT_EQ(store.dataValue(QStringLiteral("usage_2026-12-13")), tenMegabytes);
}

TEST_F(SqlitePreferencesStoreTest, AGarbageFileIsMovedAsideAndAFreshStoreStarts)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    // 23 bytes repeated 400 times gives 9200 bytes of text, not an SQLite file.
    const QByteArray garbage = QByteArray("this is not a database ").repeated(400);
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(garbage);
    }
    testing::LogCapture log;
    SqlitePreferencesStore store(path);

    EXPECT_TRUE(store.keys().isEmpty());
    EXPECT_TRUE(store.setBool(QStringLiteral("hasCompletedOnboarding"), true));
    EXPECT_EQ(store.boolValue(QStringLiteral("hasCompletedOnboarding")), true);

    const QString aside = store.movedAsidePath();
    ASSERT_FALSE(aside.isEmpty());
    // The aside name appends ".damaged-" and an eight-digit then six-digit stamp, for example
    // preferences.sqlite3.damaged-20261213-093000.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("preferences\\.sqlite3\\.damaged-\\d{8}-\\d{6}$"))
                    .match(aside)
                    .hasMatch());
    QFile moved(aside);
    ASSERT_TRUE(moved.open(QIODevice::ReadOnly));
    EXPECT_EQ(moved.readAll(), garbage);
    // Exactly one log line is expected: a failure line naming the file that was moved aside.
    ASSERT_EQ(log.lines().size(), 1);
    EXPECT_TRUE(log.lines().first().startsWith(QStringLiteral("❌")));
    EXPECT_TRUE(log.lines().first().contains(aside));
}

TEST_F(SqlitePreferencesStoreTest, AnUnusableLocationStillGivesAWorkingStoreForTheRun)
{
    // A file where the folder should be: nothing can be created there.
    QFile blocker(folder.path() + QStringLiteral("/nested"));
    // A plain file named "nested" stops the store from creating the nested/quillet folders.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    testing::LogCapture log;
    SqliteOpenOptions options;
    // The default attempts are kept, and only the pause between them is cut to 1 ms.
    options.pauseBetweenAttempts = std::chrono::milliseconds(1);
    SqlitePreferencesStore store(path, options);
    EXPECT_TRUE(store.runsInMemory());
    EXPECT_TRUE(store.setString(QStringLiteral("k"), QStringLiteral("v")));
    EXPECT_EQ(store.stringValue(QStringLiteral("k")), QStringLiteral("v"));
    EXPECT_FALSE(log.linesStartingWith(QStringLiteral("❌")).isEmpty());
}

TEST_F(SqlitePreferencesStoreTest, AHardKillNeverLosesAReturnedWriteNorDamagesTheFile)
{
    const QString key = QStringLiteral("usage_2026-12-13");
    for (int round = 0; round < 3; ++round) {
        QProcess writer;
        // PREFERENCES_STORE_WRITER is defined by the build as the path of the writer program.
        writer.start(QStringLiteral(PREFERENCES_STORE_WRITER), {path, key});
        ASSERT_TRUE(writer.waitForStarted());

        // Killed after a random number of returned writes, that is at a random moment.
        const int killAfter = QRandomGenerator::global()->bounded(20, 300);
        QByteArray output;
        // A single read may bring several lines, so the count can pass killAfter.
        while (output.count('\n') < killAfter) {
            ASSERT_TRUE(writer.waitForReadyRead(10000)) << "the writer stopped writing";
            output += writer.readAllStandardOutput();
        }
        ::kill(static_cast<pid_t>(writer.processId()), SIGKILL);
        ASSERT_TRUE(writer.waitForFinished(10000));
        // Collects the lines written before the kill that had not been read yet.
        output += writer.readAllStandardOutput();

        // trimmed drops the final newline, so the last element is the last counter the writer
        // reported.
        const QList<QByteArray> lines = output.trimmed().split('\n');
        const qint64 lastReturned = lines.last().toLongLong();
        // Each reported line follows a returned write, so the writer had returned at least
        // killAfter writes.
        ASSERT_GE(lastReturned, killAfter);

        {
            RawDatabase raw(path);
            // Opened and closed before the store, so the integrity check runs on the file as the
            // kill left it.
            EXPECT_EQ(raw.query("PRAGMA integrity_check"), QStringList{QStringLiteral("ok")});
        }
        SqlitePreferencesStore store(path);
        // The file is sound, so nothing is moved aside.
        EXPECT_TRUE(store.movedAsidePath().isEmpty());
        const std::optional<QByteArray> stored = store.dataValue(key);
        ASSERT_TRUE(stored.has_value());
        const QJsonDocument document = QJsonDocument::fromJson(*stored);
        ASSERT_TRUE(document.isArray()) << "a half-written value";
        // The writer stores a one-element array of an object, so the counter is read from its
        // first element.
        const qint64 counter = document.array().first()[QStringLiteral("counter")].toInteger();
        // The write after the last reported one may have completed before the kill.
        EXPECT_TRUE(counter == lastReturned || counter == lastReturned + 1)
            << "stored " << counter << ", last returned " << lastReturned;
    }
}

} // namespace
} // namespace quillet
