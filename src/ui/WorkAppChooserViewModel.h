#pragma once

#include "ui/RowListModel.h"

#include <QObject>
#include <QtQmlIntegration>

namespace quillet {

class AppUsageTracker;
class ApplicationEnvironment;

// The sheet where the user ticks the main work applications: the running applications
// and those used today, without the program itself and the ignored ones, by name.
class WorkAppChooserViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The popover's view model holds the chooser.")
    Q_PROPERTY(quillet::RowListModel* availableApps READ availableApps CONSTANT)

public:
    WorkAppChooserViewModel(AppUsageTracker& tracker, ApplicationEnvironment& environment,
                            QObject* parent = nullptr);

    RowListModel* availableApps() { return &m_availableApps; }

    // Builds the list afresh; the sheet does so each time it opens. Ticking a row later
    // changes only its mark, not the list.
    Q_INVOKABLE void rebuild();

private:
    AppUsageTracker& m_tracker;
    ApplicationEnvironment& m_environment;
    RowListModel m_availableApps;
};

} // namespace quillet
