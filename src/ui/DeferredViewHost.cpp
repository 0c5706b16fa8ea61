/*
 * Stands in for the views library: createWindow, createPopover and createReportImageRenderer
 * return wrappers at once, and each wrapper asks loadedHost for the real host only when it is
 * first shown or asked to draw. Every wrapper adds itself to m_views when made and removes itself
 * when destroyed, so the host can ask which are on screen and drop what the library made for them.
 * The loaded host reports visibility through viewsChanged. When nothing is on screen, a
 * single-shot timer of kReleaseDelay calls release, which drops each loaded view, then the host,
 * then posts the memory give-back to a later turn.
 */
#include "ui/DeferredViewHost.h"

#include "BuildInfo.h"
#include "platform/Log.h"
#include "platform/MemoryRelease.h"
#include "platform/Scheduler.h"
#include "ui/ReportImageRenderer.h"
#include "ui/ViewsModule.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>

#include <algorithm>

namespace quillet {
namespace {

// Joined either to the program's folder or to the build's views folder by defaultModulePath.
constexpr auto kModuleFileName = "libquillet_views.so";

// Handed to the library's create function so the views' log lines go to the program's log.
void logFromViews(const QString& line)
{
    logLine(line);
}

// The views library's host. The QLibrary object going out of scope leaves the library
// loaded: the host and the windows it makes run its code, and after a release the next
// host comes from the same library.
std::unique_ptr<ViewHost> loadFromLibrary(const QString& modulePath)
{
    QLibrary library(modulePath);
    const auto create =
        reinterpret_cast<CreateViewHostFunction>(library.resolve(kCreateViewHostSymbol));
    // A missing file and a missing symbol both leave resolve null, and errorString tells which.
    // loadedHost then records the failure, so this is logged only once.
    if (!create) {
        logLine(QStringLiteral("❌ 无法加载界面库 ") + modulePath + QStringLiteral(": ") +
                library.errorString());
        return nullptr;
    }
    // The host that create returns is owned from here on.
    return std::unique_ptr<ViewHost>(create(&logFromViews));
}

} // namespace

// Base of every object handed out. Registering in the host's m_views lets anyViewOnScreen and
// release reach each live wrapper. Copying is deleted because each registered pointer must stand
// for exactly one object.
class DeferredViewHost::DeferredView {
public:
    explicit DeferredView(DeferredViewHost& host)
        : m_host(host)
    {
        m_host.m_views.push_back(this);
    }
    // Removes this pointer from the host's list, so the host must outlive everything it hands out.
    virtual ~DeferredView() { std::erase(m_host.m_views, this); }
    DeferredView(const DeferredView&) = delete;
    DeferredView& operator=(const DeferredView&) = delete;

    virtual bool isOnScreen() const = 0;
    // Destroys the view the loaded host made, before the host goes.
    virtual void dropLoaded() = 0;

protected:
    DeferredViewHost& m_host;
};

namespace {

// Keeps the spec so that, after a release, the window can be made again from it when next shown.
class DeferredWindow final : public HostedWindow, public DeferredViewHost::DeferredView {
public:
    DeferredWindow(DeferredViewHost& host, WindowSpec spec)
        : DeferredView(host)
        , m_spec(std::move(spec))
    {
    }

    void showAndActivate() override
    {
        // Loading happens on the first show and on the first show after a release. If loading
        // failed, m_window stays null and the call does nothing.
        if (!m_window) {
            if (ViewHost* views = m_host.loadedHost()) {
                m_window = views->createWindow(m_spec);
            }
        }
        if (m_window) {
            m_window->showAndActivate();
        }
    }
    // Closing a window that was never made, or that a release dropped, does nothing.
    void close() override
    {
        if (m_window) {
            m_window->close();
        }
    }
    // Not visible while nothing is loaded, so an unloaded window never keeps a release from
    // happening.
    bool isVisible() const override { return m_window && m_window->isVisible(); }
    bool isOnScreen() const override { return isVisible(); }
    void dropLoaded() override { m_window.reset(); }

private:
    WindowSpec m_spec;
    std::unique_ptr<HostedWindow> m_window;
};

class DeferredPopover final : public Popover, public DeferredViewHost::DeferredView {
public:
    DeferredPopover(DeferredViewHost& host, RootView rootView)
        : DeferredView(host)
        , m_rootView(std::move(rootView))
    {
    }

    bool isShown() const override { return m_popover && m_popover->isShown(); }
    // With no loaded popover there is nothing that was just dismissed, so this is false.
    bool wasJustDismissed() const override { return m_popover && m_popover->wasJustDismissed(); }
    void show(const QRect& anchor) override
    {
        // Made lazily from the kept root view, the same way as the window.
        if (!m_popover) {
            if (ViewHost* views = m_host.loadedHost()) {
                m_popover = views->createPopover(m_rootView);
            }
        }
        if (m_popover) {
            m_popover->show(anchor);
        }
    }
    void close() override
    {
        if (m_popover) {
            m_popover->close();
        }
    }
    void makeKey() override
    {
        if (m_popover) {
            m_popover->makeKey();
        }
    }
    bool isOnScreen() const override { return isShown(); }
    void dropLoaded() override { m_popover.reset(); }

private:
    RootView m_rootView;
    std::unique_ptr<Popover> m_popover;
};

// Counted among the views only so a release can drop its loaded renderer.
class DeferredReportImageRenderer final : public ReportImageRenderer,
                                          public DeferredViewHost::DeferredView {
public:
    explicit DeferredReportImageRenderer(DeferredViewHost& host)
        : DeferredView(host)
    {
    }

    QImage render(const DailyReportImageModel& picture, double scale) override
    {
        if (!m_renderer) {
            if (ViewHost* views = m_host.loadedHost()) {
                m_renderer = views->createReportImageRenderer();
            }
        }
        // Returns an empty QImage when the library cannot be loaded, which callers see as isNull.
        return m_renderer ? m_renderer->render(picture, scale) : QImage();
    }
    // It draws while it is asked to, and shows nothing.
    bool isOnScreen() const override { return false; }
    void dropLoaded() override { m_renderer.reset(); }

private:
    std::unique_ptr<ReportImageRenderer> m_renderer;
};

} // namespace

DeferredViewHost::DeferredViewHost(QString modulePath, Scheduler* scheduler)
    : m_scheduler(scheduler)
{
    // After a release, what came with the views is given back, and what they brought in of
    // the files mapped before them.
    m_loader = [this, modulePath = std::move(modulePath)] {
        // Read only at the first load and only if setMappedBeforeViews gave nothing, so the
        // snapshot keeps what was mapped before the views ever were.
        if (m_mappedBefore.files.isEmpty()) {
            m_mappedBefore = mappedFiles();
        }
        return loadFromLibrary(modulePath);
    };
    m_giveMemoryBack = [this] { giveMemoryBack(m_mappedBefore); };
}

// This form requires a scheduler, so release can always be scheduled.
DeferredViewHost::DeferredViewHost(Loader loader, Scheduler& scheduler,
                                   std::function<void()> giveMemoryBack)
    : m_loader(std::move(loader))
    , m_scheduler(&scheduler)
    , m_giveMemoryBack(std::move(giveMemoryBack))
{
}

void DeferredViewHost::setMappedBeforeViews(MappedFiles mapped)
{
    // Ignored once the views are loaded or a snapshot exists. The first snapshot wins, and one
    // taken with the views mapped never replaces it.
    if (!isLoaded() && m_mappedBefore.files.isEmpty()) {
        m_mappedBefore = std::move(mapped);
    }
}

DeferredViewHost::~DeferredViewHost()
{
    // The views a host made go before it.
    for (DeferredView* view : m_views) {
        view->dropLoaded();
    }
}

QString DeferredViewHost::defaultModulePath()
{
    const QString besideProgram =
        QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(kModuleFileName);
    if (QFileInfo::exists(besideProgram)) {
        return besideProgram;
    }
    return QLatin1String(buildinfo::kViewsModuleDir) + QLatin1Char('/') +
           QLatin1String(kModuleFileName);
}

ViewHost* DeferredViewHost::loadedHost()
{
    // m_loadFailed stops a failed load from being tried again, so later shows get null straight
    // away without logging again.
    if (m_host || m_loadFailed) {
        return m_host.get();
    }
    m_host = m_loader();
    if (!m_host) {
        m_loadFailed = true;
        return nullptr;
    }
    // Set on every new host, including one loaded again after a release.
    m_host->setVisibilityObserver([this] { viewsChanged(); });
    return m_host.get();
}

void DeferredViewHost::setVisibilityObserver(std::function<void()> observer)
{
    m_observer = std::move(observer);
}

bool DeferredViewHost::anyViewOnScreen() const
{
    return std::any_of(m_views.cbegin(), m_views.cend(),
                       [](const DeferredView* view) { return view->isOnScreen(); });
}

void DeferredViewHost::viewsChanged()
{
    // A view on screen cancels a pending release: the handle is dropped and the flag cleared.
    // release also checks again before dropping anything.
    if (anyViewOnScreen()) {
        m_releaseTimer.reset();
        m_releasePending = false;
    } else if (m_scheduler && m_host && !m_releasePending) {
        // Counted from the moment the last view closed; a view that opens meanwhile stops it.
        m_releasePending = true;
        m_releaseTimer = m_scheduler->startSingleShot(
            std::chrono::duration_cast<std::chrono::milliseconds>(kReleaseDelay),
            [this] { release(); });
    }
    // The outside observer hears about every visibility change, whatever happened to the timer.
    if (m_observer) {
        m_observer();
    }
}

void DeferredViewHost::release()
{
    // Cleared first so that a later change can schedule again, even when this call returns early.
    m_releasePending = false;
    // A view shown after the timer started but before it fired keeps everything loaded.
    if (!m_host || anyViewOnScreen()) {
        return;
    }
    // Views go first, then the host that made them.
    for (DeferredView* view : m_views) {
        view->dropLoaded();
    }
    // m_loadFailed is still false, so the next show loads the library's host again.
    m_host.reset();
    logLine(QStringLiteral("ℹ️ 所有界面已关闭 %1 秒，界面引擎已释放")
                .arg(kReleaseDelay.count()));
    // On a later turn, after what the views left to be deleted later is gone.
    m_scheduler->post(nullptr, m_giveMemoryBack);
}

// Each wrapper holds only its spec, root view or nothing. No library is touched until it is shown
// or asked to draw.
std::unique_ptr<HostedWindow> DeferredViewHost::createWindow(const WindowSpec& spec)
{
    return std::make_unique<DeferredWindow>(*this, spec);
}

std::unique_ptr<Popover> DeferredViewHost::createPopover(const RootView& rootView)
{
    return std::make_unique<DeferredPopover>(*this, rootView);
}

std::unique_ptr<ReportImageRenderer> DeferredViewHost::createReportImageRenderer()
{
    return std::make_unique<DeferredReportImageRenderer>(*this);
}

} // namespace quillet
