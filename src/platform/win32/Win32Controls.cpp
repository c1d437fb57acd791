#include "Win32Controls.h"

#include <algorithm>

namespace {

int nextId = 1;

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

std::unique_ptr<Platform::NativeControl> CreateWin32Control(Platform::ControlKind kind, Platform::NativeForm* parent,
                                                            Platform::ControlEvents& events)
{
    return std::make_unique<Win32Control>(kind, parent, events);
}

Win32Control::Win32Control(Platform::ControlKind kind, Platform::NativeForm* parent, Platform::ControlEvents& events)
    : kind_(kind), events_(events)
{
    const wchar_t* windowClass = L"STATIC";
    DWORD style = WS_CHILD | WS_CLIPSIBLINGS;
    DWORD exStyle = 0;
    switch (kind) {
    case Platform::ControlKind::Label:
        style |= AlignmentStyle(TAlignment::taLeftJustify) | SS_NOPREFIX;
        break;
    case Platform::ControlKind::Edit:
        // No ES_NOHIDESEL: the selection is hidden while the box lacks the focus.
        windowClass = L"EDIT";
        style |= WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL;
        exStyle = WS_EX_CLIENTEDGE;
        color_ = TColor::clWindow;
        break;
    case Platform::ControlKind::Button:
        windowClass = L"BUTTON";
        style |= WS_TABSTOP | BS_PUSHBUTTON;
        break;
    }
    accessible_.kind = kind;
    hwnd_ = CreateWindowExW(exStyle, windowClass, L"", style, 0, 0, 0, 0, ParentWindow(parent),
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(nextId++)), GetModuleHandleW(nullptr), nullptr);
    // The control of the window, read at every message: a window's own word is read without asking
    // the window server, a property is not.
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    root_ = GetAncestor(hwnd_, GA_ROOT);
    classProc_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Win32Control::SubclassProc)));
    if (kind == Platform::ControlKind::Edit)
        SetMaxLength(0);
}

Win32Control::~Win32Control()
{
    Win32Accessibility::Detach(hwnd_, accessible_);
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    SetWindowLongPtrW(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(classProc_));
    LeaveFocusSlot();
    DestroyWindow(hwnd_);
}

LRESULT CALLBACK Win32Control::SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* control = reinterpret_cast<Win32Control*>(GetWindowLongPtrW(window, GWLP_USERDATA));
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
        // The focused button is the one that Enter presses: drawn with the default button's frame.
        if (kind_ == Platform::ControlKind::Button)
            SendMessageW(hwnd_, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
        events_.FocusEntered(pressed_);
        return result;
    }
    case WM_KILLFOCUS:
        if (kind_ == Platform::ControlKind::Button)
            SendMessageW(hwnd_, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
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
    if (FocusControl(root_) == hwnd_)
        SetFocusControl(root_, nullptr);
}

void Win32Control::SetParent(Platform::NativeForm* form)
{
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
    EnableWindow(hwnd_, enabled);
}

void Win32Control::SetFont(const TFont& font)
{
    font_ = font;
    // A window not yet shown is drawn once it shows: asking for a redraw now costs a request to the
    // window server for nothing.
    SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(FontHandle(font)), IsWindowVisible(hwnd_));
    if (kind_ == Platform::ControlKind::Edit) {
        // No margins beside the text (Platform::ControlKind::Edit); WM_SETFONT sets them afresh from
        // the font.
        SendMessageW(hwnd_, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(0, 0));
    }
}

void Win32Control::SetColor(TColor color)
{
    color_ = color;
    if (IsWindowVisible(hwnd_))
        InvalidateRect(hwnd_, nullptr, TRUE);
}

void Win32Control::SetText(const std::string& text)
{
    SetWindowTextW(hwnd_, Wide(text).c_str());
}

std::string Win32Control::Text() const
{
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(hwnd_)) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(hwnd_, text.data(), static_cast<int>(text.size()))));
    return Utf8(text);
}

void Win32Control::SetAlignment(TAlignment alignment)
{
    if (kind_ != Platform::ControlKind::Label)
        return;
    const LONG_PTR style = GetWindowLongPtrW(hwnd_, GWL_STYLE) & ~static_cast<LONG_PTR>(SS_TYPEMASK);
    SetWindowLongPtrW(hwnd_, GWL_STYLE, style | AlignmentStyle(alignment));
    if (IsWindowVisible(hwnd_))
        InvalidateRect(hwnd_, nullptr, TRUE);
}

void Win32Control::SetFocus()
{
    ::SetFocus(hwnd_);
}

bool Win32Control::IsFocusControl() const
{
    return FocusControl(root_) == hwnd_;
}

void Win32Control::SelectAll()
{
    SendMessageW(hwnd_, EM_SETSEL, 0, -1);
}

int Win32Control::WidthToShow(const std::string& text) const
{
    if (kind_ != Platform::ControlKind::Edit)
        return 0;
    // The edge outside the client area, and the edit's formatting rectangle within it: the text
    // starts at its left; after the text come the caret, where the text ends, and a pixel of
    // background at the least, the rectangle's right inset where it has one.
    RECT edge = {0, 0, 0, 0};
    AdjustWindowRectEx(&edge, static_cast<DWORD>(GetWindowLongW(hwnd_, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongW(hwnd_, GWL_EXSTYLE)));
    RECT client = {0, 0, 0, 0};
    RECT format = {0, 0, 0, 0};
    GetClientRect(hwnd_, &client);
    SendMessageW(hwnd_, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
    // The text's advance, and how far the ink of its last glyph reaches beyond it (a negative C
    // width), where the caret does not cover that.
    const std::wstring wide = Wide(text);
    const HDC dc = GetDC(hwnd_);
    const HGDIOBJ before = SelectObject(dc, FontHandle(font_));
    SIZE extent = {0, 0};
    GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &extent);
    ABC last = {0, 0, 0};
    const int overhang = !wide.empty() && GetCharABCWidthsW(dc, wide.back(), wide.back(), &last) && last.abcC < 0
                             ? -last.abcC
                             : 0;
    SelectObject(dc, before);
    ReleaseDC(hwnd_, dc);
    DWORD caret = 1;
    SystemParametersInfoW(SPI_GETCARETWIDTH, 0, &caret, 0);
    const int inset = static_cast<int>(format.left - client.left);
    const int after = std::max(static_cast<int>(client.right - format.right), 1);
    const int shown = extent.cx + std::max(static_cast<int>(caret), overhang);
    return static_cast<int>(edge.right - edge.left) + inset + shown + after;
}

void Win32Control::SetMaxLength(int length)
{
    // The edit's own default limit stops short of a long text; 0 asks for the most it takes.
    if (kind_ == Platform::ControlKind::Edit)
        SendMessageW(hwnd_, EM_SETLIMITTEXT, static_cast<WPARAM>(length), 0);
}

void Win32Control::SetName(const std::string& name)
{
    name_.Set(name);
}

void Win32Control::SetAccessibleName(const std::string& name)
{
    accessible_.name = Wide(name);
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
