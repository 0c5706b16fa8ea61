#pragma once

#include <QString>

namespace quillet {

// The one-line verdict under the title of the report picture, chosen by the day's idle
// ratio (taken as 0 below 0 and as 1 above 1).
class DailyReportVerdict {
public:
    DailyReportVerdict() = delete;

    static QString sentenceForRatio(double ratio);
};

} // namespace quillet
