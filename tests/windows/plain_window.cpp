// The machine's window as a plain Win32 program and nothing else: one top-level window with its
// eighteen standard controls (nine STATIC, an EDIT, eight BUTTONs) in Arial at the layout's places
// and sizes at 96 pixels per inch, no icon, no accessibility, no layout to read. The baseline of
// scripts/measure-startup-windows.sh: what showing this window costs at the least. Closing it ends
// it with exit code 0.
#include <windows.h>

namespace {

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

HFONT Arial(int pixels, bool bold = false)
{
    return CreateFontW(-pixels, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, L"Arial");
}

struct Child {
    const wchar_t* className;
    const wchar_t* text;
    DWORD style;
    int x, y, w, h;
    int font;  // an index into the fonts below
    bool enabled;
};

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show)
{
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = L"PlainWindow";
    RegisterClassW(&windowClass);
    const HWND window = CreateWindowExW(0, L"PlainWindow", L"Molvendraautomat", WS_OVERLAPPEDWINDOW, 386, 157, 512,
                                        356, nullptr, nullptr, instance, nullptr);

    const HFONT fonts[] = {Arial(16), Arial(53), Arial(27), Arial(16, true)};
    constexpr DWORD label = SS_LEFTNOWORDWRAP | SS_NOPREFIX, centred = SS_CENTER | SS_NOPREFIX;
    constexpr DWORD button = WS_TABSTOP | BS_PUSHBUTTON;
    const Child children[] = {
        {L"STATIC", L"Molvendraautomat", centred, 0, 0, 496, 60, 1, true},
        {L"STATIC", L"Einwurf:", label, 24, 72, 55, 18, 0, true},
        {L"STATIC", L"-----------", centred, 368, 112, 99, 32, 2, true},
        {L"STATIC", L"Ausgabefach:", centred, 264, 80, 201, 19, 3, true},
        {L"STATIC", L"Sorte:", label, 264, 120, 42, 18, 0, true},
        {L"STATIC", L"Preis:", label, 264, 160, 41, 18, 0, true},
        {L"STATIC", L"-----------", centred, 368, 152, 99, 32, 2, true},
        {L"STATIC", L"Wechselgeld:", label, 264, 200, 94, 18, 0, true},
        {L"STATIC", L"-----------", centred, 368, 192, 99, 32, 2, true},
        {L"EDIT", L"0,00 \u20ac", WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL, 88, 72, 49, 26, 0, true},
        {L"BUTTON", L"+", button, 152, 72, 33, 33, 2, true},
        {L"BUTTON", L"-", button, 192, 72, 33, 33, 2, true},
        {L"BUTTON", L"Cola (1,30 \u20ac)", button, 56, 136, 129, 25, 0, false},
        {L"BUTTON", L"Fanta (1,20 \u20ac)", button, 56, 168, 129, 25, 0, false},
        {L"BUTTON", L"Sprite (1,40 \u20ac)", button, 56, 200, 129, 25, 0, false},
        {L"BUTTON", L"Wasser (1,00 \u20ac)", button, 56, 232, 129, 25, 0, false},
        {L"BUTTON", L"Bier (4,90 \u20ac)", button, 56, 264, 129, 25, 0, false},
        {L"BUTTON", L"Ware entnehmen", button, 264, 240, 201, 33, 0, false},
    };
    HWND edit = nullptr;
    int id = 1;
    for (const Child& c : children) {
        const HWND child = CreateWindowExW(c.className[0] == L'E' ? WS_EX_CLIENTEDGE : 0, c.className, c.text,
                                           WS_CHILD | WS_VISIBLE | c.style, c.x, c.y, c.w, c.h, window,
                                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id++)), instance, nullptr);
        SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(fonts[c.font]), FALSE);
        EnableWindow(child, c.enabled);
        if (c.className[0] == L'E')
            edit = child;
    }

    ShowWindow(window, show);
    SetFocus(edit);
    SendMessageW(edit, EM_SETSEL, 0, -1);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (!IsDialogMessageW(window, &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    for (HFONT font : fonts)
        DeleteObject(font);
    return static_cast<int>(message.wParam);
}
