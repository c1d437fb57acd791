// libFuzzer target: the input as the layout of the machine's window class, read and loaded on the
// core suite's platform double (tests/core/FakePlatform), then shown, resized, tabbed through and
// every enabled button clicked. Built by the preset fuzz with AddressSanitizer and
// UndefinedBehaviorSanitizer, run by scripts/fuzz.sh.
//
// What is not a layout must fail with the layout's own error, reading it or loading it: one that
// begins "Layout of TF_Molvendra: ", is UTF-8 without a control character and stays short, however
// long and whatever the text it quotes. Anything else (another exception, another message, a crash,
// undefined behaviour, a leak) is a finding. The screen's resolution is picked by the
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

// A message shows at most four texts of the layout, each at most 64 characters of up to 6 bytes
// once escaped, or the JSON library's message with one.
constexpr std::size_t MaxMessage = 2048;

// Stops at a message that is not one of the layout's errors.
void Check(const std::string& className, const EComponentError& e)
{
    const std::string message = e.what();
    const std::string prefix = "Layout of " + className + ": ";
    const char* fault = nullptr;
    if (message.compare(0, prefix.size(), prefix) != 0)
        fault = "without the layout's prefix";
    else if (message.size() > MaxMessage)
        fault = "too long";
    for (std::size_t i = 0; !fault && i < message.size();) {
        const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(message[at]); };
        const unsigned char first = byte(i);
        std::size_t length = 0;
        if (first < 0x80)
            length = 1;
        else if (first >= 0xC2 && first < 0xF5)
            length = first < 0xE0 ? 2 : first < 0xF0 ? 3 : 4;
        if (first < 0x20 || first == 0x7F)
            fault = "with a control character";
        else if (length == 0 || i + length > message.size())
            fault = "not UTF-8";
        for (std::size_t k = 1; !fault && k < length; ++k)
            if ((byte(i + k) & 0xC0) != 0x80)
                fault = "not UTF-8";
        i += length;
    }
    if (fault) {
        std::fprintf(stderr, "a layout failed with a message %s (%zu bytes): %.200s\n", fault, message.size(), message.c_str());
        std::abort();
    }
}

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
                window.Click(FakeOf(control->Native()));
        }
    platform.accessibilityActive = false;
    if (form.B_Plus && form.B_Plus->Enabled())
        window.Click(FakeOf(form.B_Plus->Native()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    const std::string className = TF_Molvendra::Class.ClassName;
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        ReadLayout(className, text);
    } catch (const EComponentError& e) {
        Check(className, e);
        return 0;
    }

    FakeApplication platform;
    platform.pixelsPerInch = Resolutions[size % std::size(Resolutions)];
    platform.layouts[className] = text;
    Platform::SetCurrent(&platform);
    try {
        const std::unique_ptr<TF_Molvendra> form(TForm::Create<TF_Molvendra>(nullptr));
        Exercise(*form, platform);
    } catch (const EComponentError& e) {
        // A layout that reads but cannot be applied: its error names why.
        Check(className, e);
    }
    Platform::SetCurrent(nullptr);
    return 0;
}
