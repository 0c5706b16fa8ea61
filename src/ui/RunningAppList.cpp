/*
 * Keeps the offered applications and the chosen identifiers apart. reset replaces both together,
 * and toggle flips membership in the chosen set. selectedBundleIdentifiers walks the offers, so
 * its result follows display order and leaves out chosen identifiers that are not offered.
 */
#include "ui/RunningAppList.h"

namespace quillet {

RunningAppList::RunningAppList(QObject* parent)
    : QAbstractListModel(parent)
{
}

void RunningAppList::reset(QList<Offer> offers, QSet<QString> selected)
{
    beginResetModel();
    m_offers = std::move(offers);
    m_selected = std::move(selected);
    endResetModel();
}

void RunningAppList::toggle(const QString& bundleIdentifier)
{
    // remove reports whether the identifier was present; if it was absent, it is inserted instead.
    // Toggling an identifier that is not offered changes only the set.
    if (!m_selected.remove(bundleIdentifier)) {
        m_selected.insert(bundleIdentifier);
    }
    // Every row with that identifier is notified, duplicates included, for the selected role only.
    for (qsizetype row = 0; row < m_offers.size(); ++row) {
        if (m_offers[row].bundleIdentifier == bundleIdentifier) {
            const QModelIndex changed = index(static_cast<int>(row));
            Q_EMIT dataChanged(changed, changed, {SelectedRole});
        }
    }
}

QStringList RunningAppList::selectedBundleIdentifiers() const
{
    QStringList selected;
    for (const Offer& offer : m_offers) {
        // A chosen identifier shared by several offers appears once per offer.
        if (m_selected.contains(offer.bundleIdentifier)) {
            selected.append(offer.bundleIdentifier);
        }
    }
    return selected;
}

int RunningAppList::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_offers.size());
}

QVariant RunningAppList::data(const QModelIndex& index, int role) const
{
    // Invalid or child indexes yield an empty variant.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    const Offer& offer = m_offers.at(index.row());
    switch (role) {
    case BundleIdentifierRole:
        return offer.bundleIdentifier;
    // The display role and the name role both return the offer's name.
    case Qt::DisplayRole:
    case NameRole:
        return offer.name;
    case SelectedRole:
        return m_selected.contains(offer.bundleIdentifier);
    default:
        return {};
    }
}

QHash<int, QByteArray> RunningAppList::roleNames() const
{
    return {
        {BundleIdentifierRole, "bundleIdentifier"}, {NameRole, "name"}, {SelectedRole, "selected"}};
}

} // namespace quillet
