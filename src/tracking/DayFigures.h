#pragma once

#include <QObject>

namespace quillet {

// A day's figures: the work time, the slacking time, the counted time they make up and
// the slacking share of it. Computed in one place under each of the two rules (the live
// share and the report's classification); the icon, the theme, the popover and the report
// read them instead of adding records up themselves.
struct DayFigures {
    Q_GADGET
    Q_PROPERTY(double workSeconds MEMBER workSeconds)
    Q_PROPERTY(double slackingSeconds MEMBER slackingSeconds)
    Q_PROPERTY(double countedSeconds MEMBER countedSeconds)
    Q_PROPERTY(double idleRatio MEMBER idleRatio)

public:
    double workSeconds = 0;
    double slackingSeconds = 0;
    double countedSeconds = 0;
    // Slacking over counted time, within 0…1.
    double idleRatio = 1.0;

    // The live share: slacking over work plus slacking; 1.0 when nothing counts, so an
    // empty day reads as all slacking.
    static DayFigures live(double workSeconds, double slackingSeconds);
    // The report's figures: slacking is counted minus work; the ratio is 0 for a day
    // without counted time.
    static DayFigures report(double workSeconds, double countedSeconds);

    bool operator==(const DayFigures& other) const = default;
};

} // namespace quillet
