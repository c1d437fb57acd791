// What the machine offers and shows, as its user reads it: the five drinks with their buttons, names
// and prices, the tray's text while it is empty, and the window's controls by name. Plain data,
// shared by the suites, the oracles and the benchmarks.
#pragma once

#include <cstdint>

struct Drink {
    const char* button;
    const char* name;
    std::uint32_t priceBits;  // the single-precision price
    int priceCents;
};

// The drinks in the order the refresh sets them and the window shows them, and the tray's text
// while it is empty, from tests/scenarios/purchases.json.
#include "PurchaseTable.h"

// The window's controls in declaration order, its buttons in tab order and the three tray labels.
inline const char* const ControlNames[] = {
    "Label1",       "E_Geldeinwurf", "Label2", "B_Plus",  "B_Minus",     "B_Cola", "B_Fanta",
    "B_Sprite",     "B_Wasser",      "B_Bier", "L_Warensorte", "Label4", "Label3", "Label5",
    "L_Preis",      "B_Entnehmen",   "Label6", "L_Wechselgeld"};
inline const char* const ButtonNames[] = {"B_Plus",   "B_Minus", "B_Cola", "B_Fanta",
                                          "B_Sprite", "B_Wasser", "B_Bier", "B_Entnehmen"};
inline const char* const TrayLabelNames[] = {"L_Warensorte", "L_Preis", "L_Wechselgeld"};
