/*
 * Gives the tray icon its own appearance. The scale factor always comes from the panel, and the
 * dark mode comes from the panel unless a fixed style is chosen. It forwards the panel's signals,
 * and a style change as appearanceChanged.
 */
#include "ui/TrayIconAppearance.h"

#include "ui/TrayIconSetting.h"

namespace quillet {

TrayIconAppearance::TrayIconAppearance(const Appearance& panel, const TrayIconSetting& setting,
                                       QObject* parent)
    : Appearance(parent)
    , m_panel(panel)
    , m_setting(setting)
{
    connect(&m_panel, &Appearance::appearanceChanged, this, &Appearance::appearanceChanged);
    connect(&m_panel, &Appearance::screenChanged, this, &Appearance::screenChanged);
    connect(&m_setting, &TrayIconSetting::styleChanged, this, &Appearance::appearanceChanged);
}

bool TrayIconAppearance::isDark() const
{
    // A light icon is drawn as for a dark panel, so light reports dark and dark reports light.
    switch (m_setting.style()) {
    case TrayIconSetting::Style::light:
        return true;
    case TrayIconSetting::Style::dark:
        return false;
    case TrayIconSetting::Style::automatic:
        break;
    }
    return m_panel.isDark();
}

double TrayIconAppearance::backingScaleFactor() const
{
    return m_panel.backingScaleFactor();
}

} // namespace quillet
