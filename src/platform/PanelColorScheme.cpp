#include "platform/PanelColorScheme.h"

#include <QStringList>

namespace quillet {

bool panelIsDark(const PanelSignals& panel)
{
    if (panel.trayForeground) {
        // Light icons are asked for on a dark panel.
        return panel.trayForeground->lightness() >= 128;
    }
    if (panel.gnomeShellTopBar) {
        return true;
    }
    if (panel.portalColorScheme == 1u) {
        return true;
    }
    if (panel.portalColorScheme == 2u) {
        return false;
    }
    return panel.paletteDark;
}

bool isGnomeShellSession(const QString& xdgCurrentDesktop)
{
    const QStringList desktops = xdgCurrentDesktop.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    for (const char* other : {"GNOME-Classic", "GNOME-Flashback", "Budgie", "Unity"}) {
        if (desktops.contains(QLatin1String(other), Qt::CaseInsensitive)) {
            return false;
        }
    }
    return desktops.contains(QLatin1String("GNOME"), Qt::CaseInsensitive);
}

} // namespace quillet
