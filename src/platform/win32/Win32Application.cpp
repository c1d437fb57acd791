#include "Win32Application.h"

#include "Win32Accessibility.h"
#include "Win32Conversions.h"
#include "Win32Controls.h"
#include "Win32Form.h"
#include "Win32SystemLibraries.h"

Win32Application::Win32Application(const std::string& title) : taskbar_(title)
{
    measuring_ = CreateCompatibleDC(nullptr);
}

Win32Application::~Win32Application()
{
    DeleteDC(measuring_);
    DeleteFonts();
    Win32Accessibility::Release();
}

std::unique_ptr<Platform::NativeForm> Win32Application::CreateForm(Platform::FormEvents& events)
{
    return std::make_unique<Win32Form>(taskbar_, events);
}

std::unique_ptr<Platform::NativeControl> Win32Application::CreateLabel(Platform::NativeForm* parent,
                                                                       Platform::ControlEvents& events)
{
    return std::make_unique<Win32Label>(events, parent);
}

std::unique_ptr<Platform::NativeControl> Win32Application::CreateEdit(Platform::NativeForm* parent,
                                                                      Platform::ControlEvents& events)
{
    return std::make_unique<Win32Edit>(events, parent);
}

std::unique_ptr<Platform::NativeControl> Win32Application::CreateButton(Platform::NativeForm* parent,
                                                                        Platform::ControlEvents& events)
{
    return std::make_unique<Win32Button>(events, parent);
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

std::optional<TLayout> Win32Application::FormLayout(const std::string& className)
{
    const HMODULE module = GetModuleHandleW(nullptr);
    const HRSRC resource = FindResourceW(module, Wide(className).c_str(), MAKEINTRESOURCEW(10));  // RT_RCDATA
    if (!resource)
        return std::nullopt;
    const HGLOBAL loaded = LoadResource(module, resource);
    const void* data = loaded ? LockResource(loaded) : nullptr;
    if (!data)
        return std::nullopt;
    return ReadLayout(className, std::string(static_cast<const char*>(data), SizeofResource(module, resource)));
}

void Win32Application::Run()
{
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        // A key goes to its top-level window first, which may answer it for the control it is meant for.
        const bool key = message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN;
        if (key && message.hwnd &&
            SendMessageW(GetAncestor(message.hwnd, GA_ROOT), PreTranslateKey, 0, reinterpret_cast<LPARAM>(&message)))
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

void Win32Application::Quit(int exitCode)
{
    PostQuitMessage(exitCode);
}

void Win32Application::ShowError(const std::string& caption, const std::string& text, AfterError after)
{
    // The last box of the program has no owner: the program's windows may be gone or broken.
    if (after == AfterError::End)
        MessageBoxW(nullptr, Wide(text).c_str(), Wide(caption).c_str(), MB_OK | MB_ICONSTOP | MB_TASKMODAL);
    else
        MessageBoxW(taskbar_.Window(), Wide(text).c_str(), Wide(caption).c_str(), MB_OK | MB_ICONSTOP);
}

std::string Win32Application::DecimalSymbol()
{
    // One character here is one UTF-16 unit: a symbol of any other length (a surrogate pair among
    // them) or half a pair is none, and the caller falls back.
    wchar_t symbol[8] = {};
    if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, symbol, 8) != 2 || (symbol[0] >= 0xD800 && symbol[0] <= 0xDFFF))
        return {};
    return Utf8(std::wstring(1, symbol[0]));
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

const char* Platform::FolderSeparators()
{
    return "\\/";
}

std::string Platform::LowerCase(const std::string& text)
{
    std::wstring wide = Wide(text);
    if (!wide.empty())
        CharLowerBuffW(wide.data(), static_cast<DWORD>(wide.size()));
    return Utf8(wide);
}
