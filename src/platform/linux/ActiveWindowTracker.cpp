#include "platform/linux/ActiveWindowTracker.h"

#include <algorithm>
#include <xcb/xproto.h>

namespace quillet {
namespace {

bool sameApplication(const ApplicationInfo& a, const ApplicationInfo& b)
{
    return a.bundleIdentifier == b.bundleIdentifier && a.processIdentifier == b.processIdentifier;
}

} // namespace

ActiveWindowTracker::ActiveWindowTracker(const XcbConnection& connection,
                                         const XcbWindowReader& reader, XcbEventWatcher& watcher,
                                         const ApplicationCatalog& catalog, QObject* parent)
    : QObject(parent)
    , m_connection(connection)
    , m_reader(reader)
    , m_watcher(watcher)
    , m_catalog(catalog)
{
    connect(&m_watcher, &XcbEventWatcher::propertiesChanged, this,
            &ActiveWindowTracker::onPropertiesChanged);
}

void ActiveWindowTracker::start()
{
    m_watcher.watchProperties(m_connection.root());
    refresh();
    m_announced = m_frontmost;
    m_watcher.deliverQueuedEventsSoon();
}

void ActiveWindowTracker::clear()
{
    m_frontmost.reset();
    m_watchedWindow = 0;
}

void ActiveWindowTracker::onPropertiesChanged(const QList<PropertyChange>& changes)
{
    // One read for the whole batch: it sees the latest value however many
    // notifications came before it.
    if (std::any_of(changes.begin(), changes.end(), [this](const PropertyChange& change) {
            return concernsActiveApplication(change);
        })) {
        refresh();
    }
}

bool ActiveWindowTracker::concernsActiveApplication(const PropertyChange& change) const
{
    const XcbAtoms& atoms = m_connection.atoms();
    if (change.window == m_connection.root()) {
        return change.atom == atoms.netActiveWindow;
    }
    return change.window == m_watchedWindow &&
           (change.atom == XCB_ATOM_WM_CLASS || change.atom == atoms.gtkApplicationId ||
            change.atom == atoms.kdeNetWmDesktopFile || change.atom == atoms.netWmPid ||
            change.atom == atoms.netWmWindowType);
}

void ActiveWindowTracker::refresh()
{
    const std::optional<quint32> active = m_reader.activeWindow();
    // The root is watched all along; a window manager that names it active must not end that.
    const quint32 window = active == m_connection.root() ? 0 : active.value_or(0);
    if (window != m_watchedWindow) {
        if (m_watchedWindow != 0) {
            m_watcher.stopWatching(m_watchedWindow);
        }
        // Subscribed before reading, so that a change right after the read is announced.
        if (window != 0) {
            m_watcher.watchProperties(window);
        }
        m_watchedWindow = window;
    }
    m_frontmost =
        window != 0 ? m_catalog.frontmostApplication(m_reader.window(window)) : std::nullopt;
    if (m_frontmost && !(m_announced && sameApplication(*m_announced, *m_frontmost))) {
        m_announced = m_frontmost;
        Q_EMIT applicationActivated(*m_frontmost);
    }
}

} // namespace quillet
