// A small window of known controls on which the outside client (window_reader.cpp) and the Wine harness
// are checked: a label, an edit with its text selected and the focus, an enabled and a disabled
// button, each where tests/windows/reader_sample.sh expects it. Closing it ends with exit code 0.
#include <windows.h>

namespace {

HWND edit;

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SETFOCUS:
        SetFocus(edit);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

HWND Child(HWND parent, const wchar_t* className, const wchar_t* text, DWORD style, int x, int y, int w, int h, int id)
{
    return CreateWindowExW(0, className, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int)
{
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = L"ReaderSample";
    RegisterClassW(&windowClass);

    // The outer size gives a client area of 300 x 200 under the frame that the style asks for.
    RECT outer = {0, 0, 300, 200};
    AdjustWindowRectEx(&outer, WS_OVERLAPPEDWINDOW, FALSE, 0);
    const HWND window = CreateWindowExW(0, L"ReaderSample", L"Leser \u00dcbung", WS_OVERLAPPEDWINDOW, 100, 80,
                                        outer.right - outer.left, outer.bottom - outer.top, nullptr, nullptr,
                                        instance, nullptr);
    Child(window, L"STATIC", L"Einwurf:", SS_LEFT, 10, 20, 60, 18, 1);
    edit = Child(window, L"EDIT", L"0,00 \u20ac", WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 80, 16, 70, 26, 2);
    Child(window, L"BUTTON", L"+", WS_TABSTOP | BS_PUSHBUTTON, 160, 12, 33, 33, 3);
    const HWND cola = Child(window, L"BUTTON", L"Cola (1,30 \u20ac)", WS_TABSTOP | BS_PUSHBUTTON, 10, 60, 129, 25, 4);
    EnableWindow(cola, FALSE);

    ShowWindow(window, SW_SHOWNORMAL);
    SendMessageW(edit, EM_SETSEL, 0, -1);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (!IsDialogMessageW(window, &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    return static_cast<int>(message.wParam);
}
