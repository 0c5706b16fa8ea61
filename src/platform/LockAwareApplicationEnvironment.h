#pragma once

#include "platform/ApplicationEnvironment.h"

namespace quillet {

class ScreenLock;

// An application environment in front of another one that answers the locked screen as
// the frontmost application while the screen is locked, so that the time behind a lock
// goes to a system component and is never counted. Everything else is the inner
// environment's answer. Any foreground source (X11, Wayland) is wrapped the same way.
class LockAwareApplicationEnvironment final : public ApplicationEnvironment {
    Q_OBJECT

public:
    LockAwareApplicationEnvironment(ApplicationEnvironment& inner, const ScreenLock& lock,
                                    QObject* parent = nullptr);

    // The application that stands for the locked screen.
    static ApplicationInfo lockedScreen();

    std::optional<ApplicationInfo> frontmostApplication() const override;
    QList<ApplicationInfo> runningApplications() const override;
    std::optional<ApplicationInfo>
    installedApplication(const QString& bundleIdentifier) const override;
    MainBundle mainBundle() const override;
    bool openUrl(const QUrl& url) override;
    void setAccessoryActivationPolicy() override;
    void activate(bool ignoringOtherApps) override;
    void terminate() override;
    ForegroundAccess foregroundAccess() const override;

private:
    ApplicationEnvironment& m_inner;
    const ScreenLock& m_lock;
};

} // namespace quillet
