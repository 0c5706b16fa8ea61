#pragma once

#include "platform/linux/DesktopEntryIndex.h"
#include "platform/linux/ToplevelWindow.h"
#include "platform/linux/WindowInfo.h"

#include <QHash>
#include <QString>
#include <functional>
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
    // procRoot: where the processes' cgroups and sandbox files are read.
    ApplicationIdentityResolver(const DesktopEntryIndex& index, qint64 ownProcessId,
                                QString procRoot = QStringLiteral("/proc"));

    // The identifier of the application of a window, in this order: the program's own
    // process; _GTK_APPLICATION_ID; _KDE_NET_WM_DESKTOP_FILE; the entry of the Flatpak or
    // Snap application the process runs as; a desktop entry whose StartupWMClass is the
    // WM_CLASS class or instance; a desktop entry whose ID is the WM_CLASS instance or class
    // ignoring case; for a Java window (WM_CLASS a class name with dashes for dots, such as
    // org-openscience-jmol-app-Jmol) an entry whose ID is one of its package names; the
    // WM_CLASS class. The entry is the one
    // found on the way, else the one desktopEntry() finds for the identifier. Nothing for a
    // window that is gone or has no WM_CLASS.
    std::optional<ResolvedApplication> application(const WindowInfo& window) const;

    // As application(), but the desktop and docks or panels count as no application: the
    // application a user works in when that window is active.
    std::optional<ResolvedApplication> frontmostApplication(const WindowInfo& window) const;

    // The application of a Wayland window, in this order: the program's own process; the
    // application ID without ".desktop" when a desktop entry has that ID; then, as for a
    // WM_CLASS, a desktop entry whose StartupWMClass is the WM class (or else the
    // application ID), one whose ID is it ignoring case; the application ID itself; the
    // WM class. GNOME's "window:N" names no application.
    std::optional<ResolvedApplication> application(const ToplevelWindow& window) const;
    std::optional<ResolvedApplication> frontmostApplication(const ToplevelWindow& window) const;

    // The desktop entry of the installed application with an identifier: the entry with
    // that ID, else for a browser identifier the first installed entry among its aliases.
    std::optional<DesktopEntry> desktopEntry(const QString& bundleIdentifier) const;

    qint64 ownProcessId() const { return m_ownProcessId; }

private:
    // The program's own identifier for its own process, else the aliased application ID
    // with its entry.
    std::optional<ResolvedApplication>
    identified(const std::optional<qint64>& processId,
               const std::function<std::optional<ResolvedApplication>()>& applicationId) const;
    // The desktop and docks or panels are no application a user works in.
    static bool namesAnApplication(WindowKind kind);
    // The window's application ID before aliasing, with the entry that has that ID.
    std::optional<ResolvedApplication> applicationId(const WindowInfo& window) const;
    std::optional<ResolvedApplication> applicationId(const ToplevelWindow& window) const;
    // A desktop entry for a WM_CLASS: by StartupWMClass (class first), else by ID
    // ignoring case (instance first).
    std::optional<DesktopEntry> entryForWmClass(const WmClass& wmClass) const;

    std::optional<DesktopEntry> javaPackageEntry(const QString& className) const;
    // The sandbox a window's process runs in, read once per window and process: a process
    // keeps its cgroup and sandbox while its windows live, and reading them costs a few
    // system calls on every switch to the window.
    QString sandboxIdOf(quint32 window, qint64 processId) const;

    static constexpr qsizetype kSandboxIdsKept = 256;

    const DesktopEntryIndex& m_index;
    qint64 m_ownProcessId;
    QString m_procRoot;
    mutable QHash<std::pair<quint32, qint64>, QString> m_sandboxIds;
};

} // namespace quillet
