/*
 * Rebuilds the whole row list from the tracker's ignored list each time that list changes. The row
 * model's countChanged is passed on as isEmptyChanged.
 */
#include "ui/IgnoredAppsViewModel.h"

#include "tracking/AppUsageTracker.h"
#include "ui/ListedAppRow.h"

namespace quillet {

IgnoredAppsViewModel::IgnoredAppsViewModel(AppUsageTracker& tracker, QObject* parent)
    : QObject(parent)
    , m_tracker(tracker)
{
    connect(&m_tracker, &AppUsageTracker::ignoredAppsChanged, this, &IgnoredAppsViewModel::reload);
    connect(&m_apps, &RowListModel::countChanged, this, &IgnoredAppsViewModel::isEmptyChanged);
    reload();
}

void IgnoredAppsViewModel::reload()
{
    QList<QObject*> rows;
    for (const QString& identifier : m_tracker.ignoredApps()) {
        rows.append(new ListedAppRow(m_tracker, identifier, m_tracker.appName(identifier), this));
    }
    // The old rows are taken before setRows so they are freed only after the model has let go of
    // them.
    const QList<QObject*> old = m_apps.rows();
    m_apps.setRows(rows);
    // The row whose button restored it may still be on the stack.
    for (QObject* row : old) {
        row->deleteLater();
    }
}

} // namespace quillet
