#include "platform/SystemTrayStatusItem.h"

#include "platform/Log.h"
#include "platform/linux/TrayHostWatcher.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QIcon>
#include <QPixmap>
#include <QWidget>

namespace quillet {
namespace {

// The size trays give an icon when they do not tell.
constexpr double kDefaultIconSize = 22.0;

} // namespace

SystemTrayStatusItem::SystemTrayStatusItem(TrayHostWatcher& trayHosts)
    : m_trayHosts(trayHosts)
    , m_iconSize(kDefaultIconSize, kDefaultIconSize)
{
    connect(m_menu.addAction(QCoreApplication::translate("StatusItem", "打开 Quillet")),
            &QAction::triggered, this, &StatusItem::openRequested);
    m_pauseAction = m_menu.addAction(QString());
    connect(m_pauseAction, &QAction::triggered, this, &StatusItem::pauseResumeRequested);
    m_menu.addSeparator();
    connect(m_menu.addAction(QCoreApplication::translate("StatusItem", "离开鱼鱼")),
            &QAction::triggered, this, &StatusItem::quitRequested);
    setPaused(false);

    connect(&m_trayHosts, &TrayHostWatcher::trayAppeared, this, &SystemTrayStatusItem::installIcon);
    if (m_trayHosts.hasTray()) {
        installIcon();
    } else {
        logLine(QStringLiteral("ℹ️ 系统托盘尚未出现，托盘出现后即显示图标"));
    }
}

SystemTrayStatusItem::~SystemTrayStatusItem()
{
    if (m_icon) {
        m_icon->hide();
    }
}

void SystemTrayStatusItem::installIcon()
{
    // Qt decides between StatusNotifierItem and XEmbed when an icon is made, so a new tray
    // gets a new icon; the old one leaves the tray that is gone.
    m_icon = std::make_unique<QSystemTrayIcon>();
    m_icon->setToolTip(QStringLiteral("Quillet"));
    m_icon->setContextMenu(&m_menu);
    connect(m_icon.get(), &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                if (reason == QSystemTrayIcon::Trigger) {
                    Q_EMIT clicked();
                }
            });
    if (!m_image.isNull()) {
        setImage(m_image);
    }
}

void SystemTrayStatusItem::setImage(const QImage& image)
{
    m_image = image;
    if (!m_icon) {
        return;
    }
    m_icon->setIcon(QIcon(QPixmap::fromImage(image)));
    // Shown with its first picture, so that the tray never gets an empty item.
    if (!m_icon->isVisible()) {
        m_icon->show();
        logLine(QStringLiteral("✅ 托盘图标已显示"));
        followSlot();
    }
}

void SystemTrayStatusItem::followSlot()
{
    // An XEmbed icon is a top-level widget that the tray sizes; a StatusNotifierItem has
    // none and keeps the default size.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget != m_slot && widget->inherits("QSystemTrayIconSys")) {
            m_slot = widget;
            widget->installEventFilter(this);
        }
    }
    updateIconSize();
}

bool SystemTrayStatusItem::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_slot && event->type() == QEvent::Resize) {
        updateIconSize();
    }
    return StatusItem::eventFilter(watched, event);
}

void SystemTrayStatusItem::updateIconSize()
{
    const QRect slot = geometry();
    // Trays give a square slot; the picture fills its height.
    const QSizeF size = slot.isEmpty() ? QSizeF(kDefaultIconSize, kDefaultIconSize)
                                       : QSizeF(slot.height(), slot.height());
    if (size != m_iconSize) {
        m_iconSize = size;
        Q_EMIT iconSizeChanged();
    }
}

QRect SystemTrayStatusItem::geometry() const
{
    return m_icon ? m_icon->geometry() : QRect();
}

void SystemTrayStatusItem::setPaused(bool paused)
{
    m_pauseAction->setText(paused ? QCoreApplication::translate("StatusItem", "恢复计时")
                                  : QCoreApplication::translate("StatusItem", "暂停计时"));
}

} // namespace quillet
