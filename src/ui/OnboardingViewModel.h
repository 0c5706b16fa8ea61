#pragma once

#include <QObject>
#include <QSet>
#include <QStringList>
#include <QVariantList>

#include <functional>

namespace quillet {

class ApplicationEnvironment;

// The first-run choices: the statistics switch and the main work applications, picked
// from the running ones with a proposal. "开始使用" hands them to the shell.
class OnboardingViewModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool analyticsEnabled READ analyticsEnabled WRITE setAnalyticsEnabled NOTIFY changed)
    // One map per offered application: bundleIdentifier, name, selected.
    Q_PROPERTY(QVariantList runningApps READ runningApps NOTIFY changed)

public:
    using Completion =
        std::function<void(bool analyticsEnabled, bool launchAtLogin, const QStringList& workApps)>;

    OnboardingViewModel(ApplicationEnvironment& environment, Completion onComplete,
                        QObject* parent = nullptr);

    bool analyticsEnabled() const { return m_analyticsEnabled; }
    void setAnalyticsEnabled(bool enabled);
    QVariantList runningApps() const;
    QStringList selectedApps() const;

    // Offers the running applications afresh, the proposed ones first and selected.
    Q_INVOKABLE void loadRunningApps();
    Q_INVOKABLE void toggle(const QString& bundleIdentifier);
    // "开始使用"
    Q_INVOKABLE void start();

Q_SIGNALS:
    void changed();

private:
    struct Offer {
        QString bundleIdentifier;
        QString name;
    };

    ApplicationEnvironment& m_environment;
    Completion m_onComplete;
    bool m_analyticsEnabled = true;
    // Always on: onboarding has no control for it.
    bool m_launchAtLoginEnabled = true;
    QList<Offer> m_runningApps;
    QSet<QString> m_selectedApps;
};

} // namespace quillet
