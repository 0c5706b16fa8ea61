/*
 * Reads the properties that describe other clients' windows over a shared connection, blocking
 * until the replies arrive. windows sends every request for every window before it takes any
 * reply, then takes the replies in the same order, so a whole list costs about one round trip.
 * takeProperty turns a reply into bytes or nothing and records whether the server said the window
 * no longer exists. The process ID prefers the server's X-Resource answer over the window's own
 * _NET_WM_PID, and windowKind maps _NET_WM_WINDOW_TYPE atoms to a WindowKind.
 */
#include "platform/linux/XcbWindowReader.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <xcb/res.h>
#include <xcb/screensaver.h>
#include <xcb/xcb.h>

namespace quillet {
namespace {

// Upper bounds, in 32-bit units, of what is read of a property.
constexpr uint32_t kTextLength = 1024;
// Sixty-four units are 256 bytes, or 64 atoms of a type or state list.
constexpr uint32_t kListLength = 64;
// Room for 65536 window IDs in the client list.
constexpr uint32_t kClientListLength = 65536;
// Several pictures up to 256 × 256 pixels.
constexpr uint32_t kIconLength = 1024 * 1024;

// windowGone and bytes are independent: a missing property on a live window gives neither, and an
// empty property gives an empty array.
struct Property {
    bool windowGone = false;
    std::optional<QByteArray> bytes;
};

xcb_get_property_cookie_t requestProperty(xcb_connection_t* connection, quint32 window,
                                          quint32 atom, uint32_t length)
{
    // Reads from offset 0 without deleting the property, and accepts any type.
    return xcb_get_property(connection, 0, window, atom, XCB_GET_PROPERTY_TYPE_ANY, 0, length);
}

Property takeProperty(xcb_connection_t* connection, xcb_get_property_cookie_t cookie)
{
    Property property;
    xcb_generic_error_t* error = nullptr;
    xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookie, &error);
    if (error) {
        // Only a BadWindow error counts as the window being gone. Other errors just leave bytes
        // empty.
        property.windowGone = error->error_code == XCB_WINDOW;
        std::free(error);
    }
    // A type of NONE means the property does not exist, which is kept apart from a property that
    // exists but is empty.
    if (reply && reply->type != XCB_ATOM_NONE) {
        property.bytes = QByteArray(static_cast<const char*>(xcb_get_property_value(reply)),
                                    xcb_get_property_value_length(reply));
    }
    std::free(reply);
    return property;
}

// Trailing bytes beyond a multiple of four are dropped, so 10 bytes give two values. memcpy is
// used because the byte array need not be aligned for quint32.
QList<quint32> values32(const QByteArray& bytes)
{
    QList<quint32> values(bytes.size() / qsizetype(sizeof(quint32)));
    // An empty list may have no storage, so memcpy is skipped.
    if (values.isEmpty()) {
        return values;
    }
    std::memcpy(values.data(), bytes.constData(), std::size_t(values.size()) * sizeof(quint32));
    return values;
}

std::optional<quint32> firstValue32(const std::optional<QByteArray>& bytes)
{
    // No value for a missing property or for one shorter than four bytes.
    if (!bytes || bytes->size() < qsizetype(sizeof(quint32))) {
        return std::nullopt;
    }
    return values32(*bytes).constFirst();
}

bool skipsTaskbar(const Property& state, const XcbAtoms& atoms)
{
    // A missing state property is read as an empty list and gives false.
    return values32(state.bytes.value_or(QByteArray())).contains(atoms.netWmStateSkipTaskbar);
}

// The cookies of one window, in the order they were sent; clientIds is set only when the server
// supports client ID queries.
struct PendingWindow {
    quint32 window;
    xcb_get_property_cookie_t wmClass, gtkApplicationId, kdeDesktopFile, pid, type, state,
        transient;
    std::optional<xcb_res_query_client_ids_cookie_t> clientIds;
};

// Takes the first ID that carries the local client PID and at least one value. No reply, or no
// such ID, gives nothing.
std::optional<qint64> clientProcessId(xcb_connection_t* connection,
                                      xcb_res_query_client_ids_cookie_t cookie)
{
    xcb_res_query_client_ids_reply_t* reply =
        xcb_res_query_client_ids_reply(connection, cookie, nullptr);
    if (!reply) {
        return std::nullopt;
    }
    std::optional<qint64> pid;
    for (xcb_res_client_id_value_iterator_t ids = xcb_res_query_client_ids_ids_iterator(reply);
         ids.rem > 0; xcb_res_client_id_value_next(&ids)) {
        if ((ids.data->spec.mask & XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID) &&
            xcb_res_client_id_value_value_length(ids.data) >= 1) {
            pid = *xcb_res_client_id_value_value(ids.data);
            break;
        }
    }
    std::free(reply);
    return pid;
}

} // namespace

XcbWindowReader::XcbWindowReader(const XcbConnection& connection)
    : m_connection(connection)
{
}

// Reads one value from the root. A missing or short property, or the value 0, gives no active
// window.
std::optional<quint32> XcbWindowReader::activeWindow() const
{
    xcb_connection_t* connection = m_connection.get();
    const Property property =
        takeProperty(connection, requestProperty(connection, m_connection.root(),
                                                 m_connection.atoms().netActiveWindow, 1));
    const std::optional<quint32> window = firstValue32(property.bytes);
    if (!window || *window == XCB_WINDOW_NONE) {
        return std::nullopt;
    }
    return window;
}

QList<quint32> XcbWindowReader::clientList() const
{
    xcb_connection_t* connection = m_connection.get();
    const Property property = takeProperty(
        connection, requestProperty(connection, m_connection.root(),
                                    m_connection.atoms().netClientList, kClientListLength));
    // A missing property gives an empty list rather than an error.
    return property.bytes ? values32(*property.bytes) : QList<quint32>();
}

WindowInfo XcbWindowReader::window(quint32 window) const
{
    // windows returns one entry for each ID passed, so the one-element list always has a first.
    return windows({window}).constFirst();
}

QList<WindowInfo> XcbWindowReader::windows(const QList<quint32>& windows) const
{
    xcb_connection_t* connection = m_connection.get();
    const XcbAtoms& atoms = m_connection.atoms();
    QList<PendingWindow> pending;
    pending.reserve(windows.size());
    for (const quint32 window : windows) {
        PendingWindow request{
            window,
            requestProperty(connection, window, XCB_ATOM_WM_CLASS, kTextLength),
            requestProperty(connection, window, atoms.gtkApplicationId, kTextLength),
            requestProperty(connection, window, atoms.kdeNetWmDesktopFile, kTextLength),
            requestProperty(connection, window, atoms.netWmPid, 1),
            requestProperty(connection, window, atoms.netWmWindowType, kListLength),
            requestProperty(connection, window, atoms.netWmState, kListLength),
            requestProperty(connection, window, XCB_ATOM_WM_TRANSIENT_FOR, 1),
            std::nullopt,
        };
        // One client ID query per window. Each names the window and asks only for its PID.
        if (m_connection.hasClientIds()) {
            const xcb_res_client_id_spec_t spec{window, XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID};
            request.clientIds = xcb_res_query_client_ids(connection, 1, &spec);
        }
        pending.append(request);
    }

    QList<WindowInfo> result;
    result.reserve(pending.size());
    for (const PendingWindow& request : std::as_const(pending)) {
        // Every reply is taken, also after the window turned out to be gone, so that no
        // answer is left behind in the connection.
        const Property wmClass = takeProperty(connection, request.wmClass);
        const Property gtkApplicationId = takeProperty(connection, request.gtkApplicationId);
        const Property kdeDesktopFile = takeProperty(connection, request.kdeDesktopFile);
        const Property pid = takeProperty(connection, request.pid);
        const Property type = takeProperty(connection, request.type);
        const Property state = takeProperty(connection, request.state);
        const Property transient = takeProperty(connection, request.transient);
        const std::optional<qint64> serverPid =
            request.clientIds ? clientProcessId(connection, *request.clientIds) : std::nullopt;

        WindowInfo info;
        info.window = request.window;
        // A BadWindow on any of the seven property reads marks the window gone; the client ID
        // query does not count.
        info.exists = !wmClass.windowGone && !gtkApplicationId.windowGone &&
                      !kdeDesktopFile.windowGone && !pid.windowGone && !type.windowGone &&
                      !state.windowGone && !transient.windowGone;
        // A gone window keeps its ID and the default values for everything else.
        if (info.exists) {
            info.wmClass = wmClass.bytes;
            info.gtkApplicationId = gtkApplicationId.bytes.value_or(QByteArray());
            info.kdeDesktopFile = kdeDesktopFile.bytes.value_or(QByteArray());
            // For example, a server answer of 4211 wins over a claimed _NET_WM_PID of 17. Without
            // a server answer, 17 is used.
            if (serverPid) {
                info.processId = serverPid;
            } else if (const std::optional<quint32> claimed = firstValue32(pid.bytes)) {
                info.processId = qint64(*claimed);
            }
            // Any non-zero WM_TRANSIENT_FOR marks the window transient.
            info.kind = windowKind(type.bytes.value_or(QByteArray()),
                                   firstValue32(transient.bytes).value_or(0) != 0);
            info.skipTaskbar = skipsTaskbar(state, atoms);
        }
        result.append(info);
    }
    return result;
}

// Rereads only _NET_WM_STATE and keeps the other known fields. A window once marked gone stays
// gone, and a gone window never skips the taskbar.
WindowInfo XcbWindowReader::refreshed(WindowInfo known) const
{
    xcb_connection_t* connection = m_connection.get();
    const Property state =
        takeProperty(connection, requestProperty(connection, known.window,
                                                 m_connection.atoms().netWmState, kListLength));
    known.exists = known.exists && !state.windowGone;
    known.skipTaskbar = known.exists && skipsTaskbar(state, m_connection.atoms());
    return known;
}

bool XcbWindowReader::screenSaverActive() const
{
    // Without the extension the query cannot be made, so the screen saver counts as off.
    if (!m_connection.screenSaverEventBase()) {
        return false;
    }
    xcb_connection_t* connection = m_connection.get();
    xcb_screensaver_query_info_reply_t* info = xcb_screensaver_query_info_reply(
        connection, xcb_screensaver_query_info(connection, m_connection.root()), nullptr);
    // Both the on and the cycle state count as active; a failed query counts as off.
    const bool active = info && (info->state == XCB_SCREENSAVER_STATE_ON ||
                                 info->state == XCB_SCREENSAVER_STATE_CYCLE);
    std::free(info);
    return active;
}

QByteArray XcbWindowReader::iconData(quint32 window) const
{
    xcb_connection_t* connection = m_connection.get();
    const Property property =
        takeProperty(connection, requestProperty(connection, window, m_connection.atoms().netWmIcon,
                                                 kIconLength));
    // The raw property of up to 4 MiB, or empty when it is missing or unreadable; parsing it is
    // left to the caller.
    return property.bytes.value_or(QByteArray());
}

// Unknown atoms are skipped, and the first recognised one decides. The list [unknown, DIALOG,
// NORMAL] gives Auxiliary. An empty list gives Auxiliary only for a transient window.
WindowKind XcbWindowReader::windowKind(const QByteArray& types, bool transient) const
{
    const XcbAtoms& atoms = m_connection.atoms();
    // The types are listed in order of preference; the first known one counts.
    for (const quint32 type : values32(types)) {
        if (type == atoms.netWmWindowTypeNormal) {
            return WindowKind::Normal;
        }
        if (type == atoms.netWmWindowTypeDesktop) {
            return WindowKind::Desktop;
        }
        if (type == atoms.netWmWindowTypeDock) {
            return WindowKind::Dock;
        }
        if (std::find(atoms.netWmWindowTypesAuxiliary.begin(),
                      atoms.netWmWindowTypesAuxiliary.end(),
                      type) != atoms.netWmWindowTypesAuxiliary.end()) {
            return WindowKind::Auxiliary;
        }
    }
    // Without a known type, a window kept above another is a dialog.
    return transient ? WindowKind::Auxiliary : WindowKind::Normal;
}

} // namespace quillet
