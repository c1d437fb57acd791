// The application window on Win32: it carries the title and the program's icon and stands for the
// program on the taskbar. It has no size of its own; the forms it owns are what the user sees, and
// it shows with the first of them. Minimised, from its button or from a form's, the forms hide and
// only the taskbar button stays; restoring shows them again.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Win32Api.h"

class Win32TaskbarWindow {
public:
    explicit Win32TaskbarWindow(const std::string& title);
    ~Win32TaskbarWindow();
    Win32TaskbarWindow(const Win32TaskbarWindow&) = delete;
    Win32TaskbarWindow& operator=(const Win32TaskbarWindow&) = delete;

    HWND Window() const { return window_; }
    HICON Icon() const { return icon_; }
    HICON SmallIcon() const { return smallIcon_; }

    // The top-level windows of the forms, in the order they were made: the first is the main form,
    // which Close on the taskbar button closes.
    void AddForm(HWND form);
    void RemoveForm(HWND form);
    // A form is to be shown: this window appears with it, and its first showing takes the start-up
    // request of the process (maximised, minimised).
    void ShowForm(HWND form, bool first);
    void Minimize();
    void Restore();
    // `changed` runs at every settings-change broadcast, whichever setting it names, and when the
    // shell announces that its taskbar was made anew.
    void OnSettingsChanged(std::function<void()> changed) { settingsChanged_ = std::move(changed); }

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);

    HWND window_ = nullptr;
    HICON icon_ = nullptr, smallIcon_ = nullptr;
    std::vector<HWND> forms_;
    std::vector<HWND> hiddenByMinimize_;
    std::function<void()> settingsChanged_;
    UINT taskbarCreated_ = 0;
    bool startRequestApplied_ = false;
};
