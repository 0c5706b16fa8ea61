/*
 * Tells whether the panel holding the tray looks dark and what the primary screen's pixel ratio
 * is, and signals when either may change. The constructor routes the tray, the colour-scheme
 * watcher, a hidden palette window and the screen's density signals into appearanceChanged or
 * screenChanged. isDark collects the current inputs into PanelSignals and leaves the decision to
 * panelIsDark.
 */
#include "platform/linux/PanelAppearance.h"

#include "platform/PanelColorScheme.h"
#include "platform/linux/XEmbedTray.h"
#include "platform/linux/XdgColorSchemeWatcher.h"

#include <QDBusConnection>

#include <QEvent>
#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <QWindow>

namespace quillet {

PanelAppearance::PanelAppearance(const XEmbedTray& tray, const QDBusConnection& sessionBus,
                                 const QString& xdgCurrentDesktop, QObject* parent)
    : Appearance(parent)
    , m_tray(tray)
    , m_colorScheme(std::make_unique<XdgColorSchemeWatcher>(sessionBus))
    , m_gnomeShell(isGnomeShellSession(xdgCurrentDesktop))
    , m_paletteListener(std::make_unique<QWindow>())
{
    // A new tray window or tray foreground colour may change which panel look applies.
    connect(&m_tray, &XEmbedTray::foregroundColorChanged, this, &Appearance::appearanceChanged);
    connect(&m_tray, &XEmbedTray::windowChanged, this, &Appearance::appearanceChanged);
    connect(m_colorScheme.get(), &XdgColorSchemeWatcher::colorSchemeChanged, this,
            &Appearance::appearanceChanged);
    m_paletteListener->installEventFilter(this);
    // A new primary screen may have a different ratio, so screenChanged fires at once, besides
    // following that screen's later changes.
    connect(qApp, &QGuiApplication::primaryScreenChanged, this, [this](QScreen* screen) {
        followScreen(screen);
        Q_EMIT screenChanged();
    });
    // The initial primary screen may be null; followScreen then does nothing.
    followScreen(QGuiApplication::primaryScreen());
}

std::unique_ptr<PanelAppearance> PanelAppearance::forThisSession(const XEmbedTray& tray)
{
    return std::make_unique<PanelAppearance>(tray, QDBusConnection::sessionBus(),
                                             qEnvironmentVariable("XDG_CURRENT_DESKTOP"));
}

PanelAppearance::~PanelAppearance() = default;

void PanelAppearance::followScreen(QScreen* screen)
{
    if (!screen) {
        return;
    }
    // A new density comes with new dots-per-inch figures.
    connect(screen, &QScreen::physicalDotsPerInchChanged, this, &Appearance::screenChanged,
            Qt::UniqueConnection);
    connect(screen, &QScreen::logicalDotsPerInchChanged, this, &Appearance::screenChanged,
            Qt::UniqueConnection);
}

bool PanelAppearance::isDark() const
{
    PanelSignals panel;
    panel.trayForeground = m_tray.foregroundColor();
    panel.gnomeShellTopBar = m_gnomeShell;
    panel.portalColorScheme = m_colorScheme->colorScheme();
    // Lightness runs from 0 to 255; a window colour with lightness 60 counts as dark, and one with
    // 200 does not.
    panel.paletteDark = QGuiApplication::palette().color(QPalette::Window).lightness() < 128;
    return panelIsDark(panel);
}

double PanelAppearance::backingScaleFactor() const
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // With no screen, the ratio is taken as 2.0.
    return screen ? screen->devicePixelRatio() : 2.0;
}

bool PanelAppearance::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_paletteListener.get() && event->type() == QEvent::ApplicationPaletteChange) {
        Q_EMIT appearanceChanged();
    }
    // The event is always passed on and never consumed here.
    return Appearance::eventFilter(watched, event);
}

} // namespace quillet
