#pragma once

#include "platform/Appearance.h"
#include "platform/PanelColorScheme.h"
#include "platform/linux/XdgColorSchemeWatcher.h"

class QScreen;

namespace quillet {

class XEmbedTray;

// The light or dark look of the panel that holds the tray (panelIsDark() over the tray's
// colours, the GNOME top bar, the portal's colour scheme and the palette) and the pixel
// density of the primary screen. Every input announces its changes.
class PanelAppearance final : public Appearance {
    Q_OBJECT

public:
    PanelAppearance(const XEmbedTray& tray, const QDBusConnection& sessionBus,
                    const QString& xdgCurrentDesktop, QObject* parent = nullptr);

    bool isDark() const override;
    double backingScaleFactor() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void followScreen(QScreen* screen);

    const XEmbedTray& m_tray;
    XdgColorSchemeWatcher m_colorScheme;
    bool m_gnomeShell;
};

} // namespace quillet
