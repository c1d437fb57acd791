// Inside the Win32 platform only: how the component layer's values become Windows' own, and what
// the platform's windows tell one another. Text is UTF-8 in the components and UTF-16 in every W
// function.
#pragma once

#include "Win32Api.h"

#include <string>

#include "ControlValues.h"
#include "Platform.h"

// Every native of this platform stands on a window: a control on its own, a form on its client
// window, where the controls are placed.
class Win32WindowHolder {
public:
    virtual HWND HeldWindow() const = 0;

protected:
    ~Win32WindowHolder() = default;
};

// The window behind a native control or form of this platform; null for none.
template <class Native>
HWND WindowOf(Native* native)
{
    auto* holder = dynamic_cast<Win32WindowHolder*>(native);
    return holder ? holder->HeldWindow() : nullptr;
}

// A key pressed (WM_KEYDOWN, WM_SYSKEYDOWN) about to be dispatched, sent first to its top-level
// window and from there to the control it is meant for; lParam points to the MSG. Nonzero: it was
// answered and goes no further.
constexpr UINT PreTranslateKey = WM_APP + 1;
// The key of a WM_KEYDOWN or WM_SYSKEYDOWN, with the modifiers held as it was pressed.
Platform::KeyStroke KeyStrokeOf(const MSG& message);
// A child's notice to its parent (WM_COMMAND, WM_CTLCOLOR...), sent back to the child as
// Reflected + the notice, so that each control answers its own.
constexpr UINT Reflected = WM_APP + 0x1000;

// The control that holds a top-level window's focus, which it keeps while another window is
// active; null for none.
void SetFocusControl(HWND topLevel, HWND control);
HWND FocusControl(HWND topLevel);

std::wstring Wide(const std::string& text);
std::string Utf8(const std::wstring& text);

// The system colour index behind a colour role (COLOR_BTNFACE ...).
int SysColorIndex(TColor color);
inline COLORREF SysColor(TColor color) { return GetSysColor(SysColorIndex(color)); }
inline HBRUSH SysColorBrush(TColor color) { return GetSysColorBrush(SysColorIndex(color)); }

// The font at the screen's resolution, made once for each face, size and weight and kept until the
// application ends.
HFONT FontHandle(const TFont& font);
void DeleteFonts();

// The screen's logical resolution.
int ScreenDpi();

// A window's name for tests and automation tools. Another process asks a window for it with the
// registered message "Molvendra.Name" and gets a global atom of the name (0 for none), which it
// reads with GlobalGetAtomNameW. The atom is added when first asked for: a name that no one asks
// for costs the window server nothing while the window is made.
class Win32WindowName {
public:
    Win32WindowName() = default;
    ~Win32WindowName();
    Win32WindowName(const Win32WindowName&) = delete;
    Win32WindowName& operator=(const Win32WindowName&) = delete;

    void Set(const std::string& name);
    // Whether a window's message asks for its name, which Answer then gives.
    static bool IsQuery(UINT message);
    LRESULT Answer();

private:
    void Release();

    std::string name_;
    ATOM atom_ = 0;
};
