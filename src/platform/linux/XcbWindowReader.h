#pragma once

#include "platform/linux/WindowInfo.h"
#include "platform/linux/XcbConnection.h"

#include <QByteArray>
#include <QList>
#include <optional>

namespace quillet {

// Reads what Quillet needs of the windows on an X server. Requests for several windows
// are sent together and answered in one round trip; a window that vanishes meanwhile
// reads as gone, never as an error.
class XcbWindowReader {
public:
    explicit XcbWindowReader(const XcbConnection& connection);

    // The root's _NET_ACTIVE_WINDOW at the time of reading; nothing for None or unset.
    std::optional<quint32> activeWindow() const;
    // The managed windows (_NET_CLIENT_LIST) in the window manager's order.
    QList<quint32> clientList() const;
    WindowInfo window(quint32 window) const;
    QList<WindowInfo> windows(const QList<quint32>& windows) const;
    // What was read of a window before, with what may change while it is mapped
    // (_NET_WM_STATE) read again: one request instead of eight.
    WindowInfo refreshed(WindowInfo known) const;
    // Whether the display's screen saver is on (false without the extension).
    bool screenSaverActive() const;
    // The window's _NET_WM_ICON property, empty when it has none.
    QByteArray iconData(quint32 window) const;

private:
    WindowKind windowKind(const QByteArray& types, bool transient) const;

    const XcbConnection& m_connection;
};

} // namespace quillet
