/*
 * Backs the report window's switches. setRecords keeps a copy sorted longest first and resets the
 * model only when the sequence of identifiers and names changes. The choices live in a separate
 * hash keyed by bundle identifier, so they survive record updates, and an identifier with no entry
 * reads as chosen.
 */
#include "ui/ReportAppList.h"

#include <algorithm>

namespace quillet {

ReportAppList::ReportAppList(QObject* parent)
    : QAbstractListModel(parent)
{
}

void ReportAppList::setRecords(const QList<AppUsage>& records)
{
    QList<AppUsage> sorted = records;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const AppUsage& a, const AppUsage& b) { return a.duration > b.duration; });
    // The four-iterator std::equal also requires equal lengths. A tick that only grows durations
    // keeps the same order and matches. A record overtaking another changes the order and forces a
    // reset.
    const bool sameRows =
        std::equal(sorted.cbegin(), sorted.cend(), m_records.cbegin(), m_records.cend(),
                   [](const AppUsage& a, const AppUsage& b) {
                       return a.bundleIdentifier == b.bundleIdentifier && a.appName == b.appName;
                   });
    if (sameRows) {
        // A tick only moved the durations: the switches stay where they are.
        m_records = sorted;
        return;
    }
    beginResetModel();
    m_records = sorted;
    endResetModel();
}

bool ReportAppList::isSelected(const QString& bundleIdentifier) const
{
    // An identifier never set defaults to true, i.e. chosen.
    return m_selectedApps.value(bundleIdentifier, true);
}

void ReportAppList::setSelected(const QString& bundleIdentifier, bool selected)
{
    // The choice is stored even when no current row has this identifier, and applies once such a
    // record appears.
    m_selectedApps.insert(bundleIdentifier, selected);
    // Every row with that identifier is notified, and only for the selected role.
    for (qsizetype row = 0; row < m_records.size(); ++row) {
        if (m_records[row].bundleIdentifier == bundleIdentifier) {
            const QModelIndex changed = index(static_cast<int>(row));
            Q_EMIT dataChanged(changed, changed, {SelectedRole});
        }
    }
}

int ReportAppList::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_records.size());
}

QVariant ReportAppList::data(const QModelIndex& index, int role) const
{
    // Invalid or child indexes yield an empty variant.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    const AppUsage& record = m_records.at(index.row());
    switch (role) {
    case BundleIdentifierRole:
        return record.bundleIdentifier;
    case Qt::DisplayRole:
    case AppNameRole:
        return record.appName;
    case SelectedRole:
        return isSelected(record.bundleIdentifier);
    default:
        return {};
    }
}

QHash<int, QByteArray> ReportAppList::roleNames() const
{
    return {{BundleIdentifierRole, "bundleIdentifier"},
            {AppNameRole, "appName"},
            {SelectedRole, "selected"}};
}

} // namespace quillet
