#include "platform/linux/SqlitePreferencesStore.h"

#include "platform/Log.h"
#include "platform/ReferenceDate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QStandardPaths>

#include <sqlite3.h>

#include <algorithm>
#include <thread>

namespace quillet {
namespace {

constexpr char kInMemory[] = ":memory:";

const char* const kSchema = "CREATE TABLE IF NOT EXISTS preferences ("
                            " key TEXT PRIMARY KEY NOT NULL,"
                            " kind TEXT NOT NULL,"
                            " value"
                            ") WITHOUT ROWID";

struct StatementDeleter {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

// Resets a prepared statement when the scope ends, whatever path leaves it.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* statement)
        : m_statement(statement)
    {
    }
    ~StatementUse()
    {
        sqlite3_reset(m_statement);
        sqlite3_clear_bindings(m_statement);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

private:
    sqlite3_stmt* m_statement;
};

void bindText(sqlite3_stmt* statement, int index, const QByteArray& utf8)
{
    sqlite3_bind_text64(statement, index, utf8.constData(),
                        static_cast<sqlite3_uint64>(utf8.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
}

QByteArray columnBytes(sqlite3_stmt* statement, int column)
{
    const void* bytes = sqlite3_column_blob(statement, column);
    const int size = sqlite3_column_bytes(statement, column);
    return QByteArray(static_cast<const char*>(bytes), size);
}

// The value of the current row, or nothing when its kind and its stored type disagree.
std::optional<PreferenceValue> rowValue(sqlite3_stmt* statement)
{
    const QByteArray kind = columnBytes(statement, 0);
    const int type = sqlite3_column_type(statement, 1);
    if (kind == "bool" && type == SQLITE_INTEGER) {
        return PreferenceValue(sqlite3_column_int64(statement, 1) != 0);
    }
    if (kind == "integer" && type == SQLITE_INTEGER) {
        return PreferenceValue(static_cast<qint64>(sqlite3_column_int64(statement, 1)));
    }
    if (kind == "double" && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
        return PreferenceValue(sqlite3_column_double(statement, 1));
    }
    if (kind == "string" && type == SQLITE_TEXT) {
        return PreferenceValue(QString::fromUtf8(columnBytes(statement, 1)));
    }
    if (kind == "data" && (type == SQLITE_BLOB || type == SQLITE_TEXT)) {
        return PreferenceValue(columnBytes(statement, 1));
    }
    if (kind == "date" && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
        const QDateTime date =
            dateFromSecondsSinceReferenceDate(sqlite3_column_double(statement, 1));
        if (!date.isValid()) {
            return std::nullopt;
        }
        return PreferenceValue(date);
    }
    if (kind == "array" && type == SQLITE_TEXT) {
        QJsonParseError error{};
        const QJsonDocument document = QJsonDocument::fromJson(columnBytes(statement, 1), &error);
        if (error.error != QJsonParseError::NoError || !document.isArray()) {
            return std::nullopt;
        }
        return PreferenceValue(document.array());
    }
    return std::nullopt;
}

// Binds kind (index 2) and value (index 3) of a write.
void bindValue(sqlite3_stmt* statement, const PreferenceValue& value)
{
    std::visit(
        [statement](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, bool>) {
                sqlite3_bind_text(statement, 2, "bool", -1, SQLITE_STATIC);
                sqlite3_bind_int64(statement, 3, v ? 1 : 0);
            } else if constexpr (std::is_same_v<T, qint64>) {
                sqlite3_bind_text(statement, 2, "integer", -1, SQLITE_STATIC);
                sqlite3_bind_int64(statement, 3, v);
            } else if constexpr (std::is_same_v<T, double>) {
                sqlite3_bind_text(statement, 2, "double", -1, SQLITE_STATIC);
                sqlite3_bind_double(statement, 3, v);
            } else if constexpr (std::is_same_v<T, QString>) {
                sqlite3_bind_text(statement, 2, "string", -1, SQLITE_STATIC);
                bindText(statement, 3, v.toUtf8());
            } else if constexpr (std::is_same_v<T, QByteArray>) {
                sqlite3_bind_text(statement, 2, "data", -1, SQLITE_STATIC);
                // A zero-length blob must still be a blob, not NULL.
                sqlite3_bind_blob64(statement, 3, v.isEmpty() ? "" : v.constData(),
                                    static_cast<sqlite3_uint64>(v.size()), SQLITE_TRANSIENT);
            } else if constexpr (std::is_same_v<T, QDateTime>) {
                sqlite3_bind_text(statement, 2, "date", -1, SQLITE_STATIC);
                sqlite3_bind_double(statement, 3, secondsSinceReferenceDate(v));
            } else if constexpr (std::is_same_v<T, QJsonArray>) {
                sqlite3_bind_text(statement, 2, "array", -1, SQLITE_STATIC);
                bindText(statement, 3, QJsonDocument(v).toJson(QJsonDocument::Compact));
            }
        },
        value);
}

} // namespace

struct SqlitePreferencesStore::Statements {
    Statement select;
    Statement upsert;
    Statement remove;
    Statement keys;
};

SqlitePreferencesStore::SqlitePreferencesStore(const QString& path)
    : SqlitePreferencesStore(path, SqliteOpenOptions{})
{
}

SqlitePreferencesStore::SqlitePreferencesStore(const QString& path,
                                               const SqliteOpenOptions& options)
    : m_path(path)
    , m_options(options)
{
    OpenResult result = OpenResult::Unusable;
    for (int attempt = 1; attempt <= std::max(m_options.attempts, 1); ++attempt) {
        if (attempt > 1) {
            logLine(QStringLiteral("🔄 偏好设置数据库暂时无法使用（%1），%2 毫秒后重试")
                        .arg(m_lastError)
                        .arg(m_options.pauseBetweenAttempts.count()));
            std::this_thread::sleep_for(m_options.pauseBetweenAttempts);
        }
        result = open(m_path);
        if (result == OpenResult::Opened) {
            return;
        }
        close();
        // Damage does not heal by waiting; a full disk, a lock or a failing device may.
        if (result == OpenResult::Damaged) {
            break;
        }
    }
    if (result == OpenResult::Damaged) {
        moveAside();
        if (!m_movedAsidePath.isEmpty()) {
            if (open(m_path) == OpenResult::Opened) {
                return;
            }
            close();
        }
    }
    m_inMemory = true;
    m_unusableReason = m_lastError;
    logLine(QStringLiteral("❌ 无法打开偏好设置数据库 %1，本次运行的数据不会保存: %2")
                .arg(m_path, m_unusableReason));
    openInMemory();
}

SqlitePreferencesStore::~SqlitePreferencesStore()
{
    close();
}

QString SqlitePreferencesStore::defaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/quillet/preferences.sqlite3");
}

SqlitePreferencesStore::OpenResult SqlitePreferencesStore::open(const QString& path)
{
    const bool inMemory = path == QLatin1String(kInMemory);
    if (!inMemory) {
        QDir().mkpath(QFileInfo(path).absolutePath());
    }
    // Pages are cached one by one as they are read, not twenty at once on the first read:
    // the store is small. Only possible before SQLite's first use, so done once.
    [[maybe_unused]] static const int pageCacheConfigured =
        sqlite3_config(SQLITE_CONFIG_PAGECACHE, nullptr, 0, 0);
    const int opened = sqlite3_open_v2(
        QFile::encodeName(path).constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
        inMemory || m_options.vfs.isEmpty() ? nullptr : m_options.vfs.constData());
    if (opened != SQLITE_OK) {
        return failure(opened);
    }
    sqlite3_extended_result_codes(m_db, 1);
    sqlite3_busy_timeout(m_db, static_cast<int>(m_options.busyTimeout.count()));
    // synchronous=FULL: a write that returned survives a power cut, not only a crash.
    // A cache of 256 KiB holds what an autosave reads and writes; the default of 2 MB would
    // keep the pages of every stored day that start-up read.
    for (const char* pragma :
         {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL", "PRAGMA cache_size=-256"}) {
        const int code = sqlite3_exec(m_db, pragma, nullptr, nullptr, nullptr);
        if (code != SQLITE_OK) {
            return failure(code);
        }
    }
    sqlite3_stmt* check = nullptr;
    const int prepared = sqlite3_prepare_v2(m_db, "PRAGMA quick_check", -1, &check, nullptr);
    if (prepared != SQLITE_OK) {
        return failure(prepared);
    }
    const Statement checkStatement(check);
    const int stepped = sqlite3_step(check);
    if (stepped != SQLITE_ROW) {
        return failure(stepped);
    }
    const QString verdict = QString::fromUtf8(columnBytes(check, 0));
    if (verdict != QLatin1String("ok")) {
        m_lastError = verdict;
        return OpenResult::Damaged;
    }
    const int created = sqlite3_exec(m_db, kSchema, nullptr, nullptr, nullptr);
    if (created != SQLITE_OK) {
        return failure(created);
    }
    int code = SQLITE_OK;
    auto prepare = [this, &code](const char* sql, Statement& into) {
        sqlite3_stmt* statement = nullptr;
        code = sqlite3_prepare_v3(m_db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
        into.reset(statement);
        return code == SQLITE_OK;
    };
    m_statements = std::make_unique<Statements>();
    if (prepare("SELECT kind, value FROM preferences WHERE key = ?1", m_statements->select) &&
        prepare("INSERT INTO preferences (key, kind, value) VALUES (?1, ?2, ?3)"
                " ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                m_statements->upsert) &&
        prepare("DELETE FROM preferences WHERE key = ?1", m_statements->remove) &&
        prepare("SELECT key FROM preferences", m_statements->keys)) {
        return OpenResult::Opened;
    }
    return failure(code);
}

SqlitePreferencesStore::OpenResult SqlitePreferencesStore::failure(int code)
{
    m_lastError =
        m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString::fromUtf8(sqlite3_errstr(code));
    // Only SQLite's own verdict of damage moves a file aside: a full disk, a read-only
    // folder, a lock held elsewhere or a failing read says nothing about the data in it.
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB ? OpenResult::Damaged
                                                                 : OpenResult::Unusable;
}

void SqlitePreferencesStore::close()
{
    m_statements.reset();
    if (m_db) {
        sqlite3_close(m_db);
        m_db = nullptr;
    }
}

void SqlitePreferencesStore::moveAside()
{
    const QString suffix =
        QStringLiteral(".damaged-%1")
            .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")));
    m_movedAsidePath = m_path + suffix;
    if (!QFile::rename(m_path, m_movedAsidePath)) {
        logError(QStringLiteral("❌ 无法移走损坏的偏好设置数据库 %1").arg(m_path));
        m_movedAsidePath.clear();
        return;
    }
    // The journal files belong to the damaged database; they go with it.
    for (const char* journal : {"-wal", "-shm"}) {
        const QString from = m_path + QLatin1String(journal);
        if (QFile::exists(from)) {
            QFile::rename(from, m_movedAsidePath + QLatin1String(journal));
        }
    }
    logError(
        QStringLiteral("❌ 偏好设置数据库已损坏，已移至 %1 并新建空数据库").arg(m_movedAsidePath));
}

void SqlitePreferencesStore::openInMemory()
{
    if (open(QLatin1String(kInMemory)) != OpenResult::Opened) {
        close();
    }
}

bool SqlitePreferencesStore::execute(const char* sql)
{
    return sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

void SqlitePreferencesStore::logError(const QString& what) const
{
    if (m_db) {
        logLine(what + QStringLiteral(": ") + QString::fromUtf8(sqlite3_errmsg(m_db)));
    } else {
        logLine(what);
    }
}

std::optional<PreferenceValue> SqlitePreferencesStore::value(const QString& key) const
{
    if (!m_statements) {
        return std::nullopt;
    }
    const auto cached = m_smallValues.constFind(key);
    if (cached != m_smallValues.constEnd()) {
        return *cached;
    }
    sqlite3_stmt* select = m_statements->select.get();
    const StatementUse use(select);
    bindText(select, 1, key.toUtf8());
    std::optional<PreferenceValue> value;
    const int stepped = sqlite3_step(select);
    if (stepped == SQLITE_ROW) {
        value = rowValue(select);
    } else if (stepped != SQLITE_DONE) {
        // A read that failed says nothing about the value: it is not remembered as missing.
        logError(QStringLiteral("❌ 无法读取偏好设置 %1").arg(key));
        return std::nullopt;
    }
    if (!value || !std::holds_alternative<QByteArray>(*value)) {
        m_smallValues.insert(key, value);
    }
    return value;
}

bool SqlitePreferencesStore::setValue(const QString& key, const PreferenceValue& value)
{
    if (!m_statements) {
        return false;
    }
    sqlite3_stmt* upsert = m_statements->upsert.get();
    const StatementUse use(upsert);
    bindText(upsert, 1, key.toUtf8());
    bindValue(upsert, value);
    if (sqlite3_step(upsert) != SQLITE_DONE) {
        logError(QStringLiteral("❌ 无法保存偏好设置 %1").arg(key));
        return false;
    }
    if (std::holds_alternative<QByteArray>(value)) {
        m_smallValues.remove(key);
    } else {
        m_smallValues.insert(key, value);
    }
    return true;
}

bool SqlitePreferencesStore::remove(const QString& key)
{
    if (!m_statements) {
        return false;
    }
    sqlite3_stmt* remove = m_statements->remove.get();
    const StatementUse use(remove);
    bindText(remove, 1, key.toUtf8());
    if (sqlite3_step(remove) != SQLITE_DONE) {
        logError(QStringLiteral("❌ 无法删除偏好设置 %1").arg(key));
        return false;
    }
    m_smallValues.insert(key, std::nullopt);
    return true;
}

bool SqlitePreferencesStore::removeKeys(const QStringList& keys)
{
    if (!m_statements) {
        return false;
    }
    if (keys.isEmpty()) {
        return true;
    }
    // One commit, so one sync to disk, however many keys go.
    if (!execute("BEGIN IMMEDIATE")) {
        logError(QStringLiteral("❌ 无法删除偏好设置 %1").arg(keys.join(QStringLiteral(", "))));
        return false;
    }
    sqlite3_stmt* remove = m_statements->remove.get();
    for (const QString& key : keys) {
        const StatementUse use(remove);
        bindText(remove, 1, key.toUtf8());
        if (sqlite3_step(remove) != SQLITE_DONE) {
            logError(QStringLiteral("❌ 无法删除偏好设置 %1").arg(key));
            execute("ROLLBACK");
            return false;
        }
    }
    if (!execute("COMMIT")) {
        logError(QStringLiteral("❌ 无法删除偏好设置 %1").arg(keys.join(QStringLiteral(", "))));
        execute("ROLLBACK");
        return false;
    }
    for (const QString& key : keys) {
        m_smallValues.insert(key, std::nullopt);
    }
    return true;
}

QStringList SqlitePreferencesStore::keys() const
{
    QStringList keys;
    if (!m_statements) {
        return keys;
    }
    sqlite3_stmt* select = m_statements->keys.get();
    const StatementUse use(select);
    while (sqlite3_step(select) == SQLITE_ROW) {
        keys.append(QString::fromUtf8(columnBytes(select, 0)));
    }
    return keys;
}

} // namespace quillet
