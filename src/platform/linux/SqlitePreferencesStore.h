#pragma once

#include "platform/PreferencesStore.h"

#include <QByteArray>
#include <QHash>

#include <chrono>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace quillet {

// How the store opens its file.
struct SqliteOpenOptions {
    // Tries before a file that is busy or cannot be read or written is given up for the run.
    int attempts = 3;
    std::chrono::milliseconds pauseBetweenAttempts{1000};
    // How long a statement waits for a lock another connection holds.
    std::chrono::milliseconds busyTimeout{5000};
    // The SQLite VFS the file is opened through; empty for the default one.
    QByteArray vfs;
};

// The preferences store as one SQLite database (one table, WAL journal, one
// transaction per write), so that a crash never leaves a half-written value.
//
//   CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value)
//   WITHOUT ROWID;
//
// kind is 'bool' | 'integer' | 'double' | 'string' | 'data' | 'date' | 'array'; a date is
// REAL seconds since 2001-01-01 UTC, an array a JSON text.
class SqlitePreferencesStore final : public PreferencesStore {
public:
    // Opens (and on first use creates) the database at path, with its folder. Only a file
    // that SQLite finds damaged (no database, corrupt, failing its check) is moved aside,
    // never deleted, and a fresh database takes its place. A file that is busy or cannot
    // be read or written (a full disk, a read-only folder) is tried again and then kept
    // as it is: the run goes on in memory.
    explicit SqlitePreferencesStore(const QString& path);
    SqlitePreferencesStore(const QString& path, const SqliteOpenOptions& options);
    ~SqlitePreferencesStore() override;

    SqlitePreferencesStore(const SqlitePreferencesStore&) = delete;
    SqlitePreferencesStore& operator=(const SqlitePreferencesStore&) = delete;

    // $XDG_DATA_HOME/quillet/preferences.sqlite3
    static QString defaultPath();

    std::optional<PreferenceValue> value(const QString& key) const override;
    bool setValue(const QString& key, const PreferenceValue& value) override;
    bool remove(const QString& key) override;
    // One transaction: all of keys go, or none.
    bool removeKeys(const QStringList& keys) override;
    QStringList keys() const override;

    // The database file, also when the run goes on in memory.
    QString path() const { return m_path; }
    // Where a damaged database was moved at opening, or empty.
    QString movedAsidePath() const { return m_movedAsidePath; }
    // Whether the file could not be used, so that nothing of this run is kept.
    bool runsInMemory() const { return m_inMemory; }
    // SQLite's word on why the file could not be used, or empty.
    QString unusableReason() const { return m_unusableReason; }

private:
    struct Statements;
    enum class OpenResult { Opened, Damaged, Unusable };

    OpenResult open(const QString& path);
    // Why the last open failed, and whether that means the file is damaged.
    OpenResult failure(int code);
    void close();
    void moveAside();
    void openInMemory();
    bool execute(const char* sql);
    void logError(const QString& what) const;

    QString m_path;
    SqliteOpenOptions m_options;
    QString m_movedAsidePath;
    bool m_inMemory = false;
    QString m_unusableReason;
    QString m_lastError;
    sqlite3* m_db = nullptr;
    std::unique_ptr<Statements> m_statements;
    // Values other than raw data, as last read or written (nothing: known to be missing).
    // The program is the store's only writer while it runs, one instance per user, and
    // the tick reads the website lists every ten seconds.
    mutable QHash<QString, std::optional<PreferenceValue>> m_smallValues;
};

} // namespace quillet
