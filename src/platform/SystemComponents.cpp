/*
 * Holds a fixed table of desktop components, each an identifier with the desktop it belongs to:
 * groups for macOS, GNOME, KDE Plasma, Xfce, Cinnamon and MATE, plus the locked-screen identifier
 * for any desktop. The table is in static storage for the program's life, so the span handed out
 * never dangles. The identifier set is built anew on each call. Many components appear under two
 * spellings, such as lower-case and capitalised WM_CLASS names, because identifiers are compared
 * exactly.
 */
#include "platform/SystemComponents.h"

namespace quillet {
namespace {

// Where a component answers under more than one name (its desktop entry on one
// distribution, only its WM_CLASS on another), each name is listed.
constexpr SystemComponent kSystemComponents[] = {
    {kLockedScreenBundleIdentifier, "any"},

    {"com.apple.loginwindow", "macOS"},
    {"com.apple.WindowServer", "macOS"},
    {"com.apple.CoreServices.UIAgent", "macOS"},
    {"com.apple.Dock", "macOS"},
    {"com.apple.systemuiserver", "macOS"},
    {"com.apple.controlcenter", "macOS"},
    {"com.apple.NotificationCenter", "macOS"},
    {"com.apple.Spotlight", "macOS"},
    {"com.apple.screensaver.engine", "macOS"},
    {"com.apple.ScreenSaver.Engine", "macOS"},
    {"com.apple.SoftwareUpdateNotificationManager", "macOS"},
    {"com.apple.backupd", "macOS"},
    {"com.apple.SecurityAgent", "macOS"},
    {"com.apple.UserNotificationCenter", "macOS"},
    {"com.apple.wallpaper", "macOS"},
    {"com.apple.AirPlayUIAgent", "macOS"},
    {"com.apple.BluetoothUIAgent", "macOS"},

    // The shell draws the top bar, overview, launcher, notifications, lock screen,
    // polkit prompts and on-screen keyboard itself.
    {"org.gnome.Shell", "GNOME"},
    {"gnome-shell", "GNOME"},
    {"Gnome-shell", "GNOME"},
    {"org.gnome.Shell.Notifications", "GNOME"},
    {"org.gnome.Shell.Screenshot", "GNOME"},
    {"gnome-screensaver", "GNOME"},
    {"Gnome-screensaver", "GNOME"},
    {"gnome-panel", "GNOME"},
    {"Gnome-panel", "GNOME"},
    {"polkit-gnome-authentication-agent-1", "GNOME"},
    {"Polkit-gnome-authentication-agent-1", "GNOME"},
    {"gcr-prompter", "GNOME"},
    {"Gcr-prompter", "GNOME"},
    {"org.gnome.keyring.SystemPrompter", "GNOME"},
    {"org.gnome.keyring.PrivatePrompter", "GNOME"},
    {"caribou", "GNOME"},

    {"org.kde.plasmashell", "KDE Plasma"},
    {"plasmashell", "KDE Plasma"},
    {"org.kde.krunner", "KDE Plasma"},
    {"krunner", "KDE Plasma"},
    {"org.kde.polkit-kde-authentication-agent-1", "KDE Plasma"},
    {"polkit-kde-authentication-agent-1", "KDE Plasma"},
    {"org.kde.kscreenlocker_greet", "KDE Plasma"},
    {"kscreenlocker_greet", "KDE Plasma"},
    {"org.kde.ksmserver-logout-greeter", "KDE Plasma"},
    {"ksmserver-logout-greeter", "KDE Plasma"},
    {"ksmserver", "KDE Plasma"},
    {"org.kde.kwin", "KDE Plasma"},
    {"kwin_x11", "KDE Plasma"},
    {"kwin_wayland", "KDE Plasma"},
    {"org.kde.ksplashqml", "KDE Plasma"},
    {"ksplashqml", "KDE Plasma"},
    {"org.kde.kwalletd5", "KDE Plasma"},
    {"kwalletd5", "KDE Plasma"},
    {"kwalletd6", "KDE Plasma"},
    {"com.github.maliit.keyboard", "KDE Plasma"},
    {"maliit-keyboard", "KDE Plasma"},

    {"xfce4-panel", "Xfce"},
    {"Xfce4-panel", "Xfce"},
    {"xfce4-appfinder", "Xfce"},
    {"Xfce4-appfinder", "Xfce"},
    {"xfce4-run", "Xfce"},
    {"xfce4-notifyd", "Xfce"},
    {"Xfce4-notifyd", "Xfce"},
    {"xfce4-session-logout", "Xfce"},
    {"Xfce4-session-logout", "Xfce"},
    {"xfce4-screensaver", "Xfce"},
    {"xfce4-screensaver-dialog", "Xfce"},
    {"Xfce4-screensaver-dialog", "Xfce"},
    {"xfce-polkit", "Xfce"},
    {"Xfce-polkit", "Xfce"},
    {"xfdesktop", "Xfce"},
    {"Xfdesktop", "Xfce"},
    {"xfwm4", "Xfce"},
    {"Xfwm4", "Xfce"},

    {"cinnamon", "Cinnamon"},
    {"Cinnamon", "Cinnamon"},
    {"cinnamon-screensaver", "Cinnamon"},
    {"Cinnamon-screensaver", "Cinnamon"},
    {"cinnamon-screensaver-pam-helper", "Cinnamon"},
    {"cinnamon-session", "Cinnamon"},
    {"Cinnamon-session", "Cinnamon"},
    {"cinnamon-killer-daemon", "Cinnamon"},
    {"nemo-desktop", "Cinnamon"},
    {"Nemo-desktop", "Cinnamon"},

    {"mate-panel", "MATE"},
    {"Mate-panel", "MATE"},
    {"mate-screensaver", "MATE"},
    {"Mate-screensaver", "MATE"},
    {"mate-screensaver-dialog", "MATE"},
    {"mate-notification-daemon", "MATE"},
    {"Mate-notification-daemon", "MATE"},
    {"polkit-mate-authentication-agent-1", "MATE"},
    {"Polkit-mate-authentication-agent-1", "MATE"},
    {"mate-session", "MATE"},
    {"Mate-session", "MATE"},
    {"marco", "MATE"},
    {"Marco", "MATE"},
    {"onboard", "MATE"},
    {"Onboard", "MATE"},
};

} // namespace

// The span covers the whole array, its length taken from the array type, so an entry added to the
// table shows up here with no other change.
std::span<const SystemComponent> systemComponents()
{
    return kSystemComponents;
}

// Builds a new set on every call, one insertion per table entry, so the cost is paid per call and
// not once.
QSet<QString> systemComponentIdentifiers()
{
    QSet<QString> identifiers;
    // The desktop field is dropped, so the set answers only whether an identifier is known, not to
    // which desktop it belongs; any exact duplicates would collapse into one element.
    for (const SystemComponent& component : kSystemComponents) {
        // Each name becomes a QString compared case-sensitively, so "Xfwm4" and "xfwm4" stay two
        // elements.
        identifiers.insert(QString::fromLatin1(component.bundleIdentifier));
    }
    // The set includes kLockedScreenBundleIdentifier, so a lookup treats the locked screen like
    // any other system component.
    return identifiers;
}

} // namespace quillet
