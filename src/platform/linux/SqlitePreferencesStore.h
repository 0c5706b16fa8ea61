#pragma once

#include "platform/PreferencesStore.h"

#include <QHash>

#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace quillet {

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
    // Opens (and on first use creates) the database at path, with its folder. A file
    // that is no database or fails its integrity check is moved aside, never deleted,
    // and a fresh database takes its place.
    explicit SqlitePreferencesStore(const QString& path);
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

    QString path() const { return m_path; }
    // Where a damaged database was moved at opening, or empty.
    QString movedAsidePath() const { return m_movedAsidePath; }

private:
    struct Statements;

    bool open();
    void close();
    void moveAside();
    void openInMemory();
    bool execute(const char* sql);
    void logError(const QString& what) const;

    QString m_path;
    QString m_movedAsidePath;
    sqlite3* m_db = nullptr;
    std::unique_ptr<Statements> m_statements;
    // Values other than raw data, as last read or written (nothing: known to be missing).
    // The program is the store's only writer while it runs, one instance per user, and
    // the tick reads the website lists every ten seconds.
    mutable QHash<QString, std::optional<PreferenceValue>> m_smallValues;
};

} // namespace quillet
