// Inside the Win32 platform only: how the component layer's values become Windows' own. Text is
// UTF-8 in the components and UTF-16 in every W function.
#pragma once

#include "Win32Api.h"

#include <string>

#include "Graphics.h"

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

// A window's name for tests and automation tools, in its property "Molvendra.Name": a global atom,
// which any process reads back with GlobalGetAtomNameW. `atom` is the window's current one.
void SetNameProperty(HWND window, ATOM& atom, const std::string& name);
void RemoveNameProperty(HWND window, ATOM& atom);
