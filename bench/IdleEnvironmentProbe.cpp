// idle_environment_probe: a program that uses the session's application environment the
// way Quillet does (the foreground subscription, the running applications, the desktop
// entries and their folder watches) and otherwise does nothing: X11, or in a Wayland
// session the compositor's. bench/idle-wakeups counts its wakeups while nothing changes
// on the display.
#include "platform/QtScheduler.h"
#include "platform/linux/LinuxApplicationEnvironment.h"

#include <QApplication>
#include <QTimer>
#include <cstdio>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    quillet::QtScheduler scheduler;
    const std::unique_ptr<quillet::ApplicationEnvironment> session =
        quillet::createApplicationEnvironment(scheduler);
    quillet::ApplicationEnvironment& environment = *session;
    QObject::connect(&environment, &quillet::ApplicationEnvironment::applicationActivated,
                     [](const quillet::ApplicationInfo& application) {
                         std::printf("activated %s\n",
                                     qPrintable(application.bundleIdentifier.value_or(QString())));
                         std::fflush(stdout);
                     });
    std::printf("%lld running applications\n",
                static_cast<long long>(environment.runningApplications().size()));
    QTimer::singleShot(0, [] {
        std::puts("ready");
        std::fflush(stdout);
    });
    return application.exec();
}
