// libFuzzer target: the input as the layout of the machine's window class, read and loaded on the
// core suite's platform double (tests/core/FakePlatform), then shown, resized, tabbed through and
// every enabled button clicked. Built and run by scripts/fuzz.sh with AddressSanitizer and
// UndefinedBehaviorSanitizer.
//
// What is not a layout must fail with the layout's own error: reading it with one that begins
// "Layout of TF_Molvendra: ", loading it with a component error. Anything else (another exception,
// a crash, undefined behaviour, a leak) is a finding. The screen's resolution is picked by the
// input's length, so that every layout is also loaded where it is scaled.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "FakePlatform.h"
#include "LayoutReader.h"
#include "U_form.h"

namespace {

constexpr int Resolutions[] = {96, 120, 72, 144, 192};

void Exercise(TF_Molvendra& form, FakeApplication& platform)
{
    form.Show();
    auto& window = *static_cast<FakeForm*>(form.ClientNative());
    window.Events().Activated();
    window.clientWidth = 2 * form.Width();
    window.Events().ClientResized();
    for (int i = 0; i < 2 * form.ControlCount(); ++i)
        window.Press({Platform::Key::Tab, i % 3 == 0});
    // Twice round, so that the buttons a first click enables are clicked as well.
    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < form.ControlCount(); ++i) {
            const TControl* control = form.Controls(i);
            if (dynamic_cast<const TButton*>(control) && control->Enabled() && control->Visible())
                FakeOf(control->Native()).Click();
        }
    platform.accessibilityActive = false;
    if (form.B_Plus && form.B_Plus->Enabled())
        FakeOf(form.B_Plus->Native()).Click();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    const std::string className = TF_Molvendra::Class.ClassName;
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        ReadLayout(className, text);
    } catch (const EComponentError& e) {
        const std::string prefix = "Layout of " + className + ": ";
        if (std::string(e.what()).compare(0, prefix.size(), prefix) != 0) {
            std::fprintf(stderr, "reading failed without the layout's prefix: %s\n", e.what());
            std::abort();
        }
        return 0;
    }

    FakeApplication platform;
    platform.pixelsPerInch = Resolutions[size % std::size(Resolutions)];
    platform.layouts[className] = text;
    Platform::SetCurrent(&platform);
    try {
        const std::unique_ptr<TF_Molvendra> form(TForm::Create<TF_Molvendra>(nullptr));
        Exercise(*form, platform);
    } catch (const EComponentError&) {
        // A layout that reads but cannot be applied: its error names why.
    }
    Platform::SetCurrent(nullptr);
    return 0;
}
