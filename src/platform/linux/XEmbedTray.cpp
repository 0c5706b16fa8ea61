/*
 * Follows the system tray of one X screen on a connection of its own. The constructor checks for
 * XFixes, interns the tray selection and colour atoms, subscribes on the root window to changes of
 * the selection's owner, then reads the current owner once. The socket notifier calls readEvents,
 * which drains the queue and folds each pass into three flags: owner changes go to readOwner, and
 * colour property changes to readColors. readOwner sets m_window before it calls readColors, so
 * the colours are always read from the current owner. Signals fire only when the window or the
 * parsed foreground really differs.
 */
#include "platform/linux/XEmbedTray.h"

#include "platform/linux/XcbConnection.h"

#include <QSocketNotifier>

#include <cstdlib>
#include <xcb/xcb.h>
#include <xcb/xfixes.h>

namespace quillet {

// Needs at least three 32-bit values. Each is clamped to 0xffff and used as a 16-bit channel, with
// the default full alpha. Values 70000, 0x8000 and 0 give red 65535, green 32768 and blue 0.
std::optional<QColor> trayForegroundColor(const QByteArray& property)
{
    // Fewer than 12 bytes cannot hold red, green and blue.
    if (property.size() < 3 * int(sizeof(quint32))) {
        return std::nullopt;
    }
    const auto* values = reinterpret_cast<const quint32*>(property.constData());
    const auto channel = [&](int i) {
        return quint16(std::min<quint32>(values[i], 0xffff));
    };
    return QColor::fromRgba64(channel(0), channel(1), channel(2));
}

// Without a display or without XFixes the constructor returns early, leaving no connection and no
// notifier. window() then stays 0 and no signal is ever emitted.
XEmbedTray::XEmbedTray(const QByteArray& displayName, QObject* parent)
    : QObject(parent)
{
    XcbConnection::Opened opened = XcbConnection::open(displayName);
    if (!opened.connection) {
        return;
    }
    xcb_connection_t* connection = opened.connection->get();
    const xcb_query_extension_reply_t* xfixes = xcb_get_extension_data(connection, &xcb_xfixes_id);
    if (!xfixes || !xfixes->present) {
        return;
    }
    // XFixes answers nothing before its version is agreed.
    std::free(xcb_xfixes_query_version_reply(
        connection, xcb_xfixes_query_version(connection, XCB_XFIXES_MAJOR_VERSION, 0), nullptr));
    m_connection = std::move(opened.connection);
    // The offset at which XFixes event numbers start on this server; readEvents adds it to
    // recognise selection notifications.
    m_xfixesEventBase = xfixes->first_event;
    // The selection is per screen: screen 0 gives _NET_SYSTEM_TRAY_S0.
    m_selection = m_connection->internAtom("_NET_SYSTEM_TRAY_S" +
                                           QByteArray::number(m_connection->screenNumber()));
    m_colorsAtom = m_connection->internAtom("_NET_SYSTEM_TRAY_COLORS");
    // Covers a new owner, the owner's window being destroyed and the owner's client disconnecting.
    xcb_xfixes_select_selection_input(connection, m_connection->root(), m_selection,
                                      XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER |
                                          XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_WINDOW_DESTROY |
                                          XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_CLIENT_CLOSE);
    m_notifier =
        std::make_unique<QSocketNotifier>(m_connection->fileDescriptor(), QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &XEmbedTray::readEvents);
    // Read after subscribing, so an owner that appears during the read is still reported as an
    // event.
    readOwner();
    // The round trips in readOwner can pull events off the socket into xcb's queue, where the
    // notifier would never announce them, so the queue is drained right away.
    readEvents();
}

XEmbedTray::~XEmbedTray() = default;

void XEmbedTray::readEvents()
{
    // Reading the owner or the colours waits for replies, which can move further events
    // into the queue: loop until a pass finds none.
    for (;;) {
        bool ownerChanged = false;
        bool ownerGone = false;
        bool colorsChanged = false;
        while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection->get())) {
            // Masking with 0x7f clears the bit that marks events sent by another client, so those
            // match too.
            const int type = event->response_type & 0x7f;
            if (type == m_xfixesEventBase + XCB_XFIXES_SELECTION_NOTIFY) {
                const auto* notify =
                    reinterpret_cast<const xcb_xfixes_selection_notify_event_t*>(event);
                ownerChanged = true;
                // Accumulates over the pass: one destroy or client-close event marks the old owner
                // gone, even if a new owner was set after it.
                ownerGone |= notify->subtype != XCB_XFIXES_SELECTION_EVENT_SET_SELECTION_OWNER;
            } else if (type == XCB_PROPERTY_NOTIFY) {
                const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event);
                colorsChanged |= notify->window == m_window && notify->atom == m_colorsAtom;
            }
            std::free(event);
        }
        // On a broken connection the socket stays readable, so the notifier is turned off to stop
        // repeated wakeups. The last window and colours are kept.
        if (m_connection->hasError()) {
            m_notifier->setEnabled(false);
            return;
        }
        // An owner change takes precedence because readOwner also rereads the colours.
        if (ownerChanged) {
            readOwner(ownerGone);
        } else if (colorsChanged) {
            readColors();
        } else {
            return;
        }
    }
}

// previousOwnerGone is true when the events read showed the old owner's window or client
// disappearing.
void XEmbedTray::readOwner(bool previousOwnerGone)
{
    const quint32 owner = m_connection->selectionOwner(m_selection);
    // With no owner there is nothing to subscribe to, and readColors clears the colour.
    if (owner != 0) {
        // Subscribed before reading, so that a change right after the read is seen.
        const quint32 mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_change_window_attributes(m_connection->get(), owner, XCB_CW_EVENT_MASK, &mask);
    }
    // A tray that restarts before these events are read can get back the window ID of its
    // last run, as the server reuses the slot of the client that closed: only the old
    // owner's going tells that it is a new tray.
    const bool changed = owner != m_window || (previousOwnerGone && owner != 0);
    m_window = owner;
    readColors();
    if (changed) {
        Q_EMIT windowChanged(owner);
    }
}

// Reads at most 12 CARDINAL values, the four colours, from the current owner. A missing property,
// a failed request or a format other than 32 bits all give no colour.
void XEmbedTray::readColors()
{
    std::optional<QColor> foreground;
    if (m_window != 0) {
        xcb_connection_t* connection = m_connection->get();
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            connection,
            xcb_get_property(connection, 0, m_window, m_colorsAtom, XCB_ATOM_CARDINAL, 0, 12),
            nullptr);
        if (reply && reply->format == 32) {
            foreground = trayForegroundColor(
                QByteArray(static_cast<const char*>(xcb_get_property_value(reply)),
                           xcb_get_property_value_length(reply)));
        }
        std::free(reply);
    }
    // Also fires when the colour goes away, for example when the tray disappears.
    if (foreground != m_foreground) {
        m_foreground = foreground;
        Q_EMIT foregroundColorChanged();
    }
}

} // namespace quillet
