// What a screen reader finds and hears on Win32. Each control answers WM_GETOBJECT with the
// system's own accessible object for its window class, wrapped so that it carries the component
// layer's name, description and role, and reads as invisible where another control speaks its text.
// What a click changed is announced as a UI Automation notification where the system has it
// (Windows 10 1709 and later). The accessibility libraries are loaded on first use only.
#pragma once

#include <string>

#include "Platform.h"
#include "Win32Api.h"

namespace Win32Accessibility {

// What the component layer says of a control, beside what its window tells by itself. The control
// keeps it as long as its window lives.
struct Facts {
    LONG role = 0;  // a ROLE_SYSTEM_ value: what kind of control it is
    std::wstring name, description;
    bool hidden = false;
    bool attached = false;  // to the window, once a client asked for its object
};

// The answer to WM_GETOBJECT for the control's client object, or 0 to leave it to the window.
LRESULT ControlObject(HWND window, Facts& facts, WPARAM wParam, LPARAM lParam);
// The window is going: its object, which a client may still hold, no longer reads the facts.
void Detach(HWND window, Facts& facts);
// Tells listening clients that the control's accessible name changed.
void NameChanged(HWND window);
// Announces `message` for the form's window.
void Announce(HWND form, const std::string& message);
// Whether a screen reader or another automation client listens.
bool ScreenReaderListens();
// Lets go of the libraries, at the application's end.
void Release();

}  // namespace Win32Accessibility
