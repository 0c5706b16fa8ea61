#pragma once

#include "ui/ViewHost.h"

#include <QQmlEngine>

#include <functional>

namespace quillet {

// Windows and the popover as Qt Quick views sharing one QML engine, which is created
// when the first of them is shown.
class QuickViewHost final : public ViewHost {
public:
    // Where the host reports views that fail to load.
    using Log = std::function<void(const QString& line)>;

    explicit QuickViewHost(Log log);
    ~QuickViewHost() override;

    std::unique_ptr<HostedWindow> createWindow(const WindowSpec& spec) override;
    std::unique_ptr<Popover> createPopover(const RootView& rootView) override;
    std::unique_ptr<ReportImageRenderer> createReportImageRenderer() override;
    void setVisibilityObserver(std::function<void()> observer) override;

    // The engine, created on first use.
    QQmlEngine& engine();

    void log(const QString& line) const { m_log(line); }
    // A view of the host was shown or hidden.
    void visibilityChanged() const;

private:
    Log m_log;
    std::function<void()> m_visibilityObserver;
    std::unique_ptr<QQmlEngine> m_engine;
};

} // namespace quillet
