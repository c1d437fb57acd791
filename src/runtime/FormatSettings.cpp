#include "FormatSettings.h"

namespace FormatSettings {
namespace {
char decimalSeparator = '.';
}

char DecimalSeparator()
{
    return decimalSeparator;
}

void SetDecimalSeparatorFrom(std::string_view symbol)
{
    // A separator outside ASCII (such as the Arabic decimal sign) is more than one byte in UTF-8 and
    // cannot stand in a one-character separator; it falls back like a long symbol does.
    const bool single = symbol.size() == 1 && static_cast<unsigned char>(symbol[0]) < 0x80 && symbol[0] != '\0';
    decimalSeparator = single ? symbol[0] : '.';
}

}  // namespace FormatSettings
