#pragma once

namespace quillet {

// Told by the usage tracker after every computation of the idle ratio, on the main thread.
class AppUsageTrackerDelegate {
public:
    virtual ~AppUsageTrackerDelegate() = default;

    virtual void idleRatioDidChange(double ratio) = 0;
};

} // namespace quillet
