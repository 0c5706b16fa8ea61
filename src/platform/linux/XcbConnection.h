#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <memory>
#include <optional>

struct xcb_connection_t;

namespace quillet {

// The atoms Quillet reads, interned once per connection.
struct XcbAtoms {
    quint32 netActiveWindow = 0;
    quint32 netClientList = 0;
    quint32 netWmPid = 0;
    quint32 netWmIcon = 0;
    quint32 netWmState = 0;
    quint32 netWmStateSkipTaskbar = 0;
    quint32 netWmWindowType = 0;
    quint32 netWmWindowTypeNormal = 0;
    quint32 netWmWindowTypeDesktop = 0;
    quint32 netWmWindowTypeDock = 0;
    // Dialogs, utility windows, menus and the other EWMH window types.
    std::array<quint32, 11> netWmWindowTypesAuxiliary{};
    quint32 gtkApplicationId = 0;
    quint32 kdeNetWmDesktopFile = 0;
};

// One connection to an X server (X11 or XWayland) of Quillet's own, beside the one the
// GUI toolkit holds, so that reading other applications' windows never disturbs it.
class XcbConnection {
public:
    struct Opened;

    // Connects to displayName ($DISPLAY when empty) and interns the atoms.
    static Opened open(const QByteArray& displayName);

    ~XcbConnection();
    XcbConnection(const XcbConnection&) = delete;
    XcbConnection& operator=(const XcbConnection&) = delete;

    xcb_connection_t* get() const { return m_connection; }
    quint32 root() const { return m_root; }
    // The number of the connection's screen, as in the display name ":0.<n>".
    int screenNumber() const { return m_screenNumber; }
    const XcbAtoms& atoms() const { return m_atoms; }
    // The server answers which process owns a window (X-Resource 1.2).
    bool hasClientIds() const { return m_hasClientIds; }
    // The first event number of the MIT-SCREEN-SAVER extension; nothing without it.
    std::optional<quint8> screenSaverEventBase() const { return m_screenSaverEventBase; }
    int fileDescriptor() const;
    bool hasError() const;
    // The atom of name, asked of the server with a round trip; XCB_ATOM_NONE if it fails.
    quint32 internAtom(const QByteArray& name) const;
    // The window that owns selection now, with a round trip; 0 if none does or it fails.
    quint32 selectionOwner(quint32 selection) const;

private:
    XcbConnection(xcb_connection_t* connection, int screen);

    xcb_connection_t* m_connection;
    quint32 m_root = 0;
    int m_screenNumber = 0;
    XcbAtoms m_atoms;
    bool m_hasClientIds = false;
    std::optional<quint8> m_screenSaverEventBase;
};

// An open connection, or why there is none.
struct XcbConnection::Opened {
    std::unique_ptr<XcbConnection> connection;
    QString error;
};

} // namespace quillet
