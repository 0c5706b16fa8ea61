/*
 * Gathers the chooser's candidates: running applications, then today's usage records, each
 * identifier once in order of first appearance, minus the program itself and the ignored ones.
 * Each identifier becomes a row named by the tracker, the rows are sorted by name, and the new
 * rows replace the old in the row list model.
 */
#include "ui/WorkAppChooserViewModel.h"

#include "platform/ApplicationEnvironment.h"
#include "tracking/AppUsageTracker.h"
#include "ui/ListedAppRow.h"

#include <QCollator>

#include <algorithm>

namespace quillet {

WorkAppChooserViewModel::WorkAppChooserViewModel(AppUsageTracker& tracker,
                                                 ApplicationEnvironment& environment,
                                                 QObject* parent)
    : QObject(parent)
    , m_tracker(tracker)
    , m_environment(environment)
{
}

void WorkAppChooserViewModel::rebuild()
{
    // In order of first appearance, each once.
    QStringList identifiers;
    QSet<QString> seen;
    const auto add = [&](const QString& identifier) {
        if (!seen.contains(identifier)) {
            seen.insert(identifier);
            identifiers.append(identifier);
        }
    };
    // Only regular applications that have a bundle identifier count; one without an identifier is
    // skipped.
    for (const ApplicationInfo& application : m_environment.runningApplications()) {
        if (application.activationPolicy == ActivationPolicy::Regular &&
            application.bundleIdentifier) {
            add(*application.bundleIdentifier);
        }
    }
    for (const AppUsage& record : m_tracker.todayUsage()) {
        add(record.bundleIdentifier);
    }
    const QString own = m_environment.mainBundle().bundleIdentifier;
    const QSet<QString> ignored = m_tracker.ignoredApps();
    identifiers.removeIf([&](const QString& identifier) {
        return identifier == own || ignored.contains(identifier);
    });

    QList<ListedAppRow*> rows;
    for (const QString& identifier : identifiers) {
        rows.append(new ListedAppRow(m_tracker, identifier, m_tracker.appName(identifier), this));
    }
    // stable_sort keeps first-appearance order among names that compare equal ignoring case, e.g.
    // "Notes" before "notes" if the first came first.
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(rows.begin(), rows.end(), [&](const ListedAppRow* a, const ListedAppRow* b) {
        return collator.compare(a->name(), b->name()) < 0;
    });

    // The old rows are swapped out first and deleted later from the event loop, so a view still
    // bound to one does not meet a deleted object during the swap.
    const QList<QObject*> old = m_availableApps.rows();
    m_availableApps.setRows(QList<QObject*>(rows.cbegin(), rows.cend()));
    for (QObject* row : old) {
        row->deleteLater();
    }
}

} // namespace quillet
