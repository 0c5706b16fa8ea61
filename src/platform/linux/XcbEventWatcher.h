#pragma once

#include "platform/linux/XcbConnection.h"

#include <QList>
#include <QObject>
#include <QSocketNotifier>

namespace quillet {

struct PropertyChange {
    quint32 window = 0;
    quint32 atom = 0;
};

// Delivers the property changes of chosen windows on the main thread, woken by the
// connection's socket: nothing runs while nothing changes.
class XcbEventWatcher : public QObject {
    Q_OBJECT

public:
    explicit XcbEventWatcher(XcbConnection& connection, QObject* parent = nullptr);

    void watchProperties(quint32 window);
    void stopWatching(quint32 window);
    // Asks for the notifications of the display's screen saver (needs the extension).
    void watchScreenSaver();
    // Waiting for a reply can move events from the socket into the connection's queue,
    // where the socket no longer announces them. Whoever sent requests outside
    // propertiesChanged() calls this to have them delivered from the event loop.
    void deliverQueuedEventsSoon();

Q_SIGNALS:
    // The changes read in one go, in the order the server sent them.
    void propertiesChanged(const QList<PropertyChange>& changes);
    // The display's screen saver came on or went off.
    void screenSaverChanged(bool active);
    // The X server went away; nothing is delivered any more.
    void connectionLost();

private:
    void readEvents();
    void setEventMask(quint32 window, quint32 mask);

    XcbConnection& m_connection;
    QSocketNotifier m_notifier;
    bool m_deliveryQueued = false;
    bool m_lost = false;
};

} // namespace quillet
