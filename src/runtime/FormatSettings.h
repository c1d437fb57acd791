// The user's number format as the program uses it: only the decimal separator.
#pragma once

#include <string_view>

namespace FormatSettings {

// The separator that amounts are formatted with now. "." until SetDecimalSeparatorFrom is called.
char DecimalSeparator();

// Takes the user's decimal symbol: it is used when it is exactly one character (one UTF-8 code point
// that fits a single byte of ASCII); anything else gives ".".
void SetDecimalSeparatorFrom(std::string_view symbol);

}  // namespace FormatSettings
