#pragma once

#include <QColor>
#include <QString>

#include <optional>

namespace quillet {

// What the desktop tells about the colour of the panel that holds the tray.
struct PanelSignals {
    // The icons' foreground colour an XEmbed tray advertises (_NET_SYSTEM_TRAY_COLORS).
    std::optional<QColor> trayForeground;
    // GNOME Shell draws its top bar dark in the light and the dark style alike.
    bool gnomeShellTopBar = false;
    // The desktop's colour scheme from the XDG settings portal (org.freedesktop.appearance
    // color-scheme): 0 no preference, 1 dark, 2 light.
    std::optional<uint> portalColorScheme;
    // The toolkit palette's window colour is dark.
    bool paletteDark = false;
};

// Whether the panel is dark, so that the icon must be light: the tray's own colours where
// it gives them, else the GNOME top bar, else the portal's preference, else the palette.
bool panelIsDark(const PanelSignals& panel);

// Whether $XDG_CURRENT_DESKTOP names a GNOME Shell session with its dark top bar (also a
// distribution's GNOME such as "ubuntu:GNOME"), not GNOME Classic, Flashback or Budgie,
// whose panels follow the theme.
bool isGnomeShellSession(const QString& xdgCurrentDesktop);

} // namespace quillet
