#pragma once

#include "platform/ApplicationEnvironment.h"

#include <memory>

namespace quillet {

// The application environment of this session: in a Wayland session ($WAYLAND_DISPLAY
// set) the one that follows the compositor's windows, when the compositor offers a way;
// otherwise X11 (XWayland in a Wayland session).
std::unique_ptr<ApplicationEnvironment> createApplicationEnvironment();

} // namespace quillet
