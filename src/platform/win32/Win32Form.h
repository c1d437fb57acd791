// A form's window on Win32: an overlapped window owned by the application window, whose client area
// holds the controls as child windows and scrolls them when it is smaller than their content.
#pragma once

#include "Platform.h"
#include "Win32Api.h"

class Win32Application;
class Win32Control;

class Win32Form : public Platform::NativeForm {
public:
    static constexpr const wchar_t* WindowClass = L"TForm";
    static void Register(HINSTANCE instance, HICON icon, HICON smallIcon);

    Win32Form(Win32Application& application, Platform::FormEvents& events);
    ~Win32Form() override;

    HWND Handle() const { return hwnd_; }
    // The form of a top-level window, or null for a window that is not a form's.
    static Win32Form* FromHandle(HWND window);
    // How far the content is scrolled: a control at content position x is at x - Scroll().x.
    POINT Scroll() const { return {scrollX_, scrollY_}; }
    // The control that holds the window's focus, which it keeps while another window is active.
    HWND FocusControl() const { return focusControl_; }
    void ControlFocused(HWND control) { focusControl_ = control; }
    bool TabPressed(bool forward) { return events_.TabPressed(forward); }

    void SetCaption(const std::string& caption) override;
    void SetBounds(int left, int top, int width, int height) override;
    void SetColor(TColor color) override;
    void SetContentSize(int width, int height) override;
    int ContentWidth() const override;
    bool Visible() const override;
    void Show() override;
    void Hide() override;
    void Close() override;
    void FocusItself() override;
    void EnsureVisible(Platform::NativeControl& control) override;
    void Announce(const std::string& message) override;
    void SetName(const std::string& name) override;

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT ControlColor(HDC dc, HWND control);
    void Activated();
    // Tells the form where the window now is, after the user, the desktop or SetBounds moved it.
    void ReportBounds();
    void UpdateScrollBars();
    void ScrollBy(int bar, int code);
    void ScrollTo(int x, int y);

    Win32Application& application_;
    Platform::FormEvents& events_;
    HWND hwnd_ = nullptr;
    TColor color_ = TColor::clBtnFace;
    int contentWidth_ = 0, contentHeight_ = 0;
    int scrollX_ = 0, scrollY_ = 0;
    bool updatingScrollBars_ = false;
    bool shown_ = false;
    HWND focusControl_ = nullptr;
    ATOM name_ = 0;
};
