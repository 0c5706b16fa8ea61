/*
 * Opens and owns one xcb connection and collects, once, what the rest of the code needs from it:
 * the root of the chosen screen, the interned atoms, whether the server answers X-Resource client
 * ID queries, and the screen saver extension's event base. open is the only way to create one; it
 * resolves the display name, and on failure it returns a message instead of an object. The
 * constructor sends every atom request and the X-Resource version query before it takes any reply,
 * so their round trips overlap. internAtom and selectionOwner each block on one round trip. The
 * destructor disconnects.
 */
#include "platform/linux/XcbConnection.h"

#include <array>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <xcb/res.h>
#include <xcb/screensaver.h>
#include <xcb/xcb.h>

namespace quillet {
namespace {

// A message for each known connection error code, and the bare number for any other code.
QString connectionError(int code)
{
    switch (code) {
    case XCB_CONN_ERROR:
        return QStringLiteral("连接失败");
    case XCB_CONN_CLOSED_EXT_NOTSUPPORTED:
        return QStringLiteral("缺少所需的扩展");
    case XCB_CONN_CLOSED_MEM_INSUFFICIENT:
        return QStringLiteral("内存不足");
    case XCB_CONN_CLOSED_PARSE_ERR:
        return QStringLiteral("显示名称无效");
    case XCB_CONN_CLOSED_INVALID_SCREEN:
        return QStringLiteral("屏幕不存在");
    default:
        return QStringLiteral("错误 %1").arg(code);
    }
}

} // namespace

XcbConnection::Opened XcbConnection::open(const QByteArray& displayName)
{
    // An empty argument falls back to DISPLAY. If that is empty too, nothing is tried and only an
    // error is returned.
    const QByteArray name = displayName.isEmpty() ? qgetenv("DISPLAY") : displayName;
    if (name.isEmpty()) {
        return {nullptr, QStringLiteral("没有设置 DISPLAY")};
    }
    int screen = 0;
    // xcb_connect returns a connection object even on failure, which is why the error branch still
    // calls xcb_disconnect.
    xcb_connection_t* connection = xcb_connect(name.constData(), &screen);
    if (const int error = xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return {nullptr,
                QStringLiteral("%1: %2").arg(QString::fromLocal8Bit(name), connectionError(error))};
    }
    // The constructor is private, so std::make_unique cannot reach it and new is called here.
    return {std::unique_ptr<XcbConnection>(new XcbConnection(connection, screen)), {}};
}

XcbConnection::XcbConnection(xcb_connection_t* connection, int screen)
    : m_connection(connection)
    , m_screenNumber(screen)
{
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    // Steps to the screen-th root. A screen number beyond the server's screens leaves m_root at 0.
    for (int i = 0; i < screen && screens.rem > 0; ++i) {
        xcb_screen_next(&screens);
    }
    m_root = screens.rem > 0 ? screens.data->root : 0;

    // Each name is paired with the field that receives its atom. The size 23 must be kept equal to
    // the number of entries when one is added, because strlen below reads every name.
    const std::array<std::pair<const char*, quint32*>, 23> names{{
        {"_NET_ACTIVE_WINDOW", &m_atoms.netActiveWindow},
        {"_NET_CLIENT_LIST", &m_atoms.netClientList},
        {"_NET_WM_PID", &m_atoms.netWmPid},
        {"_NET_WM_ICON", &m_atoms.netWmIcon},
        {"_NET_WM_STATE", &m_atoms.netWmState},
        {"_NET_WM_STATE_SKIP_TASKBAR", &m_atoms.netWmStateSkipTaskbar},
        {"_NET_WM_WINDOW_TYPE", &m_atoms.netWmWindowType},
        {"_NET_WM_WINDOW_TYPE_NORMAL", &m_atoms.netWmWindowTypeNormal},
        {"_NET_WM_WINDOW_TYPE_DESKTOP", &m_atoms.netWmWindowTypeDesktop},
        {"_NET_WM_WINDOW_TYPE_DOCK", &m_atoms.netWmWindowTypeDock},
        {"_NET_WM_WINDOW_TYPE_TOOLBAR", &m_atoms.netWmWindowTypesAuxiliary[0]},
        {"_NET_WM_WINDOW_TYPE_MENU", &m_atoms.netWmWindowTypesAuxiliary[1]},
        {"_NET_WM_WINDOW_TYPE_UTILITY", &m_atoms.netWmWindowTypesAuxiliary[2]},
        {"_NET_WM_WINDOW_TYPE_SPLASH", &m_atoms.netWmWindowTypesAuxiliary[3]},
        {"_NET_WM_WINDOW_TYPE_DIALOG", &m_atoms.netWmWindowTypesAuxiliary[4]},
        {"_NET_WM_WINDOW_TYPE_DROPDOWN_MENU", &m_atoms.netWmWindowTypesAuxiliary[5]},
        {"_NET_WM_WINDOW_TYPE_POPUP_MENU", &m_atoms.netWmWindowTypesAuxiliary[6]},
        {"_NET_WM_WINDOW_TYPE_TOOLTIP", &m_atoms.netWmWindowTypesAuxiliary[7]},
        {"_NET_WM_WINDOW_TYPE_NOTIFICATION", &m_atoms.netWmWindowTypesAuxiliary[8]},
        {"_NET_WM_WINDOW_TYPE_COMBO", &m_atoms.netWmWindowTypesAuxiliary[9]},
        {"_NET_WM_WINDOW_TYPE_DND", &m_atoms.netWmWindowTypesAuxiliary[10]},
        {"_GTK_APPLICATION_ID", &m_atoms.gtkApplicationId},
        {"_KDE_NET_WM_DESKTOP_FILE", &m_atoms.kdeNetWmDesktopFile},
    }};
    // All intern requests go out before any reply is awaited.
    std::array<xcb_intern_atom_cookie_t, names.size()> cookies{};
    for (std::size_t i = 0; i < names.size(); ++i) {
        cookies[i] =
            xcb_intern_atom(connection, 0, uint16_t(std::strlen(names[i].first)), names[i].first);
    }
    const xcb_query_extension_reply_t* resource = xcb_get_extension_data(connection, &xcb_res_id);
    // Stays zeroed when the extension is absent; its reply is only taken under the same presence
    // check.
    xcb_res_query_version_cookie_t versionCookie{};
    if (resource && resource->present) {
        // Asks for version 1.2, the first with client ID queries.
        versionCookie = xcb_res_query_version(connection, 1, 2);
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookies[i], nullptr);
        *names[i].second = reply ? reply->atom : quint32(XCB_ATOM_NONE);
        std::free(reply);
    }
    const xcb_query_extension_reply_t* screenSaver =
        xcb_get_extension_data(connection, &xcb_screensaver_id);
    if (screenSaver && screenSaver->present) {
        // Left empty without the extension; callers test it before using screen saver events or
        // queries.
        m_screenSaverEventBase = screenSaver->first_event;
    }
    if (resource && resource->present) {
        xcb_res_query_version_reply_t* version =
            xcb_res_query_version_reply(connection, versionCookie, nullptr);
        // The server's version decides: 1.1 gives false, 1.2 or 2.0 give true.
        m_hasClientIds = version && (version->server_major > 1 ||
                                     (version->server_major == 1 && version->server_minor >= 2));
        std::free(version);
    }
}

XcbConnection::~XcbConnection()
{
    xcb_disconnect(m_connection);
}

int XcbConnection::fileDescriptor() const
{
    return xcb_get_file_descriptor(m_connection);
}

bool XcbConnection::hasError() const
{
    return xcb_connection_has_error(m_connection) != 0;
}

// Sends the request and waits for its reply. A null reply on error yields XCB_ATOM_NONE.
quint32 XcbConnection::internAtom(const QByteArray& name) const
{
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        m_connection, xcb_intern_atom(m_connection, 0, uint16_t(name.size()), name.constData()),
        nullptr);
    const quint32 atom = reply ? reply->atom : quint32(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

// A null reply, or no current owner, gives 0.
quint32 XcbConnection::selectionOwner(quint32 selection) const
{
    xcb_get_selection_owner_reply_t* reply = xcb_get_selection_owner_reply(
        m_connection, xcb_get_selection_owner(m_connection, selection), nullptr);
    const quint32 owner = reply ? reply->owner : quint32(XCB_NONE);
    std::free(reply);
    return owner;
}

} // namespace quillet
