#include "views/QuickViewHost.h"

#include "platform/MemoryRelease.h"
#include "ui/PopoverPlacement.h"
#include "views/QuickReportImageRenderer.h"

#include <QCursor>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlError>
#include <QQuickView>
#include <QSGRendererInterface>
#include <QScreen>

namespace quillet {
namespace {

std::unique_ptr<QQuickView> makeView(QuickViewHost& host, const RootView& rootView,
                                     Qt::WindowFlags flags, QQuickView::ResizeMode mode)
{
    auto view = std::make_unique<QQuickView>(&host.engine(), nullptr);
    view->setFlags(flags);
    view->setResizeMode(mode);
    view->setColor(Qt::transparent);
    view->setInitialProperties(rootView.properties);
    view->setSource(rootView.source);
    QObject::connect(view.get(), &QWindow::visibleChanged, view.get(),
                     [&host] { host.visibilityChanged(); });
    // Once a view shown has drawn its text, the glyphs are in the font engines' caches; by
    // then Qt Quick has loaded the libraries and plugins the view needs.
    auto firstFrameAfterShow = std::make_shared<bool>(false);
    QObject::connect(view.get(), &QWindow::visibleChanged, view.get(),
                     [firstFrameAfterShow](bool visible) { *firstFrameAfterShow = visible; });
    QObject::connect(
        view.get(), &QQuickWindow::frameSwapped, view.get(),
        [firstFrameAfterShow] {
            if (*firstFrameAfterShow) {
                *firstFrameAfterShow = false;
                giveSpentPagesBack();
            }
        },
        Qt::QueuedConnection);
    for (const QQmlError& error : view->errors()) {
        host.log(QStringLiteral("❌ 无法加载界面 ") + rootView.source.toString() +
                 QStringLiteral(": ") + error.toString());
    }
    return view;
}

QScreen* screenAt(const QPoint& point)
{
    QScreen* screen = QGuiApplication::screenAt(point);
    return screen ? screen : QGuiApplication::primaryScreen();
}

// In a Wayland session the pointer's position is the compositor's secret: Wayland clients
// and XWayland alike only learn it while it is over their own windows, so after a click
// on the panel the position they know is stale.
bool pointerPositionKnown()
{
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland")) &&
           qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

class QuickHostedWindow final : public HostedWindow {
public:
    QuickHostedWindow(QuickViewHost& host, WindowSpec spec)
        : m_host(host)
        , m_spec(std::move(spec))
    {
    }

    void showAndActivate() override
    {
        if (!m_view) {
            create();
        }
        m_view->show();
        m_view->raise();
        m_view->requestActivate();
    }
    void close() override
    {
        if (m_view) {
            m_view->close();
        }
    }
    bool isVisible() const override { return m_view && m_view->isVisible(); }

private:
    void create()
    {
        Qt::WindowFlags flags = Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
        if (m_spec.floating) {
            flags |= Qt::WindowStaysOnTopHint;
        }
        m_view = makeView(m_host, m_spec.rootView, flags, QQuickView::SizeRootObjectToView);
        m_view->setTitle(m_spec.title);
        m_view->resize(m_spec.contentSize);
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            QRect frame(QPoint(), m_spec.contentSize);
            frame.moveCenter(screen->availableGeometry().center());
            m_view->setPosition(frame.topLeft());
        }
    }

    QuickViewHost& m_host;
    WindowSpec m_spec;
    std::unique_ptr<QQuickView> m_view;
};

class QuickPopover final : public Popover {
public:
    QuickPopover(QuickViewHost& host, RootView rootView)
        : m_host(host)
        , m_rootView(std::move(rootView))
    {
    }

    bool isShown() const override { return m_view && m_view->isVisible(); }
    bool wasJustDismissed() const override
    {
        return m_dismissed.isValid() && m_dismissed.elapsed() < kDismissalMoment;
    }

    void show(const QRect& anchor) override
    {
        if (!m_view) {
            m_view = makeView(m_host, m_rootView,
                              Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint,
                              QQuickView::SizeViewToRootObject);
            m_view->setTitle(QStringLiteral("Quillet"));
            // Transient: a click elsewhere takes the focus and closes it.
            QObject::connect(m_view.get(), &QWindow::activeChanged, m_view.get(), [this] {
                if (!m_view->isActive() && m_view->isVisible()) {
                    close();
                    m_dismissed.start();
                }
            });
        }
        m_dismissed.invalidate();
        const QScreen* primary = QGuiApplication::primaryScreen();
        const QRect target = popoverAnchor(
            anchor, pointerPositionKnown() ? std::optional(QCursor::pos()) : std::nullopt,
            primary ? primary->availableGeometry() : QRect());
        const QScreen* screen = screenAt(target.center());
        m_view->setPosition(popoverPosition(target, m_view->size(),
                                            screen ? screen->availableGeometry() : QRect()));
        m_view->show();
    }

    void close() override
    {
        if (m_view) {
            m_view->hide();
        }
    }

    void makeKey() override
    {
        if (isShown()) {
            m_view->raise();
            m_view->requestActivate();
        }
    }

private:
    // How long after losing the focus a click still counts as the one that took it.
    static constexpr qint64 kDismissalMoment = 400;

    QuickViewHost& m_host;
    RootView m_rootView;
    std::unique_ptr<QQuickView> m_view;
    QElapsedTimer m_dismissed;
};

} // namespace

QuickViewHost::QuickViewHost(Log log)
    : m_log(std::move(log))
{
}

QuickViewHost::~QuickViewHost() = default;

QQmlEngine& QuickViewHost::engine()
{
    if (!m_engine) {
        // The views are a few flat panels: the software renderer draws them without loading
        // an OpenGL driver, which would cost the program several times its own memory. Qt
        // takes the choice only before its first window, and the engine is made again after
        // each release; the backend's name, not graphicsApi(), tells it was already made.
        if (QQuickWindow::sceneGraphBackend() != QLatin1String("software")) {
            QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        }
        m_engine = std::make_unique<QQmlEngine>();
    }
    return *m_engine;
}

std::unique_ptr<HostedWindow> QuickViewHost::createWindow(const WindowSpec& spec)
{
    return std::make_unique<QuickHostedWindow>(*this, spec);
}

std::unique_ptr<Popover> QuickViewHost::createPopover(const RootView& rootView)
{
    return std::make_unique<QuickPopover>(*this, rootView);
}

void QuickViewHost::setVisibilityObserver(std::function<void()> observer)
{
    m_visibilityObserver = std::move(observer);
}

void QuickViewHost::visibilityChanged() const
{
    if (m_visibilityObserver) {
        m_visibilityObserver();
    }
}

std::unique_ptr<ReportImageRenderer> QuickViewHost::createReportImageRenderer()
{
    return std::make_unique<QuickReportImageRenderer>(engine(), m_log);
}

} // namespace quillet
