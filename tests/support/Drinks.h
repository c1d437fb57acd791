// What the machine offers and shows, as its user reads it: the five drinks with their buttons, names
// and prices, and the tray's text while it is empty. Plain data, shared by the suites, the oracles
// and the benchmarks.
#pragma once

#include <cstdint>

struct Drink {
    const char* button;
    const char* name;
    std::uint32_t priceBits;  // the single-precision price
    int priceCents;
};

// In the order the refresh sets them and the window shows them.
inline const Drink Drinks[] = {
    {"B_Cola", "Cola", 0x3fa66666, 130},     {"B_Fanta", "Fanta", 0x3f99999a, 120},
    {"B_Sprite", "Sprite", 0x3fb33333, 140}, {"B_Wasser", "Wasser", 0x3f800000, 100},
    {"B_Bier", "Bier", 0x409ccccd, 490},
};

inline constexpr const char* EmptyTray = "-----------";

// The window's controls in declaration order, its buttons in tab order and the three tray labels.
inline const char* const ControlNames[] = {
    "Label1",       "E_Geldeinwurf", "Label2", "B_Plus",  "B_Minus",     "B_Cola", "B_Fanta",
    "B_Sprite",     "B_Wasser",      "B_Bier", "L_Warensorte", "Label4", "Label3", "Label5",
    "L_Preis",      "B_Entnehmen",   "Label6", "L_Wechselgeld"};
inline const char* const ButtonNames[] = {"B_Plus",   "B_Minus", "B_Cola", "B_Fanta",
                                          "B_Sprite", "B_Wasser", "B_Bier", "B_Entnehmen"};
inline const char* const TrayLabelNames[] = {"L_Warensorte", "L_Preis", "L_Wechselgeld"};
