#include "Win32TaskbarWindow.h"

#include <algorithm>

#include "Win32Conversions.h"

namespace {

constexpr const wchar_t* WindowClass = L"TApplication";

HICON LoadProgramIcon(HINSTANCE instance, int metricX, int metricY)
{
    // A missing icon gives the system's standard application icon, without a report.
    auto* icon = static_cast<HICON>(LoadImageW(instance, L"MAINICON", IMAGE_ICON, GetSystemMetrics(metricX),
                                               GetSystemMetrics(metricY), LR_DEFAULTCOLOR));
    return icon ? icon : LoadIconW(nullptr, MAKEINTRESOURCEW(32512));  // IDI_APPLICATION
}

// What the process was asked to start as (a shortcut's "Run: maximised"), or SW_SHOWNORMAL.
int StartShowRequest()
{
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    GetStartupInfoW(&startup);
    return (startup.dwFlags & STARTF_USESHOWWINDOW) ? startup.wShowWindow : SW_SHOWNORMAL;
}

bool StartsMinimized()
{
    switch (StartShowRequest()) {
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
    case SW_FORCEMINIMIZE:
        return true;
    default:
        return false;
    }
}

void Erase(std::vector<HWND>& windows, HWND window)
{
    windows.erase(std::remove(windows.begin(), windows.end(), window), windows.end());
}

}  // namespace

Win32TaskbarWindow::Win32TaskbarWindow(const std::string& title)
{
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = WindowClass;
    RegisterClassExW(&windowClass);
    window_ = CreateWindowExW(0, WindowClass, Wide(title).c_str(),
                              WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX,
                              GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 0, 0, nullptr,
                              nullptr, instance, nullptr);
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    taskbarCreated_ = RegisterWindowMessageW(L"TaskbarCreated");
    // The icons once the first window exists: loaded before it, under Wine they cost as much again
    // as making the window.
    icon_ = LoadProgramIcon(instance, SM_CXICON, SM_CYICON);
    smallIcon_ = LoadProgramIcon(instance, SM_CXSMICON, SM_CYSMICON);
    // The small icon first: a class given its large icon alone gets a small one made from it.
    SetClassLongPtrW(window_, GCLP_HICONSM, reinterpret_cast<LONG_PTR>(smallIcon_));
    SetClassLongPtrW(window_, GCLP_HICON, reinterpret_cast<LONG_PTR>(icon_));
}

Win32TaskbarWindow::~Win32TaskbarWindow()
{
    SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    DestroyWindow(window_);
}

void Win32TaskbarWindow::AddForm(HWND form)
{
    forms_.push_back(form);
    // The button comes with the first form, while its layout is still being read: under Wine the
    // window manager takes the new window in meanwhile, which it does more slowly right before
    // the form shows. Where the program is to start minimised, its first showing does that.
    if (!IsWindowVisible(window_) && !startRequestApplied_ && !StartsMinimized())
        ShowWindow(window_, SW_SHOWNOACTIVATE);
}

void Win32TaskbarWindow::RemoveForm(HWND form)
{
    Erase(forms_, form);
    Erase(hiddenByMinimize_, form);
    // The last form gone, a form that failed to load among them, the button goes with it.
    if (forms_.empty())
        ShowWindow(window_, SW_HIDE);
}

void Win32TaskbarWindow::ShowForm(HWND form, bool first)
{
    if (!IsWindowVisible(window_))
        ShowWindow(window_, SW_SHOWNOACTIVATE);
    int show = SW_SHOW;
    if (first && !startRequestApplied_) {
        startRequestApplied_ = true;
        if (StartsMinimized()) {
            // Only the taskbar button: restoring it shows the window in its normal state.
            hiddenByMinimize_.push_back(form);
            ShowWindow(window_, SW_SHOWMINNOACTIVE);
            return;
        }
        show = StartShowRequest() == SW_SHOWMAXIMIZED ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
    }
    ShowWindow(form, show);
    SetForegroundWindow(form);
}

void Win32TaskbarWindow::Minimize()
{
    for (HWND form : forms_)
        if (IsWindowVisible(form)) {
            hiddenByMinimize_.push_back(form);
            ShowWindow(form, SW_HIDE);
        }
    ShowWindow(window_, SW_MINIMIZE);
}

void Win32TaskbarWindow::Restore()
{
    ShowWindow(window_, SW_RESTORE);
    const std::vector<HWND> hidden = std::move(hiddenByMinimize_);
    hiddenByMinimize_.clear();
    for (HWND form : hidden)
        ShowWindow(form, SW_SHOWNORMAL);
    if (!hidden.empty())
        SetForegroundWindow(hidden.front());
}

LRESULT CALLBACK Win32TaskbarWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (auto* self = reinterpret_cast<Win32TaskbarWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA)))
        return self->OnMessage(message, wParam, lParam);
    return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT Win32TaskbarWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == taskbarCreated_ && taskbarCreated_ != 0) {
        // A new shell, perhaps with other regional settings: the decimal symbol is read again.
        if (settingsChanged_)
            settingsChanged_();
        return 0;
    }
    switch (message) {
    case WM_SETTINGCHANGE:
        // Whatever setting it names, or none: the decimal symbol is read again.
        if (settingsChanged_)
            settingsChanged_();
        return 0;
    case WM_SYSCOMMAND:
        switch (wParam & 0xFFF0) {
        case SC_MINIMIZE:
            Minimize();
            return 0;
        case SC_RESTORE:
            Restore();
            return 0;
        default:
            break;
        }
        break;
    case WM_ACTIVATE:
        // Activated through its taskbar button: the form it stands for takes over.
        if (LOWORD(wParam) != WA_INACTIVE && !HIWORD(wParam))
            for (HWND form : forms_)
                if (IsWindowVisible(form)) {
                    SetActiveWindow(form);
                    return 0;
                }
        break;
    case WM_CLOSE:
        // Close on the taskbar button closes the main form, which ends the run.
        if (!forms_.empty())
            SendMessageW(forms_.front(), WM_CLOSE, 0, 0);
        return 0;
    default:
        break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}
