/*
 * Runs the steps that wait for the event loop in a fixed order: the attached manager's set-up,
 * skipped when no manager has been set, then the location check, then the accessory activation
 * policy, and logs that last step.
 */
#include "app/AppDelegate.h"

#include "app/MenuBarAppManager.h"
#include "platform/ApplicationEnvironment.h"
#include "platform/Log.h"

namespace quillet {

AppDelegate::AppDelegate(ApplicationEnvironment& environment, LocationCheck& locationCheck,
                         QObject* parent)
    : QObject(parent)
    , m_environment(environment)
    , m_locationCheck(locationCheck)
{
}

void AppDelegate::applicationDidFinishLaunching()
{
    if (m_appManager) {
        m_appManager->setup();
    }
    m_locationCheck.run();
    m_environment.setAccessoryActivationPolicy();
    logLine(QStringLiteral("✅ Dock icon hidden via AppDelegate."));
}

} // namespace quillet
