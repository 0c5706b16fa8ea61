// The program the crash loop kills: the usage tracker over the real store in the given
// file, started like the program starts it (clean-up, repair, loading, pruning) and then
// driven in virtual time as fast as it goes, so that autosaves, backups, list changes and
// rollovers follow one another. Every write is reported by ReportingStore; "time <ms>"
// tells the loop how far virtual time got, so that the next run goes on from there.
#include "ReportingStore.h"

#include "platform/Log.h"
#include "platform/linux/SqlitePreferencesStore.h"
#include "platform/testing/FakeApplicationEnvironment.h"
#include "platform/testing/FakeClock.h"
#include "platform/testing/FakeHardwareInfo.h"
#include "platform/testing/VirtualScheduler.h"
#include "report/CurrentSystemInfo.h"
#include "tracking/AppUsageTracker.h"

#include <QCoreApplication>
#include <QRandomGenerator>

using namespace std::chrono_literals;

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    if (argc != 4) {
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    const qint64 startMs = QByteArray(argv[2]).toLongLong();
    QRandomGenerator random(static_cast<quint32>(QByteArray(argv[3]).toUInt()));

    using namespace quillet;
    // Standard output carries the write reports alone.
    setLogSink([](const QString&) {});
    FakeClock clock(QDateTime::fromMSecsSinceEpoch(startMs, Qt::UTC),
                    QTimeZone(QByteArrayLiteral("Europe/Berlin")));
    VirtualScheduler scheduler(clock);
    FakeApplicationEnvironment environment;
    FakeHardwareInfo hardware;
    // Without a hardware identity the device identifier is stored once.
    hardware.uuid.reset();
    SqlitePreferencesStore file(path);
    stress::ReportingStore store(file);

    const QStringList applications{
        QStringLiteral("com.example.Notes"), QStringLiteral("com.example.Editor"),
        QStringLiteral("com.example.Chat"),  QStringLiteral("com.example.Mail"),
        QStringLiteral("com.example.Music"), QStringLiteral("com.example.Terminal")};
    AppUsageTracker tracker(store, clock, scheduler, environment, [&] {
        return currentSystemInfo(hardware, store, environment.mainBundle());
    });
    tracker.startTracking();
    for (;;) {
        const QString application =
            applications.at(random.bounded(static_cast<int>(applications.size())));
        switch (random.bounded(20)) {
        case 0:
            tracker.addWorkApp(application);
            break;
        case 1:
            tracker.removeWorkApp(application);
            break;
        case 2:
            tracker.addIgnoredApp(application);
            break;
        case 3:
        case 4:
        case 5:
        case 6:
            // Hours with nothing counted pass without writes: days go by quickly.
            environment.activateApplication(QStringLiteral("com.apple.Dock"));
            scheduler.advanceBy(std::chrono::seconds(random.bounded(3600, 6 * 3600)));
            break;
        default:
            environment.activateApplication(application);
            scheduler.advanceBy(std::chrono::seconds(random.bounded(60, 1200)));
        }
        stress::ReportingStore::say("time " + QByteArray::number(clock.now().toMSecsSinceEpoch()));
    }
}
