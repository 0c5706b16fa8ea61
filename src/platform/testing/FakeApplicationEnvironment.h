#pragma once

#include "platform/ApplicationEnvironment.h"

#include <QHash>

namespace quillet {

// An application environment that a test drives: it sets the frontmost and running
// applications and the installed ones, and reads back what the program asked for.
class FakeApplicationEnvironment final : public ApplicationEnvironment {
    Q_OBJECT

public:
    explicit FakeApplicationEnvironment(QObject* parent = nullptr);

    std::optional<ApplicationInfo> frontmostApplication() const override;
    QList<ApplicationInfo> runningApplications() const override { return m_running; }
    std::optional<ApplicationInfo>
    installedApplication(const QString& bundleIdentifier) const override;
    MainBundle mainBundle() const override { return m_mainBundle; }
    bool openUrl(const QUrl& url) override;
    void setAccessoryActivationPolicy() override { m_accessoryPolicySet = true; }
    void activate(bool ignoringOtherApps) override;
    void terminate() override { m_terminated = true; }
    ForegroundAccess foregroundAccess() const override { return m_foregroundAccess; }

    // Makes bundleIdentifier the frontmost application (an empty identifier: an
    // application without one) and emits applicationActivated().
    void activateApplication(const QString& bundleIdentifier);
    // No application in front; emits nothing, as the platform does not either.
    void clearFrontmostApplication() { m_frontmost.reset(); }
    void setRunningApplications(QList<ApplicationInfo> running) { m_running = std::move(running); }
    // Installs an application under its bundleIdentifier.
    void installApplication(ApplicationInfo application);
    void setMainBundle(MainBundle bundle) { m_mainBundle = std::move(bundle); }
    // Emits foregroundAccessChanged().
    void setForegroundAccess(ForegroundAccess access);

    QList<QUrl> openedUrls() const { return m_openedUrls; }
    bool accessoryPolicySet() const { return m_accessoryPolicySet; }
    QList<bool> activations() const { return m_activations; }
    bool terminated() const { return m_terminated; }
    // How often installedApplication() was asked, so tests can tell that names are cached.
    int installedLookups() const { return m_installedLookups; }

private:
    std::optional<ApplicationInfo> m_frontmost;
    QList<ApplicationInfo> m_running;
    QHash<QString, ApplicationInfo> m_installed;
    MainBundle m_mainBundle;
    ForegroundAccess m_foregroundAccess;
    QList<QUrl> m_openedUrls;
    QList<bool> m_activations;
    bool m_accessoryPolicySet = false;
    bool m_terminated = false;
    mutable int m_installedLookups = 0;
};

} // namespace quillet
