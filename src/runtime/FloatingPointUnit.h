// The floating-point unit's set-up at start, the environment the whole process computes in; the
// extended type in which money is computed comes with it.
#pragma once

#include "Extended.h"

namespace FloatingPointUnit {

// The control word loaded at start on x86: invalid, zero-divide and overflow trap; denormal,
// underflow and inexact are masked; 64-bit precision; round to nearest. The money does not depend on
// it (Extended computes on integers); it is the environment that the rest of the process runs in.
constexpr unsigned short StartupControlWord = 0x1332;

// Resets the x87 unit and loads StartupControlWord. Does nothing where there is no x87 unit.
void Start();

// The x87 control word as it reads back now (0 where there is no x87 unit).
unsigned short ControlWord();

}  // namespace FloatingPointUnit
