#pragma once

#include "platform/linux/WindowInfo.h"

#include <QString>
#include <optional>

namespace quillet {

// One top-level window of a Wayland session as the compositor or the desktop shell
// describes it.
struct ToplevelWindow {
    // The compositor's name for the window, unique while the window exists.
    QString id;
    // What names the application: the Wayland app_id, KWin's desktop file name or GNOME's
    // application ID, possibly ending in ".desktop"; empty when the compositor has none.
    QString applicationId;
    // WM_CLASS instance and class, where the compositor tells them apart from the
    // application ID (XWayland windows on KWin and GNOME).
    QString wmClassInstance;
    QString wmClass;
    QString title;
    std::optional<qint64> processId;
    WindowKind kind = WindowKind::Normal;
    bool skipTaskbar = false;

    friend bool operator==(const ToplevelWindow&, const ToplevelWindow&) = default;
};

} // namespace quillet
