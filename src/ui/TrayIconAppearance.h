#pragma once

#include "platform/Appearance.h"

namespace quillet {

class TrayIconSetting;

// The appearance the tray icon is drawn for: the panel's, unless the user chose a light
// or a dark icon. A light icon is the one for a dark panel.
class TrayIconAppearance final : public Appearance {
    Q_OBJECT

public:
    TrayIconAppearance(const Appearance& panel, const TrayIconSetting& setting,
                       QObject* parent = nullptr);

    bool isDark() const override;
    double backingScaleFactor() const override;

private:
    const Appearance& m_panel;
    const TrayIconSetting& m_setting;
};

} // namespace quillet
