#include <QApplication>
#include <QFile>
#include <cstdio>
#include <gmock/gmock.h>

namespace {

// Tests on the virtual desktop find its display in the file that the CTest fixture
// wrote (tests/integration/CMakeLists.txt), named by $QUILLET_VIRTUAL_DESKTOP.
bool useVirtualDesktop()
{
    const QString state = qEnvironmentVariable("QUILLET_VIRTUAL_DESKTOP");
    if (state.isEmpty()) {
        return true;
    }
    QFile file(state);
    if (file.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : file.readAll().split('\n')) {
            if (line.startsWith("DISPLAY=") && line.size() > 8) {
                qputenv("DISPLAY", line.mid(8));
                return true;
            }
        }
    }
    std::fprintf(stderr, "No virtual desktop is recorded in %s\n", qPrintable(state));
    return false;
}

} // namespace

// Tests run inside a QApplication so that fonts, images, dialogs and the event loop
// work; unit tests get the offscreen platform from CTest.
int main(int argc, char** argv)
{
    ::testing::InitGoogleMock(&argc, argv);
    if (!useVirtualDesktop()) {
        return 1;
    }
    QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
