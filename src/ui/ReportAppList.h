#pragma once

#include "model/AppUsage.h"

#include <QAbstractListModel>
#include <QHash>
#include <QList>
#include <QtQmlIntegration>

namespace quillet {

// The switches of the report window: one per record of today, longest first, showing
// whether the record may appear in the picture. A record without a choice counts as
// chosen.
class ReportAppList : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The report window's view model holds its list.")

public:
    enum Role { BundleIdentifierRole = Qt::UserRole + 1, AppNameRole, SelectedRole };

    explicit ReportAppList(QObject* parent = nullptr);

    // Shows these records, sorted longest first (equal durations keep their order).
    void setRecords(const QList<AppUsage>& records);
    const QList<AppUsage>& records() const { return m_records; }

    // The choices made, by bundle identifier.
    const QHash<QString, bool>& selectedApps() const { return m_selectedApps; }
    bool isSelected(const QString& bundleIdentifier) const;
    void setSelected(const QString& bundleIdentifier, bool selected);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QList<AppUsage> m_records;
    QHash<QString, bool> m_selectedApps;
};

} // namespace quillet
