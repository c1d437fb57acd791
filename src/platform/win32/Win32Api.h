// The Windows headers as the platform reads them. Windows declares a MulDiv of its own, which would
// clash with the component layer's (ControlValues.h): Windows' is renamed while its headers are read, and
// the platform uses the component layer's.
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#define MulDiv WindowsMulDiv
#include <windows.h>
#undef MulDiv
