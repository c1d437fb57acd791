// Fixed-point text of an extended number, as amounts of money are shown.
#pragma once

#include <string>
#include <string_view>

#include "Extended.h"

// The value with exactly `decimals` digits after `separator` (a text: one character of UTF-8, which
// may take several bytes), rounded half away from zero on its exact value (0.125 gives "0.13", not
// printf's "0.12"). No thousands separators; at least one integer digit; a value that rounds to zero
// carries no minus sign. Infinities and NaN give "INF", "-INF" and
// "NAN". Works on integers only, for every value of the type; ignores the C locale.
std::string FormatFixed(Extended value, int decimals, std::string_view separator);
