#include "Win32Form.h"

#include <algorithm>

#include "Win32Accessibility.h"
#include "Win32Application.h"
#include "Win32Bridge.h"
#include "Win32Controls.h"

namespace {
constexpr const wchar_t* FormProperty = L"Molvendra.Form";
constexpr int LineStep = 8;
}  // namespace

void Win32Form::Register(HINSTANCE instance, HICON icon, HICON smallIcon)
{
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    // No icon of its own: the title bar shows the application's.
    windowClass.hIcon = icon;
    windowClass.hIconSm = smallIcon;
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
    windowClass.lpszClassName = WindowClass;
    RegisterClassExW(&windowClass);
}

Win32Form::Win32Form(Win32Application& application, Platform::FormEvents& events)
    : application_(application), events_(events)
{
    hwnd_ = CreateWindowExW(0, WindowClass, L"", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CW_USEDEFAULT, CW_USEDEFAULT,
                            CW_USEDEFAULT, CW_USEDEFAULT, application.Window(), nullptr, GetModuleHandleW(nullptr), this);
    application_.FormCreated(this);
}

Win32Form::~Win32Form()
{
    application_.FormDestroyed(this);
    RemoveNameProperty(hwnd_, name_);
    RemovePropW(hwnd_, FormProperty);
    DestroyWindow(hwnd_);
}

Win32Form* Win32Form::FromHandle(HWND window)
{
    return window ? static_cast<Win32Form*>(GetPropW(window, FormProperty)) : nullptr;
}

LRESULT CALLBACK Win32Form::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto* form = static_cast<Win32Form*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        form->hwnd_ = window;
        SetPropW(window, FormProperty, form);
    }
    Win32Form* form = FromHandle(window);
    return form ? form->Handle(message, wParam, lParam) : DefWindowProcW(window, message, wParam, lParam);
}

LRESULT Win32Form::Handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ERASEBKGND: {
        RECT client;
        GetClientRect(hwnd_, &client);
        FillRect(reinterpret_cast<HDC>(wParam), &client, SysColorBrush(color_));
        return 1;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORBTN:
        return ControlColor(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case WM_COMMAND:
        if (HIWORD(wParam) == BN_CLICKED)
            if (Win32Control* control = Win32Control::FromHandle(reinterpret_cast<HWND>(lParam)))
                control->Clicked();
        return 0;
    case WM_SIZE:
        if (wParam != SIZE_MINIMIZED && !updatingScrollBars_) {
            UpdateScrollBars();
            events_.ClientResized();
        }
        ReportBounds();
        return 0;
    case WM_MOVE:
        ReportBounds();
        return 0;
    case WM_HSCROLL:
        ScrollBy(SB_HORZ, LOWORD(wParam));
        return 0;
    case WM_VSCROLL:
        ScrollBy(SB_VERT, LOWORD(wParam));
        return 0;
    case WM_MOUSEWHEEL: {
        const int lines = GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA * 3;
        ScrollTo(scrollX_, scrollY_ - lines * LineStep);
        return 0;
    }
    case WM_ACTIVATE:
        // The focus is the component layer's on activation, not the window's own default.
        if (LOWORD(wParam) == WA_INACTIVE)
            events_.Deactivated();
        else if (!HIWORD(wParam))
            Activated();
        return 0;
    case WM_SETFOCUS:
        // The window itself holds the focus: no control does.
        focusControl_ = nullptr;
        return 0;
    case WM_SYSCOMMAND:
        if ((wParam & 0xFFF0) == SC_MINIMIZE) {
            application_.Minimize();
            return 0;
        }
        break;
    case WM_CLOSE:
        // Closing always succeeds and never asks.
        ShowWindow(hwnd_, SW_HIDE);
        events_.Closed();
        return 0;
    default:
        break;
    }
    return DefWindowProcW(hwnd_, message, wParam, lParam);
}

LRESULT Win32Form::ControlColor(HDC dc, HWND window)
{
    const Win32Control* control = Win32Control::FromHandle(window);
    const TColor back = control ? control->BackColor() : color_;
    SetTextColor(dc, SysColor(control ? control->TextColor() : TColor::clWindowText));
    SetBkColor(dc, SysColor(back));
    return reinterpret_cast<LRESULT>(SysColorBrush(back));
}

void Win32Form::Activated()
{
    // A control that held the focus when the window was left gets it back; otherwise the form
    // decides, and where it gives it to none the window takes it.
    Win32Control* control = Win32Control::FromHandle(focusControl_);
    if (control && IsWindowEnabled(focusControl_) && IsWindowVisible(focusControl_))
        control->SetFocus(Platform::FocusReason::Activation);
    else
        events_.ActivatedWithoutFocus();
    const HWND focus = GetFocus();
    if (focus != hwnd_ && !IsChild(hwnd_, focus))
        ::SetFocus(hwnd_);
}

void Win32Form::ReportBounds()
{
    // A minimised window's place is none the user sees: the form keeps the one it had.
    if (IsIconic(hwnd_))
        return;
    RECT r;
    GetWindowRect(hwnd_, &r);
    events_.BoundsChanged({r.left, r.top, r.right - r.left, r.bottom - r.top});
}

void Win32Form::SetCaption(const std::string& caption)
{
    SetWindowTextW(hwnd_, Wide(caption).c_str());
}

void Win32Form::SetBounds(int left, int top, int width, int height)
{
    // A window's own position and size are its outer ones, frame and title bar included.
    SetWindowPos(hwnd_, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32Form::SetColor(TColor color)
{
    color_ = color;
    InvalidateRect(hwnd_, nullptr, TRUE);
}

void Win32Form::SetContentSize(int width, int height)
{
    if (width == contentWidth_ && height == contentHeight_)
        return;
    contentWidth_ = width;
    contentHeight_ = height;
    UpdateScrollBars();
}

int Win32Form::ContentWidth() const
{
    RECT client;
    GetClientRect(hwnd_, &client);
    return std::max<int>(client.right, contentWidth_);
}

void Win32Form::UpdateScrollBars()
{
    // The client area as it would be without scroll bars decides which ones it needs; a bar that
    // shows takes room from the other direction.
    RECT client;
    GetClientRect(hwnd_, &client);
    const LONG style = GetWindowLongW(hwnd_, GWL_STYLE);
    const int fullWidth = client.right + ((style & WS_VSCROLL) ? GetSystemMetrics(SM_CXVSCROLL) : 0);
    const int fullHeight = client.bottom + ((style & WS_HSCROLL) ? GetSystemMetrics(SM_CYHSCROLL) : 0);
    bool horizontal = fullWidth < contentWidth_;
    bool vertical = fullHeight < contentHeight_;
    if (horizontal && !vertical)
        vertical = fullHeight - GetSystemMetrics(SM_CYHSCROLL) < contentHeight_;
    if (vertical && !horizontal)
        horizontal = fullWidth - GetSystemMetrics(SM_CXVSCROLL) < contentWidth_;
    const int pageWidth = fullWidth - (vertical ? GetSystemMetrics(SM_CXVSCROLL) : 0);
    const int pageHeight = fullHeight - (horizontal ? GetSystemMetrics(SM_CYHSCROLL) : 0);

    updatingScrollBars_ = true;
    ShowScrollBar(hwnd_, SB_HORZ, horizontal);
    ShowScrollBar(hwnd_, SB_VERT, vertical);
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE;
    if (horizontal) {
        info.nMax = contentWidth_ - 1;
        info.nPage = static_cast<UINT>(std::max(pageWidth, 0));
        SetScrollInfo(hwnd_, SB_HORZ, &info, TRUE);
    }
    if (vertical) {
        info.nMax = contentHeight_ - 1;
        info.nPage = static_cast<UINT>(std::max(pageHeight, 0));
        SetScrollInfo(hwnd_, SB_VERT, &info, TRUE);
    }
    updatingScrollBars_ = false;
    // What is scrolled off stays within what the content can give.
    ScrollTo(horizontal ? std::clamp(scrollX_, 0, std::max(0, contentWidth_ - pageWidth)) : 0,
             vertical ? std::clamp(scrollY_, 0, std::max(0, contentHeight_ - pageHeight)) : 0);
}

void Win32Form::ScrollBy(int bar, int code)
{
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    GetScrollInfo(hwnd_, bar, &info);
    int position = info.nPos;
    switch (code) {
    case SB_LINELEFT: position -= LineStep; break;
    case SB_LINERIGHT: position += LineStep; break;
    case SB_PAGELEFT: position -= static_cast<int>(info.nPage); break;
    case SB_PAGERIGHT: position += static_cast<int>(info.nPage); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: position = info.nTrackPos; break;
    case SB_LEFT: position = info.nMin; break;
    case SB_RIGHT: position = info.nMax; break;
    default: return;
    }
    if (bar == SB_HORZ)
        ScrollTo(position, scrollY_);
    else
        ScrollTo(scrollX_, position);
}

void Win32Form::ScrollTo(int x, int y)
{
    const LONG style = GetWindowLongW(hwnd_, GWL_STYLE);
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_POS;
    // SetScrollInfo keeps the position within the range and the page; it gives back the one it took.
    info.nPos = x;
    x = (style & WS_HSCROLL) ? SetScrollInfo(hwnd_, SB_HORZ, &info, TRUE) : 0;
    info.nPos = y;
    y = (style & WS_VSCROLL) ? SetScrollInfo(hwnd_, SB_VERT, &info, TRUE) : 0;
    if (x == scrollX_ && y == scrollY_)
        return;
    const int dx = scrollX_ - x, dy = scrollY_ - y;
    scrollX_ = x;
    scrollY_ = y;
    ScrollWindowEx(hwnd_, dx, dy, nullptr, nullptr, nullptr, nullptr, SW_SCROLLCHILDREN | SW_INVALIDATE | SW_ERASE);
}

bool Win32Form::Visible() const
{
    return IsWindowVisible(hwnd_) != FALSE;
}

void Win32Form::Show()
{
    const bool first = !shown_;
    shown_ = true;
    application_.FormShown(this, first);
}

void Win32Form::Hide()
{
    ShowWindow(hwnd_, SW_HIDE);
}

void Win32Form::Close()
{
    SendMessageW(hwnd_, WM_CLOSE, 0, 0);
}

void Win32Form::FocusItself()
{
    focusControl_ = nullptr;
    if (GetFocus() != hwnd_)
        ::SetFocus(hwnd_);
}

void Win32Form::EnsureVisible(Platform::NativeControl& native)
{
    auto& control = static_cast<Win32Control&>(native);
    RECT r;
    GetWindowRect(control.Handle(), &r);
    MapWindowPoints(HWND_DESKTOP, hwnd_, reinterpret_cast<POINT*>(&r), 2);
    RECT client;
    GetClientRect(hwnd_, &client);
    int x = scrollX_, y = scrollY_;
    if (r.left < 0)
        x += r.left;
    else if (r.right > client.right)
        x += std::min<int>(r.right - client.right, r.left);
    if (r.top < 0)
        y += r.top;
    else if (r.bottom > client.bottom)
        y += std::min<int>(r.bottom - client.bottom, r.top);
    ScrollTo(x, y);
}

void Win32Form::Announce(const std::string& message)
{
    Win32Accessibility::Announce(hwnd_, message);
}

void Win32Form::SetName(const std::string& name)
{
    SetNameProperty(hwnd_, name_, name);
}
