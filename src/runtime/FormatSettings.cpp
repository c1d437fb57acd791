#include "FormatSettings.h"

#include "Utf8.h"

namespace FormatSettings {
namespace {
std::string decimalSeparator = ".";
}  // namespace

const std::string& DecimalSeparator()
{
    return decimalSeparator;
}

void SetDecimalSeparatorFrom(std::string_view symbol)
{
    // One character, and not NUL, which would end the text where a platform reads it.
    char32_t code = 0;
    const std::size_t length = Utf8CharacterLength(symbol, code);
    decimalSeparator = length != 0 && length == symbol.size() && code != 0 ? std::string(symbol) : std::string(".");
}

}  // namespace FormatSettings
