/*
 * Builds DayFigures under the two rules, which differ only in where slacking comes from and in the
 * ratio of a day with no counted time.
 */
#include "tracking/DayFigures.h"

#include <algorithm>

namespace quillet {

DayFigures DayFigures::live(double workSeconds, double slackingSeconds)
{
    const double counted = workSeconds + slackingSeconds;
    // For example, 600 work and 200 slacking seconds count 800 and give a ratio of 0.25.
    const double ratio = counted > 0 ? std::clamp(slackingSeconds / counted, 0.0, 1.0) : 1.0;
    return DayFigures{workSeconds, slackingSeconds, counted, ratio};
}

DayFigures DayFigures::report(double workSeconds, double countedSeconds)
{
    const double slacking = countedSeconds - workSeconds;
    const double ratio = countedSeconds > 0 ? std::clamp(slacking / countedSeconds, 0.0, 1.0) : 0.0;
    return DayFigures{workSeconds, slacking, countedSeconds, ratio};
}

} // namespace quillet
