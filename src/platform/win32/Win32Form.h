// A form's window on Win32: an overlapped window owned by the application window, with one client
// window inside that holds the controls as child windows. The client window is as large as the
// content, or the window's client area where that is larger, and scrolls as a whole when the
// window is smaller than the content: the controls keep their places in it.
#pragma once

#include <optional>

#include "Platform.h"
#include "Win32Api.h"
#include "Win32Conversions.h"

class Win32TaskbarWindow;

class Win32Form : public Platform::NativeForm, public Win32WindowHolder {
public:
    Win32Form(Win32TaskbarWindow& taskbar, Platform::FormEvents& events);
    ~Win32Form() override;

    HWND HeldWindow() const override { return client_; }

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
    Platform::Bounds ContentInView() const override;
    void ScrollTo(int left, int top) override;
    void Announce(const std::string& message) override;
    void SetName(const std::string& name) override;

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK ClientProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT HandleClient(UINT message, WPARAM wParam, LPARAM lParam);
    bool KeyAnswered(const MSG& message);
    void Activated();
    // Gives the window the bounds last set while it was hidden, if any.
    void ApplyBounds() const;
    // Tells the form where the window now is, after the user, the desktop or SetBounds moved it.
    void ReportBounds();
    void UpdateScrollBars();
    void ScrollBy(int bar, int code);

    Win32TaskbarWindow& taskbar_;
    Platform::FormEvents& events_;
    HWND hwnd_ = nullptr;
    HWND client_ = nullptr;
    mutable std::optional<RECT> pendingBounds_;
    TColor color_ = TColor::clBtnFace;
    int contentWidth_ = 0, contentHeight_ = 0;
    int scrollX_ = 0, scrollY_ = 0;
    bool updatingScrollBars_ = false;
    bool shown_ = false;
    Win32WindowName name_;
};
