#pragma once

#include "platform/ApplicationEnvironment.h"

#include <QHash>

namespace quillet {

// An application environment that a test drives: it sets the frontmost and running
// applications and the installed bundles, and reads back what the program asked for.
class FakeApplicationEnvironment final : public ApplicationEnvironment {
    Q_OBJECT

public:
    explicit FakeApplicationEnvironment(QObject* parent = nullptr);

    std::optional<RunningApplication> frontmostApplication() const override;
    QList<RunningApplication> runningApplications() const override { return m_running; }
    std::optional<ApplicationBundle>
    applicationBundle(const QString& bundleIdentifier) const override;
    MainBundle mainBundle() const override { return m_mainBundle; }
    bool openUrl(const QUrl& url) override;
    void setAccessoryActivationPolicy() override { m_accessoryPolicySet = true; }
    void activate(bool ignoringOtherApps) override;
    void terminate() override { m_terminated = true; }

    // Makes bundleIdentifier the frontmost application (an empty identifier: an
    // application without one) and emits applicationActivated().
    void activateApplication(const QString& bundleIdentifier);
    // No application in front; emits nothing, as the platform does not either.
    void clearFrontmostApplication() { m_frontmost.reset(); }
    void setRunningApplications(QList<RunningApplication> running)
    {
        m_running = std::move(running);
    }
    void installBundle(const QString& bundleIdentifier, ApplicationBundle bundle);
    void setMainBundle(MainBundle bundle) { m_mainBundle = std::move(bundle); }

    QList<QUrl> openedUrls() const { return m_openedUrls; }
    bool accessoryPolicySet() const { return m_accessoryPolicySet; }
    QList<bool> activations() const { return m_activations; }
    bool terminated() const { return m_terminated; }
    // How often applicationBundle() was asked, so tests can tell that names are cached.
    int bundleLookups() const { return m_bundleLookups; }

private:
    std::optional<RunningApplication> m_frontmost;
    QList<RunningApplication> m_running;
    QHash<QString, ApplicationBundle> m_bundles;
    MainBundle m_mainBundle;
    QList<QUrl> m_openedUrls;
    QList<bool> m_activations;
    bool m_accessoryPolicySet = false;
    bool m_terminated = false;
    mutable int m_bundleLookups = 0;
};

} // namespace quillet
