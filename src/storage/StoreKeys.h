#pragma once

#include <QLatin1StringView>
#include <QString>

// Every key the program keeps in the preferences store, with the form of its value.
// A "day" is a "yyyy-MM-dd" day text of the user's calendar.
namespace quillet::keys {

// Raw data: JSON array of usage records of one day. Key: prefix + day.
inline constexpr QLatin1StringView kUsagePrefix("usage_");
// Raw data: JSON daily report of one day. Key: prefix + day.
inline constexpr QLatin1StringView kDailyReportPrefix("daily_report_");
// Raw data: JSON emergency backup. Key: prefix + whole seconds since 1970-01-01 UTC.
inline constexpr QLatin1StringView kEmergencyBackupPrefix("emergency_backup_");
// Integer: launches counted today for the statistics. Key: prefix + day.
inline constexpr QLatin1StringView kSessionCountPrefix("sessionCount_");
// Array of strings: the browsers whose tabs were read that day, so that a restart knows
// that their websites carry their time. Key: prefix + day.
inline constexpr QLatin1StringView kBrowsersReadPrefix("browsersRead_");

// Arrays of strings.
inline constexpr QLatin1StringView kWorkApps("workApps");
inline constexpr QLatin1StringView kIgnoredApps("ignoredApps");
inline constexpr QLatin1StringView kWorkWebsites("workWebsites");
inline constexpr QLatin1StringView kIgnoredWebsites("ignoredWebsites");

// Booleans.
inline constexpr QLatin1StringView kHasCompletedOnboarding("hasCompletedOnboarding");
inline constexpr QLatin1StringView kHasSetAutoStartBefore("HasSetAutoStartBefore");
inline constexpr QLatin1StringView kLaunchAtLogin("LaunchAtLogin");
inline constexpr QLatin1StringView kDontShowLocationWarning("DontShowLocationWarning");
// Read as true when missing.
inline constexpr QLatin1StringView kAutomaticUpdatesEnabled("automaticUpdatesEnabled");
// Read as true when missing.
inline constexpr QLatin1StringView kAnalyticsEnabled("analyticsEnabled");

// String: build + "." + display version of the update the user chose to ignore.
inline constexpr QLatin1StringView kIgnoredUpdateVersion("IgnoredUpdateVersion");
// Date: when the last statistics report succeeded.
inline constexpr QLatin1StringView kLastAnalyticsReportDate("lastAnalyticsReportDate");
// String: the colour of the tray icon the user chose: "auto", "light" or "dark".
inline constexpr QLatin1StringView kTrayIconStyle("trayIconStyle");
// String: the stored fallback device identifier.
inline constexpr QLatin1StringView kDeviceUniqueId("DeviceUniqueId");

inline QString usageKey(const QString& day)
{
    return kUsagePrefix + day;
}
inline QString dailyReportKey(const QString& day)
{
    return kDailyReportPrefix + day;
}
inline QString sessionCountKey(const QString& day)
{
    return kSessionCountPrefix + day;
}
inline QString browsersReadKey(const QString& day)
{
    return kBrowsersReadPrefix + day;
}
// Key of a backup taken unixSeconds (whole seconds since 1970-01-01 UTC) after the epoch.
inline QString emergencyBackupKey(qint64 unixSeconds)
{
    return kEmergencyBackupPrefix + QString::number(unixSeconds);
}

} // namespace quillet::keys
