#pragma once

#include "ui/ViewHost.h"

#include <QQmlEngine>

namespace quillet {

// Where a popover of size goes for a tray item at anchor: centred below it, or above it when
// the tray is at the bottom of the screen, and kept inside the available area.
QPoint popoverPosition(const QRect& anchor, const QSize& size, const QRect& available);

// Windows and the popover as Qt Quick views sharing one QML engine, which is created
// when the first of them is shown.
class QuickViewHost final : public ViewHost {
public:
    QuickViewHost();
    ~QuickViewHost() override;

    std::unique_ptr<HostedWindow> createWindow(const WindowSpec& spec) override;
    std::unique_ptr<Popover> createPopover(const RootView& rootView) override;

    // The engine, created on first use.
    QQmlEngine& engine();
    bool hasEngine() const { return m_engine != nullptr; }

private:
    std::unique_ptr<QQmlEngine> m_engine;
};

} // namespace quillet
