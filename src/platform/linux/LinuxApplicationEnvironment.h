#pragma once

#include "platform/ApplicationEnvironment.h"
#include "platform/Scheduler.h"

#include <memory>

namespace quillet {

// The application environment of this session: in a Wayland session ($WAYLAND_DISPLAY
// set) the one that follows the compositor's windows, through the first way the desktop
// offers: the wlroots foreign-toplevel protocol, KWin's scripting, Quillet's GNOME Shell
// extension; otherwise X11 (XWayland in a Wayland session).
std::unique_ptr<ApplicationEnvironment> createApplicationEnvironment(Scheduler& scheduler);

} // namespace quillet
