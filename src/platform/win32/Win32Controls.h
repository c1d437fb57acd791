// The native controls on Win32: a STATIC window for a label, an EDIT for the edit box and a BUTTON
// for a button, each a child window of its form's client area. Each is subclassed for what the
// component layer must hear (focus, keys) and for what a screen reader asks (WM_GETOBJECT).
#pragma once

#include <memory>
#include <string>

#include "Platform.h"
#include "Win32Api.h"

class Win32Form;

class Win32Control : public Platform::NativeControl {
public:
    Win32Control(Platform::ControlKind kind, Win32Form* form, Platform::ControlEvents& events);
    ~Win32Control() override;

    // The control of a child window, or null for a window that is not a control's.
    static Win32Control* FromHandle(HWND window);
    HWND Handle() const { return hwnd_; }
    Platform::ControlKind Kind() const { return kind_; }
    TColor BackColor() const { return color_; }
    TColor TextColor() const { return font_.Color; }
    const std::wstring& AccessibleName() const { return accessibleName_; }
    const std::wstring& AccessibleDescription() const { return accessibleDescription_; }
    bool AccessibleHidden() const { return accessibleHidden_; }
    // The form reports the button's click (BN_CLICKED); the message loop the keys on a button.
    void Clicked() { events_.Clicked(); }
    bool KeyPressed(Platform::Key key) { return events_.KeyPressed(key); }

    void SetParent(Platform::NativeForm* form) override;
    void SetBounds(int left, int top, int width, int height) override;
    void SetVisible(bool visible) override;
    void SetEnabled(bool enabled) override;
    void SetFont(const TFont& font) override;
    void SetColor(TColor color) override;
    void SetText(const std::string& text) override;
    std::string Text() const override;
    void SetAlignment(TAlignment alignment) override;
    void SetFocus(Platform::FocusReason reason) override;
    bool IsFocusControl() const override;
    void SelectAll() override;
    void Click() override;
    void SetName(const std::string& name) override;
    void SetAccessibleName(const std::string& name) override;
    void SetAccessibleDescription(const std::string& description) override;
    void SetAccessibleHidden(bool hidden) override;
    // Places the window again where the control's bounds and the form's scrolling put it.
    void Reposition();

private:
    static LRESULT CALLBACK SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

    Platform::ControlKind kind_;
    Win32Form* form_;
    Platform::ControlEvents& events_;
    HWND hwnd_ = nullptr;
    WNDPROC original_ = nullptr;
    RECT bounds_{};
    TFont font_;
    TColor color_ = TColor::clBtnFace;
    std::wstring accessibleName_, accessibleDescription_;
    bool accessibleHidden_ = false;
    ATOM name_ = 0;
};

// The window that holds controls placed on no form, so that every control has a window.
HWND ParkingWindow();
