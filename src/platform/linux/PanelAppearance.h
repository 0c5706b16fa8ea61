#pragma once

#include "platform/Appearance.h"

#include <memory>

class QDBusConnection;
class QScreen;
class QWindow;

namespace quillet {

class XdgColorSchemeWatcher;
class XEmbedTray;

// The light or dark look of the panel that holds the tray (panelIsDark() over the tray's
// colours, the GNOME top bar, the portal's colour scheme and the palette) and the pixel
// density of the primary screen. Every input announces its changes.
class PanelAppearance final : public Appearance {
    Q_OBJECT

public:
    PanelAppearance(const XEmbedTray& tray, const QDBusConnection& sessionBus,
                    const QString& xdgCurrentDesktop, QObject* parent = nullptr);
    // This session: its bus and $XDG_CURRENT_DESKTOP.
    static std::unique_ptr<PanelAppearance> forThisSession(const XEmbedTray& tray);
    ~PanelAppearance() override;

    bool isDark() const override;
    double backingScaleFactor() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void followScreen(QScreen* screen);

    const XEmbedTray& m_tray;
    std::unique_ptr<XdgColorSchemeWatcher> m_colorScheme;
    bool m_gnomeShell;
    // Never shown: every window hears of a new application palette, and a filter on this
    // one sees only its few events, where one on the application would see every event.
    std::unique_ptr<QWindow> m_paletteListener;
};

} // namespace quillet
