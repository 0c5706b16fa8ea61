#pragma once

#include "platform/MainBundle.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQmlIntegration>

namespace quillet {

class AnalyticsManager;
class LaunchAtLoginManager;
class MenuBarCommands;
class PreferencesStore;
class TrayIconSetting;
class UpdateManager;

// The settings popover behind the bottom bar's gear: three switches that call their
// owners on every change, the tray icon's colour, the manual update check with the
// current version, the about window and quitting.
class AppSettingsViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The popover's view model holds the settings.")
    Q_PROPERTY(bool autoStartEnabled READ autoStartEnabled WRITE setAutoStartEnabled NOTIFY
                   switchesChanged)
    Q_PROPERTY(bool analyticsEnabled READ analyticsEnabled WRITE setAnalyticsEnabled NOTIFY
                   switchesChanged)
    Q_PROPERTY(bool automaticUpdatesEnabled READ automaticUpdatesEnabled WRITE
                   setAutomaticUpdatesEnabled NOTIFY switchesChanged)
    Q_PROPERTY(bool isCheckingForUpdates READ isCheckingForUpdates NOTIFY updateStateChanged)
    Q_PROPERTY(bool updateAvailable READ updateAvailable NOTIFY updateStateChanged)
    Q_PROPERTY(QString checkForUpdatesText READ checkForUpdatesText NOTIFY updateStateChanged)
    Q_PROPERTY(QString versionText READ versionText CONSTANT)
    Q_PROPERTY(QString trayIconTitle READ trayIconTitle CONSTANT)
    Q_PROPERTY(QStringList trayIconChoices READ trayIconChoices CONSTANT)
    Q_PROPERTY(
        int trayIconStyle READ trayIconStyle WRITE setTrayIconStyle NOTIFY trayIconStyleChanged)

public:
    struct Services {
        MenuBarCommands& actions;
        PreferencesStore& store;
        LaunchAtLoginManager& launchAtLogin;
        AnalyticsManager& analytics;
        MainBundle bundle;
        TrayIconSetting& trayIcon;
    };

    // autoStartEnabled: the state the popover settled when it was made.
    AppSettingsViewModel(Services services, bool autoStartEnabled, QObject* parent = nullptr);

    void setUpdateManager(UpdateManager* updates);

    bool autoStartEnabled() const { return m_autoStartEnabled; }
    // The user's change: stored and applied by the start-at-login service.
    void setAutoStartEnabled(bool enabled);
    bool analyticsEnabled() const { return m_analyticsEnabled; }
    void setAnalyticsEnabled(bool enabled);
    bool automaticUpdatesEnabled() const { return m_automaticUpdatesEnabled; }
    void setAutomaticUpdatesEnabled(bool enabled);
    bool isCheckingForUpdates() const;
    bool updateAvailable() const;
    // "正在检查更新..." while a check runs, else "马上检查更新".
    QString checkForUpdatesText() const;
    // "当前版本: <version> (<build>)".
    QString versionText() const;
    // "托盘图标" and its choices "自动", "浅色", "深色".
    QString trayIconTitle() const;
    QStringList trayIconChoices() const;
    // The index of the chosen style among the choices.
    int trayIconStyle() const;
    // The user's choice; an index that is no choice changes nothing.
    void setTrayIconStyle(int index);

    // Shows each switch as its owner holds it; the popover does so each time it opens.
    Q_INVOKABLE void load();
    Q_INVOKABLE void checkForUpdates();
    Q_INVOKABLE void showAbout();
    Q_INVOKABLE void quit();

Q_SIGNALS:
    void switchesChanged();
    void updateStateChanged();
    void trayIconStyleChanged();

private:
    Services m_services;
    UpdateManager* m_updates = nullptr;
    bool m_autoStartEnabled;
    bool m_analyticsEnabled = true;
    bool m_automaticUpdatesEnabled = true;
};

} // namespace quillet
