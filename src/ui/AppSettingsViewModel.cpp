/*
 * Backs the settings popover: three switches, the tray icon style, the manual update check with
 * the version text, the about window and quitting. Each switch setter stores its value, passes it
 * to the owning service and emits switchesChanged. load re-reads the switches from the store and
 * the services. The update manager is optional and may be set or replaced after construction, so
 * every update read and call checks it for null. Tray style changes arrive from the tray setting
 * object and are forwarded as this object's signal.
 */
#include "ui/AppSettingsViewModel.h"

#include "platform/PreferencesStore.h"
#include "services/AnalyticsManager.h"
#include "services/LaunchAtLoginManager.h"
#include "services/UpdateManager.h"
#include "storage/StoreKeys.h"
#include "ui/MenuBarCommands.h"
#include "ui/TrayIconSetting.h"

namespace quillet {

AppSettingsViewModel::AppSettingsViewModel(Services services, bool autoStartEnabled,
                                           QObject* parent)
    : QObject(parent)
    , m_services(std::move(services))
    , m_autoStartEnabled(autoStartEnabled)
{
    // The tray style can change outside this popover; forwarding the signal keeps the
    // trayIconStyle property current.
    connect(&m_services.trayIcon, &TrayIconSetting::styleChanged, this,
            &AppSettingsViewModel::trayIconStyleChanged);
}

void AppSettingsViewModel::setUpdateManager(UpdateManager* updates)
{
    // Connections to the previous manager are dropped so that its signals no longer notify this
    // object.
    if (m_updates) {
        disconnect(m_updates, nullptr, this, nullptr);
    }
    m_updates = updates;
    if (m_updates) {
        // Both signals feed one updateStateChanged, because the three update properties share that
        // notification.
        for (const auto signal : {&UpdateManager::isCheckingForUpdatesChanged,
                                  &UpdateManager::updateAvailableChanged}) {
            connect(m_updates, signal, this, &AppSettingsViewModel::updateStateChanged);
        }
    }
    // This is emitted even when the manager becomes null, so the view re-reads the checking state
    // and the availability, which then read false.
    Q_EMIT updateStateChanged();
}

void AppSettingsViewModel::setAutoStartEnabled(bool enabled)
{
    m_autoStartEnabled = enabled;
    m_services.launchAtLogin.setLaunchAtLogin(enabled);
    Q_EMIT switchesChanged();
}

void AppSettingsViewModel::setAnalyticsEnabled(bool enabled)
{
    m_analyticsEnabled = enabled;
    m_services.analytics.setEnabled(enabled);
    Q_EMIT switchesChanged();
}

void AppSettingsViewModel::setAutomaticUpdatesEnabled(bool enabled)
{
    m_automaticUpdatesEnabled = enabled;
    // Without a manager the value is kept only here. load leaves it alone in that case.
    if (m_updates) {
        m_updates->setAutomaticUpdatesEnabled(enabled);
    }
    Q_EMIT switchesChanged();
}

QString AppSettingsViewModel::trayIconTitle() const
{
    return TrayIconSetting::title();
}

QStringList AppSettingsViewModel::trayIconChoices() const
{
    return TrayIconSetting::choices();
}

int AppSettingsViewModel::trayIconStyle() const
{
    return static_cast<int>(m_services.trayIcon.style());
}

void AppSettingsViewModel::setTrayIconStyle(int index)
{
    // With three choices, an index of 3 or -1 is ignored. A valid choice is reported back only
    // through the tray setting's styleChanged signal.
    if (index >= 0 && index < TrayIconSetting::choices().size()) {
        m_services.trayIcon.setStyle(static_cast<TrayIconSetting::Style>(index));
    }
}

bool AppSettingsViewModel::isCheckingForUpdates() const
{
    // Reads false when no update manager is set.
    return m_updates && m_updates->isCheckingForUpdates();
}

bool AppSettingsViewModel::updateAvailable() const
{
    return m_updates && m_updates->updateAvailable();
}

QString AppSettingsViewModel::checkForUpdatesText() const
{
    return isCheckingForUpdates() ? tr("正在检查更新...") : tr("马上检查更新");
}

QString AppSettingsViewModel::versionText() const
{
    return tr("当前版本: ") + applicationVersion(m_services.bundle) + QStringLiteral(" (") +
           QString::number(buildNumber(m_services.bundle)) + QStringLiteral(")");
}

void AppSettingsViewModel::load()
{
    // Start-at-login is read from its stored key rather than asked of the launch-at-login service.
    m_autoStartEnabled = m_services.store.boolForKey(QString(keys::kLaunchAtLogin));
    m_analyticsEnabled = m_services.analytics.isEnabled();
    if (m_updates) {
        m_automaticUpdatesEnabled = m_updates->automaticUpdatesEnabled();
    }
    Q_EMIT switchesChanged();
}

void AppSettingsViewModel::checkForUpdates()
{
    if (m_updates) {
        m_updates->checkForUpdates();
    }
}

void AppSettingsViewModel::showAbout()
{
    m_services.actions.showAbout();
}

void AppSettingsViewModel::quit()
{
    m_services.actions.quit();
}

} // namespace quillet
