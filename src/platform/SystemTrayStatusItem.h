#pragma once

#include "platform/StatusItem.h"

#include <QMenu>
#include <QSystemTrayIcon>

#include <memory>

namespace quillet {

// The tray item as a QSystemTrayIcon (StatusNotifierItem or XEmbed, whatever the desktop
// offers), with a menu for trays that open menus instead of passing clicks on.
class SystemTrayStatusItem final : public StatusItem {
    Q_OBJECT

public:
    // Nothing when the desktop has no tray.
    static std::unique_ptr<SystemTrayStatusItem> create();

    SystemTrayStatusItem();
    ~SystemTrayStatusItem() override;

    void setImage(const QImage& image) override;
    QRect geometry() const override;
    QSizeF iconSize() const override;
    void setPaused(bool paused) override;

private:
    QMenu m_menu;
    QAction* m_pauseAction = nullptr;
    QSystemTrayIcon m_icon;
};

} // namespace quillet
