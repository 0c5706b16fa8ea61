/*
 * Integration tests for X11ApplicationEnvironment, run on a virtual X desktop that has a window
 * manager and a tray host. The fixture starts x11_test_window helper processes, reads the window
 * IDs they print, and activates windows with xdotool. Every applicationActivated signal is
 * recorded in m_announced after checking that frontmostApplication already agrees with it.
 * DisplayDriver uses a second X connection to change root properties, WM_CLASS, mapping and
 * window-manager state without going through the environment. Waits use QTest::qWaitFor, which
 * keeps the Qt event loop running so the environment can handle X events; a short quiet period
 * afterwards catches a duplicate announcement.
 */
#include "platform/linux/X11ApplicationEnvironment.h"
#include "platform/linux/XcbConnection.h"
#include "platform/linux/XcbWindowReader.h"

#include "support/LogCapture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <xcb/xcb.h>

namespace quillet {
namespace {

using namespace std::chrono_literals;

// Generous: the virtual desktop may share a loaded machine.
constexpr int kEventTimeoutMs = 10000;
// How long to listen for a second announcement that must not come.
constexpr int kQuietPeriodMs = 400;

// Sets root properties and makes windows the way a window manager or a dying client
// would, on a connection of the test's own.
class DisplayDriver {
public:
    // Member order matters: m_display is declared first, so it is built first, and both
    // m_connection and m_reader are initialised from it. The connection is opened with default
    // options ({}), on the same display the tests use.
    DisplayDriver()
        : m_display(XcbConnection::open({}).connection)
        , m_connection(m_display->get())
        , m_reader(*m_display)
    {
    }

    // Names a window active without asking the window manager.
    void setActiveWindow(quint32 window)
    {
        // Replaces the root's active-window property with one 32-bit window ID. To anything that
        // reads the property, this looks like a change made by the window manager, although no
        // request was sent to it.
        xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, m_display->root(),
                            m_display->atoms().netActiveWindow, XCB_ATOM_WINDOW, 32, 1, &window);
        // Without the round trip the request could still be buffered when the test starts waiting
        // for its effect.
        sync();
    }

    // The ID of a window that existed and is gone.
    quint32 vanishedWindow()
    {
        // Creates an unmapped 10x10 window with no attributes (mask 0, no value list) and destroys
        // it at once. The returned ID was really used but now names no window.
        const xcb_window_t window = xcb_generate_id(m_connection);
        xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, window, m_display->root(), 0, 0, 10,
                          10, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
        xcb_destroy_window(m_connection, window);
        sync();
        return window;
    }

    // Sets WM_CLASS the way a client does, whether or not that is allowed at the time.
    void setWmClass(quint32 window, const QByteArray& className)
    {
        // WM_CLASS holds two NUL-terminated strings, instance then class. The explicit length 9
        // keeps the embedded NUL that a plain C string would drop. For className "Delta" the value
        // is "instance\0Delta\0", 9 + 5 + 1 = 15 bytes.
        const QByteArray value = QByteArray("instance\0", 9) + className + '\0';
        // Format 8 means the length is counted in bytes, so value.size() includes both
        // terminators.
        xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_CLASS,
                            XCB_ATOM_STRING, 8, value.size(), value.constData());
        sync();
    }

    // Unmaps or maps a window as its client would, and waits until the window manager
    // has taken it off its client list or onto it.
    bool setMapped(quint32 window, bool mapped)
    {
        // Returns false if the reader's client list has not caught up within kEventTimeoutMs.
        // Callers assert on that result before relying on the new state.
        if (mapped) {
            xcb_map_window(m_connection, window);
        } else {
            xcb_unmap_window(m_connection, window);
        }
        sync();
        // The window manager updates its list asynchronously, so the test polls with the event
        // loop running.
        return QTest::qWaitFor([&] { return m_reader.clientList().contains(window) == mapped; },
                               kEventTimeoutMs);
    }

    // Asks the window manager to keep a window out of the taskbar, as a client does.
    void requestSkipTaskbar(quint32 window)
    {
        // Zero-initialisation leaves data32[2], the second property slot, at 0, which means only
        // one state is changed.
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        message.type = m_display->atoms().netWmState;
        message.data.data32[0] = 1; // add
        message.data.data32[1] = m_display->atoms().netWmStateSkipTaskbar;
        message.data.data32[3] = 1; // from an application
        // Propagate is 0, and the event goes to the root with both substructure masks, which is
        // where a window manager listens for state requests. The cast is there because
        // xcb_send_event takes the 32-byte event as raw bytes.
        xcb_send_event(m_connection, 0, m_display->root(),
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&message));
        sync();
    }

private:
    // Round trip: the GetInputFocus reply can only come after the server has handled every earlier
    // request on this connection. The reply is only freed, and errors are ignored (null error
    // pointer).
    void sync()
    {
        std::free(
            xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
    }

    std::unique_ptr<XcbConnection> m_display;
    xcb_connection_t* m_connection;
    XcbWindowReader m_reader;
};

class X11ApplicationEnvironmentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test needs an X display; without one it stops here instead of failing later in
        // confusing ways.
        ASSERT_FALSE(qEnvironmentVariableIsEmpty("DISPLAY")) << "runs on the virtual desktop";
        // The folder exists before any environment is built, so the environment sees it from the
        // start.
        QDir(m_data.path()).mkpath(QStringLiteral("applications"));
    }

    void TearDown() override
    {
        // Killing and then waiting reaps each helper, so none of its windows remain on the shared
        // display for the next test.
        for (const auto& process : m_windowProcesses) {
            process->kill();
            process->waitForFinished(kEventTimeoutMs);
        }
    }

    // An id may contain '/': "vendor/tool" is written to applications/vendor/tool.desktop, which
    // is why the parent folder is created. Every entry gets the same header and Exec line, and
    // content is appended after them. If the file cannot be opened, ASSERT_TRUE returns from this
    // helper and the test goes on without the entry.
    void writeEntry(const QString& id, const QByteArray& content)
    {
        const QString path =
            m_data.filePath(QStringLiteral("applications/") + id + QStringLiteral(".desktop"));
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Desktop Entry]\nType=Application\nExec=true\n" + content);
    }

    // Only the temporary applications folder is searched, so entries on the host machine cannot
    // change the results. The default locale is en_US.UTF-8.
    std::unique_ptr<X11ApplicationEnvironment>
    makeEnvironment(const QString& locale = QStringLiteral("en_US.UTF-8"))
    {
        X11ApplicationEnvironment::Options options;
        options.applicationFolders = {m_data.filePath(QStringLiteral("applications"))};
        options.locale = locale;
        auto environment = std::make_unique<X11ApplicationEnvironment>(options);
        QObject::connect(
            environment.get(), &ApplicationEnvironment::applicationActivated, environment.get(),
            [this, raw = environment.get()](const ApplicationInfo& activated) {
                // The signal carries what frontmostApplication() names by then.
                const std::optional<ApplicationInfo> front = raw->frontmostApplication();
                EXPECT_TRUE(front && front->bundleIdentifier == activated.bundleIdentifier &&
                            front->processIdentifier == activated.processIdentifier);
                m_announced.append(activated.bundleIdentifier.value_or(QStringLiteral("<none>")));
            });
        return environment;
    }

    // Starts an x11_test_window with arguments and answers its windows once mapped.
    QList<quint32> openWindows(QStringList arguments, int count)
    {
        // The helper prints each window ID in decimal on its own line once the window is mapped.
        // The process is kept in m_windowProcesses, so its windows stay open until TearDown.
        auto process = std::make_unique<QProcess>();
        arguments << QStringLiteral("--windows") << QString::number(count);
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process->start(QStringLiteral(X11_TEST_WINDOW), arguments);
        QList<quint32> windows;
        while (windows.size() < count) {
            // Lines may already be buffered, so canReadLine is checked before blocking. On a
            // timeout the failure is recorded and fewer IDs than count are returned.
            if (!process->canReadLine() && !process->waitForReadyRead(kEventTimeoutMs)) {
                ADD_FAILURE() << "x11_test_window did not map its window: "
                              << arguments.join(u' ').toStdString();
                break;
            }
            while (process->canReadLine()) {
                // toUInt gives 0 for a line that is not a number.
                windows.append(process->readLine().trimmed().toUInt());
            }
        }
        m_windowProcesses.push_back(std::move(process));
        return windows;
    }

    quint32 openWindow(const QStringList& arguments)
    {
        const QList<quint32> windows = openWindows(arguments, 1);
        // 0 stands for "no window" when the helper printed nothing in time.
        return windows.isEmpty() ? 0 : windows.constFirst();
    }

    // With --sync, xdotool returns only after the window has become active. A failure or a
    // non-zero exit stops the calling test through the ASSERTs, and the exit status check reports
    // xdotool's error output.
    static void activate(quint32 window)
    {
        QProcess xdotool;
        xdotool.start(
            QStringLiteral("xdotool"),
            {QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(window)});
        ASSERT_TRUE(xdotool.waitForFinished(kEventTimeoutMs));
        ASSERT_EQ(xdotool.exitCode(), 0) << xdotool.readAllStandardError().toStdString();
    }

    // The frontmost application is matched by process ID rather than by identifier, so it works
    // for windows that have no desktop entry.
    static bool waitForFrontmostProcess(const ApplicationEnvironment& environment, qint64 pid)
    {
        return QTest::qWaitFor(
            [&] {
                const std::optional<ApplicationInfo> front = environment.frontmostApplication();
                return front && front->processIdentifier == pid;
            },
            kEventTimeoutMs);
    }

    // openWindows pushes the process before returning, so this is the helper started most
    // recently.
    qint64 pidOfLastWindow() const { return m_windowProcesses.back()->processId(); }

    QTemporaryDir m_data;
    QStringList m_announced;
    std::vector<std::unique_ptr<QProcess>> m_windowProcesses;
};

// Only alpha has a desktop entry, so Bravo and Charlie are expected to be named after their
// WM_CLASS class. Consecutive steps always change the application, so each step should produce
// exactly one announcement.
TEST_F(X11ApplicationEnvironmentTest, EachActivationAnnouncesTheNewApplicationOnce)
{
    writeEntry(QStringLiteral("alpha"), "Name=Alpha\n");
    auto environment = makeEnvironment();
    const quint32 alpha = openWindow({QStringLiteral("--class"), QStringLiteral("Alpha")});
    const quint32 bravo = openWindow({QStringLiteral("--class"), QStringLiteral("Bravo")});
    const quint32 charlie = openWindow({QStringLiteral("--class"), QStringLiteral("Charlie")});
    // Waiting until the last helper is in front lets the activations caused by opening windows
    // settle before any step clears m_announced.
    ASSERT_TRUE(waitForFrontmostProcess(*environment, pidOfLastWindow()));

    const struct {
        quint32 window;
        QString bundleIdentifier;
    } steps[] = {
        {alpha, QStringLiteral("alpha")},     {bravo, QStringLiteral("Bravo")},
        {charlie, QStringLiteral("Charlie")}, {alpha, QStringLiteral("alpha")},
        {charlie, QStringLiteral("Charlie")},
    };
    for (const auto& step : steps) {
        m_announced.clear();
        activate(step.window);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !m_announced.isEmpty(); }, kEventTimeoutMs))
            << step.bundleIdentifier.toStdString();
        // The first announcement has already arrived; this pause gives a duplicate time to show
        // up.
        QTest::qWait(kQuietPeriodMs);
        // The name was already there when the announcement came, and it came once.
        EXPECT_EQ(m_announced, QStringList{step.bundleIdentifier});
        EXPECT_EQ(environment->frontmostApplication()->bundleIdentifier, step.bundleIdentifier);
    }
}

// delta holds two windows from one helper process with the same class, and Echo is in front at the
// start.
TEST_F(X11ApplicationEnvironmentTest, SwitchingBetweenWindowsOfOneApplicationAnnouncesNothing)
{
    auto environment = makeEnvironment();
    const QList<quint32> delta =
        openWindows({QStringLiteral("--class"), QStringLiteral("Delta")}, 2);
    const quint32 echo = openWindow({QStringLiteral("--class"), QStringLiteral("Echo")});
    ASSERT_TRUE(waitForFrontmostProcess(*environment, pidOfLastWindow()));

    m_announced.clear();
    // Switching from Echo to Delta changes the application, so this is the one announcement
    // expected before the quiet period.
    activate(delta.at(0));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_announced.isEmpty(); }, kEventTimeoutMs));
    activate(delta.at(1));
    activate(delta.at(0));
    QTest::qWait(kQuietPeriodMs);
    EXPECT_EQ(m_announced, QStringList{QStringLiteral("Delta")});

    activate(echo);
    // Echo is a different application again, so a second entry is expected.
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_announced.size() == 2; }, kEventTimeoutMs));
    EXPECT_EQ(m_announced.last(), QStringLiteral("Echo"));
}

TEST_F(X11ApplicationEnvironmentTest, IdentifiesRealWindowsInTheDocumentedOrder)
{
    // Entries for a GTK application id, for a StartupWMClass match and for a lower-case name. No
    // entry is written for the dolphin, chromium or edge windows.
    writeEntry(QStringLiteral("org.gnome.Nautilus"), "Name=Files\n");
    writeEntry(QStringLiteral("visual-studio-code"), "Name=Code\nStartupWMClass=Code\n");
    writeEntry(QStringLiteral("foo"), "Name=Foo\n");
    writeEntry(QStringLiteral("google-chrome"), "Name=Google Chrome\n");
    auto environment = makeEnvironment();

    // Passed as --pid to the impostor window, so its property claims to belong to this test
    // process.
    const QString ownPid = QString::number(QCoreApplication::applicationPid());
    const struct {
        QStringList arguments;
        QString bundleIdentifier;
    } cases[] = {
        {{"--instance", "files", "--class", "Files", "--gtk-application-id", "org.gnome.Nautilus"},
         "org.gnome.Nautilus"},
        {{"--instance", "dolphin", "--class", "dolphin", "--kde-desktop-file", "org.kde.dolphin"},
         "org.kde.dolphin"},
        {{"--instance", "code", "--class", "Code"}, "visual-studio-code"},
        {{"--instance", "FOO", "--class", "FooMain"}, "foo"},
        {{"--instance", "google-chrome", "--class", "Google-chrome"}, "com.google.Chrome"},
        {{"--instance", "chromium", "--class", "Chromium"}, "com.google.Chrome"},
        {{"--instance", "microsoft-edge", "--class", "Microsoft-edge"}, "com.microsoft.Edge"},
        {{"--instance", "plain", "--class", "Plain"}, "Plain"},
        // Latin-1 bytes in WM_CLASS: "café", "Café".
        {{"--wm-class-hex", "636166e9 00 436166e9 00"}, QString::fromUtf8("Café")},
        {{"--class", "BigTitle", "--title-bytes", "1048576"}, "BigTitle"},
        // The server knows the real owner; a _NET_WM_PID naming this process is not believed.
        {{"--class", "Impostor", "--pid", ownPid}, "Impostor"},
    };
    for (const auto& c : cases) {
        const quint32 window = openWindow(c.arguments);
        activate(window);
        // For the impostor, waiting for the helper's PID rather than ownPid is what checks that
        // _NET_WM_PID was ignored.
        ASSERT_TRUE(waitForFrontmostProcess(*environment, pidOfLastWindow()))
            << c.arguments.join(u' ').toStdString();
        EXPECT_EQ(environment->frontmostApplication()->bundleIdentifier, c.bundleIdentifier)
            << c.arguments.join(u' ').toStdString();
    }
}

TEST_F(X11ApplicationEnvironmentTest,
       AWindowIsNamedAfterWhatItSaysWhenItIsMappedAndAfterChangesInFront)
{
    auto environment = makeEnvironment();
    const quint32 alpha = openWindow({QStringLiteral("--class"), QStringLiteral("Alpha")});
    const quint32 bravo = openWindow({QStringLiteral("--class"), QStringLiteral("Bravo")});
    ASSERT_TRUE(waitForFrontmostProcess(*environment, pidOfLastWindow()));
    // With nothing in front, the default ApplicationInfo has no identifier, so it never equals an
    // id.
    const auto front = [&] {
        return environment->frontmostApplication().value_or(ApplicationInfo{});
    };
    const auto waitForFront = [&](const QString& id) {
        return QTest::qWaitFor([&] { return front().bundleIdentifier == id; }, kEventTimeoutMs);
    };
    activate(alpha);
    ASSERT_TRUE(waitForFront(QStringLiteral("Alpha")));
    activate(bravo);
    ASSERT_TRUE(waitForFront(QStringLiteral("Bravo")));
    EXPECT_EQ(front().activationPolicy, ActivationPolicy::Regular);

    // Withdrawn, renamed and mapped again while another window is in front.
    DisplayDriver display;
    // Unmapping first means WM_CLASS is changed while the window is withdrawn. After it is mapped
    // again, the new class "Charlie" is expected to be used.
    ASSERT_TRUE(display.setMapped(alpha, false));
    display.setWmClass(alpha, "Charlie");
    ASSERT_TRUE(display.setMapped(alpha, true));
    activate(alpha);
    EXPECT_TRUE(waitForFront(QStringLiteral("Charlie")));

    // Renamed while in front: announced at once.
    m_announced.clear();
    // alpha is in front now, so the change must be noticed without any new activation, and
    // announced exactly once.
    display.setWmClass(alpha, "Delta");
    EXPECT_TRUE(QTest::qWaitFor([&] { return m_announced == QStringList{QStringLiteral("Delta")}; },
                                kEventTimeoutMs))
        << m_announced.join(u',').toStdString();

    // The window manager's state of a window can change at any time, in front or not.
    display.requestSkipTaskbar(bravo);
    activate(bravo);
    ASSERT_TRUE(waitForFront(QStringLiteral("Bravo")));
    EXPECT_EQ(front().activationPolicy, ActivationPolicy::Accessory);
}

TEST_F(X11ApplicationEnvironmentTest, WindowsOfThisProcessAnswerTheProgramsIdentifier)
{
    auto environment = makeEnvironment();
    // A window of the test process itself. Its expected identifier and name are the program's own,
    // not taken from WM_CLASS or a desktop entry.
    QWidget widget;
    widget.setWindowTitle(QStringLiteral("Quillet"));
    widget.resize(200, 100);
    widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget, kEventTimeoutMs));
    // X window IDs fit in 32 bits.
    activate(quint32(widget.winId()));
    ASSERT_TRUE(waitForFrontmostProcess(*environment, QCoreApplication::applicationPid()));
    const ApplicationInfo front = *environment->frontmostApplication();
    EXPECT_EQ(front.bundleIdentifier, QStringLiteral("app.quillet.Quillet"));
    EXPECT_EQ(front.localizedName, QStringLiteral("Quillet"));

    // Another application in front, then the program brings its windows back.
    activate(openWindow({QStringLiteral("--class"), QStringLiteral("Golf")}));
    ASSERT_TRUE(waitForFrontmostProcess(*environment, pidOfLastWindow()));
    // The environment's own activate call must bring this process's window back in front of the
    // Golf helper.
    environment->activate(true);
    EXPECT_TRUE(waitForFrontmostProcess(*environment, QCoreApplication::applicationPid()));
}

TEST_F(X11ApplicationEnvironmentTest, UnidentifiableActiveWindowsMeanNoFrontmostApplication)
{
    auto environment = makeEnvironment();
    // Normal is the last application announced before any of the unidentifiable windows below.
    const quint32 normal = openWindow({QStringLiteral("--class"), QStringLiteral("Normal")});
    ASSERT_TRUE(waitForFrontmostProcess(*environment, pidOfLastWindow()));
    const quint32 noClass = openWindow({QStringLiteral("--no-wm-class")});
    const quint32 dock = openWindow({QStringLiteral("--class"), QStringLiteral("Dock"),
                                     QStringLiteral("--type"), QStringLiteral("dock")});
    const quint32 desktop = openWindow({QStringLiteral("--class"), QStringLiteral("Desktop"),
                                        QStringLiteral("--type"), QStringLiteral("desktop")});
    DisplayDriver display;
    const auto hasNoFrontmost = [&] {
        return !environment->frontmostApplication().has_value();
    };

    activate(noClass);
    EXPECT_TRUE(QTest::qWaitFor(hasNoFrontmost, kEventTimeoutMs)) << "no WM_CLASS";

    const struct {
        const char* what;
        quint32 window;
    } cases[] = {{"dock", dock}, {"desktop", desktop}, {"vanished", display.vanishedWindow()}};
    for (const auto& c : cases) {
        // Returning to a known window first, and waiting until it is front, makes each case start
        // from a state with a frontmost application.
        display.setActiveWindow(normal);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !hasNoFrontmost(); }, kEventTimeoutMs)) << c.what;
        display.setActiveWindow(c.window);
        EXPECT_TRUE(QTest::qWaitFor(hasNoFrontmost, kEventTimeoutMs)) << c.what;
    }

    // Back to the application that was in front before: nothing new to announce.
    m_announced.clear();
    // Only the property was changed for the cases above, so a real activation through the window
    // manager is used here.
    activate(normal);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !hasNoFrontmost(); }, kEventTimeoutMs));
    QTest::qWait(kQuietPeriodMs);
    EXPECT_TRUE(m_announced.isEmpty()) << m_announced.join(u',').toStdString();
}

TEST_F(X11ApplicationEnvironmentTest, RunningApplicationsHavePoliciesNamesAndIcons)
{
    // An 8x8 green PNG that the alpha entry points to, so an icon taken from the entry can be told
    // apart by its colour.
    QImage green(8, 8, QImage::Format_ARGB32);
    green.fill(Qt::green);
    const QString iconPath = m_data.filePath(QStringLiteral("alpha.png"));
    ASSERT_TRUE(green.save(iconPath));
    // With locale zh_CN the Name[zh_CN] key is expected, not the language-only Name[zh] key.
    writeEntry(QStringLiteral("alpha"),
               "Name=Alpha\nName[zh_CN]=阿尔法\nName[zh]=错误\nIcon=" + iconPath.toUtf8() + "\n");
    auto environment = makeEnvironment(QStringLiteral("zh_CN.UTF-8"));

    openWindow({QStringLiteral("--class"), QStringLiteral("Alpha")});
    openWindow(
        {QStringLiteral("--class"), QStringLiteral("Tool"), QStringLiteral("--skip-taskbar")});
    // Mixed runs as two helper processes, one with a utility window and one with a normal window.
    // It must be listed once and, because of the normal window, have the Regular policy.
    openWindow({QStringLiteral("--class"), QStringLiteral("Mixed"), QStringLiteral("--type"),
                QStringLiteral("utility")});
    openWindow({QStringLiteral("--class"), QStringLiteral("Mixed")});
    openWindow({QStringLiteral("--class"), QStringLiteral("Iconic"), QStringLiteral("--icon"),
                QStringLiteral("ff0000")});
    QWidget own;
    own.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&own, kEventTimeoutMs));

    const auto find = [&](const QString& id) -> std::optional<ApplicationInfo> {
        for (const ApplicationInfo& application : environment->runningApplications()) {
            if (application.bundleIdentifier == id) {
                return application;
            }
        }
        return std::nullopt;
    };
    // The test's own widget is mapped last, so it appearing in the list means every helper window
    // is also known.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return find(QStringLiteral("app.quillet.Quillet")).has_value(); }, kEventTimeoutMs));

    QStringList order;
    for (const ApplicationInfo& application : environment->runningApplications()) {
        if (application.bundleIdentifier) {
            order.append(*application.bundleIdentifier);
        }
    }
    const QStringList expectedOrder{QStringLiteral("alpha"), QStringLiteral("Tool"),
                                    QStringLiteral("Mixed"), QStringLiteral("Iconic"),
                                    QStringLiteral("app.quillet.Quillet")};
    // Other clients on the display, such as the tray host, may come between ours. Filtering keeps
    // only our ids, which must keep the order they were opened in.
    QStringList ours;
    for (const QString& id : order) {
        if (expectedOrder.contains(id)) {
            ours.append(id);
        }
    }
    EXPECT_EQ(ours, expectedOrder);
    EXPECT_EQ(order.count(QStringLiteral("Mixed")), 1);

    const struct {
        QString id;
        ActivationPolicy policy;
        QString name;
    } cases[] = {
        {QStringLiteral("alpha"), ActivationPolicy::Regular, QString::fromUtf8("阿尔法")},
        {QStringLiteral("Tool"), ActivationPolicy::Accessory, QStringLiteral("Tool")},
        {QStringLiteral("Mixed"), ActivationPolicy::Regular, QStringLiteral("Mixed")},
        {QStringLiteral("Iconic"), ActivationPolicy::Regular, QStringLiteral("Iconic")},
        {QStringLiteral("app.quillet.Quillet"), ActivationPolicy::Regular,
         QStringLiteral("Quillet")},
        // The tray host of the virtual desktop is a panel.
        {QStringLiteral("trayer"), ActivationPolicy::Accessory, QStringLiteral("trayer")},
    };
    for (const auto& c : cases) {
        const std::optional<ApplicationInfo> application = find(c.id);
        ASSERT_TRUE(application.has_value()) << c.id.toStdString();
        EXPECT_EQ(application->activationPolicy, c.policy) << c.id.toStdString();
        EXPECT_EQ(application->localizedName, c.name) << c.id.toStdString();
        EXPECT_GT(application->processIdentifier, 0) << c.id.toStdString();
    }

    const QImage fromEntry = find(QStringLiteral("alpha"))->icon.pixmap(8, 8).toImage();
    ASSERT_FALSE(fromEntry.isNull());
    EXPECT_EQ(fromEntry.pixelColor(4, 4), QColor(Qt::green));
    // The Iconic helper gets an ff0000 icon on its window, so red here shows the icon came from
    // the window rather than an entry.
    const QImage fromWindow = find(QStringLiteral("Iconic"))->icon.pixmap(16, 16).toImage();
    ASSERT_FALSE(fromWindow.isNull());
    EXPECT_EQ(fromWindow.pixelColor(8, 8), QColor(Qt::red));

    // After this call the program's own entry must report Accessory.
    environment->setAccessoryActivationPolicy();
    EXPECT_EQ(find(QStringLiteral("app.quillet.Quillet"))->activationPolicy,
              ActivationPolicy::Accessory);

    // Looks up an installed entry by id, without any window. bundlePath is expected to be the
    // desktop file's path.
    const std::optional<ApplicationInfo> installed =
        environment->installedApplication(QStringLiteral("alpha"));
    ASSERT_TRUE(installed.has_value());
    EXPECT_EQ(installed->localizedName, QString::fromUtf8("阿尔法"));
    EXPECT_EQ(installed->bundlePath, m_data.filePath(QStringLiteral("applications/alpha.desktop")));
}

TEST_F(X11ApplicationEnvironmentTest, DesktopEntriesAreReadAgainWhenTheirFoldersChange)
{
    // "later" does not exist yet and is listed before the applications folder.
    X11ApplicationEnvironment::Options options;
    options.applicationFolders = {m_data.filePath(QStringLiteral("later")),
                                  m_data.filePath(QStringLiteral("applications"))};
    X11ApplicationEnvironment environment(options);
    const auto nameOf = [&](const QString& id) {
        const std::optional<ApplicationInfo> installed = environment.installedApplication(id);
        return installed ? installed->localizedName.value_or(QString()) : QString();
    };
    EXPECT_TRUE(nameOf(QStringLiteral("late")).isEmpty());

    writeEntry(QStringLiteral("late"), "Name=Late\n");
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return nameOf(QStringLiteral("late")) == QLatin1String("Late"); }, kEventTimeoutMs));

    // The entry in a subfolder is looked up as "vendor-tool": the '/' in its path becomes '-' in
    // the id.
    writeEntry(QStringLiteral("vendor/tool"), "Name=Vendor Tool\n");
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return nameOf(QStringLiteral("vendor-tool")) == QLatin1String("Vendor Tool"); },
        kEventTimeoutMs));

    // A folder that did not exist at first, and takes precedence once it does.
    ASSERT_TRUE(QDir(m_data.path()).mkpath(QStringLiteral("later")));
    // Written directly, since writeEntry only writes under the applications folder. The same id
    // "late" now exists in both folders.
    QFile file(m_data.filePath(QStringLiteral("later/late.desktop")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Desktop Entry]\nType=Application\nName=Later\n");
    file.close();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return nameOf(QStringLiteral("late")) == QLatin1String("Later"); }, kEventTimeoutMs));
}

TEST_F(X11ApplicationEnvironmentTest, UnderWaylandItSaysOnceThatOnlyXWaylandWindowsAreSeen)
{
    testing::LogCapture log;
    X11ApplicationEnvironment::Options options;
    // No display name is set here, so the environment uses the test display, and the warning is
    // expected exactly once, at construction.
    options.waylandSession = true;
    X11ApplicationEnvironment environment(options);
    EXPECT_EQ(log.lines(), QStringList{QStringLiteral(
                               "⚠️ [前台应用] Wayland 会话：只能识别通过 "
                               "XWayland 运行的应用窗口")});
    openWindow({QStringLiteral("--class"), QStringLiteral("Foxtrot")});
    EXPECT_TRUE(waitForFrontmostProcess(environment, pidOfLastWindow()));
    // Tracking a window afterwards must not log the warning again.
    EXPECT_EQ(log.lines().size(), 1);
}

TEST_F(X11ApplicationEnvironmentTest, ADisplayThatGoesAwayEndsTrackingQuietly)
{
    // A separate virtual desktop that this test can stop without affecting the other tests. The
    // script prints DISPLAY= and VIRTUAL_DESKTOP_PID= lines.
    QProcess start;
    start.start(qEnvironmentVariable("QUILLET_SOURCE_DIR") +
                    QStringLiteral("/scripts/virtual-desktop"),
                {QStringLiteral("start")});
    ASSERT_TRUE(start.waitForFinished(30000));
    ASSERT_EQ(start.exitCode(), 0) << start.readAllStandardError().toStdString();
    QByteArray display;
    QString desktopPid;
    for (const QByteArray& line : start.readAllStandardOutput().split('\n')) {
        if (line.startsWith("DISPLAY=")) {
            // mid(8) drops the 8 characters of "DISPLAY=".
            display = line.mid(8);
        } else if (line.startsWith("VIRTUAL_DESKTOP_PID=")) {
            // mid(20) drops the 20 characters of "VIRTUAL_DESKTOP_PID=".
            desktopPid = QString::fromLatin1(line.mid(20));
        }
    }
    ASSERT_FALSE(display.isEmpty());

    testing::LogCapture log;
    X11ApplicationEnvironment::Options options;
    options.displayName = display;
    X11ApplicationEnvironment environment(options);
    EXPECT_TRUE(log.lines().isEmpty()) << log.lines().join(u'\n').toStdString();
    // Starting the desktop logs nothing, and its tray host is already seen as a running
    // application.
    EXPECT_FALSE(environment.runningApplications().isEmpty()) << "the tray host runs there";

    QProcess stop;
    stop.start(qEnvironmentVariable("QUILLET_SOURCE_DIR") +
                   QStringLiteral("/scripts/virtual-desktop"),
               {QStringLiteral("stop"), desktopPid});
    ASSERT_TRUE(stop.waitForFinished(30000));
    // Losing the display is expected to produce exactly one error line. After that, both queries
    // answer empty instead of failing.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !log.lines().isEmpty(); }, kEventTimeoutMs));
    EXPECT_EQ(log.lines(), QStringList{QStringLiteral(
                               "❌ [前台应用] 与 X11 显示的连接已断开，前台应用跟踪停止")});
    EXPECT_FALSE(environment.frontmostApplication().has_value());
    EXPECT_TRUE(environment.runningApplications().isEmpty());
}

} // namespace
} // namespace quillet
