#pragma once

#include "platform/ApplicationEnvironment.h"
#include "platform/linux/ApplicationCatalog.h"
#include "platform/linux/XcbEventWatcher.h"
#include "platform/linux/XcbWindowReader.h"

#include <QHash>
#include <QObject>
#include <optional>

namespace quillet {

// Follows the root window's _NET_ACTIVE_WINDOW, and the identity properties of the
// active window, and keeps the frontmost application up to date. Window managers set
// None for a moment on a switch and repeat their notifications, so every notification
// reads the value current at that time, and applicationActivated() is emitted once per
// change to another application, after frontmostApplication() names it.
class ActiveWindowTracker : public QObject {
    Q_OBJECT

public:
    ActiveWindowTracker(const XcbConnection& connection, const XcbWindowReader& reader,
                        XcbEventWatcher& watcher, const ApplicationCatalog& catalog,
                        QObject* parent = nullptr);

    // Subscribes to the changes and reads the active window; emits nothing.
    void start();
    const std::optional<ApplicationInfo>& frontmostApplication() const { return m_frontmost; }
    // Forgets the frontmost application, for when the display is gone.
    void clear();

Q_SIGNALS:
    void applicationActivated(const quillet::ApplicationInfo& application);

private:
    void onPropertiesChanged(const QList<PropertyChange>& changes);
    bool concernsActiveApplication(const PropertyChange& change) const;
    void refresh();
    WindowInfo readWindow(quint32 window);

    const XcbConnection& m_connection;
    const XcbWindowReader& m_reader;
    XcbEventWatcher& m_watcher;
    const ApplicationCatalog& m_catalog;
    quint32 m_watchedWindow = 0;
    // What windows said about their application when they were last read. WM_CLASS,
    // the window type and WM_TRANSIENT_FOR may change only while a window is withdrawn,
    // which takes it off _NET_CLIENT_LIST, and its client never changes; so a switch back
    // to a known window reads only its state, and a change of the client list, or of the
    // active window's identity, forgets what was known.
    QHash<quint32, WindowInfo> m_known;
    std::optional<ApplicationInfo> m_frontmost;
    // The application last announced (or found at start), so that a switch through
    // None, or between windows of one application, announces nothing.
    std::optional<ApplicationInfo> m_announced;
};

} // namespace quillet
