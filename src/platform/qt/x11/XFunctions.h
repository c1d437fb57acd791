// The few Xlib and xcb functions the desktop's names and the frame read, taken from the libraries
// Qt's X platform has loaded. Linked in, the two libraries would come before Qt and the C library
// in the program's list of libraries, and every symbol the loader binds at start-up, in every
// library, would be looked up in them first; offscreen and on Wayland they are not needed at all.
#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <xcb/xcb.h>

#define MOLVENDRA_XCB_FUNCTIONS(F)                                                                         \
    F(xcb_change_property) F(xcb_flush) F(xcb_get_property) F(xcb_get_property_reply)                      \
    F(xcb_get_property_value) F(xcb_get_property_value_length) F(xcb_get_setup) F(xcb_intern_atom)         \
    F(xcb_intern_atom_reply) F(xcb_query_tree) F(xcb_query_tree_children) F(xcb_query_tree_children_length) \
    F(xcb_query_tree_reply) F(xcb_setup_roots_iterator)
#define MOLVENDRA_XLIB_FUNCTIONS(F) F(XFree) F(Xutf8TextListToTextProperty)

struct XFunctions {
#define MOLVENDRA_X_FUNCTION(name) decltype(&::name) name;
    MOLVENDRA_XCB_FUNCTIONS(MOLVENDRA_X_FUNCTION)
    // Null where Xlib is not loaded; Qt's X connection needs only xcb.
    struct Xlib {
        MOLVENDRA_XLIB_FUNCTIONS(MOLVENDRA_X_FUNCTION)
    };
    const Xlib* xlib;
#undef MOLVENDRA_X_FUNCTION
};

// The functions, or null when xcb is not loaded or lacks one of them.
const XFunctions* LoadedXFunctions();
