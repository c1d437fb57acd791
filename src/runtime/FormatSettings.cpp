#include "FormatSettings.h"

namespace FormatSettings {
namespace {
std::string decimalSeparator = ".";

// The length of the UTF-8 sequence that begins `text` when it is one whole, shortest-form code point
// other than NUL and the surrogates; 0 otherwise.
size_t CodePointLength(std::string_view text)
{
    if (text.empty())
        return 0;
    const auto lead = static_cast<unsigned char>(text[0]);
    size_t length = 0;
    char32_t point = 0;
    if (lead < 0x80)
        return lead != 0 ? 1 : 0;
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
        point = lead & 0x1f;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        point = lead & 0x0f;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        point = lead & 0x07;
    } else {
        return 0;
    }
    if (text.size() < length)
        return 0;
    for (size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if ((next & 0xc0) != 0x80)
            return 0;
        point = (point << 6) | (next & 0x3f);
    }
    const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (point < least[length] || point > 0x10ffff || (point >= 0xd800 && point <= 0xdfff))
        return 0;
    return length;
}
}  // namespace

const std::string& DecimalSeparator()
{
    return decimalSeparator;
}

void SetDecimalSeparatorFrom(std::string_view symbol)
{
    const size_t length = CodePointLength(symbol);
    decimalSeparator = length != 0 && length == symbol.size() ? std::string(symbol) : std::string(".");
}

}  // namespace FormatSettings
