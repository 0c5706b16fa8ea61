#pragma once

#include <QObject>
#include <QString>

namespace quillet {

class AlertPresenter;
class Scheduler;

// Tells the user, once the program has launched, that the preferences store could not use
// its file, so that the time counted in this run will not be kept; what was stored before
// is untouched and the next start tries the file again.
class StoreUnavailableAlert : public QObject {
    Q_OBJECT

public:
    StoreUnavailableAlert(AlertPresenter& alerts, Scheduler& scheduler, QObject* parent = nullptr);

    // Queues the alert about the file at path, which could not be used because of reason.
    void show(const QString& path, const QString& reason);

private:
    AlertPresenter& m_alerts;
    Scheduler& m_scheduler;
};

} // namespace quillet
