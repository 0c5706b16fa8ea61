#pragma once

#include "platform/linux/ShellWindowSource.h"

#include <QDBusConnection>
#include <memory>

namespace quillet {

// GNOME Shell's windows (GNOME 43 and later), reported by Quillet's GNOME Shell extension
// (desktop-integration/gnome-shell) on the shell's own bus connection: signals from
// org.gnome.Shell alone count. The user enables the extension once; until it runs, the
// source logs how and reports no window.
class GnomeShellExtensionSource final : public ShellWindowSource {
    Q_OBJECT

public:
    static constexpr const char* kExtensionUuid = "foreground@quillet.app";

    // Nothing, and why in error, when GNOME Shell is not on the bus.
    static std::unique_ptr<GnomeShellExtensionSource> connect(QDBusConnection bus,
                                                              Scheduler& scheduler, QString* error);

private Q_SLOTS:
    void onWindowOpened(const QString& json);
    void onWindowClosed(const QString& id);
    void onWindowActivated(const QString& json);

private:
    GnomeShellExtensionSource(QDBusConnection bus, Scheduler& scheduler);
    bool subscribe();
    void readWindows();

    QDBusConnection m_bus;
    // Whether the windows open before the first report were read.
    bool m_hasWindows = false;
};

} // namespace quillet
