#pragma once

#include "platform/linux/ShellWindowSource.h"

#include <QDBusConnection>
#include <QVariantMap>
#include <memory>

namespace quillet {

// GNOME Shell's windows (GNOME 43 and later), reported by Quillet's GNOME Shell extension
// (desktop-integration/gnome-shell) on the shell's own bus connection: signals from
// org.gnome.Shell alone count. The user enables the extension once; the source follows
// the extension's state as the shell announces it, says in the log and in access() what
// the user must do while it does not run, and reads the windows as soon as it does.
class GnomeShellExtensionSource final : public ShellWindowSource {
    Q_OBJECT

public:
    static constexpr const char* kExtensionUuid = "foreground@quillet.app";

    // Nothing, and why in error, when GNOME Shell is not on the bus.
    static std::unique_ptr<GnomeShellExtensionSource> connect(QDBusConnection bus,
                                                              Scheduler& scheduler, QString* error);

    ForegroundAccess access() const override { return m_access; }

    // What the shell's description of the extension (org.gnome.Shell.Extensions
    // GetExtensionInfo) means; nothing while the shell is between two states.
    static std::optional<ForegroundAccess::State> accessState(const QVariantMap& info);

private Q_SLOTS:
    void onWindowOpened(const QString& json);
    void onWindowClosed(const QString& id);
    void onWindowActivated(const QString& json);
    void onExtensionStateChanged(const QString& uuid, const QVariantMap& info);

private:
    GnomeShellExtensionSource(QDBusConnection bus, Scheduler& scheduler);
    bool subscribe();
    void readExtensionState();
    void setExtensionState(const QVariantMap& info);
    void readWindows();

    QDBusConnection m_bus;
    ForegroundAccess m_access;
    // Whether the shell has described the extension yet.
    bool m_stateKnown = false;
    // Whether the windows open before the first report were asked for.
    bool m_hasWindows = false;
};

} // namespace quillet
