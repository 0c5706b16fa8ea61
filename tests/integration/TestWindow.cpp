// x11_test_window: opens top-level windows that present themselves as a chosen
// application, for the tests on the virtual desktop.
//
//   --instance NAME --class NAME   WM_CLASS (default quillet-test-window, QuilletTestWindow)
//   --wm-class-hex HEX             WM_CLASS as raw bytes, e.g. 636166e9 00 436166e9 00
//   --no-wm-class                  no WM_CLASS at all
//   --pid N                        _NET_WM_PID
//   --gtk-application-id ID        _GTK_APPLICATION_ID
//   --kde-desktop-file NAME        _KDE_NET_WM_DESKTOP_FILE
//   --type normal|dialog|utility|dock|desktop
//   --skip-taskbar                 _NET_WM_STATE_SKIP_TASKBAR
//   --title-bytes N                a title of N bytes in _NET_WM_NAME and WM_NAME
//   --icon RRGGBB                  a 16 x 16 _NET_WM_ICON of one colour
//   --windows N                    N windows alike (default 1)
//
// Prints the ID of each window (decimal) once the window manager has mapped it, then
// stays until its standard input closes or the display goes away.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <string>
#include <unistd.h>
#include <vector>
#include <xcb/xcb.h>

namespace {

// The defaults give one normal window with the default WM_CLASS and none of the optional
// properties.
struct Options {
    // WM_CLASS holds the instance and then the class, each ended by a NUL. The appended '\0'
    // characters are needed because a literal would stop at its NUL.
    std::string wmClass = std::string("quillet-test-window") + '\0' + "QuilletTestWindow" + '\0';
    bool hasWmClass = true;
    // A value of -1 means no _NET_WM_PID is set.
    long pid = -1;
    std::string gtkApplicationId;
    std::string kdeDesktopFile;
    std::string type = "normal";
    bool skipTaskbar = false;
    // A value of 0 or less means no title is set.
    long titleBytes = 0;
    // A value of -1 means no icon, since any RRGGBB parses to a value from 0 to 0xffffff.
    long iconColour = -1;
    int windows = 1;
};

// Exit status 2 marks bad arguments or an X failure, apart from the normal exit 0.
[[noreturn]] void fail(const char* message)
{
    std::fprintf(stderr, "x11_test_window: %s\n", message);
    std::exit(2);
}

// Spaces are dropped first, so "ab cd" and "abcd" give the same two bytes. Each pair of digits is
// then read in base 16.
std::string fromHex(const char* hex)
{
    std::string bytes;
    std::string digits;
    for (const char* c = hex; *c; ++c) {
        if (*c != ' ') {
            digits += *c;
        }
    }
    // An odd count of digits would leave half a byte, as in "abc".
    if (digits.size() % 2 != 0) {
        fail("--wm-class-hex needs whole bytes");
    }
    for (std::size_t i = 0; i < digits.size(); i += 2) {
        bytes += char(std::strtol(digits.substr(i, 2).c_str(), nullptr, 16));
    }
    return bytes;
}

// The two flags take no value. Every other option takes the next argument, even one that starts
// with --.
Options parse(int argc, char** argv)
{
    Options options;
    std::string instance = "quillet-test-window";
    std::string className = "QuilletTestWindow";
    // This makes the raw bytes win over --instance and --class, in whatever order they come.
    bool rawClass = false;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--no-wm-class") {
            options.hasWmClass = false;
            continue;
        }
        if (option == "--skip-taskbar") {
            options.skipTaskbar = true;
            continue;
        }
        if (i + 1 >= argc) {
            fail("an option needs a value");
        }
        const char* value = argv[++i];
        if (option == "--instance") {
            instance = value;
        } else if (option == "--class") {
            className = value;
        } else if (option == "--wm-class-hex") {
            options.wmClass = fromHex(value);
            rawClass = true;
        } else if (option == "--pid") {
            options.pid = std::strtol(value, nullptr, 10);
        } else if (option == "--gtk-application-id") {
            options.gtkApplicationId = value;
        } else if (option == "--kde-desktop-file") {
            options.kdeDesktopFile = value;
        } else if (option == "--type") {
            options.type = value;
        } else if (option == "--title-bytes") {
            options.titleBytes = std::strtol(value, nullptr, 10);
        } else if (option == "--icon") {
            options.iconColour = std::strtol(value, nullptr, 16);
        } else if (option == "--windows") {
            options.windows = int(std::strtol(value, nullptr, 10));
        } else {
            fail("unknown option");
        }
    }
    // WM_CLASS is built after the loop, so --instance and --class can come in either order and
    // each keeps the other's default.
    if (!rawClass) {
        options.wmClass = instance + '\0' + className + '\0';
    }
    return options;
}

// This costs one round trip per call. With only_if_exists at 0, an unknown name is created rather
// than returned as none. The reply is allocated by XCB and freed here.
xcb_atom_t atom(xcb_connection_t* connection, const char* name)
{
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name), nullptr);
    if (!reply) {
        fail("cannot intern an atom");
    }
    const xcb_atom_t result = reply->atom;
    std::free(reply);
    return result;
}

// units counts items of format bits each, not bytes. For example, one 32-bit atom passes 1.
void setProperty(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
                 xcb_atom_t type, uint8_t format, const void* data, std::size_t units)
{
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, property, type, format,
                        uint32_t(units), data);
}

xcb_window_t createWindow(xcb_connection_t* connection, xcb_screen_t* screen,
                          const Options& options)
{
    const xcb_window_t window = xcb_generate_id(connection);
    // The values must follow the order of the mask bits: back pixel, then event mask.
    // STRUCTURE_NOTIFY is what delivers the MapNotify that waitUntilMapped waits for.
    const uint32_t values[] = {screen->white_pixel,
                               XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_PROPERTY_CHANGE};
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 50, 50, 200, 120, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                      XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);

    const xcb_atom_t utf8 = atom(connection, "UTF8_STRING");
    if (options.hasWmClass) {
        setProperty(connection, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8,
                    options.wmClass.data(), options.wmClass.size());
    }
    if (options.pid >= 0) {
        const uint32_t pid = uint32_t(options.pid);
        setProperty(connection, window, atom(connection, "_NET_WM_PID"), XCB_ATOM_CARDINAL, 32,
                    &pid, 1);
    }
    if (!options.gtkApplicationId.empty()) {
        setProperty(connection, window, atom(connection, "_GTK_APPLICATION_ID"), utf8, 8,
                    options.gtkApplicationId.data(), options.gtkApplicationId.size());
    }
    if (!options.kdeDesktopFile.empty()) {
        setProperty(connection, window, atom(connection, "_KDE_NET_WM_DESKTOP_FILE"), utf8, 8,
                    options.kdeDesktopFile.data(), options.kdeDesktopFile.size());
    }
    // For example, --type dialog is interned as _NET_WM_WINDOW_TYPE_DIALOG. Any other word is
    // upper-cased and interned the same way.
    std::string typeName = "_NET_WM_WINDOW_TYPE_";
    for (const char c : options.type) {
        typeName += char(std::toupper(static_cast<unsigned char>(c)));
    }
    const xcb_atom_t type = atom(connection, typeName.c_str());
    setProperty(connection, window, atom(connection, "_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 32,
                &type, 1);
    if (options.skipTaskbar) {
        const xcb_atom_t state = atom(connection, "_NET_WM_STATE_SKIP_TASKBAR");
        setProperty(connection, window, atom(connection, "_NET_WM_STATE"), XCB_ATOM_ATOM, 32,
                    &state, 1);
    }
    if (options.titleBytes > 0) {
        // The same run of 'x' bytes goes into both the UTF-8 and the legacy title.
        const std::string title(std::size_t(options.titleBytes), 'x');
        setProperty(connection, window, atom(connection, "_NET_WM_NAME"), utf8, 8, title.data(),
                    title.size());
        setProperty(connection, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, title.data(),
                    title.size());
    }
    if (options.iconColour >= 0) {
        // _NET_WM_ICON holds width and height, then width × height ARGB pixels, which makes 2 +
        // 256 values here. Each pixel gets full alpha, so --icon ff0000 gives 0xffff0000.
        std::vector<uint32_t> icon{16, 16};
        icon.resize(2 + 16 * 16, 0xff000000u | uint32_t(options.iconColour));
        setProperty(connection, window, atom(connection, "_NET_WM_ICON"), XCB_ATOM_CARDINAL, 32,
                    icon.data(), icon.size());
    }
    // Every property is set before mapping, so the window manager sees them when it first manages
    // the window. The flush sends the queued requests.
    xcb_map_window(connection, window);
    xcb_flush(connection);
    return window;
}

// This blocks until this window's MapNotify arrives, and every other event is dropped.
// xcb_wait_for_event returns null once the connection breaks.
void waitUntilMapped(xcb_connection_t* connection, xcb_window_t window)
{
    while (xcb_generic_event_t* event = xcb_wait_for_event(connection)) {
        // The high bit marks events sent with SendEvent, and masking it accepts those too.
        const bool mapped = (event->response_type & 0x7f) == XCB_MAP_NOTIFY &&
                            reinterpret_cast<xcb_map_notify_event_t*>(event)->window == window;
        std::free(event);
        if (mapped) {
            return;
        }
    }
    fail("the display went away");
}

} // namespace

int main(int argc, char** argv)
{
    const Options options = parse(argc, argv);
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        fail("cannot connect to the display");
    }
    // Windows go on the first screen only.
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    // Windows are made one at a time, and each ID is printed only once that window is mapped. A
    // reader therefore gets IDs in order, each of a visible window.
    for (int i = 0; i < options.windows; ++i) {
        const xcb_window_t window = createWindow(connection, screen, options);
        waitUntilMapped(connection, window);
        std::printf("%u\n", window);
        std::fflush(stdout);
    }

    // The X connection is watched too, so the display going away wakes poll just as the end of
    // stdin does.
    pollfd watched[] = {{xcb_get_file_descriptor(connection), POLLIN, 0},
                        {STDIN_FILENO, POLLIN, 0}};
    for (;;) {
        // A failed poll, such as one interrupted by a signal, is simply retried.
        if (poll(watched, 2, -1) < 0) {
            continue;
        }
        if (watched[1].revents != 0) {
            char buffer[64];
            // Read returns 0 at the end of input. Anything read is discarded.
            if (read(STDIN_FILENO, buffer, sizeof buffer) <= 0) {
                break;
            }
        }
        // Draining reads the pending events from the socket, so its descriptor stops being
        // readable and poll blocks again.
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            std::free(event);
        }
        // A display that went away is caught here after the drain.
        if (xcb_connection_has_error(connection)) {
            break;
        }
    }
    xcb_disconnect(connection);
    return 0;
}
