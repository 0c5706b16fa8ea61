#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QObject>
#include <QtQmlIntegration>

namespace quillet {

// A list of row objects for a QML Repeater, each under the role "row". The rows belong to
// whoever fills the list. Handing in the same rows again changes nothing, so the views
// keep their delegates (and with them hover and expansion) across redraws.
class RowListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Rows come from a view model.")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role { RowRole = Qt::UserRole + 1 };

    using QAbstractListModel::QAbstractListModel;

    int count() const { return static_cast<int>(m_rows.size()); }
    const QList<QObject*>& rows() const { return m_rows; }
    void setRows(const QList<QObject*>& rows);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void countChanged();

private:
    QList<QObject*> m_rows;
};

} // namespace quillet
