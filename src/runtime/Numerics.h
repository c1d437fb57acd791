// The numeric environment of the program: the extended type in which money is computed, and the
// floating-point unit's set-up at start.
#pragma once

#include "Extended.h"

namespace Numerics {

// The control word loaded at start on x86: invalid, zero-divide and overflow trap; denormal,
// underflow and inexact are masked; 64-bit precision; round to nearest. The money does not depend on
// it (Extended computes on integers); it is the environment that the rest of the process runs in.
constexpr unsigned short StartupControlWord = 0x1332;

// Resets the x87 unit and loads StartupControlWord. Does nothing where there is no x87 unit.
void InitFpu();

// The x87 control word as it reads back now (0 where there is no x87 unit).
unsigned short ControlWord();

}  // namespace Numerics
