#pragma once

#include "model/AppUsage.h"
#include "tracking/DayFigures.h"
#include "ui/ReportAppList.h"

#include <QHash>
#include <QImage>
#include <QObject>
#include <QtQmlIntegration>

#include <functional>
#include <memory>

namespace quillet {

class AppUsageTracker;
class Clock;
class DailyReportImageModel;
class Pasteboard;
class ReportImageRenderer;
class Scheduler;

// The report window: which of today's records the picture may list, whether it shows the
// verdict, the picture made from the tracker's figures of this moment, and copying it.
class DailyReportViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The shell makes the report window's view model.")
    Q_PROPERTY(quillet::ReportAppList* apps READ apps CONSTANT)
    Q_PROPERTY(bool showSummary READ showSummary WRITE setShowSummary NOTIFY showSummaryChanged)
    Q_PROPERTY(bool isCopied READ isCopied NOTIFY isCopiedChanged)
    Q_PROPERTY(QImage reportImage READ reportImage NOTIFY reportImageChanged)
    Q_PROPERTY(bool hasReportImage READ hasReportImage NOTIFY reportImageChanged)

public:
    static constexpr double kImageScale = 2.5;
    static constexpr int kMaximumApps = 5;

    DailyReportViewModel(AppUsageTracker& tracker, const Clock& clock, Scheduler& scheduler,
                         std::unique_ptr<ReportImageRenderer> renderer, Pasteboard& pasteboard,
                         std::function<void()> closeAction, QObject* parent = nullptr);
    ~DailyReportViewModel() override;

    // The records the picture lists: those chosen (or without a choice), longest first,
    // equal durations in list order, at most five.
    static QList<AppUsage> topApps(const QList<AppUsage>& records,
                                   const QHash<QString, bool>& selectedApps);
    // Today's figures by the report's rule: work is the time of work applications that
    // are not ignored, slacking the rest of the time that is not ignored.
    static DayFigures figures(const AppUsageTracker& tracker);

    ReportAppList* apps() { return &m_apps; }
    bool showSummary() const { return m_showSummary; }
    void setShowSummary(bool show);
    bool isCopied() const { return m_isCopied; }
    QImage reportImage() const { return m_reportImage; }
    bool hasReportImage() const { return !m_reportImage.isNull(); }

    // What the picture shows at this moment.
    std::unique_ptr<DailyReportImageModel> imageModel() const;

    // Whether the window is on screen. Hidden, it leaves the tracker's changes alone;
    // shown again, its list follows today's records of that moment.
    bool isActive() const { return m_isActive; }
    void setActive(bool active);

    // The window is shown: every record of today is chosen, then the picture is made.
    Q_INVOKABLE void appear();
    // A record's switch was turned.
    Q_INVOKABLE void setSelected(const QString& bundleIdentifier, bool selected);
    // "刷新分享图": gathers the figures now and queues drawing the picture; the previous
    // picture stays until the new one replaces it.
    Q_INVOKABLE void makePicture();
    // Puts the picture on the clipboard and shows "已复制！" for two seconds.
    Q_INVOKABLE void copyImage();
    // Closes the window for good.
    Q_INVOKABLE void close();

Q_SIGNALS:
    void showSummaryChanged();
    void isCopiedChanged();
    void reportImageChanged();

private:
    void setCopied(bool copied);

    AppUsageTracker& m_tracker;
    const Clock& m_clock;
    Scheduler& m_scheduler;
    std::unique_ptr<ReportImageRenderer> m_renderer;
    Pasteboard& m_pasteboard;
    std::function<void()> m_closeAction;
    ReportAppList m_apps;
    bool m_isActive = true;
    bool m_showSummary = true;
    bool m_isCopied = false;
    QImage m_reportImage;
};

} // namespace quillet
