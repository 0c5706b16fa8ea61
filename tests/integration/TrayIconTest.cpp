// The real program on a virtual desktop that has no tray when it starts: the icon appears
// once the tray host starts, again after the tray host is killed and restarted, takes the
// colour the tray asks for, and is drawn for a 2x screen. Screenshots of the tray go to
// tray-screenshots/ in the build folder, for a person to look at.
#include "platform/linux/XcbConnection.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>

namespace quillet {
namespace {

constexpr int kTimeoutMs = 20000;
constexpr quint32 kWhite[12] = {65535, 65535, 65535, 65535, 0, 0, 65535, 65535, 0, 0, 65535, 0};

// How many pixels of the tray's slot at the top right corner are bright and how many dark.
struct SlotPixels {
    int bright = 0;
    int dark = 0;
};

class TrayIconTest : public ::testing::Test {
protected:
    QTemporaryDir home;

    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        for (const char* folder : {"data", "config", "runtime", "empty-data-dirs"}) {
            ASSERT_TRUE(QDir(home.path()).mkpath(QString::fromLatin1(folder)));
        }
        QFile::setPermissions(home.filePath(QStringLiteral("runtime")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        ASSERT_TRUE(QDir().mkpath(screenshotFolder()));
    }

    void TearDown() override
    {
        stopTray();
        if (m_quillet) {
            ::kill(static_cast<pid_t>(m_quillet->processId()), SIGTERM);
            m_quillet->waitForFinished(kTimeoutMs);
        }
    }

    static QString screenshotFolder()
    {
        return QCoreApplication::applicationDirPath() + QStringLiteral("/tray-screenshots");
    }

    void startQuillet(const QString& scaleFactor = QString())
    {
        m_quillet = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"),
                           home.filePath(QStringLiteral("config")));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"),
                           home.filePath(QStringLiteral("runtime")));
        environment.insert(QStringLiteral("XDG_DATA_DIRS"),
                           home.filePath(QStringLiteral("empty-data-dirs")));
        // A desktop without GNOME, a portal or a session bus: only the tray tells colours.
        environment.remove(QStringLiteral("XDG_CURRENT_DESKTOP"));
        environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        if (!scaleFactor.isEmpty()) {
            environment.insert(QStringLiteral("QT_SCALE_FACTOR"), scaleFactor);
        }
        m_quillet->setProcessEnvironment(environment);
        m_quillet->setProcessChannelMode(QProcess::MergedChannels);
        m_quillet->start(QStringLiteral(QUILLET_BINARY), {});
        ASSERT_TRUE(m_quillet->waitForStarted(kTimeoutMs));
    }

    // Waits until the program has logged line count times in all.
    bool waitForLine(const QString& line, int count = 1)
    {
        QElapsedTimer timer;
        timer.start();
        for (;;) {
            m_log += m_quillet->readAll();
            if (m_log.count(line.toUtf8()) >= count) {
                return true;
            }
            if (timer.elapsed() > kTimeoutMs || m_quillet->state() == QProcess::NotRunning) {
                return false;
            }
            m_quillet->waitForReadyRead(200);
        }
    }

    // The tray host with a panel of the given colour and height.
    void startTray(const QString& tint, int height = 24)
    {
        m_tray = std::make_unique<QProcess>();
        m_tray->start(QStringLiteral(VIRTUAL_DESKTOP),
                      {QStringLiteral("tray"), qEnvironmentVariable("QUILLET_VIRTUAL_DESKTOP"),
                       QStringLiteral("--height"), QString::number(height),
                       QStringLiteral("--transparent"), QStringLiteral("true"),
                       QStringLiteral("--alpha"), QStringLiteral("0"), QStringLiteral("--tint"),
                       tint});
        ASSERT_TRUE(m_tray->waitForStarted(kTimeoutMs));
    }

    void stopTray()
    {
        if (m_tray) {
            m_tray->kill();
            m_tray->waitForFinished(kTimeoutMs);
            m_tray.reset();
        }
    }

    // Advertises the tray's icon colours on the tray selection's owner, as a desktop's
    // panel does.
    static void setTrayColors(const quint32 (&colors)[12])
    {
        XcbConnection::Opened opened = XcbConnection::open({});
        ASSERT_TRUE(opened.connection) << opened.error.toStdString();
        const XcbConnection& connection = *opened.connection;
        const quint32 owner =
            connection.selectionOwner(connection.internAtom("_NET_SYSTEM_TRAY_S0"));
        ASSERT_NE(owner, 0u) << "no tray";
        const quint32 colorsAtom = connection.internAtom("_NET_SYSTEM_TRAY_COLORS");
        xcb_change_property(connection.get(), XCB_PROP_MODE_REPLACE, owner, colorsAtom,
                            XCB_ATOM_CARDINAL, 32, 12, colors);
        // A round trip, so that the server has made the change before the connection goes.
        std::free(xcb_get_input_focus_reply(connection.get(), xcb_get_input_focus(connection.get()),
                                            nullptr));
    }

    // Saves the top right corner of the screen under name and counts the pixels of the
    // icon's slot there.
    static SlotPixels screenshot(const QString& name, int height = 24)
    {
        QProcess import;
        import.start(QStringLiteral("import"),
                     {QStringLiteral("-window"), QStringLiteral("root"), QStringLiteral("png:-")});
        EXPECT_TRUE(import.waitForFinished(kTimeoutMs));
        const QImage screen = QImage::fromData(import.readAllStandardOutput(), "PNG");
        const QImage corner = screen.copy(screen.width() - 4 * height, 0, 4 * height, height + 8);
        EXPECT_TRUE(corner.save(screenshotFolder() + QLatin1Char('/') + name)) << name;
        SlotPixels pixels;
        // The only icon in the tray fills its slot, the last height pixels of the panel.
        for (int y = 0; y < height; ++y) {
            for (int x = corner.width() - height; x < corner.width(); ++x) {
                const int lightness = QColor(corner.pixel(x, y)).lightness();
                pixels.bright += lightness > 200 ? 1 : 0;
                pixels.dark += lightness < 50 ? 1 : 0;
            }
        }
        return pixels;
    }

    QByteArray m_log;
    std::unique_ptr<QProcess> m_quillet;
    std::unique_ptr<QProcess> m_tray;
};

TEST_F(TrayIconTest, TheIconAppearsWithALateTrayAndAgainAfterARestartInThePanelsColour)
{
    startQuillet();
    ASSERT_TRUE(waitForLine(
        QStringLiteral("ℹ️ 系统托盘尚未出现，托盘出现后即显示图标")))
        << m_log.toStdString();
    screenshot(QStringLiteral("0-no-tray.png"));

    // A dark panel that says nothing of its colours: the icon is the default dark one.
    startTray(QStringLiteral("0x202020"));
    ASSERT_TRUE(waitForLine(QStringLiteral("✅ 托盘图标已显示"))) << m_log.toStdString();
    ASSERT_TRUE(waitForLine(QStringLiteral("🎭 镂空蒙版: 100 [浅色模式]")));
    QThread::msleep(500);
    const SlotPixels unlabelledDark = screenshot(QStringLiteral("1-late-tray-dark-panel.png"));
    EXPECT_LT(unlabelledDark.bright, 20) << "black icon, dark panel";

    // The panel asks for white icons.
    setTrayColors(kWhite);
    ASSERT_TRUE(waitForLine(QStringLiteral("🎭 镂空蒙版: 100 [深色模式]"))) << m_log.toStdString();
    QThread::msleep(500);
    const SlotPixels dark = screenshot(QStringLiteral("2-dark-panel-white-icon.png"));
    EXPECT_GT(dark.bright, 100) << "the white shape shows";

    // The panel restarts light, without colours.
    stopTray();
    startTray(QStringLiteral("0xe8e8e8"));
    ASSERT_TRUE(waitForLine(QStringLiteral("✅ 托盘图标已显示"), 2)) << m_log.toStdString();
    ASSERT_TRUE(waitForLine(QStringLiteral("🎭 镂空蒙版: 100 [浅色模式]"), 2));
    QThread::msleep(500);
    const SlotPixels light = screenshot(QStringLiteral("3-restarted-light-panel.png"));
    EXPECT_GT(light.dark, 100) << "the black shape shows";
}

TEST_F(TrayIconTest, OnA2xScreenTheIconIsDrawnAtTheSlotsDevicePixels)
{
    startQuillet(QStringLiteral("2"));
    startTray(QStringLiteral("0xe8e8e8"), 48);
    ASSERT_TRUE(waitForLine(QStringLiteral("✅ 托盘图标已显示"))) << m_log.toStdString();
    QThread::msleep(800);
    const SlotPixels pixels = screenshot(QStringLiteral("4-light-panel-2x.png"), 48);
    EXPECT_GT(pixels.dark, 400) << "the shape fills a 48-pixel slot";
}

} // namespace
} // namespace quillet
