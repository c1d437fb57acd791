#include "Win32Application.h"

#include <algorithm>

#include "Win32Accessibility.h"
#include "Win32Bridge.h"
#include "Win32Controls.h"
#include "Win32Form.h"
#include "Win32SystemLibraries.h"

namespace {

constexpr const wchar_t* ApplicationClass = L"TApplication";
Win32Application* current = nullptr;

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

}  // namespace

Win32Application::Win32Application(const std::string& title)
{
    current = this;
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    icon_ = LoadProgramIcon(instance, SM_CXICON, SM_CYICON);
    smallIcon_ = LoadProgramIcon(instance, SM_CXSMICON, SM_CYSMICON);

    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = icon_;
    windowClass.hIconSm = smallIcon_;
    windowClass.lpszClassName = ApplicationClass;
    RegisterClassExW(&windowClass);
    Win32Form::Register(instance, icon_, smallIcon_);

    // It stands for the program on the taskbar, captioned with the title, and has no size: the
    // forms it owns are what the user sees. It shows with the first form.
    window_ = CreateWindowExW(0, ApplicationClass, Wide(title).c_str(),
                              WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX,
                              GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 0, 0, nullptr,
                              nullptr, instance, nullptr);
    measuring_ = CreateCompatibleDC(nullptr);
}

Win32Application::~Win32Application()
{
    DestroyWindow(window_);
    DeleteDC(measuring_);
    DeleteFonts();
    Win32Accessibility::Release();
    if (current == this)
        current = nullptr;
}

void Win32Application::FormCreated(Win32Form* form)
{
    forms_.push_back(form);
}

void Win32Application::FormDestroyed(Win32Form* form)
{
    forms_.erase(std::remove(forms_.begin(), forms_.end(), form), forms_.end());
    hiddenByMinimize_.erase(std::remove(hiddenByMinimize_.begin(), hiddenByMinimize_.end(), form),
                            hiddenByMinimize_.end());
}

void Win32Application::FormShown(Win32Form* form, bool first)
{
    if (!IsWindowVisible(window_))
        ShowWindow(window_, SW_SHOWNOACTIVATE);
    int show = SW_SHOW;
    if (first && !startRequestApplied_) {
        startRequestApplied_ = true;
        switch (StartShowRequest()) {
        case SW_SHOWMAXIMIZED:
            show = SW_SHOWMAXIMIZED;
            break;
        case SW_SHOWMINIMIZED:
        case SW_MINIMIZE:
        case SW_SHOWMINNOACTIVE:
        case SW_FORCEMINIMIZE:
            // Only the taskbar button: restoring it shows the window in its normal state.
            hiddenByMinimize_.push_back(form);
            ShowWindow(window_, SW_SHOWMINNOACTIVE);
            return;
        default:
            show = SW_SHOWNORMAL;
            break;
        }
    }
    ShowWindow(form->Handle(), show);
    SetForegroundWindow(form->Handle());
}

void Win32Application::Minimize()
{
    for (Win32Form* form : forms_)
        if (form->Visible()) {
            hiddenByMinimize_.push_back(form);
            ShowWindow(form->Handle(), SW_HIDE);
        }
    ShowWindow(window_, SW_MINIMIZE);
}

void Win32Application::Restore()
{
    ShowWindow(window_, SW_RESTORE);
    const std::vector<Win32Form*> hidden = std::move(hiddenByMinimize_);
    hiddenByMinimize_.clear();
    for (Win32Form* form : hidden)
        ShowWindow(form->Handle(), SW_SHOWNORMAL);
    if (!hidden.empty())
        SetForegroundWindow(hidden.front()->Handle());
}

LRESULT CALLBACK Win32Application::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (current && current->window_ == window)
        return current->Handle(message, wParam, lParam);
    return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT Win32Application::Handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SETTINGCHANGE:
        // The regional settings: the decimal symbol is read again.
        if (lParam && lstrcmpiW(reinterpret_cast<const wchar_t*>(lParam), L"intl") == 0 && settingsChanged_)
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
            for (Win32Form* form : forms_)
                if (form->Visible()) {
                    SetActiveWindow(form->Handle());
                    return 0;
                }
        break;
    case WM_CLOSE:
        // Close on the taskbar button closes the main form, which ends the run.
        if (!forms_.empty())
            forms_.front()->Close();
        return 0;
    default:
        break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

std::unique_ptr<Platform::NativeForm> Win32Application::CreateForm(Platform::FormEvents& events)
{
    return std::make_unique<Win32Form>(*this, events);
}

std::unique_ptr<Platform::NativeControl> Win32Application::CreateControl(Platform::ControlKind kind,
                                                                         Platform::NativeForm* parent,
                                                                         Platform::ControlEvents& events)
{
    return std::make_unique<Win32Control>(kind, static_cast<Win32Form*>(parent), events);
}

int Win32Application::ScreenPixelsPerInch()
{
    return ScreenDpi();
}

Platform::Bounds Win32Application::WorkArea(const Platform::Bounds& outer)
{
    // The monitor that holds the most of the window, less the taskbar and the desktop's toolbars.
    const RECT r = {outer.Left, outer.Top, outer.Left + outer.Width, outer.Top + outer.Height};
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (!GetMonitorInfoW(MonitorFromRect(&r, MONITOR_DEFAULTTOPRIMARY), &info))
        return {};
    const RECT& work = info.rcWork;
    return {work.left, work.top, work.right - work.left, work.bottom - work.top};
}

Platform::Extent Win32Application::MeasureText(const TFont& font, const std::string& text)
{
    const HGDIOBJ before = SelectObject(measuring_, FontHandle(font));
    TEXTMETRICW metrics{};
    GetTextMetricsW(measuring_, &metrics);
    int width = 0;
    if (!text.empty()) {
        // As a label draws its caption: one line, tabs expanded, "&" as it is.
        const std::wstring wide = Wide(text);
        RECT r = {0, 0, 0, 0};
        DrawTextW(measuring_, wide.c_str(), static_cast<int>(wide.size()), &r,
                  DT_CALCRECT | DT_SINGLELINE | DT_EXPANDTABS | DT_NOPREFIX | DT_LEFT | DT_TOP);
        width = r.right - r.left;
    }
    SelectObject(measuring_, before);
    // The line height: ascent plus descent.
    return {width, metrics.tmHeight};
}

std::optional<std::string> Win32Application::FormLayout(const std::string& className)
{
    const HMODULE module = GetModuleHandleW(nullptr);
    const HRSRC resource = FindResourceW(module, Wide(className).c_str(), MAKEINTRESOURCEW(10));  // RT_RCDATA
    if (!resource)
        return std::nullopt;
    const HGLOBAL loaded = LoadResource(module, resource);
    const void* data = loaded ? LockResource(loaded) : nullptr;
    if (!data)
        return std::nullopt;
    return std::string(static_cast<const char*>(data), SizeofResource(module, resource));
}

bool Win32Application::KeyAnswered(const MSG& message)
{
    if (message.message != WM_KEYDOWN || GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_MENU) < 0)
        return false;
    if (message.wParam == VK_TAB) {
        Win32Form* form = Win32Form::FromHandle(GetAncestor(message.hwnd, GA_ROOT));
        return form && form->TabPressed(GetKeyState(VK_SHIFT) >= 0);
    }
    Win32Control* control = Win32Control::FromHandle(message.hwnd);
    if (!control || control->Kind() != Platform::ControlKind::Button)
        return false;
    switch (message.wParam) {
    case VK_RETURN: return control->KeyPressed(Platform::Key::Enter);
    case VK_LEFT: return control->KeyPressed(Platform::Key::Left);
    case VK_RIGHT: return control->KeyPressed(Platform::Key::Right);
    case VK_UP: return control->KeyPressed(Platform::Key::Up);
    case VK_DOWN: return control->KeyPressed(Platform::Key::Down);
    default: return false;
    }
}

void Win32Application::Run()
{
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (KeyAnswered(message))
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

void Win32Application::Quit(int exitCode)
{
    PostQuitMessage(exitCode);
}

void Win32Application::ShowError(const std::string& caption, const std::string& text)
{
    MessageBoxW(window_, Wide(text).c_str(), Wide(caption).c_str(), MB_OK | MB_ICONSTOP);
}

void Win32Application::ShowFatalError(const std::string& text)
{
    MessageBoxW(nullptr, Wide(text).c_str(), L"Application Error", MB_OK | MB_ICONSTOP | MB_TASKMODAL);
}

std::string Win32Application::DecimalSymbol()
{
    wchar_t symbol[8] = {};
    if (!GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, symbol, 8))
        return ".";
    return Utf8(symbol);
}

bool Win32Application::AccessibilityActive()
{
    return Win32Accessibility::ScreenReaderListens();
}

std::unique_ptr<Platform::NativeApplication> Platform::CreateApplication(const std::string& title)
{
    // First of all: no library of the process is looked for beside the program from here on.
    Win32SystemLibraries::RestrictSearch();
    return std::make_unique<Win32Application>(title);
}

std::string Platform::ProgramPath()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length < path.size()) {
            path.resize(length);
            return Utf8(path);
        }
        path.resize(path.size() * 2);
    }
}

std::string Platform::LowerCase(const std::string& text)
{
    std::wstring wide = Wide(text);
    if (!wide.empty())
        CharLowerBuffW(wide.data(), static_cast<DWORD>(wide.size()));
    return Utf8(wide);
}
