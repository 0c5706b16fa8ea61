#pragma once

#include "platform/linux/DesktopEntryIndex.h"
#include "platform/linux/WindowInfo.h"

#include <QString>
#include <optional>

namespace quillet {

// The application a window belongs to: its bundle identifier and, when one is installed,
// the desktop entry that describes it.
struct ResolvedApplication {
    QString bundleIdentifier;
    std::optional<DesktopEntry> entry;
};

// Which application a window belongs to, as its bundle identifier: the desktop-entry
// ID of the application, the browsers' IDs answering their aliases. The program's own
// windows answer the program's identifier.
class ApplicationIdentityResolver {
public:
    ApplicationIdentityResolver(const DesktopEntryIndex& index, qint64 ownProcessId);

    // The identifier of the application of a window, in this order: the program's own
    // process; _GTK_APPLICATION_ID; _KDE_NET_WM_DESKTOP_FILE; a desktop entry whose
    // StartupWMClass is the WM_CLASS class or instance; a desktop entry whose ID is the
    // WM_CLASS instance or class ignoring case; the WM_CLASS class. The entry is the one
    // found on the way, else the one desktopEntry() finds for the identifier. Nothing for a
    // window that is gone or has no WM_CLASS.
    std::optional<ResolvedApplication> application(const WindowInfo& window) const;

    // As application(), but the desktop and docks or panels count as no application: the
    // application a user works in when that window is active.
    std::optional<ResolvedApplication> frontmostApplication(const WindowInfo& window) const;

    // The desktop entry of the installed application with an identifier: the entry with
    // that ID, else for a browser identifier the first installed entry among its aliases.
    std::optional<DesktopEntry> desktopEntry(const QString& bundleIdentifier) const;

    qint64 ownProcessId() const { return m_ownProcessId; }

private:
    // The window's application ID before aliasing, with the entry that has that ID.
    std::optional<ResolvedApplication> applicationId(const WindowInfo& window) const;

    const DesktopEntryIndex& m_index;
    qint64 m_ownProcessId;
};

} // namespace quillet
