#include "views/QuickReportImageRenderer.h"

#include "ui/DailyReportImageModel.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <cmath>
#include <memory>

namespace quillet {

QuickReportImageRenderer::QuickReportImageRenderer(QQmlEngine& engine, Log log)
    : m_engine(engine)
    , m_log(std::move(log))
{
}

QImage QuickReportImageRenderer::render(const DailyReportImageModel& picture, double scale)
{
    QQmlComponent component(&m_engine,
                            QUrl(QStringLiteral("qrc:/qt/qml/Quillet/DailyReportImageView.qml")));
    if (!component.isReady()) {
        // Qt 6.4 crashes creating from a component that did not load.
        m_log(QStringLiteral("❌ 无法加载界面 ") + component.url().toString() +
              QStringLiteral(": ") + component.errorString());
        return {};
    }
    std::unique_ptr<QObject> root(component.createWithInitialProperties(
        {{QStringLiteral("picture"),
          QVariant::fromValue(const_cast<QObject*>(static_cast<const QObject*>(&picture)))}}));
    auto* view = qobject_cast<QQuickItem*>(root.get());
    if (!view) {
        m_log(QStringLiteral("❌ 无法加载界面 ") + component.url().toString() +
              QStringLiteral(": ") + component.errorString());
        return {};
    }
    const QSizeF points(view->implicitWidth(), view->implicitHeight());
    const QSize pixels(static_cast<int>(points.width() * scale),
                       static_cast<int>(points.height() * scale));
    if (pixels.isEmpty()) {
        return {};
    }
    // The software renderer draws a window that was never shown, so nothing appears on
    // the screen and no graphics driver is loaded.
    QQuickWindow window;
    window.setColor(Qt::transparent);
    window.resize(pixels);
    window.contentItem()->setSize(pixels);
    view->setSize(points);
    view->setTransformOrigin(QQuickItem::TopLeft);
    view->setScale(scale);
    view->setParentItem(window.contentItem());
    QImage image = window.grabWindow();
    view->setParentItem(nullptr);
    if (image.isNull()) {
        return {};
    }
    // A screen with more than one pixel per point grabs more pixels than the picture has.
    if (image.size() != pixels) {
        image = image.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    image.setDevicePixelRatio(1.0);
    return image;
}

} // namespace quillet
