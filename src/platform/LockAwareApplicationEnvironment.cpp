#include "platform/LockAwareApplicationEnvironment.h"

#include "platform/ScreenLock.h"
#include "platform/SystemComponents.h"

namespace quillet {

LockAwareApplicationEnvironment::LockAwareApplicationEnvironment(ApplicationEnvironment& inner,
                                                                 const ScreenLock& lock,
                                                                 QObject* parent)
    : ApplicationEnvironment(parent)
    , m_inner(inner)
    , m_lock(lock)
{
    connect(&m_inner, &ApplicationEnvironment::applicationActivated, this,
            [this](const ApplicationInfo& application) {
                // Behind the lock the locked screen stays in front whatever the windows do.
                if (!m_lock.isLocked()) {
                    Q_EMIT applicationActivated(application);
                }
            });
    // Locking and unlocking are switches of the frontmost application: the tick they
    // cause charges the time before the lock to the application then in front, and the
    // time after the unlock from that moment on.
    connect(&m_inner, &ApplicationEnvironment::foregroundAccessChanged, this,
            &ApplicationEnvironment::foregroundAccessChanged);
    connect(&m_lock, &ScreenLock::lockedChanged, this, [this] {
        if (const std::optional<ApplicationInfo> front = frontmostApplication()) {
            Q_EMIT applicationActivated(*front);
        }
    });
}

ApplicationInfo LockAwareApplicationEnvironment::lockedScreen()
{
    ApplicationInfo application;
    application.bundleIdentifier = QString::fromLatin1(kLockedScreenBundleIdentifier);
    application.activationPolicy = ActivationPolicy::Prohibited;
    return application;
}

std::optional<ApplicationInfo> LockAwareApplicationEnvironment::frontmostApplication() const
{
    return m_lock.isLocked() ? lockedScreen() : m_inner.frontmostApplication();
}

QList<ApplicationInfo> LockAwareApplicationEnvironment::runningApplications() const
{
    return m_inner.runningApplications();
}

std::optional<ApplicationInfo>
LockAwareApplicationEnvironment::installedApplication(const QString& bundleIdentifier) const
{
    return m_inner.installedApplication(bundleIdentifier);
}

MainBundle LockAwareApplicationEnvironment::mainBundle() const
{
    return m_inner.mainBundle();
}

bool LockAwareApplicationEnvironment::openUrl(const QUrl& url)
{
    return m_inner.openUrl(url);
}

void LockAwareApplicationEnvironment::setAccessoryActivationPolicy()
{
    m_inner.setAccessoryActivationPolicy();
}

void LockAwareApplicationEnvironment::activate(bool ignoringOtherApps)
{
    m_inner.activate(ignoringOtherApps);
}

void LockAwareApplicationEnvironment::terminate()
{
    m_inner.terminate();
}

ForegroundAccess LockAwareApplicationEnvironment::foregroundAccess() const
{
    return m_inner.foregroundAccess();
}

} // namespace quillet
