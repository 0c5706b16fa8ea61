#pragma once

namespace quillet {

// What the popover and its settings ask of the shell that shows them.
class MenuBarActions {
public:
    virtual ~MenuBarActions() = default;

    virtual void pauseTracking() = 0;
    virtual void resumeTracking() = 0;
    // Opens the daily report window.
    virtual void showReport() = 0;
    virtual void showAbout() = 0;
    // The orderly end of the program.
    virtual void quit() = 0;
};

} // namespace quillet
