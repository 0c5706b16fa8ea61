#pragma once

#include "platform/linux/ToplevelWindow.h"

#include <QList>
#include <QStringList>
#include <optional>

namespace quillet {

// The top-level windows of a Wayland session and which of them has the focus, kept from
// the compositor's reports. A compositor activates the new window before the old one
// loses the focus, so the active window is the one activated last among those still
// activated; when none is, nothing is in front (an empty workspace).
class ToplevelList {
public:
    // Adds or updates a window with everything the compositor said about it, and
    // whether it is activated now. Answers whether the active window changed: another
    // window, none, or a new description of the active one.
    bool update(const ToplevelWindow& window, bool activated);
    // The window is gone.
    bool remove(const QString& id);
    // For shells that report only the window with the focus: that window alone is
    // activated now, or none when nothing is.
    bool setActiveWindow(const std::optional<ToplevelWindow>& window);
    // No window is known any more.
    bool clear();

    // In the order they opened.
    const QList<ToplevelWindow>& windows() const { return m_windows; }
    std::optional<ToplevelWindow> activeWindow() const;

private:
    qsizetype indexOf(const QString& id) const;

    QList<ToplevelWindow> m_windows;
    // Activated windows, the one activated last at the end.
    QStringList m_activated;
};

} // namespace quillet
