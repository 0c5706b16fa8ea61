#pragma once

#include "platform/MainBundle.h"
#include "platform/Updater.h"

#include <QObject>
#include <memory>
#include <optional>

namespace quillet {

class HardwareInfo;
class PreferencesStore;
class Scheduler;
class TimerHandle;

// Keeps the program up to date through an Updater: quiet checks one minute after start
// and every twelve hours, the update badge of the tray icon and the popover banner for
// a found release, the user's ignore choice, a manual check and the automatic-check
// switch.
class UpdateManager : public QObject, private UpdaterDelegate {
    Q_OBJECT
    Q_PROPERTY(
        bool isCheckingForUpdates READ isCheckingForUpdates NOTIFY isCheckingForUpdatesChanged)
    Q_PROPERTY(bool updateAvailable READ updateAvailable NOTIFY updateAvailableChanged)
    Q_PROPERTY(bool automaticUpdatesEnabled READ automaticUpdatesEnabled WRITE
                   setAutomaticUpdatesEnabled NOTIFY automaticUpdatesEnabledChanged)
    Q_PROPERTY(bool hasUpdateBadge READ hasUpdateBadge NOTIFY hasUpdateBadgeChanged)
    Q_PROPERTY(QString availableUpdateDisplayVersion READ availableUpdateDisplayVersion NOTIFY
                   availableUpdateChanged)

public:
    static constexpr std::chrono::seconds kUpdateCheckInterval{86400};
    static constexpr std::chrono::seconds kSilentCheckInterval{43200};
    static constexpr std::chrono::seconds kFirstSilentCheckDelay{60};
    static constexpr std::chrono::milliseconds kCheckingResetDelay{3000};

    // updater may be null: checks then do nothing. feedUrl: the update feed's address,
    // handed to the updater on every check.
    UpdateManager(PreferencesStore& store, Scheduler& scheduler, const MainBundle& bundle,
                  const HardwareInfo& hardware, std::unique_ptr<Updater> updater, QString feedUrl,
                  QObject* parent = nullptr);
    ~UpdateManager() override;

    bool isCheckingForUpdates() const { return m_isCheckingForUpdates; }
    bool updateAvailable() const { return m_updateAvailable; }
    bool automaticUpdatesEnabled() const { return m_automaticUpdatesEnabled; }
    bool hasUpdateBadge() const { return m_hasUpdateBadge; }
    const std::optional<AppcastItem>& availableUpdate() const { return m_availableUpdate; }
    // The found release's display version; empty when none was found.
    QString availableUpdateDisplayVersion() const;

    // A check that shows its outcome (the settings' check button).
    Q_INVOKABLE void checkForUpdates();
    // The banner's install button: hides the badge and shows the found release.
    Q_INVOKABLE void showAvailableUpdate();
    // The banner's later button: hides the badge and remembers the found release, so
    // that finding it again raises no badge.
    Q_INVOKABLE void ignoreAvailableUpdate();
    // The settings' switch for the quiet checks.
    void setAutomaticUpdatesEnabled(bool enabled);

    // The user-agent text of feed requests.
    static QString userAgent(const MainBundle& bundle, const QString& operatingSystemVersion);

Q_SIGNALS:
    void isCheckingForUpdatesChanged();
    void updateAvailableChanged();
    void automaticUpdatesEnabledChanged();
    void hasUpdateBadgeChanged();
    void availableUpdateChanged();
    // The badge may have changed; the tray icon reads hasUpdateBadge again.
    void updateBadgeStateChanged();

private:
    // UpdaterDelegate
    QString feedUrlString() override;
    void didFinishLoadingAppcast() override;
    void didFindValidUpdate(const AppcastItem& item) override;
    void didNotFindUpdate() override;
    void didAbortWithError(const QString& localizedDescription) override;
    void willHandleShowingUpdate(const AppcastItem& item) override;

    void setupUpdater(const QString& userAgentText);
    void loadUpdateSettings();
    void logLocalizationDiagnostics() const;
    void startSilentCheckTimer();
    void stopSilentCheckTimer();
    void performSilentCheck();
    bool shouldShowUpdateBadge(const AppcastItem& item) const;

    // Assigns a published field and notifies, also when the value is unchanged.
    template <typename T> void publish(T& field, T value, void (UpdateManager::*changed)())
    {
        field = std::move(value);
        Q_EMIT(this->*changed)();
    }
    void setChecking(bool checking);
    void setBadge(bool shown);

    PreferencesStore& m_store;
    Scheduler& m_scheduler;
    MainBundle m_bundle;
    QString m_feedUrl;

    bool m_isCheckingForUpdates = false;
    bool m_updateAvailable = false;
    bool m_automaticUpdatesEnabled = true;
    bool m_hasUpdateBadge = false;
    std::unique_ptr<Updater> m_updater;
    std::optional<AppcastItem> m_availableUpdate;
    std::unique_ptr<TimerHandle> m_silentCheckTimer;
    std::unique_ptr<TimerHandle> m_firstSilentCheck;
};

} // namespace quillet
