// The tray's owner followed on a desktop without a tray host, where the test claims the
// tray selection itself, as a panel does when it starts.
#include "platform/linux/XEmbedTray.h"
#include "platform/linux/XcbConnection.h"

#include "support/EventLoopWait.h"

#include <QThread>

#include <gtest/gtest.h>

#include <memory>
#include <vector>
#include <xcb/xcb.h>

namespace quillet {
namespace {

std::unique_ptr<XcbConnection> connectToDisplay()
{
    XcbConnection::Opened opened = XcbConnection::open({});
    EXPECT_TRUE(opened.connection) << opened.error.toStdString();
    return std::move(opened.connection);
}

quint32 trayOwner(const XcbConnection& connection)
{
    return connection.selectionOwner(connection.internAtom("_NET_SYSTEM_TRAY_S0"));
}

// A tray host reduced to what it shows the icons: a client with a window that owns the
// tray selection until the client closes.
class StandInTray {
public:
    StandInTray()
        : m_connection(connectToDisplay())
        , m_window(xcb_generate_id(m_connection->get()))
    {
        xcb_connection_t* connection = m_connection->get();
        xcb_create_window(connection, XCB_COPY_FROM_PARENT, m_window, m_connection->root(), 0, 0, 1,
                          1, 0, XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        xcb_set_selection_owner(connection, m_window,
                                m_connection->internAtom("_NET_SYSTEM_TRAY_S0"), XCB_CURRENT_TIME);
        // The answer comes after the server has made the change.
        trayOwner(*m_connection);
    }

    quint32 window() const { return m_window; }

private:
    std::unique_ptr<XcbConnection> m_connection;
    quint32 m_window;
};

class XEmbedTrayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_observer);
        ASSERT_EQ(trayOwner(*m_observer), quint32(XCB_NONE)) << "the desktop has a tray";
        QObject::connect(&m_tray, &XEmbedTray::windowChanged,
                         [this](quint32 window) { m_changes.push_back(window); });
    }

    // Waits, without running the event loop, until the server has seen the tray go.
    void awaitNoOwner()
    {
        for (int i = 0; i < 2000 && trayOwner(*m_observer) != XCB_NONE; ++i) {
            QThread::msleep(1);
        }
        ASSERT_EQ(trayOwner(*m_observer), quint32(XCB_NONE));
    }

    bool awaitChanges(const std::vector<quint32>& expected)
    {
        return testing::waitUntil([&] { return m_changes.size() >= expected.size(); }) &&
               m_changes == expected;
    }

    // Opened before any stand-in, so that it never takes the client slot of one.
    std::unique_ptr<XcbConnection> m_observer = connectToDisplay();
    XEmbedTray m_tray;
    std::vector<quint32> m_changes;
};

TEST_F(XEmbedTrayTest, EveryNewTrayIsAnnouncedEvenUnderTheWindowIdOfTheOneBefore)
{
    EXPECT_EQ(m_tray.window(), 0u);

    auto first = std::make_unique<StandInTray>();
    const quint32 window = first->window();
    ASSERT_TRUE(awaitChanges({window}));

    first.reset();
    ASSERT_TRUE(awaitChanges({window, 0}));

    // The panel restarts while the program is busy: it has read nothing of the old tray's
    // going when the new one takes the selection under the same window ID.
    auto second = std::make_unique<StandInTray>();
    ASSERT_TRUE(awaitChanges({window, 0, window}));
    second.reset();
    awaitNoOwner();
    auto third = std::make_unique<StandInTray>();
    ASSERT_EQ(third->window(), window) << "the server reuses the closed client's IDs";
    EXPECT_TRUE(awaitChanges({window, 0, window, window}));
    EXPECT_EQ(m_tray.window(), window);
}

} // namespace
} // namespace quillet
