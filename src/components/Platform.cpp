#include "Platform.h"

#include <string_view>

#include "Component.h"
#include "Utf8.h"

namespace {
Platform::NativeApplication* current = nullptr;
}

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
        char32_t code = 0;
        const size_t length = Utf8CharacterLength(std::string_view(text).substr(at), code);
        const bool control = length != 0 && (code < 0x20 || (code >= 0x7F && code <= 0x9F));
        if (length == 0 || (control && !(keepLineBreaks && code == '\n')))
            result += '?';
        else
            result.append(text, at, length);
        at += length ? length : 1;
    }
    return result;
}
