// The application on Win32: the application window on the taskbar, which owns every form; the
// message loop, which hands each key to its window first; message boxes; the user's decimal
// symbol; text measurement. Forms and controls are made here and know nothing of it.
#pragma once

#include "Platform.h"
#include "Win32Api.h"
#include "Win32TaskbarWindow.h"

class Win32Application : public Platform::NativeApplication {
public:
    explicit Win32Application(const std::string& title);
    ~Win32Application() override;

    std::unique_ptr<Platform::NativeForm> CreateForm(Platform::FormEvents& events) override;
    std::unique_ptr<Platform::NativeControl> CreateLabel(Platform::NativeForm* parent,
                                                         Platform::ControlEvents& events) override;
    std::unique_ptr<Platform::NativeControl> CreateEdit(Platform::NativeForm* parent,
                                                        Platform::ControlEvents& events) override;
    std::unique_ptr<Platform::NativeControl> CreateButton(Platform::NativeForm* parent,
                                                          Platform::ControlEvents& events) override;
    int ScreenPixelsPerInch() override;
    Platform::Bounds WorkArea(const Platform::Bounds& outer) override;
    Platform::Extent MeasureText(const TFont& font, const std::string& text) override;
    std::optional<TLayout> FormLayout(const std::string& className) override;
    void Run() override;
    void Quit(int exitCode) override;
    void ShowError(const std::string& caption, const std::string& text, AfterError after) override;
    std::string DecimalSymbol() override;
    void OnSettingsChanged(std::function<void()> changed) override { taskbar_.OnSettingsChanged(std::move(changed)); }
    bool AccessibilityActive() override;

private:
    Win32TaskbarWindow taskbar_;
    HDC measuring_ = nullptr;
};
