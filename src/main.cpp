#include "BuildInfo.h"
#include "app/QuilletApp.h"
#include "app/SingleInstanceLock.h"
#include "platform/Log.h"
#include "platform/MainBundle.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QLocale>
#include <QTranslator>

int main(int argc, char** argv)
{
    // In a Wayland session the program's windows go through XWayland where it runs:
    // Wayland gives a client no way to place the popover next to the tray.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") &&
        !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        !qEnvironmentVariableIsEmpty("DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("quillet"));
    QApplication::setApplicationVersion(QString::fromUtf8(quillet::buildinfo::kVersion));
    QApplication::setDesktopFileName(QString::fromLatin1(quillet::kMainBundleIdentifier));
    // A tray program: closing its last window (or an alert) must not end it.
    QApplication::setQuitOnLastWindowClosed(false);

    QTranslator translator;
    if (translator.load(QLocale(), QStringLiteral("quillet"), QStringLiteral("_"),
                        QStringLiteral(":/i18n"))) {
        QApplication::installTranslator(&translator);
    }

    QCommandLineParser parser;
    parser.setApplicationDescription(QApplication::translate(
        "main", "统计今天每个应用的使用时长，并在托盘图标上显示摸鱼比例。"));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.process(application);

    // Before anything touches the store: two trackers on one store would count twice.
    quillet::SingleInstanceLock lock;
    if (!lock.tryLock()) {
        quillet::logLine(
            QStringLiteral("⚠️ Quillet 已在运行（进程 %1），本次启动直接退出")
                .arg(lock.holderPid()));
        return 0;
    }

    quillet::QuilletApp quillet;
    quillet.start();
    return QApplication::exec();
}
