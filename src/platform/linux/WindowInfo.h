#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace quillet {

// How a window presents itself to the window manager.
enum class WindowKind {
    Normal,
    Desktop,
    Dock,
    // Dialogs, utility windows, menus, splash screens and the like.
    Auxiliary,
};

// What one top-level window tells about the application it belongs to, as read from
// the X server. Strings are the raw property bytes.
struct WindowInfo {
    quint32 window = 0;
    // False when the window was gone by the time it was read.
    bool exists = false;
    // WM_CLASS: "instance\0class\0"; nothing when the window has no WM_CLASS.
    std::optional<QByteArray> wmClass;
    QByteArray gtkApplicationId;
    QByteArray kdeDesktopFile;
    // The owning process: the X server's answer when it has one, else _NET_WM_PID.
    std::optional<qint64> processId;
    WindowKind kind = WindowKind::Normal;
    bool skipTaskbar = false;
};

struct WmClass {
    QString instance;
    QString className;
};

// Splits WM_CLASS into instance and class, decoded with decodeWindowText().
WmClass parseWmClass(const QByteArray& property);

// Window text properties come as UTF-8, as Latin-1 (the ICCCM STRING type) or as
// anything else: UTF-8 when the bytes are valid UTF-8, else Latin-1. Control
// characters are dropped and surrounding white space trimmed.
QString decodeWindowText(const QByteArray& bytes);

// A normal window that does not ask to be left out of the taskbar: what gives an
// application a taskbar presence.
bool offersTaskbarPresence(const WindowInfo& window);

} // namespace quillet
