#include "platform/SystemTrayStatusItem.h"

#include <QCoreApplication>
#include <QIcon>
#include <QPixmap>

namespace quillet {
namespace {

// The size trays give an icon when they do not tell.
constexpr double kDefaultIconSize = 22.0;

} // namespace

std::unique_ptr<SystemTrayStatusItem> SystemTrayStatusItem::create()
{
    if (!QSystemTrayIcon::isSystemTrayAvailable()) {
        return nullptr;
    }
    return std::make_unique<SystemTrayStatusItem>();
}

SystemTrayStatusItem::SystemTrayStatusItem()
{
    connect(m_menu.addAction(QCoreApplication::translate("StatusItem", "打开 Quillet")),
            &QAction::triggered, this, &StatusItem::openRequested);
    m_pauseAction = m_menu.addAction(QString());
    connect(m_pauseAction, &QAction::triggered, this, &StatusItem::pauseResumeRequested);
    m_menu.addSeparator();
    connect(m_menu.addAction(QCoreApplication::translate("StatusItem", "离开鱼鱼")),
            &QAction::triggered, this, &StatusItem::quitRequested);
    setPaused(false);

    m_icon.setToolTip(QStringLiteral("Quillet"));
    m_icon.setContextMenu(&m_menu);
    connect(&m_icon, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                if (reason == QSystemTrayIcon::Trigger) {
                    Q_EMIT clicked();
                }
            });
}

SystemTrayStatusItem::~SystemTrayStatusItem()
{
    m_icon.hide();
}

void SystemTrayStatusItem::setImage(const QImage& image)
{
    m_icon.setIcon(QIcon(QPixmap::fromImage(image)));
    // Shown with its first picture, so that the tray never gets an empty item.
    if (!m_icon.isVisible()) {
        m_icon.show();
    }
}

QRect SystemTrayStatusItem::geometry() const
{
    return m_icon.geometry();
}

QSizeF SystemTrayStatusItem::iconSize() const
{
    const QRect slot = m_icon.geometry();
    if (slot.isEmpty()) {
        return {kDefaultIconSize, kDefaultIconSize};
    }
    // Trays give a square slot; the picture fills its height.
    return {static_cast<double>(slot.height()), static_cast<double>(slot.height())};
}

void SystemTrayStatusItem::setPaused(bool paused)
{
    m_pauseAction->setText(paused ? QCoreApplication::translate("StatusItem", "恢复计时")
                                  : QCoreApplication::translate("StatusItem", "暂停计时"));
}

} // namespace quillet
