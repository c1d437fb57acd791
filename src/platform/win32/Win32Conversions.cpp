#include "Win32Conversions.h"

#include <cwchar>
#include <map>
#include <tuple>

std::wstring Wide(const std::string& text)
{
    if (text.empty())
        return {};
    const int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring out(static_cast<size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size);
    return out;
}

std::string Utf8(const std::wstring& text)
{
    if (text.empty())
        return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size, nullptr, nullptr);
    return out;
}

Platform::KeyStroke KeyStrokeOf(const MSG& message)
{
    using Platform::Key;
    Platform::KeyStroke stroke;
    switch (message.wParam) {
    case VK_TAB: stroke.Code = Key::Tab; break;
    case VK_RETURN: stroke.Code = Key::Enter; break;  // the keypad's Enter too
    case VK_ESCAPE: stroke.Code = Key::Escape; break;
    case VK_SPACE: stroke.Code = Key::Space; break;
    case VK_LEFT: stroke.Code = Key::Left; break;
    case VK_RIGHT: stroke.Code = Key::Right; break;
    case VK_UP: stroke.Code = Key::Up; break;
    case VK_DOWN: stroke.Code = Key::Down; break;
    default: break;
    }
    // The state of the keyboard as of this message, not of the moment it is read.
    stroke.Shift = GetKeyState(VK_SHIFT) < 0;
    stroke.Ctrl = GetKeyState(VK_CONTROL) < 0;
    stroke.Alt = GetKeyState(VK_MENU) < 0;
    stroke.Meta = GetKeyState(VK_LWIN) < 0 || GetKeyState(VK_RWIN) < 0;
    return stroke;
}

int SysColorIndex(TColor color)
{
    switch (color) {
    case TColor::clBtnFace: return COLOR_BTNFACE;
    case TColor::clWindowText: return COLOR_WINDOWTEXT;
    case TColor::clWindow: return COLOR_WINDOW;
    case TColor::clAppWorkSpace: return COLOR_APPWORKSPACE;
    case TColor::cl3DLight: return COLOR_3DLIGHT;
    }
    return COLOR_BTNFACE;
}

namespace {
std::map<std::tuple<std::string, int, bool>, HFONT> fonts;
}

HFONT FontHandle(const TFont& font)
{
    const auto key = std::make_tuple(font.Name, font.Size, font.Bold);
    if (const auto found = fonts.find(key); found != fonts.end())
        return found->second;
    LOGFONTW lf{};
    // A negative height is the character height: the point size at the screen's resolution.
    lf.lfHeight = -font.PixelHeight(ScreenDpi());
    lf.lfWeight = font.Bold ? FW_BOLD : FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
    lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    lf.lfQuality = DEFAULT_QUALITY;
    lf.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
    // At most the room of the face name, less its end. Copied with the C library's wcscpy, which a
    // fortified build checks against that room wherever the code is inlined: the evidence that the
    // build is fortified (tests/windows/hardening.py).
    const std::wstring face = Wide(font.Name).substr(0, LF_FACESIZE - 1);
    wcscpy(lf.lfFaceName, face.c_str());
    const HFONT handle = CreateFontIndirectW(&lf);
    fonts.emplace(key, handle);
    return handle;
}

void DeleteFonts()
{
    for (const auto& [key, handle] : fonts)
        DeleteObject(handle);
    fonts.clear();
}

int ScreenDpi()
{
    // The system's resolution stays until the user logs on again: read once.
    static const int dpi = [] {
        // A memory DC for the screen knows it as well as the screen's own, which under Wine costs
        // the window server and the display a round of questions to get.
        const HDC screen = CreateCompatibleDC(nullptr);
        const int read = GetDeviceCaps(screen, LOGPIXELSY);
        DeleteDC(screen);
        return read > 0 ? read : 96;
    }();
    return dpi;
}

namespace {
// Held in the process: the focus rules ask for it often, and a window property is a request to the
// window server each time.
std::map<HWND, HWND> focusControls;
}  // namespace

void SetFocusControl(HWND topLevel, HWND control)
{
    if (control)
        focusControls[topLevel] = control;
    else
        focusControls.erase(topLevel);
}

HWND FocusControl(HWND topLevel)
{
    const auto found = focusControls.find(topLevel);
    return found != focusControls.end() ? found->second : nullptr;
}

Win32WindowName::~Win32WindowName()
{
    Release();
}

void Win32WindowName::Set(const std::string& name)
{
    if (name == name_)
        return;
    Release();
    name_ = name;
}

bool Win32WindowName::IsQuery(UINT message)
{
    static const UINT query = RegisterWindowMessageW(L"Molvendra.Name");
    return query != 0 && message == query;
}

LRESULT Win32WindowName::Answer()
{
    if (!atom_ && !name_.empty())
        atom_ = GlobalAddAtomW(Wide(name_).c_str());
    return atom_;
}

void Win32WindowName::Release()
{
    if (atom_)
        GlobalDeleteAtom(atom_);
    atom_ = 0;
}
