/*
 * Drives the daily report window. It keeps an app selection list fed from the tracker's usage for
 * today. From the tracker's figures and ratio, the selection, the verdict and the clock's day, it
 * builds a fixed picture content, which the scheduler renders later. Usage updates refresh the
 * list only while the window is active, and changing the selection or the summary toggle rebuilds
 * the picture. Copying writes the rendered image to the pasteboard and shows a copied state for a
 * short time.
 */
#include "ui/DailyReportViewModel.h"

#include "platform/Clock.h"
#include "platform/Pasteboard.h"
#include "platform/Scheduler.h"
#include "report/DailyReportVerdict.h"
#include "tracking/AppUsageTracker.h"
#include "tracking/UsageClassification.h"
#include "ui/ColorTheme.h"
#include "ui/DailyReportImageModel.h"
#include "ui/ReportImageRenderer.h"

#include <algorithm>
#include <chrono>

namespace quillet {
namespace {

using namespace std::chrono_literals;

// How long the copied state lasts after a successful copy.
constexpr auto kCopiedStateDuration = 2000ms;

} // namespace

DailyReportViewModel::DailyReportViewModel(AppUsageTracker& tracker, const Clock& clock,
                                           Scheduler& scheduler,
                                           std::unique_ptr<ReportImageRenderer> renderer,
                                           Pasteboard& pasteboard,
                                           std::function<void()> closeAction, QObject* parent)
    : QObject(parent)
    , m_tracker(tracker)
    , m_clock(clock)
    , m_scheduler(scheduler)
    , m_renderer(std::move(renderer))
    , m_pasteboard(pasteboard)
    , m_closeAction(std::move(closeAction))
{
    // The list is filled at construction, so it is not empty before the first activation.
    m_apps.setRecords(m_tracker.todayUsage());
    connect(&m_tracker, &AppUsageTracker::todayUsageChanged, this, [this] {
        // While inactive, updates are skipped; setActive(true) catches up with a fresh read.
        if (m_isActive) {
            m_apps.setRecords(m_tracker.todayUsage());
        }
    });
}

DailyReportViewModel::~DailyReportViewModel() = default;

QList<AppUsage> DailyReportViewModel::topApps(const QList<AppUsage>& records,
                                              const QHash<QString, bool>& selectedApps)
{
    QList<AppUsage> candidates;
    std::copy_if(
        records.cbegin(), records.cend(), std::back_inserter(candidates),
        [&](const AppUsage& record) { return selectedApps.value(record.bundleIdentifier, true); });
    // The stable sort keeps ties in input order. For example, durations 30, 50, 30 sort to 50,
    // then the first 30, then the second 30.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const AppUsage& a, const AppUsage& b) { return a.duration > b.duration; });
    // mid clips the list to kMaximumApps; with fewer candidates, all of them are returned.
    return candidates.mid(0, kMaximumApps);
}

DayFigures DailyReportViewModel::figures(const AppUsageTracker& tracker)
{
    return UsageClassification(tracker.workApps(), tracker.ignoredApps())
        .reportFigures(tracker.todayUsage());
}

void DailyReportViewModel::setActive(bool active)
{
    // Setting the same value again does nothing, and only the switch to active refreshes the list.
    if (active == m_isActive) {
        return;
    }
    m_isActive = active;
    if (m_isActive) {
        m_apps.setRecords(m_tracker.todayUsage());
    }
}

void DailyReportViewModel::setShowSummary(bool show)
{
    m_showSummary = show;
    Q_EMIT showSummaryChanged();
    // The picture is rebuilt so that the verdict appears in it or leaves it.
    makePicture();
}

std::unique_ptr<DailyReportImageModel> DailyReportViewModel::imageModel() const
{
    // The ratio is read once, so the percentage, the theme and the verdict all come from the same
    // value.
    const double ratio = m_tracker.currentIdleRatio();
    const DayFigures dayFigures = figures(m_tracker);
    DailyReportImageModel::Content content;
    content.idleRatio = ratio;
    content.workTime = dayFigures.workSeconds;
    content.idleTime = dayFigures.slackingSeconds;
    for (const AppUsage& record : topApps(m_tracker.todayUsage(), m_apps.selectedApps())) {
        content.topApps.append({record.appName, record.formattedDuration()});
    }
    content.theme = ColorTheme::themeForRatio(ratio);
    content.showSummary = m_showSummary;
    // When hidden, the summary text stays empty; the image model also needs non-empty text to show
    // a verdict.
    if (m_showSummary) {
        content.summaryText = DailyReportVerdict::sentenceForRatio(ratio);
    }
    content.dateText = m_clock.dayText(m_clock.now());
    return std::make_unique<DailyReportImageModel>(std::move(content));
}

void DailyReportViewModel::appear()
{
    for (const AppUsage& record : m_tracker.todayUsage()) {
        // Every app of today is selected again on each appearance, so earlier deselections are
        // dropped.
        m_apps.setSelected(record.bundleIdentifier, true);
    }
    makePicture();
}

void DailyReportViewModel::setSelected(const QString& bundleIdentifier, bool selected)
{
    m_apps.setSelected(bundleIdentifier, selected);
    makePicture();
}

void DailyReportViewModel::makePicture()
{
    // The unique_ptr becomes a shared_ptr so the copied lambda can own the content. The content is
    // taken now but rendered later.
    std::shared_ptr<DailyReportImageModel> picture = imageModel();
    m_scheduler.post(this, [this, picture] {
        // Each posted task renders and signals. The last task to run sets the image the window
        // shows.
        m_reportImage = m_renderer->render(*picture, kImageScale);
        Q_EMIT reportImageChanged();
    });
}

void DailyReportViewModel::copyImage()
{
    // Without a rendered image, or when the pasteboard write fails, the copied state is not shown.
    if (m_reportImage.isNull() || !m_pasteboard.writeImage(m_reportImage)) {
        return;
    }
    setCopied(true);
    m_scheduler.postDelayed(this, kCopiedStateDuration, [this] { setCopied(false); });
}

void DailyReportViewModel::setCopied(bool copied)
{
    m_isCopied = copied;
    Q_EMIT isCopiedChanged();
}

void DailyReportViewModel::close()
{
    // An empty close action makes close do nothing.
    if (m_closeAction) {
        m_closeAction();
    }
}

} // namespace quillet
