#pragma once

namespace quillet {

// What the popover asks of the shell that hosts it.
class MenuBarCommands {
public:
    virtual ~MenuBarCommands() = default;

    virtual void pauseTracking() = 0;
    virtual void resumeTracking() = 0;
    virtual void showReport() = 0;
    virtual void showAbout() = 0;
    // Ends the program.
    virtual void quit() = 0;
};

} // namespace quillet
