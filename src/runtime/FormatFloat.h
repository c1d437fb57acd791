// Fixed-point text of a floating-point number, as amounts of money are shown.
#pragma once

#include <string>

#include "Numerics.h"

// The value with exactly `decimals` digits after `separator`, rounded half away from zero on its exact
// decimal expansion (0.125 gives "0.13", not printf's "0.12"). No thousands separators; at least one
// integer digit; a value that rounds to zero carries no minus sign. Infinities and NaN give "INF",
// "-INF" and "NAN". Ignores the C locale.
std::string FormatFixed(Extended value, int decimals, char separator);
