#pragma once

#include "app/LocationCheck.h"

#include <QObject>

namespace quillet {

class ApplicationEnvironment;
class MenuBarAppManager;

// What runs once the event loop is up: the shell's set-up, the location check and the
// accessory activation policy.
class AppDelegate : public QObject {
    Q_OBJECT

public:
    AppDelegate(ApplicationEnvironment& environment, LocationCheck& locationCheck,
                QObject* parent = nullptr);

    void setAppManager(MenuBarAppManager* manager) { m_appManager = manager; }
    MenuBarAppManager* appManager() const { return m_appManager; }

    void applicationDidFinishLaunching();

private:
    ApplicationEnvironment& m_environment;
    LocationCheck& m_locationCheck;
    MenuBarAppManager* m_appManager = nullptr;
};

} // namespace quillet
