// The user's number format as the program uses it: only the decimal separator.
#pragma once

#include <string>
#include <string_view>

namespace FormatSettings {

// The separator that amounts are formatted with now, one character as UTF-8. "." until
// SetDecimalSeparatorFrom is called.
const std::string& DecimalSeparator();

// Takes the user's decimal symbol, in UTF-8: it is used as it is when it is exactly one character
// (one code point, "٫" as well as ","); anything else, empty, longer or not UTF-8, gives ".".
void SetDecimalSeparatorFrom(std::string_view symbol);

}  // namespace FormatSettings
