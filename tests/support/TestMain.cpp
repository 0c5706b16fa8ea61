#include <QApplication>

#include <gmock/gmock.h>

// Tests run inside a QApplication so that fonts, images, dialogs and the event loop
// work; unit tests get the offscreen platform from CTest.
int main(int argc, char** argv)
{
    ::testing::InitGoogleMock(&argc, argv);
    QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
