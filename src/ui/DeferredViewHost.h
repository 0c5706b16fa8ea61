#pragma once

#include "ui/ViewHost.h"

#include <QString>

#include <memory>

namespace quillet {

// Hands out windows and popovers at once but loads the views library, and through it Qt
// Quick, only when the first of them is shown. A library that cannot be loaded is logged
// once and leaves the windows unshown; the tracking goes on.
class DeferredViewHost final : public ViewHost {
public:
    // modulePath: the views library's file.
    explicit DeferredViewHost(QString modulePath);
    ~DeferredViewHost() override;

    std::unique_ptr<HostedWindow> createWindow(const WindowSpec& spec) override;
    std::unique_ptr<Popover> createPopover(const RootView& rootView) override;
    std::unique_ptr<ReportImageRenderer> createReportImageRenderer() override;

    // The library beside the program when it runs from its build folder, else the
    // installed one.
    static QString defaultModulePath();

    // The loaded library's host, loading it on first use; null if it cannot be loaded.
    ViewHost* loadedHost();
    bool isLoaded() const { return m_host != nullptr; }

private:
    QString m_modulePath;
    bool m_loadFailed = false;
    std::unique_ptr<ViewHost> m_host;
};

} // namespace quillet
