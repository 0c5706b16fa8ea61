#include "ui/DeferredViewHost.h"

#include "BuildInfo.h"
#include "platform/Log.h"
#include "ui/ReportImageRenderer.h"
#include "ui/ViewsModule.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>

// Generated with the view models' QML module, which registers itself when it is linked in.
// Naming it here keeps the linker from leaving it out of any program that loads the views.
void qml_register_types_Quillet_Ui();
[[gnu::used]] static const auto kViewModelTypes = &qml_register_types_Quillet_Ui;

namespace quillet {
namespace {

constexpr auto kModuleFileName = "libquillet_views.so";

void logFromViews(const QString& line)
{
    logLine(line);
}

class DeferredWindow final : public HostedWindow {
public:
    DeferredWindow(DeferredViewHost& host, WindowSpec spec)
        : m_host(host)
        , m_spec(std::move(spec))
    {
    }

    void showAndActivate() override
    {
        if (!m_window) {
            if (ViewHost* views = m_host.loadedHost()) {
                m_window = views->createWindow(m_spec);
            }
        }
        if (m_window) {
            m_window->showAndActivate();
        }
    }
    void close() override
    {
        if (m_window) {
            m_window->close();
        }
    }
    bool isVisible() const override { return m_window && m_window->isVisible(); }

private:
    DeferredViewHost& m_host;
    WindowSpec m_spec;
    std::unique_ptr<HostedWindow> m_window;
};

class DeferredPopover final : public Popover {
public:
    DeferredPopover(DeferredViewHost& host, RootView rootView)
        : m_host(host)
        , m_rootView(std::move(rootView))
    {
    }

    bool isShown() const override { return m_popover && m_popover->isShown(); }
    bool wasJustDismissed() const override { return m_popover && m_popover->wasJustDismissed(); }
    void show(const QRect& anchor) override
    {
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

private:
    DeferredViewHost& m_host;
    RootView m_rootView;
    std::unique_ptr<Popover> m_popover;
};

class DeferredReportImageRenderer final : public ReportImageRenderer {
public:
    explicit DeferredReportImageRenderer(DeferredViewHost& host)
        : m_host(host)
    {
    }

    QImage render(const DailyReportImageModel& picture, double scale) override
    {
        if (!m_renderer) {
            if (ViewHost* views = m_host.loadedHost()) {
                m_renderer = views->createReportImageRenderer();
            }
        }
        return m_renderer ? m_renderer->render(picture, scale) : QImage();
    }

private:
    DeferredViewHost& m_host;
    std::unique_ptr<ReportImageRenderer> m_renderer;
};

} // namespace

DeferredViewHost::DeferredViewHost(QString modulePath)
    : m_modulePath(std::move(modulePath))
{
}

DeferredViewHost::~DeferredViewHost() = default;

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
    if (m_host || m_loadFailed) {
        return m_host.get();
    }
    // The QLibrary object going out of scope leaves the library loaded, as the host and the
    // windows it makes run its code until the program ends.
    QLibrary library(m_modulePath);
    const auto create =
        reinterpret_cast<CreateViewHostFunction>(library.resolve(kCreateViewHostSymbol));
    if (!create) {
        m_loadFailed = true;
        logLine(QStringLiteral("❌ 无法加载界面库 ") + m_modulePath + QStringLiteral(": ") +
                library.errorString());
        return nullptr;
    }
    m_host.reset(create(&logFromViews));
    return m_host.get();
}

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
