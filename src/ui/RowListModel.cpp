/*
 * Holds row object pointers it does not own. setRows compares the new list with the old, resets
 * the model only on a difference, and then emits countChanged.
 */
#include "ui/RowListModel.h"

namespace quillet {

void RowListModel::setRows(const QList<QObject*>& rows)
{
    // The comparison is by pointer and order. The same objects reordered, or a new object in place
    // of an old one, causes a full reset.
    if (rows == m_rows) {
        return;
    }
    beginResetModel();
    m_rows = rows;
    endResetModel();
    Q_EMIT countChanged();
}

int RowListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant RowListModel::data(const QModelIndex& index, int role) const
{
    // Every role other than RowRole, and any invalid index, yields an empty variant.
    if (role != RowRole || !checkIndex(index, CheckIndexOption::IndexIsValid)) {
        return {};
    }
    return QVariant::fromValue(m_rows.at(index.row()));
}

QHash<int, QByteArray> RowListModel::roleNames() const
{
    return {{RowRole, QByteArrayLiteral("row")}};
}

} // namespace quillet
