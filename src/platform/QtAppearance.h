#pragma once

#include "platform/Appearance.h"

namespace quillet {

// Appearance from the application palette and the primary screen.
class QtAppearance final : public Appearance {
    Q_OBJECT

public:
    explicit QtAppearance(QObject* parent = nullptr);

    bool isDark() const override;
    double backingScaleFactor() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace quillet
