/*
 * Picks how the Linux application environment follows the foreground window. In a Wayland session,
 * waylandForegroundSource tries wlroots, then KWin's scripting, then the GNOME Shell extension,
 * and returns the first that connects. Each failure's reason is collected, and if none works they
 * are all logged on one line. With no source, or outside Wayland, the X11 environment is used.
 */
#include "platform/linux/LinuxApplicationEnvironment.h"

#include "platform/Log.h"
#include "platform/linux/GnomeShellExtensionSource.h"
#include "platform/linux/KWinScriptSource.h"
#include "platform/linux/WaylandApplicationEnvironment.h"
#include "platform/linux/WlrForeignToplevelSource.h"
#include "platform/linux/X11ApplicationEnvironment.h"

#include <QDBusConnection>
#include <QStandardPaths>

namespace quillet {
namespace {

std::unique_ptr<ForegroundWindowSource> waylandForegroundSource(Scheduler& scheduler)
{
    QStringList reasons;
    QString why;
    // Each connect fills why only on failure. The same variable is reused, and each reason is
    // appended right after its failure, so the logged reasons follow the order of the attempts.
    if (auto source = WlrForeignToplevelSource::connect(qgetenv("WAYLAND_DISPLAY"), &why)) {
        logLine(QStringLiteral("ℹ️ [前台应用] Wayland 会话：通过 wlroots "
                               "窗口列表协议跟踪前台应用"));
        return source;
    }
    reasons.append(why);
    // The KWin source creates this folder itself and writes its script there.
    const QString runtimeFolder =
        QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) +
        QStringLiteral("/quillet");
    if (auto source = KWinScriptSource::connect(QDBusConnection::sessionBus(), scheduler,
                                                runtimeFolder, &why)) {
        logLine(QStringLiteral(
            "ℹ️ [前台应用] Wayland 会话：通过 KWin 脚本跟踪前台应用"));
        return source;
    }
    reasons.append(why);
    if (auto source =
            GnomeShellExtensionSource::connect(QDBusConnection::sessionBus(), scheduler, &why)) {
        logLine(QStringLiteral(
            "ℹ️ [前台应用] Wayland 会话：通过 GNOME Shell 扩展跟踪前台应用"));
        return source;
    }
    reasons.append(why);
    logLine(
        QStringLiteral(
            "⚠️ [前台应用] Wayland 会话：找不到跟踪前台窗口的方式（%1）")
            .arg(reasons.join(QStringLiteral("；"))));
    return nullptr;
}

} // namespace

std::unique_ptr<ApplicationEnvironment> createApplicationEnvironment(Scheduler& scheduler)
{
    // Also true for a WAYLAND_DISPLAY that is set but empty; such a session goes straight to X11.
    if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        if (std::unique_ptr<ForegroundWindowSource> source = waylandForegroundSource(scheduler)) {
            return std::make_unique<WaylandApplicationEnvironment>(
                std::move(source), WaylandApplicationEnvironment::Options::fromEnvironment());
        }
    }
    // Reached outside Wayland and also when no Wayland source connected.
    return std::make_unique<X11ApplicationEnvironment>();
}

} // namespace quillet
