#pragma once

#include <QString>

namespace quillet {

// Whether the environment sees which application is in front, and when it does not, the
// step that lets it: a desktop extension the user installs or enables once (GNOME Shell
// in a Wayland session).
struct ForegroundAccess {
    enum class State {
        Available,
        // The desktop does not know the extension: it was never installed, or installed
        // after the session began (the shell loads new extensions at login).
        ExtensionNotInstalled,
        ExtensionDisabled,
        // The desktop loaded the extension and it failed, or the desktop is too new for it.
        ExtensionFailed,
    };

    State state = State::Available;
    // The extension's ID, e.g. "foreground@quillet.app"; empty when none is needed.
    QString extension;
    // The command that takes the step in a terminal; empty when there is none.
    QString command;

    bool operator==(const ForegroundAccess&) const = default;
};

} // namespace quillet
