#pragma once

#include "platform/StatusItem.h"

#include <QImage>
#include <QMenu>
#include <QPointer>
#include <QSystemTrayIcon>

#include <memory>

namespace quillet {

class TrayHostWatcher;

// The tray item as a QSystemTrayIcon (StatusNotifierItem or XEmbed, whatever the desktop
// offers), with a menu for trays that open menus instead of passing clicks on. The item
// exists from the start; its icon is put into the tray when a tray appears, and put in
// anew whenever a tray appears again (a panel restarted).
class SystemTrayStatusItem final : public StatusItem {
    Q_OBJECT

public:
    explicit SystemTrayStatusItem(TrayHostWatcher& trayHosts);
    ~SystemTrayStatusItem() override;

    void setImage(const QImage& image) override;
    QRect geometry() const override;
    QSizeF iconSize() const override { return m_iconSize; }
    void setPaused(bool paused) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void installIcon();
    void followSlot();
    void updateIconSize();

    TrayHostWatcher& m_trayHosts;
    QMenu m_menu;
    QAction* m_pauseAction = nullptr;
    QImage m_image;
    std::unique_ptr<QSystemTrayIcon> m_icon;
    // The XEmbed tray's slot the icon sits in; its size is the icon's.
    QPointer<QWidget> m_slot;
    QSizeF m_iconSize;
};

} // namespace quillet
