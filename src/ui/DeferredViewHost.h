#pragma once

#include "platform/MemoryRelease.h"
#include "ui/ViewHost.h"

#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

namespace quillet {

class Scheduler;
class TimerHandle;

// Hands out windows and popovers at once but loads the views library, and through it Qt
// Quick, only when the first of them is shown. A library that cannot be loaded is logged
// once and leaves the windows unshown; the tracking goes on.
//
// Given a scheduler, it also gives the views back: once every window and the popover have
// been closed for kReleaseDelay, the loaded host with its QML engine and every view made
// from it are destroyed and their memory is given back to the system. The objects handed
// out stay valid and load their views again when next shown.
class DeferredViewHost final : public ViewHost {
public:
    // Makes the views' host; null when it cannot.
    using Loader = std::function<std::unique_ptr<ViewHost>()>;

    static constexpr std::chrono::seconds kReleaseDelay{60};

    // modulePath: the views library's file. Without a scheduler the views stay loaded.
    explicit DeferredViewHost(QString modulePath, Scheduler* scheduler = nullptr);
    // Loads with loader; giveMemoryBack runs after each release.
    DeferredViewHost(Loader loader, Scheduler& scheduler, std::function<void()> giveMemoryBack);
    ~DeferredViewHost() override;
    // Its loader and give-back keep a pointer to it.
    Q_DISABLE_COPY_MOVE(DeferredViewHost)

    std::unique_ptr<HostedWindow> createWindow(const WindowSpec& spec) override;
    std::unique_ptr<Popover> createPopover(const RootView& rootView) override;
    std::unique_ptr<ReportImageRenderer> createReportImageRenderer() override;
    void setVisibilityObserver(std::function<void()> observer) override;

    // What is mapped before the views first load, and how much of it is resident: read
    // at the first load when not given before (reading it takes a few milliseconds, which
    // the first click would wait for).
    void setMappedBeforeViews(MappedFiles mapped);

    // The library beside the program when it runs from its build folder, else the
    // installed one.
    static QString defaultModulePath();

    // The loaded host, loading it on first use; null if it cannot be loaded.
    ViewHost* loadedHost();
    bool isLoaded() const { return m_host != nullptr; }

    // What it hands out: each holds the view the loaded host made for it, if any.
    class DeferredView;

private:
    void viewsChanged();
    bool anyViewOnScreen() const;
    void release();

    Loader m_loader;
    Scheduler* m_scheduler = nullptr;
    std::function<void()> m_giveMemoryBack;
    // Kept by the views library's loader; given or read before the first load.
    MappedFiles m_mappedBefore;
    std::function<void()> m_observer;
    bool m_loadFailed = false;
    std::unique_ptr<ViewHost> m_host;
    std::vector<DeferredView*> m_views;
    std::unique_ptr<TimerHandle> m_releaseTimer;
    bool m_releasePending = false;
};

} // namespace quillet
