#pragma once

#include <QObject>
#include <QString>

namespace quillet {

class AlertPresenter;
class ApplicationEnvironment;
class PreferencesStore;
class Scheduler;

// Warns once per launch, until the user says not to, when the program runs from a
// removable volume, where unplugging the device would pull the program away under itself.
class LocationCheck : public QObject {
    Q_OBJECT

public:
    LocationCheck(PreferencesStore& store, ApplicationEnvironment& environment,
                  AlertPresenter& alerts, Scheduler& scheduler, QObject* parent = nullptr);

    // Logs where the program runs from and queues the alert when that is a removable volume.
    void run();

    // Whether a program at path lives on a removable volume.
    static bool isOnExternalVolume(const QString& path);
    // Where the user keeps installed applications: ~/.local/share/applications.
    static QString applicationsFolder();

private:
    void showAlert();

    PreferencesStore& m_store;
    ApplicationEnvironment& m_environment;
    AlertPresenter& m_alerts;
    Scheduler& m_scheduler;
};

} // namespace quillet
