// An automation client that reads a program's windows from outside, as a test tool or screen reader
// does, and prints them as JSON (UTF-8) on standard output.
//
//   window_reader.exe --title TITLE [--wait SECONDS]     the visible top-level windows captioned TITLE
//   window_reader.exe --process NAME [--wait SECONDS]    every top-level window of the processes whose
//                                                  program file is NAME (AUTOMAT.EXE), shown or not
//   window_reader.exe ... --accessible                   adds what the accessibility interface gives
//   window_reader.exe ... --only NAME                    of the controls only those named NAME (the
//                                                  option repeated for more): asking each for its
//                                                  accessible object takes a busy program long
//   window_reader.exe ... --fpu                          adds the x87 control word of each window's thread
//   window_reader.exe ... --input                        adds the mouse buttons and keys as each window's
//                                                  thread has taken them from its input so far:
//                                                  down, and toggled (flipped by each press taken), so
//                                                  that a driver knows its input has been answered
//   window_reader.exe ... --taken NAME=0|1               first waits, within --wait, until the first
//                                                  window's thread has taken the key NAME (LButton,
//                                                  Tab ...: the option repeated for more) up, with
//                                                  that toggle; exit code 4 if it has not
//   window_reader.exe ... --wheel DELTA | --hwheel DELTA  first turns the mouse wheel (vertical,
//                                                  horizontal) by DELTA over each window, as the
//                                                  system posts it to the window's focus (WHEEL_DELTA
//                                                  120 a notch; a precision touchpad sends less)
//   window_reader.exe --measure (FACE HEIGHT TEXT)...    how the system measures each TEXT in FACE at
//                                                  HEIGHT pixels (negative: character height; "bold "
//                                                  before FACE for the bold face), as a label does,
//                                                  and the columns its ink covers when drawn, from
//                                                  the text's origin
//   window_reader.exe --broadcast settings [AREA]        sends every top-level window the settings-change
//                                                  broadcast naming AREA ("intl", "Environment"), or none
//   window_reader.exe --broadcast TaskbarCreated         sends them the shell's "TaskbarCreated"
//   window_reader.exe --renew-locale TITLE LIBRARY.DLL   loads LIBRARY.DLL (locale_renewal.cpp) into the
//                                                  process of the visible window captioned TITLE
//   window_reader.exe --clipboard TEXT COUNT             puts TEXT, COUNT times over, on the clipboard
//   window_reader.exe --serve                            stays, and answers each line of standard
//                                                  input (the arguments above, separated by tabs)
//                                                  with one line: the exit code, a space, the JSON
//
// It waits up to SECONDS (default 0) until one of the windows it looks for is visible, and ends with
// exit code 2 if none is. For each window it prints its caption, class, owner, styles, outer and
// client rectangles on the screen, whether it is active, whether it holds the keyboard focus itself,
// and every control in it (a child window that holds none): class, id, style, text, rectangle in
// its parent's client area ("rect") and in the window's ("shown", where a scrolled pane puts it),
// enabled, visible, focused, the edit selection, and what the accessibility interface gives (name, role,
// description, state). "name" is the name the program gives a window for tools like this one, which the
// window tells when asked with the registered message "Molvendra.Name".
#include <windows.h>

#include <oleacc.h>
#include <tlhelp32.h>

#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <utility>
#include <vector>

using nlohmann::ordered_json;

namespace {

constexpr UINT ReplyTimeoutMs = 10000;
bool readAccessible = false;
bool readFpu = false;
bool readInput = false;
std::set<std::string> onlyNamed;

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
// another process for its text). A control's text mostly fits a first buffer: one message, where a
// busy program answers each late; a longer one is asked for its length.
std::wstring TextOf(HWND window)
{
    std::wstring text(256, L'\0');
    DWORD_PTR copied = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                             SMTO_ABORTIFHUNG, ReplyTimeoutMs, &copied))
        return {};
    if (copied + 1 >= text.size()) {
        DWORD_PTR length = 0;
        if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, ReplyTimeoutMs, &length))
            return {};
        text.assign(length + 1, L'\0');
        copied = 0;
        SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                            SMTO_ABORTIFHUNG, ReplyTimeoutMs, &copied);
    }
    text.resize(copied);
    return text;
}

// A top-level window's caption, which the system keeps: no message to a program that may be busy.
std::wstring CaptionOf(HWND window)
{
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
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

// The window's answer to the registered message "Molvendra.Name": a global atom of its name. Null
// where it gives none, as every window does that is not the program's.
ordered_json NameOf(HWND window)
{
    static const UINT query = RegisterWindowMessageW(L"Molvendra.Name");
    DWORD_PTR atom = 0;
    wchar_t name[256] = {};
    if (!query || !SendMessageTimeoutW(window, query, 0, 0, SMTO_ABORTIFHUNG, ReplyTimeoutMs, &atom) || atom == 0 ||
        atom > 0xFFFF || !GlobalGetAtomNameW(static_cast<ATOM>(atom), name, 256))
        return nullptr;
    return Utf8(name);
}

ordered_json Text(HRESULT result, BSTR text)
{
    if (result != S_OK || !text)
        return nullptr;
    std::string out = Utf8(std::wstring(text, SysStringLen(text)));
    SysFreeString(text);
    return out;
}

ordered_json Number(HRESULT result, VARIANT& value)
{
    ordered_json out = result == S_OK && value.vt == VT_I4 ? ordered_json(value.lVal) : ordered_json(nullptr);
    VariantClear(&value);
    return out;
}

// The client object as the accessibility interface gives it: name, role, description and state
// (null where it gives none); null when the window gives no object at all.
ordered_json Accessible(HWND window)
{
    IAccessible* accessible = nullptr;
    if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                          reinterpret_cast<void**>(&accessible))) || !accessible)
        return nullptr;
    VARIANT self;
    VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    ordered_json out;
    BSTR text = nullptr;
    HRESULT result = accessible->get_accName(self, &text);
    out["name"] = Text(result, text);
    VARIANT value;
    VariantInit(&value);
    result = accessible->get_accRole(self, &value);
    out["role"] = Number(result, value);
    text = nullptr;
    result = accessible->get_accDescription(self, &text);
    out["description"] = Text(result, text);
    VariantInit(&value);
    result = accessible->get_accState(self, &value);
    out["state"] = Number(result, value);
    accessible->Release();
    return out;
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

ordered_json Control(HWND control, HWND window, const Focus& focus)
{
    RECT r, shown;
    GetWindowRect(control, &r);
    shown = r;
    const HWND parent = GetAncestor(control, GA_PARENT);
    MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&r), 2);
    MapWindowPoints(HWND_DESKTOP, window, reinterpret_cast<POINT*>(&shown), 2);
    const std::wstring className = ClassOf(control);
    ordered_json out = {{"handle", HandleText(control)},
                        {"parent", HandleText(parent)},
                        {"name", NameOf(control)},
                        {"class", Utf8(className)},
                        {"id", GetDlgCtrlID(control)},
                        {"style", GetWindowLongW(control, GWL_STYLE)},
                        {"text", Utf8(TextOf(control))},
                        {"rect", Rect(r)},
                        {"shown", Rect(shown)},
                        {"enabled", IsWindowEnabled(control) != FALSE},
                        {"visible", IsWindowVisible(control) != FALSE},
                        {"focused", focus.focus == control}};
    if (_wcsicmp(className.c_str(), L"Edit") == 0) {
        DWORD_PTR selection = 0;
        SendMessageTimeoutW(control, EM_GETSEL, 0, 0, SMTO_ABORTIFHUNG, ReplyTimeoutMs, &selection);
        out["selection"] = {LOWORD(selection), HIWORD(selection)};
    }
    if (readAccessible)
        out["accessible"] = Accessible(control);
    return out;
}

// The x87 control word of the thread that runs the window, read from its saved context while it is
// suspended for an instant; null where it cannot be read.
ordered_json X87ControlWord(HWND window)
{
    const DWORD threadId = GetWindowThreadProcessId(window, nullptr);
    const HANDLE thread = OpenThread(THREAD_GET_CONTEXT | THREAD_SUSPEND_RESUME, FALSE, threadId);
    if (!thread)
        return nullptr;
    ordered_json out = nullptr;
    if (SuspendThread(thread) != static_cast<DWORD>(-1)) {
        CONTEXT context{};
#ifdef _WIN64
        context.ContextFlags = CONTEXT_FLOATING_POINT;
        if (GetThreadContext(thread, &context))
            out = context.FltSave.ControlWord;
#else
        // The FXSAVE image, which begins with the control word: Wine gives no FloatSave of a thread
        // of another process.
        context.ContextFlags = CONTEXT_FLOATING_POINT | CONTEXT_EXTENDED_REGISTERS;
        if (GetThreadContext(thread, &context)) {
            const unsigned word = context.ExtendedRegisters[0] | context.ExtendedRegisters[1] << 8;
            out = word ? word : context.FloatSave.ControlWord & 0xFFFF;
        }
#endif
        ResumeThread(thread);
    }
    CloseHandle(thread);
    return out;
}

// The keys and buttons a driver gives, by the names of tests/scenarios/keys.json.
constexpr std::pair<const char*, int> InputKeys[] = {
    {"LButton", VK_LBUTTON}, {"Shift", VK_SHIFT}, {"Ctrl", VK_CONTROL}, {"Alt", VK_MENU},
    {"Tab", VK_TAB}, {"Enter", VK_RETURN}, {"Escape", VK_ESCAPE}, {"Space", VK_SPACE},
    {"Left", VK_LEFT}, {"Right", VK_RIGHT}, {"Up", VK_UP}, {"Down", VK_DOWN}};

// A key's state as the window's thread has taken it from its input: what its own GetKeyState
// gives, read here by sharing its input; 0x8000 down, 1 toggled (flipped by each press taken).
// Attaching clears that state once, so each thread is attached to once and stays so; the toggles
// then count the presses it takes from then on. -1 where the input cannot be shared.
int TakenState(HWND window, int key)
{
    static std::set<DWORD> attached;
    const DWORD thread = GetWindowThreadProcessId(window, nullptr);
    if (!attached.count(thread)) {
        MSG message;
        PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE);  // the queue that input is shared through
        if (!AttachThreadInput(GetCurrentThreadId(), thread, TRUE))
            return -1;
        attached.insert(thread);
    }
    return GetKeyState(key) & 0x8001;
}

ordered_json InputState(HWND window)
{
    ordered_json out = ordered_json::object();
    for (const auto& [name, key] : InputKeys) {
        const int state = TakenState(window, key);
        if (state < 0)
            return nullptr;
        out[name] = {{"down", (state & 0x8000) != 0}, {"toggled", (state & 1) != 0}};
    }
    return out;
}

// --taken NAME=TOGGLED: the key is up, its toggle as given.
struct Taken {
    int key;
    bool toggled;
};

bool AllTaken(HWND window, const std::vector<Taken>& taken)
{
    for (const Taken& t : taken) {
        const int state = TakenState(window, t.key);
        if (state < 0 || (state & 0x8000) || ((state & 1) != 0) != t.toggled)
            return false;
    }
    return true;
}

struct ControlWalk {
    HWND window;
    ordered_json* controls;
    Focus focus;
};

BOOL CALLBACK AddControl(HWND child, LPARAM param)
{
    // A window that holds others (a pane that scrolls them) is no control of its own.
    auto* walk = reinterpret_cast<ControlWalk*>(param);
    if (GetWindow(child, GW_CHILD))
        return TRUE;
    if (!onlyNamed.empty()) {
        const ordered_json name = NameOf(child);
        if (!name.is_string() || !onlyNamed.count(name.get<std::string>()))
            return TRUE;
    }
    walk->controls->push_back(Control(child, walk->window, walk->focus));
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
                        {"name", NameOf(window)},
                        {"title", Utf8(CaptionOf(window))},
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
    if (readAccessible)
        out["accessible"] = Accessible(window);
    if (readFpu)
        out["x87ControlWord"] = X87ControlWord(window);
    if (readInput)
        out["input"] = InputState(window);
    ordered_json controls = ordered_json::array();
    ControlWalk walk{window, &controls, focus};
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
    } else if (IsWindowVisible(window) && CaptionOf(window) == search->query->title) {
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

// A window that takes an accessibility or text request and never answers it would hold this
// client for ever: once a reading has run for 90 s, it gives up, saying so.
volatile LONG64 readingDeadline = 0;

DWORD WINAPI GiveUpLater(void*)
{
    for (;;) {
        Sleep(250);
        const LONG64 deadline = InterlockedCompareExchange64(&readingDeadline, 0, 0);
        if (deadline && static_cast<LONG64>(GetTickCount64()) > deadline)
            break;
    }
    std::fputs("window_reader.exe: the windows did not answer within 90 s\n", stderr);
    std::fflush(stderr);
    ExitProcess(3);
}

// Posts a turn of the wheel to the window's focus, or to the window where nothing in it has the
// focus, with the pointer in the middle of the window's client area.
void TurnWheel(HWND window, UINT message, int delta)
{
    const Focus focus = FocusOf(window);
    const HWND target = focus.focus && (focus.focus == window || IsChild(window, focus.focus)) ? focus.focus : window;
    RECT client;
    GetClientRect(window, &client);
    POINT middle = {client.right / 2, client.bottom / 2};
    ClientToScreen(window, &middle);
    PostMessageW(target, message, MAKEWPARAM(0, static_cast<WORD>(static_cast<short>(delta))),
                 MAKELPARAM(static_cast<WORD>(middle.x), static_cast<WORD>(middle.y)));
}

int Usage()
{
    std::fputs("usage: window_reader.exe (--title TITLE | --process NAME) [--wait SECONDS] [--accessible] [--fpu] [--input]\n"
               "           [--taken NAME=0|1]...\n"
               "           [--wheel DELTA | --hwheel DELTA] [--only NAME]...\n"
               "       window_reader.exe --measure (FACE HEIGHT TEXT)...\n"
               "       window_reader.exe --broadcast (settings [AREA] | TaskbarCreated)\n"
               "       window_reader.exe --renew-locale TITLE LIBRARY.DLL\n"
               "       window_reader.exe --clipboard TEXT COUNT\n"
               "       window_reader.exe --serve\n", stderr);
    std::fflush(stderr);
    return 64;
}

// The extent of one line of text, tabs expanded, and the font's line height and its parts.
ordered_json Measure(std::wstring face, int height, const std::wstring& text)
{
    LOGFONTW lf{};
    lf.lfHeight = height;
    lf.lfWeight = FW_NORMAL;
    if (face.rfind(L"bold ", 0) == 0) {
        lf.lfWeight = FW_BOLD;
        face = face.substr(5);
    }
    lf.lfCharSet = DEFAULT_CHARSET;
    lstrcpynW(lf.lfFaceName, face.c_str(), LF_FACESIZE);
    const HDC dc = CreateCompatibleDC(nullptr);
    const HFONT font = CreateFontIndirectW(&lf);
    const HGDIOBJ before = SelectObject(dc, font);
    RECT r = {0, 0, 0, 0};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r,
              DT_CALCRECT | DT_SINGLELINE | DT_EXPANDTABS | DT_NOPREFIX);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    // The text drawn black on white, as a control draws it: the columns its ink covers.
    const int pad = metrics.tmHeight;
    const int width = r.right - r.left + 2 * pad;
    BITMAPINFO bitmap{};
    bitmap.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -metrics.tmHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    const HBITMAP canvas = CreateDIBSection(dc, &bitmap, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HGDIOBJ blank = SelectObject(dc, canvas);
    RECT all = {0, 0, width, metrics.tmHeight};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkMode(dc, TRANSPARENT);
    TextOutW(dc, pad, 0, text.c_str(), static_cast<int>(text.size()));
    GdiFlush();
    int inkLeft = width, inkRight = -1;
    const auto* pixel = static_cast<const DWORD*>(bits);
    for (int y = 0; y < metrics.tmHeight; ++y)
        for (int x = 0; x < width; ++x)
            if ((pixel[y * width + x] & 0xffffff) != 0xffffff) {
                inkLeft = std::min(inkLeft, x);
                inkRight = std::max(inkRight, x);
            }
    SelectObject(dc, blank);
    DeleteObject(canvas);
    wchar_t used[LF_FACESIZE] = {};
    GetTextFaceW(dc, LF_FACESIZE, used);
    SelectObject(dc, before);
    DeleteObject(font);
    DeleteDC(dc);
    return {{"face", Utf8(used)},
            {"width", r.right - r.left},
            {"inkLeft", inkRight < 0 ? 0 : inkLeft - pad},
            {"inkWidth", inkRight < 0 ? 0 : inkRight - inkLeft + 1},
            {"height", metrics.tmHeight},
            {"ascent", metrics.tmAscent},
            {"descent", metrics.tmDescent}};
}

struct Reading {
    int code = 0;
    ordered_json out;
};

// The broadcast waits for every window's answer, within the reply timeout for each.
Reading Broadcast(const std::vector<std::wstring>& args)
{
    DWORD_PTR result = 0;
    LRESULT sent = 0;
    if (args.size() == 2 && args[1] == L"TaskbarCreated")
        sent = SendMessageTimeoutW(HWND_BROADCAST, RegisterWindowMessageW(L"TaskbarCreated"), 0, 0, SMTO_ABORTIFHUNG,
                                   ReplyTimeoutMs, &result);
    else if ((args.size() == 2 || args.size() == 3) && args[1] == L"settings")
        sent = SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, 0,
                                   args.size() == 3 ? reinterpret_cast<LPARAM>(args[2].c_str()) : 0, SMTO_ABORTIFHUNG,
                                   ReplyTimeoutMs, &result);
    else
        return {Usage(), nullptr};
    return {sent ? 0 : 1, {{"sent", sent != 0}}};
}

// A thread of the window's process loads the library, which does its work as it is loaded, and
// another unloads it.
Reading RenewLocale(const std::wstring& title, const std::wstring& library)
{
    const std::vector<HWND> windows = TopLevelWindows({title, {}});
    if (windows.empty())
        return {2, {{"loaded", false}}};
    DWORD id = 0;
    GetWindowThreadProcessId(windows.front(), &id);
    const HANDLE process = OpenProcess(PROCESS_CREATE_THREAD | PROCESS_QUERY_INFORMATION | PROCESS_VM_OPERATION |
                                           PROCESS_VM_WRITE | PROCESS_VM_READ | SYNCHRONIZE, FALSE, id);
    if (!process)
        return {1, {{"loaded", false}}};
    const SIZE_T bytes = (library.size() + 1) * sizeof(wchar_t);
    void* path = VirtualAllocEx(process, nullptr, bytes, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    bool finished = false, loaded = false;
    if (path && WriteProcessMemory(process, path, library.c_str(), bytes, nullptr)) {
        // kernel32 lies at the same address in every process of one bitness.
        const auto load = reinterpret_cast<LPTHREAD_START_ROUTINE>(
            reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "LoadLibraryW")));
        if (const HANDLE thread = CreateRemoteThread(process, nullptr, 0, load, path, 0, nullptr)) {
            finished = WaitForSingleObject(thread, ReplyTimeoutMs) == WAIT_OBJECT_0;
            // The library's address (its low half on 64 bits, where it lies below 4 GB), or 0
            // where it did not load.
            DWORD module = 0;
            loaded = finished && GetExitCodeThread(thread, &module) && module != 0;
            CloseHandle(thread);
            // Unloaded again, so that it does its work again at the next load.
            const auto unload = reinterpret_cast<LPTHREAD_START_ROUTINE>(
                reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "FreeLibrary")));
            if (loaded)
                if (const HANDLE freeing = CreateRemoteThread(process, nullptr, 0, unload,
                                                              reinterpret_cast<void*>(static_cast<UINT_PTR>(module)), 0, nullptr)) {
                    loaded = WaitForSingleObject(freeing, ReplyTimeoutMs) == WAIT_OBJECT_0;
                    CloseHandle(freeing);
                }
        }
    }
    if (path && finished)
        VirtualFreeEx(process, path, 0, MEM_RELEASE);
    CloseHandle(process);
    return {loaded ? 0 : 1, {{"loaded", loaded}}};
}

Reading PutOnClipboard(const std::wstring& text, long count)
{
    std::wstring all;
    for (long i = 0; i < count; ++i)
        all += text;
    const SIZE_T bytes = (all.size() + 1) * sizeof(wchar_t);
    bool put = false;
    if (const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
        std::memcpy(GlobalLock(memory), all.c_str(), bytes);
        GlobalUnlock(memory);
        if (OpenClipboard(nullptr)) {
            EmptyClipboard();
            put = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
            CloseClipboard();
        }
        if (!put)
            GlobalFree(memory);
    }
    return {put ? 0 : 1, {{"characters", put ? all.size() : 0}}};
}

// One reading, as the command line ARGS asks for it.
Reading Run(const std::vector<std::wstring>& args)
{
    const size_t argc = args.size();
    if (argc >= 4 && (argc - 1) % 3 == 0 && args[0] == L"--measure") {
        ordered_json out = ordered_json::array();
        for (size_t i = 1; i + 2 < argc; i += 3)
            out.push_back(Measure(args[i], static_cast<int>(std::wcstol(args[i + 1].c_str(), nullptr, 10)), args[i + 2]));
        return {0, out};
    }

    if (argc >= 1 && args[0] == L"--broadcast")
        return Broadcast(args);
    if (argc == 3 && args[0] == L"--renew-locale")
        return RenewLocale(args[1], args[2]);
    if (argc == 3 && args[0] == L"--clipboard")
        return PutOnClipboard(args[1], std::wcstol(args[2].c_str(), nullptr, 10));

    Query query;
    double waitSeconds = 0;
    UINT wheel = 0;
    int wheelDelta = 0;
    readAccessible = false;
    readFpu = false;
    readInput = false;
    onlyNamed.clear();
    std::vector<Taken> taken;
    for (size_t i = 0; i < argc; ++i) {
        const std::wstring& option = args[i];
        const bool valued = option == L"--title" || option == L"--process" || option == L"--wait" ||
                            option == L"--wheel" || option == L"--hwheel" || option == L"--only" ||
                            option == L"--taken";
        if (valued && i + 1 >= argc)
            return {Usage(), nullptr};
        if (option == L"--fpu")
            readFpu = true;
        else if (option == L"--input")
            readInput = true;
        else if (option == L"--taken") {
            const std::string wanted = Utf8(args[++i]);
            const size_t equals = wanted.find('=');
            const std::string name = wanted.substr(0, equals);
            const auto known = std::find_if(std::begin(InputKeys), std::end(InputKeys),
                                            [&](const auto& k) { return name == k.first; });
            if (equals == std::string::npos || known == std::end(InputKeys))
                return {Usage(), nullptr};
            taken.push_back({known->second, wanted.substr(equals + 1) == "1"});
        }
        else if (option == L"--accessible")
            readAccessible = true;
        else if (option == L"--only")
            onlyNamed.insert(Utf8(args[++i]));
        else if (option == L"--title")
            query.title = args[++i];
        else if (option == L"--process")
            query.process = args[++i];
        else if (option == L"--wait")
            waitSeconds = std::wcstod(args[++i].c_str(), nullptr);
        else if (option == L"--wheel" || option == L"--hwheel") {
            wheel = option == L"--wheel" ? WM_MOUSEWHEEL : WM_MOUSEHWHEEL;
            wheelDelta = static_cast<int>(std::wcstol(args[++i].c_str(), nullptr, 10));
        }
        else
            return {Usage(), nullptr};
    }
    if (query.title.empty() == query.process.empty())
        return {Usage(), nullptr};

    const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(waitSeconds * 1000);
    std::vector<HWND> windows = TopLevelWindows(query);
    while (!AnyVisible(windows) && GetTickCount64() < deadline) {
        Sleep(20);
        windows = TopLevelWindows(query);
    }

    bool allTaken = true;
    if (!taken.empty() && AnyVisible(windows)) {
        while (!(allTaken = AllTaken(windows.front(), taken)) && GetTickCount64() < deadline)
            Sleep(1);
    }

    InterlockedExchange64(&readingDeadline, static_cast<LONG64>(GetTickCount64()) + 90000);
    if (wheel)
        for (HWND w : windows)
            TurnWheel(w, wheel, wheelDelta);
    ordered_json out = {{"windows", ordered_json::array()}};
    for (HWND w : windows)
        out["windows"].push_back(Window(w));
    InterlockedExchange64(&readingDeadline, 0);
    return {!AnyVisible(windows) ? 2 : allTaken ? 0 : 4, out};
}

std::wstring Wide(const std::string& text)
{
    if (text.empty())
        return {};
    const int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring out(static_cast<size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size);
    return out;
}

void Write(const std::string& text)
{
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

// --serve: one reading a line of standard input, its arguments separated by tabs (UTF-8), each
// answered by one line: the exit code the reading would have, a space, and the JSON. A script
// that polls a window then starts no Windows process for each look at it.
int Serve()
{
    std::string line;
    for (int c; (c = std::fgetc(stdin)) != EOF;) {
        if (c != '\n') {
            line += static_cast<char>(c);
            continue;
        }
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::vector<std::wstring> args;
        for (size_t start = 0;;) {
            const size_t tab = line.find('\t', start);
            args.push_back(Wide(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start)));
            if (tab == std::string::npos)
                break;
            start = tab + 1;
        }
        line.clear();
        const Reading reading = Run(args);
        Write(std::to_string(reading.code) + " " + reading.out.dump() + "\n");
    }
    return 0;
}

}  // namespace

// wmain: the arguments as UTF-16, whatever the ANSI code page could hold of them.
int wmain(int argc, wchar_t** argv)
{
    // Binary mode: no carriage returns in what a Linux script reads, nor taken out of what it writes.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stdin), _O_BINARY);
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    CreateThread(nullptr, 0, GiveUpLater, nullptr, 0, nullptr);
    if (argc == 2 && std::wstring(argv[1]) == L"--serve")
        return Serve();
    const Reading reading = Run(std::vector<std::wstring>(argv + 1, argv + argc));
    if (!reading.out.is_null())
        Write(reading.out.dump(1) + "\n");
    CoUninitialize();
    return reading.code;
}
