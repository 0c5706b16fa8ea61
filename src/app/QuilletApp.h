#pragma once

#include <QObject>

#include <memory>

namespace quillet {

class AppDelegate;
class MenuBarAppManager;

// The entry point's object: makes the platform services and the shared components once,
// constructs the one MenuBarAppManager and holds it for the whole run.
class QuilletApp : public QObject {
    Q_OBJECT

public:
    QuilletApp();
    ~QuilletApp() override;

    // Schedules the launch sequence for the first turn of the event loop.
    void start();

    MenuBarAppManager& appManager();
    AppDelegate& appDelegate();

private:
    struct Components;
    std::unique_ptr<Components> m_components;
};

} // namespace quillet
