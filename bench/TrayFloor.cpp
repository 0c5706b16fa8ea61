// tray_floor: the least a Qt tray program can cost while nothing happens. A tray icon and
// two timers, every 10 s and every 60 s, that do nothing: the same timers as the tracker's
// tick and autosave. bench/whole-process measures Quillet beside it on the same display.
#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QSystemTrayIcon>
#include <QTimer>
#include <cstdio>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    QImage picture(22, 22, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::black);
    QSystemTrayIcon icon(QIcon(QPixmap::fromImage(picture)));
    icon.show();
    QTimer tick;
    tick.start(10000);
    QTimer autosave;
    autosave.start(60000);
    std::puts("ready");
    std::fflush(stdout);
    return application.exec();
}
