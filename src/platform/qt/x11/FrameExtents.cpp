#include "FrameExtents.h"

#include <QGuiApplication>
#include <QWidget>

#include <cstdlib>

#include "XFunctions.h"

std::optional<QMargins> FrameExtents(QWidget* window)
{
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    const XFunctions* functions =
        x11 && x11->connection() && window->windowHandle() ? LoadedXFunctions() : nullptr;
    if (!functions)
        return std::nullopt;
    const XFunctions& x = *functions;
    xcb_connection_t* connection = x11->connection();
    static const char name[] = "_NET_FRAME_EXTENTS";
    xcb_intern_atom_reply_t* atom =
        x.xcb_intern_atom_reply(connection, x.xcb_intern_atom(connection, 1, sizeof name - 1, name), nullptr);
    if (!atom)
        return std::nullopt;
    const xcb_atom_t property = atom->atom;
    std::free(atom);
    if (property == XCB_ATOM_NONE)
        return std::nullopt;
    const xcb_get_property_cookie_t cookie =
        x.xcb_get_property(connection, 0, xcb_window_t(window->winId()), property, XCB_ATOM_CARDINAL, 0, 4);
    xcb_get_property_reply_t* reply = x.xcb_get_property_reply(connection, cookie, nullptr);
    std::optional<QMargins> extents;
    if (reply && reply->format == 32 && x.xcb_get_property_value_length(reply) == 16) {
        const auto* e = static_cast<const uint32_t*>(x.xcb_get_property_value(reply));  // left, right, top, bottom
        extents = QMargins(int(e[0]), int(e[2]), int(e[1]), int(e[3]));
    }
    std::free(reply);
    return extents;
}
