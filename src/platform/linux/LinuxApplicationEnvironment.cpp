#include "platform/linux/LinuxApplicationEnvironment.h"

#include "platform/Log.h"
#include "platform/linux/WaylandApplicationEnvironment.h"
#include "platform/linux/WlrForeignToplevelSource.h"
#include "platform/linux/X11ApplicationEnvironment.h"

namespace quillet {
namespace {

std::unique_ptr<ForegroundWindowSource> waylandForegroundSource()
{
    QString why;
    if (auto source = WlrForeignToplevelSource::connect(qgetenv("WAYLAND_DISPLAY"), &why)) {
        logLine(QStringLiteral("ℹ️ [前台应用] Wayland 会话：通过 wlroots "
                               "窗口列表协议跟踪前台应用"));
        return source;
    }
    logLine(QStringLiteral("⚠️ [前台应用] Wayland 会话：%1").arg(why));
    return nullptr;
}

} // namespace

std::unique_ptr<ApplicationEnvironment> createApplicationEnvironment()
{
    if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        if (std::unique_ptr<ForegroundWindowSource> source = waylandForegroundSource()) {
            return std::make_unique<WaylandApplicationEnvironment>(
                std::move(source), WaylandApplicationEnvironment::Options::fromEnvironment());
        }
    }
    return std::make_unique<X11ApplicationEnvironment>();
}

} // namespace quillet
