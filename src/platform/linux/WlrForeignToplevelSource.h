#pragma once

#include "platform/linux/ForegroundWindowSource.h"
#include "platform/linux/ToplevelList.h"

#include <QSocketNotifier>
#include <memory>
#include <unordered_map>

struct wl_display;
struct wl_registry;
struct zwlr_foreign_toplevel_handle_v1;
struct zwlr_foreign_toplevel_manager_v1;

namespace quillet {

// The windows of a wlroots compositor (sway, Wayfire, Hyprland, labwc, river) through its
// foreign-toplevel protocol, read on a Wayland connection of its own, so it works whichever
// platform Qt itself uses. Each window's changes count once the compositor marks them
// done; the socket is read only when the compositor sends something.
class WlrForeignToplevelSource final : public ForegroundWindowSource {
    Q_OBJECT

public:
    struct Handle;

    // Connects to the Wayland display ($WAYLAND_DISPLAY when empty) and subscribes to its
    // windows. Nothing, and why in error, when there is no display or the compositor does
    // not offer the protocol.
    static std::unique_ptr<WlrForeignToplevelSource> connect(const QByteArray& displayName,
                                                             QString* error);
    ~WlrForeignToplevelSource() override;

    QList<ToplevelWindow> windows() const override { return m_list.windows(); }
    std::optional<ToplevelWindow> activeWindow() const override { return m_list.activeWindow(); }

private:
    friend struct WlrHandleEvents;

    explicit WlrForeignToplevelSource(wl_display* display);
    bool bindManager(QString* error);
    void dispatch();
    void connectionLost();
    void releaseHandles();

    static void onGlobal(void* data, wl_registry* registry, uint32_t name, const char* interface,
                         uint32_t version);
    static void onGlobalRemove(void* data, wl_registry* registry, uint32_t name);
    static void onToplevel(void* data, zwlr_foreign_toplevel_manager_v1* manager,
                           zwlr_foreign_toplevel_handle_v1* handle);
    static void onFinished(void* data, zwlr_foreign_toplevel_manager_v1* manager);
    void handleDone(Handle& handle);
    void handleClosed(Handle& handle);

    wl_display* m_display = nullptr;
    wl_registry* m_registry = nullptr;
    zwlr_foreign_toplevel_manager_v1* m_manager = nullptr;
    uint32_t m_managerName = 0;
    uint32_t m_managerVersion = 0;
    std::unique_ptr<QSocketNotifier> m_notifier;
    std::unordered_map<zwlr_foreign_toplevel_handle_v1*, std::unique_ptr<Handle>> m_handles;
    ToplevelList m_list;
};

} // namespace quillet
