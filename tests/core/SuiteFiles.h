// The shared test facts the core suite drives, and the machine's own layout.
#pragma once

namespace SuiteFiles {

// tests/scenarios/behaviour.json
extern const char* const Behaviour;
// tests/scenarios/keys.json
extern const char* const KeysTable;
// tests/scenarios/window.json
extern const char* const Window;
// src/app/U_form.json, the layout of TF_Molvendra
extern const char* const MachineLayout;

}  // namespace SuiteFiles
