/*
 * Asks an X11 window manager how wide a frame it will put around a window that need not be mapped
 * yet. RequestFrameExtents first checks that the root window lists the request as supported, then
 * sends it and polls the window's property until the answer arrives or the time is up. Atom and
 * Property wrap the blocking XCB round trips. Without XCB support, or on another platform, the
 * answer is empty at once.
 */
#include "platform/qt/frame_extents.h"

#include <QGuiApplication>
#include <QThread>
#include <QWidget>

#ifdef NIVORA_HAVE_XCB
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>
#endif

namespace nivora::ui {

#ifdef NIVORA_HAVE_XCB

namespace {

// Total sleep before giving up: 125 tries, 2 ms apart. The round trips come on top.
constexpr int kWaitMilliseconds = 250;

// The second argument 0 creates a missing atom, so XCB_ATOM_NONE comes back only when the request
// fails.
xcb_atom_t Atom(xcb_connection_t* c, std::string_view name) {
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(c, 0, static_cast<std::uint16_t>(name.size()), name.data());
    // XCB replies are allocated with malloc and belong to the caller, hence std::free as the
    // deleter.
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(c, cookie, nullptr), &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// The 32-bit values of a property, empty when it is missing.
std::vector<std::uint32_t> Property(xcb_connection_t* c, xcb_window_t w, xcb_atom_t name,
                                    xcb_atom_t type, std::uint32_t longs) {
    const xcb_get_property_cookie_t cookie = xcb_get_property(c, 0, w, name, type, 0, longs);
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(c, cookie, nullptr), &std::free);
    std::vector<std::uint32_t> values;
    if (!reply || reply->format != 32 || reply->type != type) return values;
    // The length is in bytes, and a 32-bit item takes four.
    const int n = xcb_get_property_value_length(reply.get()) / 4;
    values.resize(static_cast<std::size_t>(n));
    if (n > 0) std::memcpy(values.data(), xcb_get_property_value(reply.get()), values.size() * 4);
    return values;
}

}  // namespace

std::optional<QMargins> RequestFrameExtents(QWidget& window) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->connection() == nullptr) return std::nullopt;
    xcb_connection_t* c = x11->connection();
    const xcb_setup_t* setup = xcb_get_setup(c);
    const xcb_window_t root = xcb_setup_roots_iterator(setup).data->root;
    const xcb_atom_t request = Atom(c, "_NET_REQUEST_FRAME_EXTENTS");
    const xcb_atom_t extents = Atom(c, "_NET_FRAME_EXTENTS");
    const xcb_atom_t supported = Atom(c, "_NET_SUPPORTED");
    if (request == XCB_ATOM_NONE || extents == XCB_ATOM_NONE) return std::nullopt;
    bool offered = false;
    for (std::uint32_t a : Property(c, root, supported, XCB_ATOM_ATOM, 4096))
        offered = offered || a == request;
    if (!offered) return std::nullopt;

    // winId creates the native window if there is none yet, so the request has a window to name.
    const auto w = static_cast<xcb_window_t>(window.winId());
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = w;
    event.type = request;
    xcb_send_event(c, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&event));
    // XCB buffers its output; the flush sends the request off before the waiting starts.
    xcb_flush(c);
    // The window manager answers by setting the property; it is a separate client, so the
    // answer can only be waited for.
    for (int waited = 0; waited < kWaitMilliseconds; waited += 2) {
        // The property's order differs from that of QMargins: the values 4, 4, 24, 4 become left
        // 4, top 24, right 4, bottom 4.
        const std::vector<std::uint32_t> e = Property(c, w, extents, XCB_ATOM_CARDINAL, 4);
        // left, right, top, bottom
        if (e.size() == 4)
            return QMargins(static_cast<int>(e[0]), static_cast<int>(e[2]), static_cast<int>(e[1]),
                            static_cast<int>(e[3]));
        QThread::msleep(2);
    }
    return std::nullopt;
}

#else

std::optional<QMargins> RequestFrameExtents(QWidget&) { return std::nullopt; }

#endif

}  // namespace nivora::ui
