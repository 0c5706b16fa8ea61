#pragma once

#include "ui/ReportImageRenderer.h"

#include <QString>

#include <functional>

class QQmlEngine;

namespace quillet {

// Lays the report picture out with its QML view in a window that never shows and grabs
// what the software renderer draws, so the same figures always give the same pixels.
class QuickReportImageRenderer final : public ReportImageRenderer {
public:
    // Where a picture view that fails to load is reported.
    using Log = std::function<void(const QString& line)>;

    QuickReportImageRenderer(QQmlEngine& engine, Log log);

    QImage render(const DailyReportImageModel& picture, double scale) override;

private:
    QQmlEngine& m_engine;
    Log m_log;
};

} // namespace quillet
