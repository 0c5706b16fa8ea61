#pragma once

#include <QSet>
#include <QString>

#include <span>

namespace quillet {

// The identifier in front while the session is locked or a screen saver runs. It lies in
// the program's own namespace, so no installed application can have it.
inline constexpr char kLockedScreenBundleIdentifier[] = "app.quillet.LockedScreen";

// A part of a desktop that comes to the front without the user working in it: a lock
// screen, a launcher or run dialog, a notification, an authentication prompt, an
// on-screen keyboard, the panel or the shell itself.
struct SystemComponent {
    // As the application environment answers it: a desktop-entry ID, or the WM_CLASS class
    // of a window without one. Compared exactly.
    const char* bundleIdentifier;
    // The desktop the component belongs to.
    const char* desktop;
};

// Every system component the program knows, of every desktop.
std::span<const SystemComponent> systemComponents();

// Their identifiers, for lookups.
QSet<QString> systemComponentIdentifiers();

} // namespace quillet
