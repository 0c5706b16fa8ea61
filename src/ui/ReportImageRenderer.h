#pragma once

#include <QImage>

namespace quillet {

class DailyReportImageModel;

// Draws the report picture off screen.
class ReportImageRenderer {
public:
    virtual ~ReportImageRenderer() = default;

    // The picture laid out at its own size in points and drawn with scale pixels per
    // point; a null image when it cannot be drawn.
    virtual QImage render(const DailyReportImageModel& picture, double scale) = 0;
};

} // namespace quillet
