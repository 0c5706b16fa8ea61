#pragma once

#include "ui/RowListModel.h"

#include <QObject>
#include <QtQmlIntegration>

namespace quillet {

class AppUsageTracker;

// The sheet of ignored applications, in the order of the ignored list; a restored
// application leaves it as soon as the tracker publishes the changed list.
class IgnoredAppsViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The popover's view model holds the ignored applications.")
    Q_PROPERTY(quillet::RowListModel* apps READ apps CONSTANT)
    Q_PROPERTY(bool isEmpty READ isEmpty NOTIFY isEmptyChanged)

public:
    explicit IgnoredAppsViewModel(AppUsageTracker& tracker, QObject* parent = nullptr);

    RowListModel* apps() { return &m_apps; }
    bool isEmpty() const { return m_apps.count() == 0; }

Q_SIGNALS:
    void isEmptyChanged();

private:
    void reload();

    AppUsageTracker& m_tracker;
    RowListModel m_apps;
};

} // namespace quillet
