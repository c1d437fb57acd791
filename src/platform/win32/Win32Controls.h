// The native controls on Win32: a STATIC window for a label, an EDIT for the edit box and a BUTTON
// for a button, each a child window of its form's client window, at its place in the content. Each
// is subclassed for what the component layer must hear (focus, keys, its click) and for what a
// screen reader asks (WM_GETOBJECT); it needs nothing of its form but the parent window.
#pragma once

#include <memory>
#include <string>

#include "Platform.h"
#include "Win32Accessibility.h"
#include "Win32Api.h"
#include "Win32Conversions.h"

class Win32Control : public Platform::NativeControl, public Win32WindowHolder {
public:
    // On the client window of `parent`, or on none (nullptr).
    Win32Control(Platform::ControlKind kind, Platform::NativeForm* parent, Platform::ControlEvents& events);
    ~Win32Control() override;

    HWND HeldWindow() const override { return hwnd_; }

    void SetParent(Platform::NativeForm* form) override;
    void SetBounds(int left, int top, int width, int height) override;
    void SetVisible(bool visible) override;
    void SetEnabled(bool enabled) override;
    void SetFont(const TFont& font) override;
    void SetColor(TColor color) override;
    void SetText(const std::string& text) override;
    std::string Text() const override;
    void SetAlignment(TAlignment alignment) override;
    void SetFocus() override;
    bool IsFocusControl() const override;
    void SelectAll() override;
    int WidthToShow(const std::string& text) const override;
    void SetMaxLength(int length) override;
    void SetName(const std::string& name) override;
    void SetAccessibleName(const std::string& name) override;
    void SetAccessibleDescription(const std::string& description) override;
    void SetAccessibleHidden(bool hidden) override;

private:
    static LRESULT CALLBACK SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Colors(HDC dc) const;
    // Lets go of the top-level window's focus slot, where it holds it.
    void LeaveFocusSlot() const;

    Platform::ControlKind kind_;
    Platform::ControlEvents& events_;
    HWND hwnd_ = nullptr;
    HWND root_ = nullptr;  // its top-level window, whose focus it may hold
    WNDPROC classProc_ = nullptr;  // the window class's own procedure, which the subclass passes on to
    RECT bounds_{};
    bool boundsPending_ = false;  // set while hidden, not yet given to the window
    TFont font_;
    TColor color_ = TColor::clBtnFace;
    Win32Accessibility::Facts accessible_;
    Win32WindowName name_;
    // A press of the mouse on the control is being handled: a focus that arrives now, it brought.
    bool pressed_ = false;
};

std::unique_ptr<Platform::NativeControl> CreateWin32Control(Platform::ControlKind kind, Platform::NativeForm* parent,
                                                            Platform::ControlEvents& events);
