#include "Win32Controls.h"

#include "Win32Accessibility.h"
#include "Win32Bridge.h"
#include "Win32Form.h"

namespace {

constexpr const wchar_t* ControlProperty = L"Molvendra.Control";

// How the focus is being moved by the component layer, for the control that takes it.
const Platform::FocusReason* pendingReason = nullptr;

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

}  // namespace

HWND ParkingWindow()
{
    static HWND parking = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                          GetModuleHandleW(nullptr), nullptr);
    return parking;
}

Win32Control::Win32Control(Platform::ControlKind kind, Win32Form* form, Platform::ControlEvents& events)
    : kind_(kind), form_(form), events_(events)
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
    hwnd_ = CreateWindowExW(exStyle, windowClass, L"", style, 0, 0, 0, 0, form ? form->Handle() : ParkingWindow(),
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(nextId++)), GetModuleHandleW(nullptr), nullptr);
    SetPropW(hwnd_, ControlProperty, this);
    original_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Win32Control::SubclassProc)));
}

Win32Control::~Win32Control()
{
    RemoveNameProperty(hwnd_, name_);
    RemovePropW(hwnd_, ControlProperty);
    SetWindowLongPtrW(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original_));
    if (form_ && form_->FocusControl() == hwnd_)
        form_->ControlFocused(nullptr);
    DestroyWindow(hwnd_);
}

Win32Control* Win32Control::FromHandle(HWND window)
{
    return window ? static_cast<Win32Control*>(GetPropW(window, ControlProperty)) : nullptr;
}

LRESULT CALLBACK Win32Control::SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    Win32Control* control = FromHandle(window);
    return control ? control->Handle(message, wParam, lParam) : DefWindowProcW(window, message, wParam, lParam);
}

LRESULT Win32Control::Handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SETFOCUS: {
        const LRESULT result = CallWindowProcW(original_, hwnd_, message, wParam, lParam);
        using Platform::FocusReason;
        const FocusReason reason = pendingReason ? *pendingReason
                                   : GetKeyState(VK_LBUTTON) < 0 ? FocusReason::Mouse
                                                                 : FocusReason::Other;
        if (form_)
            form_->ControlFocused(hwnd_);
        // The focused button is the one that Enter presses: drawn with the default button's frame.
        if (kind_ == Platform::ControlKind::Button)
            SendMessageW(hwnd_, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
        events_.FocusEntered(reason);
        return result;
    }
    case WM_KILLFOCUS:
        if (kind_ == Platform::ControlKind::Button)
            SendMessageW(hwnd_, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
        break;
    case WM_GETOBJECT:
        if (const LRESULT object = Win32Accessibility::ControlObject(*this, wParam, lParam))
            return object;
        break;
    default:
        break;
    }
    return CallWindowProcW(original_, hwnd_, message, wParam, lParam);
}

void Win32Control::SetParent(Platform::NativeForm* form)
{
    auto* target = static_cast<Win32Form*>(form);
    if (target == form_)
        return;
    if (form_ && form_->FocusControl() == hwnd_)
        form_->ControlFocused(nullptr);
    form_ = target;
    ::SetParent(hwnd_, form_ ? form_->Handle() : ParkingWindow());
    Reposition();
}

void Win32Control::SetBounds(int left, int top, int width, int height)
{
    bounds_ = {left, top, left + width, top + height};
    Reposition();
}

void Win32Control::Reposition()
{
    const POINT scroll = form_ ? form_->Scroll() : POINT{0, 0};
    // A label's centred caption moves with its size: what the window showed before is not kept.
    SetWindowPos(hwnd_, nullptr, bounds_.left - scroll.x, bounds_.top - scroll.y, bounds_.right - bounds_.left,
                 bounds_.bottom - bounds_.top, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
}

void Win32Control::SetVisible(bool visible)
{
    ShowWindow(hwnd_, visible ? SW_SHOWNA : SW_HIDE);
}

void Win32Control::SetEnabled(bool enabled)
{
    EnableWindow(hwnd_, enabled);
}

void Win32Control::SetFont(const TFont& font)
{
    font_ = font;
    SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(FontHandle(font)), TRUE);
    if (kind_ == Platform::ControlKind::Edit) {
        // The classic edit's thin margins: "0,00 €" fits the 49-pixel credit box whole.
        SendMessageW(hwnd_, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(0, 0));
    }
}

void Win32Control::SetColor(TColor color)
{
    color_ = color;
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
    InvalidateRect(hwnd_, nullptr, TRUE);
}

void Win32Control::SetFocus(Platform::FocusReason reason)
{
    const Platform::FocusReason* outer = pendingReason;
    pendingReason = &reason;
    ::SetFocus(hwnd_);
    pendingReason = outer;
}

bool Win32Control::IsFocusControl() const
{
    return form_ && form_->FocusControl() == hwnd_;
}

void Win32Control::SelectAll()
{
    SendMessageW(hwnd_, EM_SETSEL, 0, -1);
}

void Win32Control::Click()
{
    // As Space or a mouse click presses it: nothing while the button is disabled.
    SendMessageW(hwnd_, BM_CLICK, 0, 0);
}

void Win32Control::SetName(const std::string& name)
{
    SetNameProperty(hwnd_, name_, name);
}

void Win32Control::SetAccessibleName(const std::string& name)
{
    accessibleName_ = Wide(name);
    Win32Accessibility::NameChanged(hwnd_);
}

void Win32Control::SetAccessibleDescription(const std::string& description)
{
    accessibleDescription_ = Wide(description);
}

void Win32Control::SetAccessibleHidden(bool hidden)
{
    accessibleHidden_ = hidden;
}
