#include "Win32Controls.h"

#include <oleacc.h>

#include <algorithm>
#include <vector>

namespace {

int nextId = 1;

// Every control, in the order they were made: the order of their windows on a form.
std::vector<Win32Control*>& Made()
{
    static std::vector<Win32Control*> controls;
    return controls;
}

DWORD AlignmentStyle(TAlignment alignment)
{
    switch (alignment) {
    case TAlignment::taCenter: return SS_CENTER;
    case TAlignment::taRightJustify: return SS_RIGHT;
    case TAlignment::taLeftJustify: break;
    }
    // One line, as a label is: SS_LEFT would wrap words.
    return SS_LEFTNOWORDWRAP;
}

// The window that holds controls placed on no form, so that every control has a window.
HWND ParkingWindow()
{
    static HWND parking = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                          GetModuleHandleW(nullptr), nullptr);
    return parking;
}

HWND ParentWindow(Platform::NativeForm* form)
{
    const HWND window = WindowOf(form);
    return window ? window : ParkingWindow();
}

}  // namespace

Win32Control::Win32Control(Platform::ControlEvents& events, Platform::NativeForm* parent, TColor color)
    : events_(events), parent_(parent), id_(nextId++), color_(color)
{
    Made().push_back(this);
}

Win32Control::~Win32Control()
{
    std::erase(Made(), this);
    if (!hwnd_)
        return;
    Win32Accessibility::Detach(hwnd_, accessible_);
    SetWindowLongPtrW(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(classProc_));
    LeaveFocusSlot();
    DestroyWindow(hwnd_);
}

DWORD Win32Control::Style() const
{
    return WS_CHILD | WS_CLIPSIBLINGS | (enabled_ ? 0 : WS_DISABLED) | OwnStyle();
}

HWND Win32Control::Window(bool visible)
{
    if (hwnd_)
        return hwnd_;
    // Made last, below every window of its parent.
    hwnd_ = CreateWindowExW(ExtendedStyle(), WindowClass(), text_.c_str(),
                            Style() | (visible ? WS_VISIBLE : 0), bounds_.left, bounds_.top,
                            bounds_.right - bounds_.left, bounds_.bottom - bounds_.top, ParentWindow(parent_),
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(id_)), GetModuleHandleW(nullptr), nullptr);
    std::wstring().swap(text_);
    boundsPending_ = false;
    root_ = GetAncestor(hwnd_, GA_ROOT);
    classProc_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Win32Control::SubclassProc)));
    if (fontSet_)
        ApplyFont();
    WindowMade();
    return hwnd_;
}

HWND Win32Control::ShowWithForm(HWND after)
{
    if (!hwnd_)
        return Window(visible_);
    // Made before its form showed, hidden: shown at its place now, and in its place among the
    // windows before and after it, in one request.
    if (visible_ && !(GetWindowLongW(hwnd_, GWL_STYLE) & WS_VISIBLE)) {
        boundsPending_ = false;
        SetWindowPos(hwnd_, after, bounds_.left, bounds_.top, bounds_.right - bounds_.left,
                     bounds_.bottom - bounds_.top, SWP_NOACTIVATE | SWP_NOCOPYBITS | SWP_SHOWWINDOW);
    }
    return hwnd_;
}

bool Win32Control::FormShown() const
{
    const HWND form = WindowOf(parent_);
    return form && IsWindowVisible(form);
}

void ShowControlsOf(Platform::NativeForm* form)
{
    HWND previous = HWND_TOP;
    for (Win32Control* control : Made())
        if (control->Parent() == form)
            previous = control->ShowWithForm(previous);
}

LRESULT CALLBACK Win32Control::SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The control of the window, found at every message among the few of the process: setting a
    // window's own word for it would cost a request to the window server, a property one at every
    // reading.
    const auto& made = Made();
    const auto found =
        std::find_if(made.begin(), made.end(), [window](const Win32Control* c) { return c->hwnd_ == window; });
    Win32Control* control = found != made.end() ? *found : nullptr;
    return control ? control->OnMessage(message, wParam, lParam) : DefWindowProcW(window, message, wParam, lParam);
}

LRESULT Win32Control::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (Win32WindowName::IsQuery(message))
        return name_.Answer();
    switch (message) {
    case WM_SETFOCUS: {
        const LRESULT result = CallWindowProcW(classProc_, hwnd_, message, wParam, lParam);
        SetFocusControl(root_, hwnd_);
        FocusChanged(true);
        events_.FocusEntered(pressed_);
        return result;
    }
    case WM_KILLFOCUS:
        FocusChanged(false);
        break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        // Reported first, so that the focus the component layer gives comes before the control's
        // own handling of the press, which gives it the focus as well (a button's pushed look and
        // its capture of the mouse come with that handling).
        events_.Pressed();
        pressed_ = true;
        const LRESULT result = CallWindowProcW(classProc_, hwnd_, message, wParam, lParam);
        pressed_ = false;
        return result;
    }
    case PreTranslateKey:
        return events_.KeyPressed(KeyStrokeOf(*reinterpret_cast<const MSG*>(lParam)));
    case Reflected + WM_COMMAND:
        if (HIWORD(wParam) == BN_CLICKED)
            events_.Clicked();
        return 0;
    case Reflected + WM_CTLCOLORSTATIC:
    case Reflected + WM_CTLCOLOREDIT:
    case Reflected + WM_CTLCOLORBTN:
        return Colors(reinterpret_cast<HDC>(wParam));
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL:
        // The wheel scrolls the form, whichever control has the focus; Wine's default handling
        // passes only the vertical wheel on to the parent.
        return SendMessageW(GetParent(hwnd_), message, wParam, lParam);
    case WM_GETOBJECT:
        accessible_.role = AccessibleRole();
        if (const LRESULT object = Win32Accessibility::ControlObject(hwnd_, accessible_, wParam, lParam))
            return object;
        break;
    default:
        break;
    }
    return CallWindowProcW(classProc_, hwnd_, message, wParam, lParam);
}

LRESULT Win32Control::Colors(HDC dc) const
{
    SetTextColor(dc, SysColor(font_.Color));
    SetBkColor(dc, SysColor(color_));
    return reinterpret_cast<LRESULT>(SysColorBrush(color_));
}

void Win32Control::LeaveFocusSlot() const
{
    if (hwnd_ && FocusControl(root_) == hwnd_)
        SetFocusControl(root_, nullptr);
}

void Win32Control::SetParent(Platform::NativeForm* form)
{
    parent_ = form;
    if (!hwnd_) {
        if (visible_ && FormShown())
            Window(true);
        return;
    }
    const HWND parent = ParentWindow(form);
    if (GetParent(hwnd_) == parent)
        return;
    LeaveFocusSlot();
    ::SetParent(hwnd_, parent);
    root_ = GetAncestor(hwnd_, GA_ROOT);
    // The same place in the new parent's content.
    SetWindowPos(hwnd_, nullptr, bounds_.left, bounds_.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32Control::SetBounds(int left, int top, int width, int height)
{
    bounds_ = {left, top, left + width, top + height};
    if (!hwnd_)
        return;
    // A hidden control takes its place as it shows: a layout sets each edge on its own, and every
    // move of a window is a request to the window server.
    if (!(GetWindowLongW(hwnd_, GWL_STYLE) & WS_VISIBLE)) {
        boundsPending_ = true;
        return;
    }
    // A label's centred caption moves with its size: what the window showed before is not kept.
    SetWindowPos(hwnd_, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
}

void Win32Control::SetVisible(bool visible)
{
    visible_ = visible;
    if (!hwnd_) {
        if (visible && FormShown())
            Window(true);
        return;
    }
    const bool shown = (GetWindowLongW(hwnd_, GWL_STYLE) & WS_VISIBLE) != 0;
    if (visible == shown)
        return;
    if (visible && boundsPending_) {
        boundsPending_ = false;
        SetWindowPos(hwnd_, nullptr, bounds_.left, bounds_.top, bounds_.right - bounds_.left,
                     bounds_.bottom - bounds_.top, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS | SWP_SHOWWINDOW);
        return;
    }
    ShowWindow(hwnd_, visible ? SW_SHOWNA : SW_HIDE);
}

void Win32Control::SetEnabled(bool enabled)
{
    enabled_ = enabled;
    if (hwnd_)
        EnableWindow(hwnd_, enabled);
}

void Win32Control::SetFont(const TFont& font)
{
    font_ = font;
    fontSet_ = true;
    if (hwnd_)
        ApplyFont();
}

void Win32Control::ApplyFont()
{
    // A window not yet shown is drawn once it shows: asking for a redraw now costs a request to the
    // window server for nothing.
    SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(FontHandle(font_)), IsWindowVisible(hwnd_));
    FontApplied();
}

void Win32Control::SetColor(TColor color)
{
    color_ = color;
    if (hwnd_ && IsWindowVisible(hwnd_))
        InvalidateRect(hwnd_, nullptr, TRUE);
}

void Win32Control::SetText(const std::string& text)
{
    if (hwnd_)
        SetWindowTextW(hwnd_, Wide(text).c_str());
    else
        text_ = Wide(text);
}

std::string Win32Control::Text() const
{
    if (!hwnd_)
        return Utf8(text_);
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(hwnd_)) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(hwnd_, text.data(), static_cast<int>(text.size()))));
    return Utf8(text);
}

void Win32Control::SetFocus()
{
    ::SetFocus(Window());
}

bool Win32Control::IsFocusControl() const
{
    return hwnd_ && FocusControl(root_) == hwnd_;
}

void Win32Control::SetName(const std::string& name)
{
    name_.Set(name);
}

void Win32Control::SetAccessibleName(const std::string& name)
{
    accessible_.name = Wide(name);
    if (hwnd_)
        Win32Accessibility::NameChanged(hwnd_);
}

void Win32Control::SetAccessibleDescription(const std::string& description)
{
    accessible_.description = Wide(description);
}

void Win32Control::SetAccessibleHidden(bool hidden)
{
    accessible_.hidden = hidden;
}

// --- labels

Win32Label::Win32Label(Platform::ControlEvents& events, Platform::NativeForm* parent)
    : Win32Control(events, parent, TColor::clBtnFace)
{
}

DWORD Win32Label::OwnStyle() const
{
    return AlignmentStyle(alignment_) | SS_NOPREFIX;
}

LONG Win32Label::AccessibleRole() const
{
    return ROLE_SYSTEM_STATICTEXT;
}

void Win32Label::SetAlignment(TAlignment alignment)
{
    alignment_ = alignment;
    const HWND hwnd = HeldWindow();
    if (!hwnd)
        return;
    const LONG_PTR style = GetWindowLongPtrW(hwnd, GWL_STYLE) & ~static_cast<LONG_PTR>(SS_TYPEMASK);
    SetWindowLongPtrW(hwnd, GWL_STYLE, style | AlignmentStyle(alignment));
    if (IsWindowVisible(hwnd))
        InvalidateRect(hwnd, nullptr, TRUE);
}

// --- the edit box

Win32Edit::Win32Edit(Platform::ControlEvents& events, Platform::NativeForm* parent)
    : Win32Control(events, parent, TColor::clWindow)
{
}

DWORD Win32Edit::OwnStyle() const
{
    // No ES_NOHIDESEL: the selection is hidden while the box lacks the focus.
    return WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL;
}

DWORD Win32Edit::ExtendedStyle() const
{
    return WS_EX_CLIENTEDGE;
}

LONG Win32Edit::AccessibleRole() const
{
    return ROLE_SYSTEM_TEXT;
}

void Win32Edit::WindowMade()
{
    SendMessageW(HeldWindow(), EM_SETLIMITTEXT, static_cast<WPARAM>(maxLength_), 0);
}

void Win32Edit::FontApplied()
{
    // No margins beside the text (Platform::NativeApplication::CreateEdit); WM_SETFONT sets them
    // afresh from the font.
    SendMessageW(HeldWindow(), EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(0, 0));
}

void Win32Edit::SelectAll()
{
    SendMessageW(Window(), EM_SETSEL, 0, -1);
}

int Win32Edit::WidthToShow(const std::string& text) const
{
    // Only the edit itself knows its formatting rectangle: it is made now, hidden until its form shows.
    const HWND hwnd = const_cast<Win32Edit*>(this)->Window();
    // The edge outside the client area, and the edit's formatting rectangle within it: the text
    // starts at its left; after the text come the caret, where the text ends, and a pixel of
    // background at the least, the rectangle's right inset where it has one.
    RECT edge = {0, 0, 0, 0};
    AdjustWindowRectEx(&edge, static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongW(hwnd, GWL_EXSTYLE)));
    RECT client = {0, 0, 0, 0};
    RECT format = {0, 0, 0, 0};
    GetClientRect(hwnd, &client);
    SendMessageW(hwnd, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
    // The text's advance, and how far the ink of its last glyph reaches beyond it (a negative C
    // width), where the caret does not cover that.
    const std::wstring wide = Wide(text);
    const HDC dc = GetDC(hwnd);
    const HGDIOBJ before = SelectObject(dc, FontHandle(Font()));
    SIZE extent = {0, 0};
    GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &extent);
    ABC last = {0, 0, 0};
    const int overhang = !wide.empty() && GetCharABCWidthsW(dc, wide.back(), wide.back(), &last) && last.abcC < 0
                             ? -last.abcC
                             : 0;
    SelectObject(dc, before);
    ReleaseDC(hwnd, dc);
    DWORD caret = 1;
    SystemParametersInfoW(SPI_GETCARETWIDTH, 0, &caret, 0);
    const int inset = static_cast<int>(format.left - client.left);
    const int after = std::max(static_cast<int>(client.right - format.right), 1);
    const int shown = extent.cx + std::max(static_cast<int>(caret), overhang);
    return static_cast<int>(edge.right - edge.left) + inset + shown + after;
}

void Win32Edit::SetMaxLength(int length)
{
    // The edit's own default limit stops short of a long text; 0 asks for the most it takes.
    maxLength_ = length;
    if (const HWND hwnd = HeldWindow())
        SendMessageW(hwnd, EM_SETLIMITTEXT, static_cast<WPARAM>(length), 0);
}

// --- buttons

Win32Button::Win32Button(Platform::ControlEvents& events, Platform::NativeForm* parent)
    : Win32Control(events, parent, TColor::clBtnFace)
{
}

DWORD Win32Button::OwnStyle() const
{
    return WS_TABSTOP | BS_PUSHBUTTON;
}

LONG Win32Button::AccessibleRole() const
{
    return ROLE_SYSTEM_PUSHBUTTON;
}

void Win32Button::FocusChanged(bool entered)
{
    // The focused button is the one that Enter presses: drawn with the default button's frame.
    SendMessageW(HeldWindow(), BM_SETSTYLE, entered ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
}
