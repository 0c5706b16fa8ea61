#pragma once

#include "platform/ForegroundAccess.h"
#include "platform/linux/ToplevelWindow.h"

#include <QList>
#include <QObject>
#include <optional>

namespace quillet {

// Where a Wayland session's top-level windows and the one with the focus come from: a
// compositor protocol or a script or extension running inside the desktop shell. It
// follows the compositor's events; it never polls.
class ForegroundWindowSource : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // Every top-level window, in the order they opened.
    virtual QList<ToplevelWindow> windows() const = 0;
    // The window with the keyboard focus, or nothing.
    virtual std::optional<ToplevelWindow> activeWindow() const = 0;
    // Whether the source sees the windows at all; a protocol source always does.
    virtual ForegroundAccess access() const { return {}; }

Q_SIGNALS:
    // The window with the focus changed, or what is known of it; nothing when no window
    // has the focus.
    void activeWindowChanged(const std::optional<ToplevelWindow>& window);
    void accessChanged();
};

} // namespace quillet
