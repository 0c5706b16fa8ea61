// click_to_shown_probe X Y PID: clicks the display at (X, Y) and prints the milliseconds
// until process PID has drawn a window it did not show before (a viewable window wider than
// a tray icon). bench/whole-process measures the click to the popover with it: the click
// and the watch run in one process on one X connection, so neither a tool's start nor a
// polling interval lands in the figure. The probe follows every window of the process, and
// every window made after the click, with the X damage extension, and counts the popover
// as shown when its first drawing reaches the display.
#include <xcb/damage.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <poll.h>
#include <set>

namespace {

// xcb hands replies back as malloc'd blocks that the caller must free. ReplyPtr frees them when
// they go out of scope, so every early return still releases them.
template <typename Reply> using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

// A failed request gives a null reply, and the pointer then stays empty. Every caller tests it
// before reading.
template <typename Reply> ReplyPtr<Reply> owned(Reply* reply)
{
    return ReplyPtr<Reply>(reply, &std::free);
}

// isPanel needs a width strictly greater than this, so a window exactly 64 pixels wide counts as a
// tray icon.
constexpr int kIconWidth = 64;
// The wait budget runs from the click. It bounds both the total time and each poll below.
constexpr int kTimeoutMs = 20000;

xcb_atom_t atomNamed(xcb_connection_t* connection, const char* name)
{
    // only_if_exists is 1, so the server never creates the atom. When the server has no such atom,
    // the reply carries XCB_ATOM_NONE.
    const auto reply = owned(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 1, static_cast<uint16_t>(std::strlen(name)), name),
        nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

struct Display {
    xcb_connection_t* connection;
    xcb_window_t root;
    xcb_atom_t pidAtom;
};

// Reads one 32-bit CARDINAL from offset 0. Only a 4-byte value equal to pid passes, so a window
// without the property, or with the wrong type, fails.
bool belongsTo(const Display& display, xcb_window_t window, uint32_t pid)
{
    const auto reply = owned(xcb_get_property_reply(
        display.connection,
        xcb_get_property(display.connection, 0, window, display.pidAtom, XCB_ATOM_CARDINAL, 0, 1),
        nullptr));
    return reply && xcb_get_property_value_length(reply.get()) == 4 &&
           *static_cast<const uint32_t*>(xcb_get_property_value(reply.get())) == pid;
}

// The walk is depth-first: each child is visited and then its own children. Every descendant of
// window is visited once, window itself is not, and each level costs a blocking round trip.
template <typename Visit>
void forEachWindow(const Display& display, xcb_window_t window, Visit visit)
{
    const auto tree = owned(xcb_query_tree_reply(
        display.connection, xcb_query_tree(display.connection, window), nullptr));
    // A window can be destroyed between being listed and being queried. Its subtree is then
    // skipped.
    if (!tree) {
        return;
    }
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
        visit(children[i]);
        forEachWindow(display, children[i], visit);
    }
}

// A viewable window of the process, wider than a tray icon.
bool isPanel(const Display& display, xcb_window_t window, uint32_t pid)
{
    const auto attributes = owned(xcb_get_window_attributes_reply(
        display.connection, xcb_get_window_attributes(display.connection, window), nullptr));
    // Unmapped windows and windows of other processes are turned down before the geometry request
    // is sent.
    if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE ||
        !belongsTo(display, window, pid)) {
        return false;
    }
    const auto geometry = owned(xcb_get_geometry_reply(
        display.connection, xcb_get_geometry(display.connection, window), nullptr));
    return geometry && geometry->width > kIconWidth;
}

// At NON_EMPTY level the server sends one DamageNotify when the window goes from undamaged to
// damaged, and no more until the damage is subtracted. The damage id is not kept, because each
// event carries it.
void followDrawing(const Display& display, xcb_window_t window)
{
    xcb_damage_create(display.connection, xcb_generate_id(display.connection), window,
                      XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
}

// For motion, root and (x, y) give an absolute position. For button events, detail is the button
// number.
void fakeInput(xcb_connection_t* connection, uint8_t type, uint8_t detail, xcb_window_t root,
               int16_t x, int16_t y)
{
    xcb_test_fake_input(connection, type, detail, XCB_CURRENT_TIME, root, x, y, 0);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: click_to_shown_probe X Y PID\n");
        return 2;
    }
    // atoi gives 0 for text that is not a number, and the casts keep only the low 16 bits of each
    // coordinate.
    const auto x = static_cast<int16_t>(std::atoi(argv[1]));
    const auto y = static_cast<int16_t>(std::atoi(argv[2]));
    const auto pid = static_cast<uint32_t>(std::strtoul(argv[3], nullptr, 10));

    int screenNumber = 0;
    // The display name comes from the environment, and xcb_connect sets screenNumber to that
    // display's default screen.
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "click_to_shown_probe: no display\n");
        return 1;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    // Steps the iterator to the default screen, whose root window is then used.
    for (int i = 0; i < screenNumber; ++i) {
        xcb_screen_next(&screens);
    }
    const Display display{connection, screens.data->root, atomNamed(connection, "_NET_WM_PID")};
    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(connection, &xcb_damage_id);
    if (!damage || !damage->present) {
        std::fprintf(stderr, "click_to_shown_probe: the display has no damage extension\n");
        return 1;
    }
    // The version handshake comes before any other damage request, and its reply is only freed.
    owned(xcb_damage_query_version_reply(
        connection,
        xcb_damage_query_version(connection, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION),
        nullptr));

    // Windows made from now on are followed from their creation, before they can draw.
    const uint32_t events = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    // SubstructureNotify on the root reports CreateNotify for new children of the root. It is set
    // before the walk, so a window created during the walk is still reported.
    xcb_change_window_attributes(connection, display.root, XCB_CW_EVENT_MASK, &events);
    // Holds the process's windows that were already viewable panels before the click, so their
    // later redraws are not counted.
    std::set<xcb_window_t> shownBefore;
    forEachWindow(display, display.root, [&](xcb_window_t window) {
        if (belongsTo(display, window, pid)) {
            followDrawing(display, window);
            if (isPanel(display, window, pid)) {
                shownBefore.insert(window);
            }
        }
    });
    // The pointer is moved first. The get-input-focus round trip returns only after the server has
    // handled the motion, so the clock starts with the pointer already in place.
    fakeInput(connection, XCB_MOTION_NOTIFY, 0, display.root, x, y);
    owned(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));

    const auto began = std::chrono::steady_clock::now();
    // Both button events pass root NONE and (0, 0), so the click lands where the motion left the
    // pointer.
    fakeInput(connection, XCB_BUTTON_PRESS, 1, XCB_NONE, 0, 0);
    fakeInput(connection, XCB_BUTTON_RELEASE, 1, XCB_NONE, 0, 0);
    xcb_flush(connection);

    // The extension's events are numbered from its first_event base.
    const uint8_t damageNotify = damage->first_event + XCB_DAMAGE_NOTIFY;
    pollfd watched{xcb_get_file_descriptor(connection), POLLIN, 0};
    for (;;) {
        xcb_generic_event_t* event = xcb_poll_for_event(connection);
        // With no event queued, the probe gives up on a connection error or an exhausted budget.
        // Otherwise it waits for the socket for the time left: after 5000 ms it waits at most
        // 15000 ms.
        if (!event) {
            const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(
                std::chrono::steady_clock::now() - began);
            if (xcb_connection_has_error(connection) || waited.count() > kTimeoutMs ||
                poll(&watched, 1, static_cast<int>(kTimeoutMs - waited.count())) <= 0) {
                std::fprintf(stderr, "click_to_shown_probe: no new window was drawn\n");
                return 1;
            }
            continue;
        }
        // The time is taken as the event is dequeued, before the frees and the isPanel round
        // trips, so those do not count.
        const auto arrived = std::chrono::steady_clock::now();
        // The top bit only marks an event sent by SendEvent, so it is masked off before the type
        // is compared.
        const uint8_t type = event->response_type & 0x7f;
        xcb_window_t drawn = XCB_NONE;
        if (type == XCB_CREATE_NOTIFY) {
            followDrawing(display, reinterpret_cast<xcb_create_notify_event_t*>(event)->window);
        } else if (type == damageNotify) {
            const auto* notify = reinterpret_cast<xcb_damage_notify_event_t*>(event);
            drawn = notify->drawable;
            // Subtracting all damage lets the next drawing in this window send a new notify.
            xcb_damage_subtract(connection, notify->damage, XCB_NONE, XCB_NONE);
        }
        std::free(event);
        // The first drawing that counts is in a window that was not a panel before the click, and
        // is now viewable, owned by pid and wider than 64 pixels.
        if (drawn != XCB_NONE && !shownBefore.contains(drawn) && isPanel(display, drawn, pid)) {
            std::printf("%lld\n",
                        static_cast<long long>(
                            std::chrono::duration_cast<std::chrono::milliseconds>(arrived - began)
                                .count()));
            xcb_disconnect(connection);
            return 0;
        }
    }
}
