#pragma once

#include "app/LazyInstance.h"

#include <QString>

#include <functional>
#include <memory>

namespace quillet {

class AlertPresenter;
class AnalyticsManager;
class Appearance;
class ApplicationEnvironment;
class Clock;
class HardwareInfo;
class LaunchAtLoginManager;
class Pasteboard;
class PreferencesStore;
class Scheduler;
class ScriptRunner;
class StatusItem;
class ThemeManager;
class TrayIconSetting;
class UpdateManager;
class ViewHost;

// The long-lived components and platform services that the entry point makes once and the
// shell hands to what it wires together.
struct ShellServices {
    PreferencesStore& store;
    const Clock& clock;
    Scheduler& scheduler;
    ApplicationEnvironment& environment;
    const HardwareInfo& hardware;
    Appearance& appearance;
    ViewHost& viewHost;
    AlertPresenter& alerts;
    ThemeManager& themeManager;
    LaunchAtLoginManager& launchAtLogin;
    AnalyticsManager& analytics;
    LazyInstance<UpdateManager>& updates;
    Pasteboard& pasteboard;
    // The tray icon's colour the user chose.
    TrayIconSetting& trayIconSetting;
    // The tray item, or nothing when the desktop has no tray.
    std::function<std::unique_ptr<StatusItem>()> makeStatusItem;
    // Runs the browser scripts; without it no website is tracked.
    ScriptRunner* scriptRunner = nullptr;
    // The donation page the popover opens.
    QString donationUrl = {};
};

} // namespace quillet
