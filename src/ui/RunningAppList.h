#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QSet>
#include <QString>
#include <QtQmlIntegration>

namespace quillet {

// The application tags of first-run setup: the offered applications in order, each
// shown as chosen or not.
class RunningAppList : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("First-run setup's view model holds its list.")

public:
    enum Role { BundleIdentifierRole = Qt::UserRole + 1, NameRole, SelectedRole };

    struct Offer {
        QString bundleIdentifier;
        QString name;
    };

    explicit RunningAppList(QObject* parent = nullptr);

    // Shows these applications with these chosen, replacing both.
    void reset(QList<Offer> offers, QSet<QString> selected);
    // Chooses the application, or drops the choice when it was chosen.
    void toggle(const QString& bundleIdentifier);
    // The chosen identifiers, in the order shown.
    QStringList selectedBundleIdentifiers() const;
    const QList<Offer>& offers() const { return m_offers; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QList<Offer> m_offers;
    QSet<QString> m_selected;
};

} // namespace quillet
