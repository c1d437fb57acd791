#include "Win32Form.h"

#include <algorithm>
#include <climits>

#include "Win32Accessibility.h"
#include "Win32Controls.h"
#include "Win32TaskbarWindow.h"

namespace {

constexpr const wchar_t* FormClass = L"TForm";
constexpr const wchar_t* ClientClass = L"TFormClient";
// One line of a scroll bar's arrow, in pixels.
constexpr int LineStep = 8;

void RegisterClasses(HINSTANCE instance, HICON icon, HICON smallIcon, WNDPROC form, WNDPROC client)
{
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = form;
    windowClass.hInstance = instance;
    // No icon of its own: the title bar shows the application's.
    windowClass.hIcon = icon;
    windowClass.hIconSm = smallIcon;
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
    windowClass.lpszClassName = FormClass;
    RegisterClassExW(&windowClass);
    windowClass.lpfnWndProc = client;
    windowClass.hIcon = windowClass.hIconSm = nullptr;
    windowClass.lpszClassName = ClientClass;
    RegisterClassExW(&windowClass);
}

// The form of its window or client window, read at every message: a window's own word is read
// without asking the window server, a property is not.
Win32Form* FormOf(HWND window)
{
    return reinterpret_cast<Win32Form*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

// The system's lines (or, horizontally, characters) per notch of the wheel, as FormEvents::
// WheelTurned takes them.
int WheelLines(bool sideways)
{
    UINT lines = 3;
    SystemParametersInfoW(sideways ? SPI_GETWHEELSCROLLCHARS : SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
    if (lines == WHEEL_PAGESCROLL)
        return Platform::WheelScrollsPage;
    return static_cast<int>(std::min<UINT>(lines, INT_MAX));
}

}  // namespace

Win32Form::Win32Form(Win32TaskbarWindow& taskbar, Platform::FormEvents& events) : taskbar_(taskbar), events_(events)
{
    // The window classes once, with the application's icons.
    [[maybe_unused]] static const bool registered = [&] {
        RegisterClasses(GetModuleHandleW(nullptr), taskbar.Icon(), taskbar.SmallIcon(), WindowProc, ClientProc);
        return true;
    }();
    hwnd_ = CreateWindowExW(0, FormClass, L"", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CW_USEDEFAULT, CW_USEDEFAULT,
                            CW_USEDEFAULT, CW_USEDEFAULT, taskbar.Window(), nullptr, GetModuleHandleW(nullptr), this);
    client_ = CreateWindowExW(0, ClientClass, L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, 0, 0, 0,
                              0, hwnd_, nullptr, GetModuleHandleW(nullptr), this);
    taskbar_.AddForm(hwnd_);
}

Win32Form::~Win32Form()
{
    taskbar_.RemoveForm(hwnd_);
    SetFocusControl(hwnd_, nullptr);
    SetWindowLongPtrW(client_, GWLP_USERDATA, 0);
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    DestroyWindow(hwnd_);
}

LRESULT CALLBACK Win32Form::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto* form = static_cast<Win32Form*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        form->hwnd_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
    }
    Win32Form* form = FormOf(window);
    return form ? form->OnMessage(message, wParam, lParam) : DefWindowProcW(window, message, wParam, lParam);
}

LRESULT CALLBACK Win32Form::ClientProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto* form = static_cast<Win32Form*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        form->client_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
    }
    Win32Form* form = FormOf(window);
    return form ? form->HandleClient(message, wParam, lParam) : DefWindowProcW(window, message, wParam, lParam);
}

LRESULT Win32Form::HandleClient(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ERASEBKGND: {
        RECT client;
        GetClientRect(client_, &client);
        FillRect(reinterpret_cast<HDC>(wParam), &client, SysColorBrush(color_));
        return 1;
    }
    case WM_COMMAND:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORBTN:
        // Each control answers its own notices: its click, its colours.
        if (lParam && GetParent(reinterpret_cast<HWND>(lParam)) == client_)
            if (const LRESULT answer = SendMessageW(reinterpret_cast<HWND>(lParam), Reflected + message, wParam, lParam))
                return answer;
        break;
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL:
        // The client window has the pointer; the form scrolls.
        return SendMessageW(hwnd_, message, wParam, lParam);
    default:
        break;
    }
    return DefWindowProcW(client_, message, wParam, lParam);
}

LRESULT Win32Form::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (Win32WindowName::IsQuery(message))
        return name_.Answer();
    switch (message) {
    case WM_ERASEBKGND:
        // The client window covers the whole client area and paints it.
        return 1;
    case PreTranslateKey:
        return KeyAnswered(*reinterpret_cast<const MSG*>(lParam));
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
    case WM_MOUSEWHEEL:
        // Turned away from the user, the view moves towards the content's start.
        events_.WheelTurned(false, -GET_WHEEL_DELTA_WPARAM(wParam), WHEEL_DELTA, WheelLines(false));
        return 0;
    case WM_MOUSEHWHEEL:
        events_.WheelTurned(true, GET_WHEEL_DELTA_WPARAM(wParam), WHEEL_DELTA, WheelLines(true));
        return 0;
    case WM_ACTIVATE:
        // The focus is the form's on activation, not the window's own default.
        if (LOWORD(wParam) == WA_INACTIVE)
            events_.Deactivated();
        else if (!HIWORD(wParam))
            Activated();
        return 0;
    case WM_SETFOCUS:
        // The window itself holds the focus: no control does.
        SetFocusControl(hwnd_, nullptr);
        return 0;
    case WM_SYSCOMMAND:
        if ((wParam & 0xFFF0) == SC_MINIMIZE) {
            taskbar_.Minimize();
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

bool Win32Form::KeyAnswered(const MSG& message)
{
    // The window itself holds the focus: the form hears the key; else the control it is meant for.
    if (message.hwnd == hwnd_)
        return events_.WindowKeyPressed(KeyStrokeOf(message));
    return SendMessageW(message.hwnd, PreTranslateKey, 0, reinterpret_cast<LPARAM>(&message)) != 0;
}

void Win32Form::Activated()
{
    events_.Activated();
    // Where the form gave the focus to no control, the window takes it, as a window does.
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
    // A window's own position and size are its outer ones, frame and title bar included. A hidden
    // window takes them when it is next asked about its size or shown: a layout sets each edge on
    // its own, and each move of a top-level window costs the window server and the display.
    pendingBounds_ = RECT{left, top, left + width, top + height};
    if (IsWindowVisible(hwnd_))
        ApplyBounds();
}

void Win32Form::ApplyBounds() const
{
    if (!pendingBounds_)
        return;
    const RECT r = *pendingBounds_;
    pendingBounds_.reset();
    SetWindowPos(hwnd_, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32Form::SetColor(TColor color)
{
    color_ = color;
    InvalidateRect(client_, nullptr, TRUE);
}

void Win32Form::SetContentSize(int width, int height)
{
    if (width == contentWidth_ && height == contentHeight_)
        return;
    contentWidth_ = width;
    contentHeight_ = height;
    ApplyBounds();
    UpdateScrollBars();
}

int Win32Form::ContentWidth() const
{
    ApplyBounds();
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
    const int pageWidth = std::max(fullWidth - (vertical ? GetSystemMetrics(SM_CXVSCROLL) : 0), 0);
    const int pageHeight = std::max(fullHeight - (horizontal ? GetSystemMetrics(SM_CYHSCROLL) : 0), 0);

    updatingScrollBars_ = true;
    // Only a bar that comes or goes: each call is a request to the window server.
    if (horizontal != ((style & WS_HSCROLL) != 0))
        ShowScrollBar(hwnd_, SB_HORZ, horizontal);
    if (vertical != ((style & WS_VSCROLL) != 0))
        ShowScrollBar(hwnd_, SB_VERT, vertical);
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE;
    if (horizontal) {
        info.nMax = contentWidth_ - 1;
        info.nPage = static_cast<UINT>(pageWidth);
        SetScrollInfo(hwnd_, SB_HORZ, &info, TRUE);
    }
    if (vertical) {
        info.nMax = contentHeight_ - 1;
        info.nPage = static_cast<UINT>(pageHeight);
        SetScrollInfo(hwnd_, SB_VERT, &info, TRUE);
    }
    updatingScrollBars_ = false;
    // The client window covers the page and the content; what is scrolled off stays within what
    // the content can give.
    RECT inner;
    GetClientRect(client_, &inner);
    const int innerWidth = std::max(pageWidth, contentWidth_), innerHeight = std::max(pageHeight, contentHeight_);
    if (inner.right != innerWidth || inner.bottom != innerHeight)
        SetWindowPos(client_, nullptr, 0, 0, innerWidth, innerHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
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

void Win32Form::ScrollTo(int left, int top)
{
    const LONG style = GetWindowLongW(hwnd_, GWL_STYLE);
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_POS;
    // SetScrollInfo keeps the position within the range and the page; it gives back the one it took.
    info.nPos = left;
    const int x = (style & WS_HSCROLL) ? SetScrollInfo(hwnd_, SB_HORZ, &info, TRUE) : 0;
    info.nPos = top;
    const int y = (style & WS_VSCROLL) ? SetScrollInfo(hwnd_, SB_VERT, &info, TRUE) : 0;
    if (x == scrollX_ && y == scrollY_)
        return;
    scrollX_ = x;
    scrollY_ = y;
    // The client window moves as a whole, the controls with it.
    SetWindowPos(client_, nullptr, -x, -y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

bool Win32Form::Visible() const
{
    return IsWindowVisible(hwnd_) != FALSE;
}

void Win32Form::Show()
{
    ApplyBounds();
    // Each control's window is made at its final place, with its text and font, before the first paint.
    ShowControlsOf(this);
    const bool first = !shown_;
    shown_ = true;
    taskbar_.ShowForm(hwnd_, first);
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
    SetFocusControl(hwnd_, nullptr);
    if (GetFocus() != hwnd_)
        ::SetFocus(hwnd_);
}

Platform::Bounds Win32Form::ContentInView() const
{
    ApplyBounds();
    RECT client;
    GetClientRect(hwnd_, &client);
    return {scrollX_, scrollY_, client.right, client.bottom};
}

void Win32Form::Announce(const std::string& message)
{
    Win32Accessibility::Announce(hwnd_, message);
}

void Win32Form::SetName(const std::string& name)
{
    name_.Set(name);
}
