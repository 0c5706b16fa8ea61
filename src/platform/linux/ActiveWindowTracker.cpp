/*
 * Tracks which application owns the active X window. Each batch of property changes from the
 * watcher leads to at most one refresh. A refresh reads the active window, moves the property
 * subscription to it and asks the catalog for the frontmost application. Identity reads are cached
 * per window, and the cache is dropped whole or per window as properties change.
 */
#include "platform/linux/ActiveWindowTracker.h"

#include <xcb/xproto.h>

namespace quillet {
namespace {

// Enough for every window of a busy desktop; the client list changes long before.
constexpr qsizetype kMostKnownWindows = 256;

// Both identifier and process must match, so two running instances of one program count as
// different applications.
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
    // From here on, only a change to another application is announced.
    m_announced = m_frontmost;
    m_watcher.deliverQueuedEventsSoon();
}

void ActiveWindowTracker::clear()
{
    m_frontmost.reset();
    m_watchedWindow = 0;
    m_known.clear();
}

void ActiveWindowTracker::onPropertiesChanged(const QList<PropertyChange>& changes)
{
    bool concerned = false;
    for (const PropertyChange& change : changes) {
        if (change.window == m_connection.root() &&
            change.atom == m_connection.atoms().netClientList) {
            // Clearing the cache starts no refresh by itself; the next read of any window simply
            // goes through in full.
            m_known.clear();
        } else if (concernsActiveApplication(change)) {
            // Only this window's entry is dropped, so the refresh reads its identity afresh.
            m_known.remove(change.window);
            concerned = true;
        }
    }
    // One read for the whole batch: it sees the latest value however many
    // notifications came before it.
    if (concerned) {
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
            change.atom == atoms.netWmWindowType || change.atom == XCB_ATOM_WM_TRANSIENT_FOR);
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
    // With no active window only the frontmost is cleared; the emit below needs a value, so None
    // never emits.
    m_frontmost = window != 0 ? m_catalog.frontmostApplication(readWindow(window)) : std::nullopt;
    if (m_frontmost && !(m_announced && sameApplication(*m_announced, *m_frontmost))) {
        m_announced = m_frontmost;
        Q_EMIT applicationActivated(*m_frontmost);
    }
}

WindowInfo ActiveWindowTracker::readWindow(quint32 window)
{
    const auto known = m_known.constFind(window);
    if (known != m_known.cend()) {
        // The cached entry is passed to refreshed() and its result returned; the cache entry
        // itself is not replaced.
        return m_reader.refreshed(*known);
    }
    const WindowInfo read = m_reader.window(window);
    // Windows that no longer exist are not cached, so a later read of that ID goes through in full
    // again.
    if (read.exists) {
        // At the limit the whole cache is dropped instead of one entry, and later reads fill it
        // again.
        if (m_known.size() >= kMostKnownWindows) {
            m_known.clear();
        }
        m_known.insert(window, read);
    }
    return read;
}

} // namespace quillet
