// The shared test facts the core suite drives, and the machine's own layout.
#pragma once

#include <string_view>
#include <vector>

#include "LayoutReader.h"

namespace SuiteFiles {

// tests/scenarios/behaviour.json
extern const char* const Behaviour;
// tests/scenarios/keys.json
extern const char* const KeysTable;
// tests/scenarios/window.json
extern const char* const Window;
// src/app/U_form.json, the layout of TF_Molvendra
extern const char* const MachineLayout;

// A layout that a program of this build carries: its text, and the code the build made of it, or
// nullptr where it stays text (cmake/Layouts.cmake).
struct CarriedLayout {
    const char* className;
    const char* file;
    std::string_view text;
    TLayout (*make)();
};
extern const std::vector<CarriedLayout> CarriedLayouts;

}  // namespace SuiteFiles
