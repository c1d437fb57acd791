#include "DesktopNames.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <vector>

// Xlib last: its macros (None, Bool, Status) would clash with Qt's names.
#include "XFunctions.h"

namespace {

// ICCCM's STRING is Latin-1. WM_CLASS has no other type, so a character it cannot hold becomes "?":
// one for each character, also where UTF-16 takes two units.
QByteArray Latin1(const QString& text)
{
    QByteArray bytes;
    for (const char32_t c : text.toUcs4())
        bytes += c <= 0xff ? char(c) : '?';
    return bytes;
}

void ChangeProperty(const XFunctions& x, xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
                    xcb_atom_t type, const QByteArray& value)
{
    x.xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, property, type, 8, uint32_t(value.size()),
                          value.constData());
}

// A text property in ICCCM's TEXT form: STRING when every character is Latin-1, otherwise
// COMPOUND_TEXT, which is Xlib's standard choice.
void SetText(const XFunctions& x, Display* display, xcb_connection_t* connection, xcb_window_t window,
             xcb_atom_t property, const QString& text)
{
    bool latin1 = true;
    for (const QChar c : text)
        latin1 = latin1 && c.unicode() <= 0xff;
    if (latin1) {
        ChangeProperty(x, connection, window, property, XCB_ATOM_STRING, Latin1(text));
        return;
    }
    if (!display || !x.xlib)
        return;  // the _NET_ property in UTF-8 still carries it
    QByteArray utf8 = text.toUtf8();
    char* list[] = {utf8.data()};
    XTextProperty value;
    if (x.xlib->Xutf8TextListToTextProperty(display, list, 1, XStdICCTextStyle, &value) < Success)
        return;
    ChangeProperty(x, connection, window, property, xcb_atom_t(value.encoding),
                   QByteArray(reinterpret_cast<const char*>(value.value), int(value.nitems)));
    x.xlib->XFree(value.value);
}

// Qt names hidden windows of its own after the application (the client leader, the selection
// owner) in UTF-8 bytes under the type STRING: such a name is written again in TEXT form.
void ReencodeHiddenWindowNames(const XFunctions& x, Display* display, xcb_connection_t* connection)
{
    const xcb_setup_t* setup = x.xcb_get_setup(connection);
    const xcb_window_t root = x.xcb_setup_roots_iterator(setup).data->root;
    xcb_query_tree_reply_t* tree = x.xcb_query_tree_reply(connection, x.xcb_query_tree(connection, root), nullptr);
    if (!tree)
        return;
    std::vector<std::pair<xcb_window_t, xcb_get_property_cookie_t>> names;
    const xcb_window_t* children = x.xcb_query_tree_children(tree);
    for (int i = 0; i < x.xcb_query_tree_children_length(tree); ++i)
        // Qt writes the names of the program's own windows in the right encoding already.
        if ((children[i] & ~setup->resource_id_mask) == setup->resource_id_base && !QWidget::find(children[i]))
            names.emplace_back(children[i], x.xcb_get_property(connection, 0, children[i], XCB_ATOM_WM_NAME,
                                                               XCB_ATOM_STRING, 0, 1024));
    std::free(tree);
    for (const auto& [window, cookie] : names) {
        xcb_get_property_reply_t* reply = x.xcb_get_property_reply(connection, cookie, nullptr);
        if (!reply)
            continue;
        if (reply->type == XCB_ATOM_STRING && reply->format == 8) {
            const QByteArray bytes(static_cast<const char*>(x.xcb_get_property_value(reply)),
                                   x.xcb_get_property_value_length(reply));
            const QString text = QString::fromUtf8(bytes);
            const bool ascii = std::all_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) < 0x80; });
            if (!ascii && text.toUtf8() == bytes)
                SetText(x, display, connection, window, XCB_ATOM_WM_NAME, text);
        }
        std::free(reply);
    }
}

}  // namespace

DesktopNames::DesktopNames(const QString& title, QObject* application) : QObject(application), title_(title)
{
    application->installEventFilter(this);
}

bool DesktopNames::eventFilter(QObject* watched, QEvent* event)
{
    // A top-level window is shown after its native window exists and before it is mapped, when a
    // window manager reads these properties.
    if (event->type() != QEvent::Show || !watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (!widget->isWindow())
        return false;
    // Qt writes it as _NET_WM_ICON_NAME, in UTF-8.
    if (widget->windowIconText() != title_)
        widget->setWindowIconText(title_);

    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    const XFunctions* functions = x11 && x11->connection() ? LoadedXFunctions() : nullptr;
    if (!functions)
        return false;
    const XFunctions& x = *functions;
    xcb_connection_t* connection = x11->connection();
    const auto window = xcb_window_t(widget->winId());
    // Qt writes WM_CLASS in UTF-8, which a STRING cannot carry: instance and class, both the title.
    const QByteArray name = Latin1(title_);
    ChangeProperty(x, connection, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, name + '\0' + name + '\0');
    SetText(x, x11->display(), connection, window, XCB_ATOM_WM_ICON_NAME, title_);
    ReencodeHiddenWindowNames(x, x11->display(), connection);
    x.xcb_flush(connection);
    return false;
}
