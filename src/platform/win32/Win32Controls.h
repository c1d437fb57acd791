// The native controls on Win32: a STATIC window for a label, an EDIT for the edit box and a BUTTON
// for a button, each a child window of its form's client window, at its place in the content. Each
// is subclassed for what the component layer must hear (focus, keys, its click) and for what a
// screen reader asks (WM_GETOBJECT); it needs nothing of its form but the parent window.
//
// A control's window is made when its form is first shown (ShowControlsOf), or earlier where it is
// asked for something only a window knows: then at its final place, with its text, font, styles
// and states, in one request each. While a layout is applied and scaled, every edge, text and
// state is set more than once, and each of those is a request to the window server.
#pragma once

#include <string>

#include "Platform.h"
#include "Win32Accessibility.h"
#include "Win32Api.h"
#include "Win32Conversions.h"

// What every native control does, whatever its window class: its place, text, font, colours,
// states, focus, name and what a screen reader is told, and the making of its window at show time.
class Win32Control : public Platform::NativeControl, public Win32WindowHolder {
public:
    ~Win32Control() override;

    HWND HeldWindow() const override { return hwnd_; }
    // Part of its form's showing: makes its window, where it has none yet, or shows the one made
    // hidden before, below `after`, if it is to be visible. Gives its window.
    HWND ShowWithForm(HWND after);
    Platform::NativeForm* Parent() const { return parent_; }

    void SetParent(Platform::NativeForm* form) override;
    void SetBounds(int left, int top, int width, int height) override;
    void SetVisible(bool visible) override;
    void SetEnabled(bool enabled) override;
    void SetFont(const TFont& font) override;
    void SetColor(TColor color) override;
    void SetText(const std::string& text) override;
    std::string Text() const override;
    void SetFocus() override;
    bool IsFocusControl() const override;
    void SetName(const std::string& name) override;
    void SetAccessibleName(const std::string& name) override;
    void SetAccessibleDescription(const std::string& description) override;
    void SetAccessibleHidden(bool hidden) override;

protected:
    // On the client window of `parent`, or on none (nullptr); `color` is its background until set.
    Win32Control(Platform::ControlEvents& events, Platform::NativeForm* parent, TColor color);

    // Its window, made now where it has none: `visible` as it is to be, else hidden until its form shows.
    HWND Window(bool visible = false);
    const TFont& Font() const { return font_; }

    // What its window is: the window class, the styles of its own beside those of every control,
    // and its extended styles.
    virtual const wchar_t* WindowClass() const = 0;
    virtual DWORD OwnStyle() const = 0;
    virtual DWORD ExtendedStyle() const { return 0; }
    // What a screen reader calls its kind (a ROLE_SYSTEM_ value).
    virtual LONG AccessibleRole() const = 0;
    // Its window was just made, with its font where it has one.
    virtual void WindowMade() {}
    // Its window was just given its font, which sets afresh what the window takes from a font.
    virtual void FontApplied() {}
    // Its window took the keyboard focus (true), or lost it.
    virtual void FocusChanged(bool /*entered*/) {}

private:
    static LRESULT CALLBACK SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Colors(HDC dc) const;
    DWORD Style() const;
    void ApplyFont();
    bool FormShown() const;
    // Lets go of the top-level window's focus slot, where it holds it.
    void LeaveFocusSlot() const;

    Platform::ControlEvents& events_;
    Platform::NativeForm* parent_;
    int id_;
    HWND hwnd_ = nullptr;  // none until it is needed
    HWND root_ = nullptr;  // its top-level window, whose focus it may hold
    WNDPROC classProc_ = nullptr;  // the window class's own procedure, which the subclass passes on to
    RECT bounds_{};
    bool boundsPending_ = false;  // set while hidden, not yet given to the window
    bool visible_ = false, enabled_ = true, fontSet_ = false;
    std::wstring text_;  // until the window is made
    TFont font_;
    TColor color_;
    Win32Accessibility::Facts accessible_;
    Win32WindowName name_;
    // A press of the mouse on the control is being handled: a focus that arrives now, it brought.
    bool pressed_ = false;
};

// A STATIC window: one line of caption, aligned as the label is.
class Win32Label : public Win32Control {
public:
    Win32Label(Platform::ControlEvents& events, Platform::NativeForm* parent);
    void SetAlignment(TAlignment alignment) override;

protected:
    const wchar_t* WindowClass() const override { return L"STATIC"; }
    DWORD OwnStyle() const override;
    LONG AccessibleRole() const override;

private:
    TAlignment alignment_ = TAlignment::taLeftJustify;
};

// An EDIT window with the sunken edge and no margins of its own beside the text.
class Win32Edit : public Win32Control {
public:
    Win32Edit(Platform::ControlEvents& events, Platform::NativeForm* parent);
    void SelectAll() override;
    int WidthToShow(const std::string& text) const override;
    void SetMaxLength(int length) override;

protected:
    const wchar_t* WindowClass() const override { return L"EDIT"; }
    DWORD OwnStyle() const override;
    DWORD ExtendedStyle() const override;
    LONG AccessibleRole() const override;
    void WindowMade() override;
    void FontApplied() override;

private:
    int maxLength_ = 0;
};

// A BUTTON window, a push button drawn as the default one while it holds the focus.
class Win32Button : public Win32Control {
public:
    Win32Button(Platform::ControlEvents& events, Platform::NativeForm* parent);

protected:
    const wchar_t* WindowClass() const override { return L"BUTTON"; }
    DWORD OwnStyle() const override;
    LONG AccessibleRole() const override;
    void FocusChanged(bool entered) override;
};

// Makes and shows the windows of the controls on `form`, in the order the controls were made.
void ShowControlsOf(Platform::NativeForm* form);
