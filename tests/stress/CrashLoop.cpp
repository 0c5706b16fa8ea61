// The crash loop: starts the child (CrashLoopChild.cpp) on a throw-away store, kills it
// with SIGKILL at a random moment, and checks the file as the next start would find it:
// it opens without being moved aside, passes PRAGMA integrity_check, and holds every
// value whose write had returned (or the one write that was under way at the kill).
//
//   quillet_crash_loop --child <program> [--kills N] [--seed S] [--keep <folder>]
//
// Ends with a summary line; the exit code is 0 only when no store was damaged and no
// committed value was lost.
#include "StoredValueDigest.h"

#include "platform/linux/SqlitePreferencesStore.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextStream>

#include <sqlite3.h>

#include <cstdio>
#include <optional>

namespace {

using quillet::PreferenceValue;
using quillet::SqlitePreferencesStore;

// What a key must hold: its last committed digest (nothing: absent), and what one write
// under way at the kill may have left instead.
struct Expectation {
    std::optional<QByteArray> committed;
    bool inFlight = false;
    std::optional<QByteArray> inFlightValue;
};

class Model {
public:
    // Reads the child's report lines; answers the last virtual time it reported.
    void read(const QByteArray& output, qint64& time)
    {
        for (const QByteArray& line : output.split('\n')) {
            const QList<QByteArray> words = line.split(' ');
            if (words.size() < 2) {
                continue;
            }
            const QByteArray& verb = words.first();
            if (verb == "time") {
                time = words.at(1).toLongLong();
            } else if (verb == "begin" && words.size() == 3) {
                Expectation& e = m_keys[QString::fromUtf8(words.at(1))];
                e.inFlight = true;
                e.inFlightValue = words.at(2);
                ++m_begun;
            } else if (verb == "done" && words.size() == 3) {
                Expectation& e = m_keys[QString::fromUtf8(words.at(1))];
                e.committed = words.at(2);
                e.inFlight = false;
                ++m_committed;
            } else if (verb == "removing") {
                for (qsizetype i = 1; i < words.size(); ++i) {
                    Expectation& e = m_keys[QString::fromUtf8(words.at(i))];
                    e.inFlight = true;
                    e.inFlightValue.reset();
                }
            } else if (verb == "removed") {
                for (qsizetype i = 1; i < words.size(); ++i) {
                    Expectation& e = m_keys[QString::fromUtf8(words.at(i))];
                    e.committed.reset();
                    e.inFlight = false;
                }
            } else if (verb == "failed") {
                ++m_failed;
                for (qsizetype i = 1; i < words.size(); ++i) {
                    m_keys[QString::fromUtf8(words.at(i))].inFlight = false;
                }
            }
        }
    }

    // Compares the store with what was committed; answers the keys that differ, and
    // settles each key on what the store holds.
    QStringList check(const SqlitePreferencesStore& store)
    {
        QStringList lost;
        for (auto it = m_keys.begin(); it != m_keys.end(); ++it) {
            const std::optional<PreferenceValue> value = store.value(it.key());
            const std::optional<QByteArray> stored =
                value ? std::optional<QByteArray>(quillet::stress::valueDigest(*value))
                      : std::nullopt;
            Expectation& e = it.value();
            const bool matches = stored == e.committed || (e.inFlight && stored == e.inFlightValue);
            if (!matches) {
                lost.append(it.key());
            }
            e.committed = stored;
            e.inFlight = false;
        }
        return lost;
    }

    qsizetype keyCount() const { return m_keys.size(); }
    qint64 committedWrites() const { return m_committed; }
    qint64 failedWrites() const { return m_failed; }

private:
    QHash<QString, Expectation> m_keys;
    qint64 m_begun = 0;
    qint64 m_committed = 0;
    qint64 m_failed = 0;
};

QString integrityCheck(const QString& path)
{
    // A kill before the first start made its store leaves no file: nothing was stored, and
    // the comparison of the values then finds whatever should have been.
    if (!QFile::exists(path)) {
        return QStringLiteral("ok");
    }
    sqlite3* db = nullptr;
    QString verdict;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) ==
        SQLITE_OK) {
        sqlite3_exec(
            db, "PRAGMA integrity_check",
            [](void* out, int, char** values, char**) {
                *static_cast<QString*>(out) += QString::fromUtf8(values[0] ? values[0] : "NULL");
                return 0;
            },
            &verdict, nullptr);
    }
    if (verdict.isEmpty()) {
        verdict = QString::fromUtf8(sqlite3_errmsg(db));
    }
    sqlite3_close(db);
    return verdict;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption childOption(
        QStringLiteral("child"), QStringLiteral("The program to kill."), QStringLiteral("program"));
    const QCommandLineOption killsOption(QStringLiteral("kills"), QStringLiteral("How many kills."),
                                         QStringLiteral("n"), QStringLiteral("1000"));
    const QCommandLineOption seedOption(
        QStringLiteral("seed"), QStringLiteral("Seed of the kill moments."), QStringLiteral("s"));
    const QCommandLineOption keepOption(QStringLiteral("keep"),
                                        QStringLiteral("Folder for the store, kept afterwards."),
                                        QStringLiteral("folder"));
    parser.addOptions({childOption, killsOption, seedOption, keepOption});
    parser.process(application);
    if (!parser.isSet(childOption)) {
        parser.showHelp(2);
    }
    const int kills = parser.value(killsOption).toInt();
    const quint32 seed = parser.isSet(seedOption)
                             ? parser.value(seedOption).toUInt()
                             : static_cast<quint32>(QDateTime::currentMSecsSinceEpoch());
    QRandomGenerator random(seed);

    QTemporaryDir temporary;
    const QString folder = parser.isSet(keepOption) ? parser.value(keepOption) : temporary.path();
    QDir().mkpath(folder);
    const QString path = folder + QStringLiteral("/preferences.sqlite3");
    QFile::remove(path);

    QTextStream out(stdout);
    out << "crash loop: " << kills << " kills, seed " << seed << ", store " << path << Qt::endl;

    Model model;
    qint64 virtualTime = QDateTime(QDate(2026, 1, 5), QTime(8, 0), Qt::UTC).toMSecsSinceEpoch();
    int corruptStores = 0;
    int lostValues = 0;
    int killsDuringStart = 0;
    QElapsedTimer elapsed;
    elapsed.start();
    for (int round = 1; round <= kills; ++round) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(parser.value(childOption),
                    {path, QString::number(virtualTime), QString::number(random.generate())});
        if (!child.waitForStarted(10000)) {
            out << "the child did not start: " << child.errorString() << Qt::endl;
            return 2;
        }
        // A tenth of the kills fall into the start-up sequence, the rest anywhere later.
        const int lifetime =
            random.bounded(10) == 0 ? random.bounded(0, 30) : random.bounded(30, 400);
        QElapsedTimer life;
        life.start();
        QByteArray output;
        while (life.elapsed() < lifetime && child.state() == QProcess::Running) {
            child.waitForReadyRead(
                static_cast<int>(std::max<qint64>(1, lifetime - life.elapsed())));
            output += child.readAllStandardOutput();
        }
        if (child.state() != QProcess::Running) {
            out << "round " << round << ": the child ended by itself (exit " << child.exitCode()
                << ")" << Qt::endl;
            return 2;
        }
        child.kill();
        child.waitForFinished(10000);
        output += child.readAllStandardOutput();
        if (!output.contains("time ")) {
            ++killsDuringStart;
        }
        model.read(output, virtualTime);

        const QString verdict = integrityCheck(path);
        SqlitePreferencesStore store(path);
        if (verdict != QLatin1String("ok") || !store.movedAsidePath().isEmpty() ||
            store.runsInMemory()) {
            ++corruptStores;
            out << "round " << round << ": damaged store: " << verdict << Qt::endl;
            continue;
        }
        const QStringList lost = model.check(store);
        if (!lost.isEmpty()) {
            lostValues += static_cast<int>(lost.size());
            out << "round " << round << ": lost " << lost.join(QStringLiteral(", ")) << Qt::endl;
        }
    }
    out << "kills: " << kills << " (" << killsDuringStart << " during start-up or the first step)"
        << ", corrupt stores: " << corruptStores << ", lost committed values: " << lostValues
        << ", committed writes: " << model.committedWrites()
        << ", failed writes: " << model.failedWrites() << ", keys checked: " << model.keyCount()
        << ", virtual days: "
        << (virtualTime - QDateTime(QDate(2026, 1, 5), QTime(8, 0), Qt::UTC).toMSecsSinceEpoch()) /
               86400000
        << ", seconds: " << elapsed.elapsed() / 1000 << Qt::endl;
    return corruptStores == 0 && lostValues == 0 ? 0 : 1;
}
