#include "Platform.h"

#include "Classes.h"

namespace {

Platform::NativeApplication* current = nullptr;

// The length of the UTF-8 character at `at`, or 0 where no valid one starts.
size_t Utf8Length(const std::string& text, size_t at)
{
    const auto byte = [&](size_t i) { return i < text.size() ? static_cast<unsigned char>(text[i]) : 0u; };
    const unsigned lead = byte(at);
    const size_t length = lead < 0x80 ? 1 : lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
                                          : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
    if (length == 0)
        return 0;
    char32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80)
            return 0;
        code = code << 6 | (byte(at + i) & 0x3F);
    }
    // Overlong forms, surrogates and what lies beyond Unicode are no characters.
    static const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < least[length] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)
        return 0;
    return length;
}

}  // namespace

Platform::NativeApplication& Platform::Current()
{
    if (!current)
        throw EComponentError("No application object exists yet");
    return *current;
}

void Platform::SetCurrent(NativeApplication* application)
{
    current = application;
}

std::string Platform::Printable(const std::string& text, bool keepLineBreaks)
{
    std::string result;
    result.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        const size_t length = Utf8Length(text, at);
        const unsigned lead = static_cast<unsigned char>(text[at]);
        const bool control = length == 1 ? lead < 0x20 || lead == 0x7F
                                         : length == 2 && lead == 0xC2 && static_cast<unsigned char>(text[at + 1]) < 0xA0;
        if (length == 0 || (control && !(keepLineBreaks && lead == '\n')))
            result += '?';
        else
            result.append(text, at, length);
        at += length ? length : 1;
    }
    return result;
}
