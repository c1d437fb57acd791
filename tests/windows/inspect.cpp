// An automation client that reads a program's windows from outside, as a test tool or screen reader
// does, and prints them as JSON (UTF-8) on standard output.
//
//   inspect.exe --title TITLE [--wait SECONDS]     the visible top-level windows captioned TITLE
//   inspect.exe --process NAME [--wait SECONDS]    every top-level window of the processes whose
//                                                  program file is NAME (AUTOMAT.EXE), shown or not
//
// It waits up to SECONDS (default 0) until one of the windows it looks for is visible, and ends with
// exit code 2 if none is. For each window it prints its caption, class, owner, styles, outer and
// client rectangles on the screen, whether it is active, whether it holds the keyboard focus itself,
// and every control in it: class, text, rectangle in its parent's client area, enabled, visible,
// focused, the edit selection, and the name and role that the accessibility interface gives.
#include <windows.h>

#include <oleacc.h>
#include <tlhelp32.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cwchar>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

using nlohmann::ordered_json;

namespace {

constexpr UINT ReplyTimeoutMs = 2000;

std::string Utf8(const std::wstring& text)
{
    if (text.empty())
        return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size, nullptr, nullptr);
    return out;
}

std::string HandleText(HWND window)
{
    char text[32];
    std::snprintf(text, sizeof text, "0x%llx", static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(window)));
    return text;
}

ordered_json HandleOrNull(HWND window)
{
    return window ? ordered_json(HandleText(window)) : ordered_json(nullptr);
}

// The text through WM_GETTEXT, as another process reads it (GetWindowText would not ask a control of
// another process for its text).
std::wstring TextOf(HWND window)
{
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, ReplyTimeoutMs, &length))
        return {};
    std::wstring text(length + 1, L'\0');
    DWORD_PTR copied = 0;
    SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()), SMTO_ABORTIFHUNG,
                        ReplyTimeoutMs, &copied);
    text.resize(copied);
    return text;
}

std::wstring ClassOf(HWND window)
{
    wchar_t name[256] = {};
    GetClassNameW(window, name, 256);
    return name;
}

ordered_json Rect(const RECT& r)
{
    return {{"left", r.left}, {"top", r.top}, {"width", r.right - r.left}, {"height", r.bottom - r.top}};
}

// Name and role as the accessibility interface reports them; null where it gives none.
void AddAccessible(ordered_json& out, HWND window)
{
    out["name"] = nullptr;
    out["role"] = nullptr;
    IAccessible* accessible = nullptr;
    if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                          reinterpret_cast<void**>(&accessible))) || !accessible)
        return;
    VARIANT self;
    VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    if (accessible->get_accName(self, &name) == S_OK && name) {
        out["name"] = Utf8(std::wstring(name, SysStringLen(name)));
        SysFreeString(name);
    }
    VARIANT role;
    VariantInit(&role);
    if (accessible->get_accRole(self, &role) == S_OK && role.vt == VT_I4)
        out["role"] = role.lVal;
    VariantClear(&role);
    accessible->Release();
}

struct Focus {
    HWND active = nullptr;
    HWND focus = nullptr;
};

Focus FocusOf(HWND window)
{
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    Focus focus;
    if (GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info)) {
        focus.active = info.hwndActive;
        focus.focus = info.hwndFocus;
    }
    return focus;
}

ordered_json Control(HWND control, const Focus& focus)
{
    RECT r;
    GetWindowRect(control, &r);
    const HWND parent = GetAncestor(control, GA_PARENT);
    MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&r), 2);
    const std::wstring className = ClassOf(control);
    ordered_json out = {{"handle", HandleText(control)},
                        {"parent", HandleText(parent)},
                        {"class", Utf8(className)},
                        {"id", GetDlgCtrlID(control)},
                        {"text", Utf8(TextOf(control))},
                        {"rect", Rect(r)},
                        {"enabled", IsWindowEnabled(control) != FALSE},
                        {"visible", IsWindowVisible(control) != FALSE},
                        {"focused", focus.focus == control}};
    if (_wcsicmp(className.c_str(), L"Edit") == 0) {
        DWORD_PTR selection = 0;
        SendMessageTimeoutW(control, EM_GETSEL, 0, 0, SMTO_ABORTIFHUNG, ReplyTimeoutMs, &selection);
        out["selection"] = {LOWORD(selection), HIWORD(selection)};
    }
    AddAccessible(out, control);
    return out;
}

struct ControlWalk {
    ordered_json* controls;
    Focus focus;
};

BOOL CALLBACK AddControl(HWND child, LPARAM param)
{
    auto* walk = reinterpret_cast<ControlWalk*>(param);
    walk->controls->push_back(Control(child, walk->focus));
    return TRUE;
}

ordered_json Window(HWND window)
{
    RECT outer, client;
    GetWindowRect(window, &outer);
    GetClientRect(window, &client);
    MapWindowPoints(window, HWND_DESKTOP, reinterpret_cast<POINT*>(&client), 2);
    const LONG style = GetWindowLongW(window, GWL_STYLE);
    const LONG exStyle = GetWindowLongW(window, GWL_EXSTYLE);
    const Focus focus = FocusOf(window);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    ordered_json out = {{"handle", HandleText(window)},
                        {"title", Utf8(TextOf(window))},
                        {"class", Utf8(ClassOf(window))},
                        {"process", process},
                        {"owner", HandleOrNull(GetWindow(window, GW_OWNER))},
                        {"visible", IsWindowVisible(window) != FALSE},
                        {"enabled", IsWindowEnabled(window) != FALSE},
                        {"minimized", IsIconic(window) != FALSE},
                        {"maximized", IsZoomed(window) != FALSE},
                        {"toolWindow", (exStyle & WS_EX_TOOLWINDOW) != 0},
                        {"appWindow", (exStyle & WS_EX_APPWINDOW) != 0},
                        {"horizontalScrollBar", (style & WS_HSCROLL) != 0},
                        {"verticalScrollBar", (style & WS_VSCROLL) != 0},
                        {"rect", Rect(outer)},
                        {"client", Rect(client)},
                        {"active", focus.active == window},
                        {"focusOnWindow", focus.focus == window}};
    AddAccessible(out, window);
    ordered_json controls = ordered_json::array();
    ControlWalk walk{&controls, focus};
    EnumChildWindows(window, AddControl, reinterpret_cast<LPARAM>(&walk));
    out["controls"] = std::move(controls);
    return out;
}

std::set<DWORD> ProcessesNamed(const std::wstring& name)
{
    std::set<DWORD> found;
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return found;
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry))
        if (_wcsicmp(entry.szExeFile, name.c_str()) == 0)
            found.insert(entry.th32ProcessID);
    CloseHandle(snapshot);
    return found;
}

struct Query {
    std::wstring title;
    std::wstring process;
};

struct Search {
    const Query* query;
    std::set<DWORD> processes;
    std::vector<HWND> found;
};

BOOL CALLBACK AddIfSought(HWND window, LPARAM param)
{
    auto* search = reinterpret_cast<Search*>(param);
    if (!search->query->process.empty()) {
        DWORD process = 0;
        GetWindowThreadProcessId(window, &process);
        if (search->processes.count(process))
            search->found.push_back(window);
    } else if (IsWindowVisible(window) && TextOf(window) == search->query->title) {
        search->found.push_back(window);
    }
    return TRUE;
}

std::vector<HWND> TopLevelWindows(const Query& query)
{
    Search search{&query, {}, {}};
    if (!query.process.empty())
        search.processes = ProcessesNamed(query.process);
    EnumWindows(AddIfSought, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

bool AnyVisible(const std::vector<HWND>& windows)
{
    for (HWND w : windows)
        if (IsWindowVisible(w))
            return true;
    return false;
}

int Usage()
{
    std::fputs("usage: inspect.exe (--title TITLE | --process NAME) [--wait SECONDS]\n", stderr);
    return 64;
}

}  // namespace

// wmain: the arguments as UTF-16, whatever the ANSI code page could hold of them.
int wmain(int argc, wchar_t** argv)
{
    Query query;
    double waitSeconds = 0;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::wstring option = argv[i];
        if (option == L"--title")
            query.title = argv[i + 1];
        else if (option == L"--process")
            query.process = argv[i + 1];
        else if (option == L"--wait")
            waitSeconds = std::wcstod(argv[i + 1], nullptr);
        else
            return Usage();
    }
    if (argc % 2 == 0 || query.title.empty() == query.process.empty())
        return Usage();

    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(waitSeconds * 1000);
    std::vector<HWND> windows = TopLevelWindows(query);
    while (!AnyVisible(windows) && GetTickCount64() < deadline) {
        Sleep(20);
        windows = TopLevelWindows(query);
    }

    ordered_json out = {{"windows", ordered_json::array()}};
    for (HWND w : windows)
        out["windows"].push_back(Window(w));
    // Binary mode: no carriage returns in what a Linux script reads.
    _setmode(_fileno(stdout), _O_BINARY);
    const std::string text = out.dump(1) + "\n";
    std::fwrite(text.data(), 1, text.size(), stdout);
    CoUninitialize();
    return AnyVisible(windows) ? 0 : 2;
}
