/*
 * A row holds only an identifier and a name. Its work state is read from the tracker on each call,
 * and its actions go straight to the tracker, whose signals bring the change back.
 */
#include "ui/ListedAppRow.h"

#include "tracking/AppUsageTracker.h"

namespace quillet {

ListedAppRow::ListedAppRow(AppUsageTracker& tracker, QString bundleIdentifier, QString name,
                           QObject* parent)
    : QObject(parent)
    , m_tracker(tracker)
    , m_bundleIdentifier(std::move(bundleIdentifier))
    , m_name(std::move(name))
{
    // Every row re-emits on any change to the work list, not only on its own.
    connect(&m_tracker, &AppUsageTracker::workAppsChanged, this, &ListedAppRow::isWorkChanged);
}

bool ListedAppRow::isWork() const
{
    return m_tracker.workApps().contains(m_bundleIdentifier);
}

void ListedAppRow::toggleWork()
{
    if (isWork()) {
        m_tracker.removeWorkApp(m_bundleIdentifier);
    } else {
        m_tracker.addWorkApp(m_bundleIdentifier);
    }
}

void ListedAppRow::restore()
{
    m_tracker.removeIgnoredApp(m_bundleIdentifier);
}

} // namespace quillet
