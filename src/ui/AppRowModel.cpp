/*
 * Backs one row of the popover's lists: it holds the row's usage record and duration text and, for
 * the browser row, its websites as child row models. setUsage and setExpanded store their value
 * and emit changed. Browser data and the show-all toggle both go through showWebsites, which
 * rebuilds the visible website rows and reuses row objects by website identifier. The action
 * methods pass the row's identifier to the tracker or call the popover's start callback.
 */
#include "ui/AppRowModel.h"

#include "tracking/AppUsageTracker.h"
#include "ui/PopoverLists.h"
#include "ui/WebsiteRowModel.h"

namespace quillet {

AppRowModel::AppRowModel(AppUsageTracker& tracker, PreferencesStore& store, Popover popover,
                         QString bundleIdentifier, bool isWorkApp, QObject* parent)
    : QObject(parent)
    , m_tracker(tracker)
    , m_store(store)
    , m_popover(std::move(popover))
    , m_bundleIdentifier(std::move(bundleIdentifier))
    , m_isWorkApp(isWorkApp)
{
}

AppRowModel::~AppRowModel() = default;

bool AppRowModel::isBrowser() const
{
    // The browser row is recognised only by its identifier matching the lists' browser constant,
    // not by any field of its usage record.
    return m_bundleIdentifier == PopoverLists::kBrowserRowIdentifier;
}

QString AppRowModel::name() const
{
    return isBrowser() ? tr("网页统计") : m_usage.appName;
}

void AppRowModel::setUsage(const AppUsage& usage)
{
    m_usage = usage;
    m_durationText = usage.formattedDuration();
    Q_EMIT changed();
}

void AppRowModel::setBrowserUsage(const AppUsage& usage, const QString& durationText,
                                  const QList<AppUsage>& websites, bool isWebTracking)
{
    m_usage = usage;
    m_durationText = durationText;
    m_websites = websites;
    m_isWebTracking = isWebTracking;
    // showWebsites emits changed itself, so this setter needs no separate emit.
    showWebsites();
}

void AppRowModel::setExpanded(bool expanded)
{
    m_isExpanded = expanded;
    Q_EMIT changed();
}

void AppRowModel::setShowAllWebsites(bool showAll)
{
    m_showAllWebsites = showAll;
    showWebsites();
}

QString AppRowModel::websiteToggleText() const
{
    return m_showAllWebsites ? tr("收起") : tr("所有网页");
}

void AppRowModel::showWebsites()
{
    // For example, with 8 websites the collapsed row shows 5, and with show-all it shows all 8.
    const qsizetype shown = m_showAllWebsites
                                ? m_websites.size()
                                : std::min<qsizetype>(m_websites.size(), kCollapsedRows);
    QList<QObject*> rows;
    QHash<QString, WebsiteRowModel*> kept;
    for (qsizetype i = 0; i < shown; ++i) {
        const AppUsage& website = m_websites.at(i);
        // take removes the entry from the cache, so whatever is left in the cache after the loop
        // is exactly the rows no longer shown.
        WebsiteRowModel* row = m_websiteRowCache.take(website.bundleIdentifier);
        if (!row) {
            // New rows are children of this row and get the popover's refresh callback, so a
            // website moved from its row triggers a popover refresh.
            row = new WebsiteRowModel(m_store, m_popover.onRefreshNeeded, m_isWorkApp, this);
        }
        row->setUsage(website);
        kept.insert(website.bundleIdentifier, row);
        rows.append(row);
    }
    // The list gets its new rows before the leftover rows are scheduled for deletion, so it never
    // holds a row that is about to go.
    m_websiteRows.setRows(rows);
    // A row may be the one whose action led here: it goes once that action has returned.
    for (WebsiteRowModel* gone : std::as_const(m_websiteRowCache)) {
        gone->deleteLater();
    }
    // Only shown rows are kept. A row hidden by collapsing is therefore deleted, and a new one is
    // made if it is shown again.
    m_websiteRowCache = kept;
    Q_EMIT changed();
}

void AppRowModel::removeFromWork()
{
    m_tracker.removeWorkApp(m_bundleIdentifier);
}

void AppRowModel::markAsWork()
{
    m_tracker.addWorkApp(m_bundleIdentifier);
}

void AppRowModel::ignore()
{
    m_tracker.addIgnoredApp(m_bundleIdentifier);
}

void AppRowModel::startWebTracking()
{
    m_popover.startWebTracking();
}

} // namespace quillet
