/*
 * Turns readable data on a shared XcbConnection's socket into Qt signals. The notifier calls
 * readEvents, which drains xcb's queue. It emits a screen saver change at once for each notify
 * event, but batches property changes per pass. Watching a window means replacing its event mask
 * and flushing. deliverQueuedEventsSoon runs readEvents later from the event loop, merging
 * repeated calls, and after a connection error m_lost stops all delivery. The connection is held
 * by reference and must outlive the watcher.
 */
#include "platform/linux/XcbEventWatcher.h"

#include <cstdlib>
#include <xcb/screensaver.h>
#include <xcb/xcb.h>

namespace quillet {

XcbEventWatcher::XcbEventWatcher(XcbConnection& connection, QObject* parent)
    : QObject(parent)
    , m_connection(connection)
    , m_notifier(connection.fileDescriptor(), QSocketNotifier::Read)
{
    connect(&m_notifier, &QSocketNotifier::activated, this, &XcbEventWatcher::readEvents);
}

void XcbEventWatcher::watchProperties(quint32 window)
{
    setEventMask(window, XCB_EVENT_MASK_PROPERTY_CHANGE);
}

// The mask replaces any mask this client set on the window, so every selected event, not only
// property changes, stops.
void XcbEventWatcher::stopWatching(quint32 window)
{
    setEventMask(window, XCB_EVENT_MASK_NO_EVENT);
}

void XcbEventWatcher::watchScreenSaver()
{
    // Events arrive only if the connection found the extension, because readEvents needs its event
    // base to recognise them.
    xcb_screensaver_select_input(m_connection.get(), m_connection.root(),
                                 XCB_SCREENSAVER_EVENT_NOTIFY_MASK);
    xcb_flush(m_connection.get());
}

void XcbEventWatcher::setEventMask(quint32 window, quint32 mask)
{
    // Unchecked: for a window that is already gone the error arrives as an event and is
    // dropped there.
    xcb_change_window_attributes(m_connection.get(), window, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(m_connection.get());
}

void XcbEventWatcher::deliverQueuedEventsSoon()
{
    // Merges repeated calls into one queued read, and nothing is queued once the connection is
    // lost.
    if (m_deliveryQueued || m_lost) {
        return;
    }
    m_deliveryQueued = true;
    QMetaObject::invokeMethod(this, &XcbEventWatcher::readEvents, Qt::QueuedConnection);
}

void XcbEventWatcher::readEvents()
{
    // Cleared before reading, so a call made while the signals below run queues one more read.
    m_deliveryQueued = false;
    if (m_lost) {
        return;
    }
    xcb_connection_t* connection = m_connection.get();
    const std::optional<quint8> screenSaverBase = m_connection.screenSaverEventBase();
    for (;;) {
        QList<PropertyChange> changes;
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY) {
                const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event);
                changes.append({notify->window, notify->atom});
            } else if (screenSaverBase &&
                       (event->response_type & 0x7f) == *screenSaverBase + XCB_SCREENSAVER_NOTIFY) {
                const auto* notify = reinterpret_cast<const xcb_screensaver_notify_event_t*>(event);
                // Any state other than off counts as active.
                Q_EMIT screenSaverChanged(notify->state != XCB_SCREENSAVER_STATE_OFF);
            }
            std::free(event);
        }
        // Loss is reported once; afterwards readEvents returns at once and the notifier stays off.
        if (m_connection.hasError()) {
            m_lost = true;
            m_notifier.setEnabled(false);
            Q_EMIT connectionLost();
            return;
        }
        if (changes.isEmpty()) {
            return;
        }
        // Receivers read the windows again, which may queue further events: loop until
        // a read finds none.
        Q_EMIT propertiesChanged(changes);
        if (m_lost) {
            return;
        }
    }
}

} // namespace quillet
