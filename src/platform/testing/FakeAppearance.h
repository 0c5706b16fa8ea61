/*
 * A test sets dark mode and the backing scale by hand. Each setter emits its signal even when the
 * value is unchanged.
 */
#pragma once

#include "platform/Appearance.h"

namespace quillet {

// An appearance a test switches by hand.
class FakeAppearance final : public Appearance {
    Q_OBJECT

public:
    using Appearance::Appearance;

    bool isDark() const override { return m_dark; }
    double backingScaleFactor() const override { return m_scale; }

    void setDark(bool dark)
    {
        m_dark = dark;
        Q_EMIT appearanceChanged();
    }
    void setScale(double scale)
    {
        m_scale = scale;
        Q_EMIT screenChanged();
    }

private:
    // Starts light at scale 1.0.
    bool m_dark = false;
    double m_scale = 1.0;
};

} // namespace quillet
