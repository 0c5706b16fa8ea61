// idle_environment_probe: a program that uses the X11 application environment the way
// Quillet does (the foreground subscription, the running applications, the desktop
// entries and their folder watches) and otherwise does nothing. bench/idle-wakeups
// counts its wakeups while nothing changes on the display.
#include "platform/linux/X11ApplicationEnvironment.h"

#include <QApplication>
#include <QTimer>
#include <cstdio>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    quillet::X11ApplicationEnvironment environment;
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
