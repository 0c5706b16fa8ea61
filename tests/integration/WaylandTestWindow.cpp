// wayland_test_window: a Qt window on the Wayland display that presents itself as a chosen
// application, for the tests on headless compositors.
//
//   wayland_test_window APP_ID [TITLE]
//
// The app_id is the application's desktop file name. Prints "shown" once the compositor
// has shown the window, then stays until its standard input closes.
#include <QGuiApplication>
#include <QPainter>
#include <QRasterWindow>
#include <QSocketNotifier>
#include <QTextStream>

#include <cstdio>
#include <unistd.h>

namespace {

class TestWindow final : public QRasterWindow {
protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter(this).fillRect(QRect(QPoint(), size()), QColor(0x30, 0x80, 0xc0));
    }
    void exposeEvent(QExposeEvent* event) override
    {
        QRasterWindow::exposeEvent(event);
        if (isExposed() && !m_announced) {
            m_announced = true;
            std::puts("shown");
            std::fflush(stdout);
        }
    }

private:
    bool m_announced = false;
};

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "wayland");
    QGuiApplication application(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    if (arguments.size() < 2) {
        std::fputs("usage: wayland_test_window APP_ID [TITLE]\n", stderr);
        return 2;
    }
    QGuiApplication::setDesktopFileName(arguments.at(1));
    TestWindow window;
    window.setTitle(arguments.size() > 2 ? arguments.at(2) : arguments.at(1));
    window.resize(320, 200);
    window.show();

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char buffer[64];
        if (::read(STDIN_FILENO, buffer, sizeof buffer) <= 0) {
            QGuiApplication::quit();
        }
    });
    return QGuiApplication::exec();
}
