// The numeric environment of the program: the extended type in which money is computed, and the
// floating-point unit's set-up at start.
#pragma once

#include <limits>

// 80-bit x87 extended precision: 64-bit significand, rounding to nearest, ties to even.
using Extended = long double;

#if defined(__i386__) || defined(__x86_64__)
static_assert(std::numeric_limits<Extended>::digits == 64,
              "Extended must be the x87 80-bit format: the credit arithmetic depends on it");
#endif

namespace Numerics {

// The control word loaded at start: invalid, zero-divide and overflow trap; denormal, underflow and
// inexact are masked; 64-bit precision; round to nearest.
constexpr unsigned short StartupControlWord = 0x1332;

// Resets the x87 unit and loads StartupControlWord. Does nothing where there is no x87 unit.
void InitFpu();

// The x87 control word as it reads back now (0 where there is no x87 unit).
unsigned short ControlWord();

}  // namespace Numerics
