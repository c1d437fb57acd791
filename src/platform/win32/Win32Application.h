// The application on Win32: its window, which carries the title and stands for the program on the
// taskbar, owns every form and hears the system's notices; the message loop with the keyboard rules
// of the component layer; message boxes; the user's decimal symbol; text measurement.
#pragma once

#include <functional>
#include <vector>

#include "Platform.h"
#include "Win32Api.h"

class Win32Form;

class Win32Application : public Platform::NativeApplication {
public:
    explicit Win32Application(const std::string& title);
    ~Win32Application() override;

    HWND Window() const { return window_; }
    void FormCreated(Win32Form* form);
    void FormDestroyed(Win32Form* form);
    // The first showing of a form: the application window appears with it, and the start-up request
    // of the process (maximised, minimised) applies.
    void FormShown(Win32Form* form, bool first);
    // As the application window's minimise button or the forms' do: the forms hide and only the
    // taskbar button stays; restoring shows them again.
    void Minimize();
    void Restore();

    std::unique_ptr<Platform::NativeForm> CreateForm(Platform::FormEvents& events) override;
    std::unique_ptr<Platform::NativeControl> CreateControl(Platform::ControlKind kind, Platform::NativeForm* parent,
                                                           Platform::ControlEvents& events) override;
    int ScreenPixelsPerInch() override;
    Platform::Bounds WorkArea(const Platform::Bounds& outer) override;
    Platform::Extent MeasureText(const TFont& font, const std::string& text) override;
    std::optional<std::string> FormLayout(const std::string& className) override;
    void Run() override;
    void Quit(int exitCode) override;
    void ShowError(const std::string& caption, const std::string& text) override;
    void ShowFatalError(const std::string& text) override;
    std::string DecimalSymbol() override;
    void OnSettingsChanged(std::function<void()> changed) override { settingsChanged_ = std::move(changed); }
    bool AccessibilityActive() override;

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    // The keys that the component layer answers, before the window they are meant for sees them.
    bool KeyAnswered(const MSG& message);

    HWND window_ = nullptr;
    HICON icon_ = nullptr, smallIcon_ = nullptr;
    HDC measuring_ = nullptr;
    std::vector<Win32Form*> forms_;
    std::vector<Win32Form*> hiddenByMinimize_;
    std::function<void()> settingsChanged_;
    bool startRequestApplied_ = false;
};
