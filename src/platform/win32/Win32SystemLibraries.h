// The libraries the program loads itself, and those that Windows loads for it, come from Windows'
// system folder only: never from the program's own folder or the current one, where a file of the
// same name could have been put (a Downloads folder).
#pragma once

#include "Win32Api.h"

namespace Win32SystemLibraries {

// Restricts the search of every later library load of the process to the system folder. Called
// once, before anything else of the program runs.
void RestrictSearch();

// The system folder's library NAME ("oleacc.dll"), or null when it has none.
HMODULE Load(const wchar_t* name);

} // namespace Win32SystemLibraries
