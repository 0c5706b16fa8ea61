#include "platform/linux/WlrForeignToplevelSource.h"

#include "platform/Log.h"

#include "wlr-foreign-toplevel-management-unstable-v1-client-protocol.h"

#include <wayland-client.h>

#include <algorithm>
#include <cstring>

namespace quillet {
namespace {

// Version 3 only adds the parent event, which nothing here needs; versions 1 and 2 do.
constexpr uint32_t kManagerVersion = 3;

} // namespace

struct WlrForeignToplevelSource::Handle {
    WlrForeignToplevelSource* source = nullptr;
    zwlr_foreign_toplevel_handle_v1* proxy = nullptr;
    // What the compositor sent since the last done event, applied at the next one.
    ToplevelWindow pending;
    bool activated = false;
};

namespace {

using Handle = WlrForeignToplevelSource::Handle;

void onTitle(void* data, zwlr_foreign_toplevel_handle_v1*, const char* title)
{
    static_cast<Handle*>(data)->pending.title = QString::fromUtf8(title);
}

void onAppId(void* data, zwlr_foreign_toplevel_handle_v1*, const char* appId)
{
    static_cast<Handle*>(data)->pending.applicationId = QString::fromUtf8(appId);
}

void onOutput(void*, zwlr_foreign_toplevel_handle_v1*, wl_output*) {}

void onState(void* data, zwlr_foreign_toplevel_handle_v1*, wl_array* states)
{
    const auto* begin = static_cast<const uint32_t*>(states->data);
    const auto* end = begin + states->size / sizeof(uint32_t);
    static_cast<Handle*>(data)->activated =
        std::find(begin, end, uint32_t(ZWLR_FOREIGN_TOPLEVEL_HANDLE_V1_STATE_ACTIVATED)) != end;
}

void onParent(void*, zwlr_foreign_toplevel_handle_v1*, zwlr_foreign_toplevel_handle_v1*) {}

} // namespace

// Static member functions reach the source's private steps; the rest of the handle's
// events only fill in its pending description.
struct WlrHandleEvents {
    static void done(void* data, zwlr_foreign_toplevel_handle_v1*)
    {
        auto* handle = static_cast<Handle*>(data);
        handle->source->handleDone(*handle);
    }
    static void closed(void* data, zwlr_foreign_toplevel_handle_v1*)
    {
        auto* handle = static_cast<Handle*>(data);
        handle->source->handleClosed(*handle);
    }
};

namespace {

const zwlr_foreign_toplevel_handle_v1_listener kHandleListener = {
    .title = onTitle,
    .app_id = onAppId,
    .output_enter = onOutput,
    .output_leave = onOutput,
    .state = onState,
    .done = WlrHandleEvents::done,
    .closed = WlrHandleEvents::closed,
    .parent = onParent,
};

} // namespace

std::unique_ptr<WlrForeignToplevelSource>
WlrForeignToplevelSource::connect(const QByteArray& displayName, QString* error)
{
    wl_display* display =
        wl_display_connect(displayName.isEmpty() ? nullptr : displayName.constData());
    if (!display) {
        *error = QStringLiteral("无法连接 Wayland 显示（%1）")
                     .arg(QString::fromLocal8Bit(std::strerror(errno)));
        return nullptr;
    }
    std::unique_ptr<WlrForeignToplevelSource> source(new WlrForeignToplevelSource(display));
    if (!source->bindManager(error)) {
        return nullptr;
    }
    return source;
}

WlrForeignToplevelSource::WlrForeignToplevelSource(wl_display* display)
    : m_display(display)
{
}

WlrForeignToplevelSource::~WlrForeignToplevelSource()
{
    m_notifier.reset();
    releaseHandles();
    if (m_manager) {
        zwlr_foreign_toplevel_manager_v1_stop(m_manager);
        zwlr_foreign_toplevel_manager_v1_destroy(m_manager);
    }
    if (m_registry) {
        wl_registry_destroy(m_registry);
    }
    wl_display_flush(m_display);
    wl_display_disconnect(m_display);
}

bool WlrForeignToplevelSource::bindManager(QString* error)
{
    static const wl_registry_listener registryListener = {
        .global = onGlobal,
        .global_remove = onGlobalRemove,
    };
    m_registry = wl_display_get_registry(m_display);
    wl_registry_add_listener(m_registry, &registryListener, this);
    if (wl_display_roundtrip(m_display) < 0) {
        *error = QStringLiteral("读取 Wayland 全局对象失败");
        return false;
    }
    if (m_managerName == 0) {
        *error = QStringLiteral("合成器不提供 zwlr_foreign_toplevel_manager_v1");
        return false;
    }
    static const zwlr_foreign_toplevel_manager_v1_listener managerListener = {
        .toplevel = onToplevel,
        .finished = onFinished,
    };
    m_manager = static_cast<zwlr_foreign_toplevel_manager_v1*>(
        wl_registry_bind(m_registry, m_managerName, &zwlr_foreign_toplevel_manager_v1_interface,
                         std::min(m_managerVersion, kManagerVersion)));
    zwlr_foreign_toplevel_manager_v1_add_listener(m_manager, &managerListener, this);
    // The windows open now arrive with their first done events.
    if (wl_display_roundtrip(m_display) < 0) {
        *error = QStringLiteral("读取 Wayland 窗口列表失败");
        return false;
    }
    m_notifier =
        std::make_unique<QSocketNotifier>(wl_display_get_fd(m_display), QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, this,
                     &WlrForeignToplevelSource::dispatch);
    wl_display_flush(m_display);
    return true;
}

void WlrForeignToplevelSource::dispatch()
{
    // Reads what the socket holds (the notifier says it holds something), then handles
    // every queued event; a queue that is not empty is handled without reading.
    if (wl_display_prepare_read(m_display) == 0 && wl_display_read_events(m_display) < 0) {
        connectionLost();
        return;
    }
    if (wl_display_dispatch_pending(m_display) < 0) {
        connectionLost();
        return;
    }
    wl_display_flush(m_display);
}

void WlrForeignToplevelSource::connectionLost()
{
    logLine(QStringLiteral("❌ [前台应用] 与 Wayland 合成器的连接已断开，前台应用跟踪停止"));
    m_notifier.reset();
    const bool hadActive = m_list.activeWindow().has_value();
    m_list = ToplevelList();
    if (hadActive) {
        Q_EMIT activeWindowChanged(std::nullopt);
    }
}

void WlrForeignToplevelSource::releaseHandles()
{
    for (auto& [proxy, handle] : m_handles) {
        zwlr_foreign_toplevel_handle_v1_destroy(proxy);
    }
    m_handles.clear();
}

void WlrForeignToplevelSource::onGlobal(void* data, wl_registry*, uint32_t name,
                                        const char* interface, uint32_t version)
{
    auto* source = static_cast<WlrForeignToplevelSource*>(data);
    if (std::strcmp(interface, zwlr_foreign_toplevel_manager_v1_interface.name) == 0) {
        source->m_managerName = name;
        source->m_managerVersion = version;
    }
}

void WlrForeignToplevelSource::onGlobalRemove(void*, wl_registry*, uint32_t) {}

void WlrForeignToplevelSource::onToplevel(void* data, zwlr_foreign_toplevel_manager_v1*,
                                          zwlr_foreign_toplevel_handle_v1* proxy)
{
    auto* source = static_cast<WlrForeignToplevelSource*>(data);
    auto handle = std::make_unique<Handle>();
    handle->source = source;
    handle->proxy = proxy;
    handle->pending.id = QString::number(wl_proxy_get_id(reinterpret_cast<wl_proxy*>(proxy)));
    zwlr_foreign_toplevel_handle_v1_add_listener(proxy, &kHandleListener, handle.get());
    source->m_handles.emplace(proxy, std::move(handle));
}

void WlrForeignToplevelSource::onFinished(void* data, zwlr_foreign_toplevel_manager_v1* manager)
{
    auto* source = static_cast<WlrForeignToplevelSource*>(data);
    zwlr_foreign_toplevel_manager_v1_destroy(manager);
    source->m_manager = nullptr;
}

void WlrForeignToplevelSource::handleDone(Handle& handle)
{
    if (m_list.update(handle.pending, handle.activated)) {
        Q_EMIT activeWindowChanged(m_list.activeWindow());
    }
}

void WlrForeignToplevelSource::handleClosed(Handle& handle)
{
    zwlr_foreign_toplevel_handle_v1* proxy = handle.proxy;
    const bool changed = m_list.remove(handle.pending.id);
    zwlr_foreign_toplevel_handle_v1_destroy(proxy);
    m_handles.erase(proxy);
    if (changed) {
        Q_EMIT activeWindowChanged(m_list.activeWindow());
    }
}

} // namespace quillet
